// UTF-8 to UTF-16 as both comparisons read their texts: a byte that does not
// start a valid sequence becomes the lone surrogate U+DC00 + byte, which no
// valid text can contain, so that no two different byte strings collapse.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Writes the units of `texte` into `unites`, which has room for at least
// texte.size() of them (never more units than bytes), and returns how many.
inline std::size_t DecoderUtf8(std::string_view texte, char16_t* unites) {
    std::size_t n = 0;
    const auto* octets = reinterpret_cast<const unsigned char*>(texte.data());
    const std::size_t taille = texte.size();
    std::size_t i = 0;
    while (i < taille) {
        const unsigned char c = octets[i];
        if (c < 0x80) {
            unites[n++] = static_cast<char16_t>(c);
            ++i;
            continue;
        }
        int longueur = 0;
        std::uint32_t point = 0;
        std::uint32_t minimum = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            longueur = 2;
            point = c & 0x1F;
            minimum = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            longueur = 3;
            point = c & 0x0F;
            minimum = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            longueur = 4;
            point = c & 0x07;
            minimum = 0x10000;
        }
        bool valide = longueur > 0 && i + static_cast<std::size_t>(longueur) <= taille;
        for (int k = 1; valide && k < longueur; ++k) {
            const unsigned char suite = octets[i + static_cast<std::size_t>(k)];
            if ((suite & 0xC0) != 0x80) {
                valide = false;
            } else {
                point = (point << 6) | (suite & 0x3F);
            }
        }
        if (valide &&
            (point < minimum || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))) {
            valide = false;
        }
        if (!valide) {
            unites[n++] = static_cast<char16_t>(0xDC00 + c);
            ++i;
        } else if (point < 0x10000) {
            unites[n++] = static_cast<char16_t>(point);
            i += static_cast<std::size_t>(longueur);
        } else {
            unites[n++] = static_cast<char16_t>(0xD7C0 + (point >> 10));
            unites[n++] = static_cast<char16_t>(0xDC00 | (point & 0x3FF));
            i += static_cast<std::size_t>(longueur);
        }
    }
    return n;
}
