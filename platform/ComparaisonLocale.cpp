#include "ComparaisonLocale.h"

#include "ParametresRegionaux.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

namespace {

// Decodes UTF-8 to UTF-16; a byte that does not start a valid sequence becomes
// the lone surrogate U+DC00 + byte, which no valid text can contain.
icu::UnicodeString DecoderUtf8(std::string_view texte) {
    icu::UnicodeString resultat;
    const auto* octets = reinterpret_cast<const unsigned char*>(texte.data());
    const std::size_t taille = texte.size();
    std::size_t i = 0;
    while (i < taille) {
        const unsigned char c = octets[i];
        if (c < 0x80) {
            resultat.append(static_cast<char16_t>(c));
            ++i;
            continue;
        }
        int longueur = 0;
        UChar32 point = 0;
        UChar32 minimum = 0;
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
        // The length is checked first, so that a sequence cut off by the end of the text is
        // refused before a byte past it is read.
        bool valide = longueur > 0 && i + static_cast<std::size_t>(longueur) <= taille;
        for (int k = 1; valide && k < longueur; ++k) {
            const unsigned char suite = octets[i + static_cast<std::size_t>(k)];
            if ((suite & 0xC0) != 0x80) {
                valide = false;
            } else {
                // Each continuation byte adds six bits: C3 A9 starts at 3, then 3 << 6 | 0x29
                // gives 0xE9, é.
                point = (point << 6) | (suite & 0x3F);
            }
        }
        // Refuses overlong forms (E0 80 80 gives 0, below 0x800), surrogates, and values past
        // Unicode's end (F4 90 80 80 gives 0x110000).
        if (valide && (point < minimum || point > 0x10FFFF || U_IS_SURROGATE(point))) {
            valide = false;
        }
        if (valide) {
            resultat.append(point);
            i += static_cast<std::size_t>(longueur);
        } else {
            // Only this byte is consumed, as the next may start a valid sequence; FF gives U+DCFF.
            resultat.append(static_cast<char16_t>(0xDC00 + c));
            ++i;
        }
    }
    return resultat;
}

bool LocaleTurcique(const std::string& locale) {
    const std::string langue = locale.substr(0, locale.find_first_of("_-"));
    return langue == "tr" || langue == "az";
}

std::u16string VersU16(const icu::UnicodeString& texte) {
    return std::u16string(texte.getBuffer(), static_cast<std::size_t>(texte.length()));
}

} // namespace

std::u16string CleComparaison(std::string_view texte, const std::string& locale) {
    const bool turcique = LocaleTurcique(locale);
    // Plain ASCII: folding is lowering A-Z, and no normalisation applies.
    bool ascii = true;
    for (const char c : texte) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii && !turcique) {
        std::u16string cle(texte.size(), u'\0');
        for (std::size_t i = 0; i < texte.size(); ++i) {
            const char c = texte[i];
            cle[i] = static_cast<char16_t>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
        }
        return cle;
    }

    // Composed first (so that I + combining dot is the Turkish capital İ),
    // folded, then decomposed: a precomposed é and e + combining acute are
    // then one letter.
    UErrorCode statut = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(statut);
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(statut);
    icu::UnicodeString decode = DecoderUtf8(texte);
    if (U_SUCCESS(statut)) {
        icu::UnicodeString normalise = nfc->normalize(decode, statut);
        if (U_SUCCESS(statut)) {
            decode = normalise;
        }
    }
    decode.foldCase(turcique ? U_FOLD_CASE_EXCLUDE_SPECIAL_I : U_FOLD_CASE_DEFAULT);
    if (U_SUCCESS(statut)) {
        icu::UnicodeString normalise = nfd->normalize(decode, statut);
        if (U_SUCCESS(statut)) {
            decode = normalise;
        }
    }
    return VersU16(decode);
}

std::u16string CleComparaison(std::string_view texte) {
    return CleComparaison(texte, LocaleUtilisateur());
}
