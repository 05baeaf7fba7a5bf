// Locations written against the standard library's hash of UTF-16 texts,
// whose seed is fixed and whose steps can be undone: each is eight CJK
// ideographs (their own comparison form under every locale), the first four
// chosen, the last four solved for so that the whole text reaches the hash
// asked for. Used to show that such texts no longer slow the lookup index.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace cles_forgees {

constexpr std::uint64_t kMul = (std::uint64_t{0xc6a4a793} << 32) + 0x5bd1e995;
constexpr std::uint64_t kGraine = 0xc70f6907;
constexpr char16_t kPremierIdeogramme = 0x4E00;
constexpr char16_t kDernierIdeogramme = 0x9FFF;

constexpr std::uint64_t Inverse(std::uint64_t impair) {
    std::uint64_t inverse = impair; // right to 3 bits; each step doubles them
    for (int i = 0; i < 5; ++i) {
        inverse *= 2 - impair * inverse;
    }
    return inverse;
}
constexpr std::uint64_t kMulInverse = Inverse(kMul);

// Its own inverse: 2 × 47 > 64.
constexpr std::uint64_t Melange(std::uint64_t v) {
    return v ^ (v >> 47);
}

// The hash's treatment of one 8-byte word, and its inverse.
constexpr std::uint64_t Mot(std::uint64_t b) {
    return Melange(b * kMul) * kMul;
}
constexpr std::uint64_t MotInverse(std::uint64_t d) {
    return Melange(d * kMulInverse) * kMulInverse;
}

// The state after the two words that gives this hash at the end.
constexpr std::uint64_t EtatPour(std::uint64_t empreinte) {
    return Melange(Melange(empreinte) * kMulInverse);
}

inline std::string EnUtf8(const char16_t (&unites)[8]) {
    std::string texte;
    for (const char16_t u : unites) { // all in U+4E00..U+9FFF: three bytes each
        texte += static_cast<char>(0xE0 | (u >> 12));
        texte += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        texte += static_cast<char>(0x80 | (u & 0x3F));
    }
    return texte;
}

// The next forged text whose std::hash is `empreinte`; `essai` counts the
// first halves tried, so that successive calls give distinct texts.
inline std::string Forger(std::uint64_t empreinte, std::uint64_t& essai) {
    constexpr std::uint64_t kIdeogrammes = kDernierIdeogramme - kPremierIdeogramme + 1;
    const std::uint64_t etatInitial = kGraine ^ (16 * kMul);
    const std::uint64_t etatFinal = EtatPour(empreinte);
    for (;; ++essai) {
        char16_t unites[8];
        std::uint64_t reste = essai;
        for (int k = 0; k < 4; ++k) {
            unites[k] = static_cast<char16_t>(kPremierIdeogramme + reste % kIdeogrammes);
            reste /= kIdeogrammes;
        }
        std::uint64_t premier = 0;
        std::memcpy(&premier, unites, 8); // read as the hash reads: native order
        const std::uint64_t etat = (etatInitial ^ Mot(premier)) * kMul;
        const std::uint64_t second = MotInverse((etatFinal * kMulInverse) ^ etat);
        std::memcpy(unites + 4, &second, 8);
        bool ideogrammes = true;
        for (int k = 4; k < 8; ++k) {
            ideogrammes =
                ideogrammes && unites[k] >= kPremierIdeogramme && unites[k] <= kDernierIdeogramme;
        }
        if (ideogrammes) {
            ++essai;
            return EnUtf8(unites);
        }
    }
}

// Whether this standard library hashes UTF-16 texts the way the forger
// undoes (libstdc++ on a 64-bit processor).
inline bool HachageStandardForgeable() {
    std::uint64_t essai = 0;
    const std::string cle = Forger(0x5EED, essai);
    std::u16string unites;
    for (std::size_t i = 0; i < cle.size(); i += 3) {
        unites += static_cast<char16_t>((cle[i] & 0x0F) << 12 | (cle[i + 1] & 0x3F) << 6 |
                                        (cle[i + 2] & 0x3F));
    }
    return sizeof(std::size_t) == 8 && std::hash<std::u16string>{}(unites) == 0x5EED;
}

// n distinct texts that all share one std::hash.
inline std::vector<std::string> MemeEmpreinte(std::size_t n) {
    std::vector<std::string> cles;
    std::uint64_t essai = 0;
    while (cles.size() < n) {
        cles.push_back(Forger(0x0123456789ABCDEF, essai));
    }
    return cles;
}

// n texts whose std::hash differ but share their low 40 bits: the same first
// slot in any table of up to 2^40 slots indexed by the hash's low bits.
inline std::vector<std::string> MemePremiereCase(std::size_t n) {
    std::vector<std::string> cles;
    std::uint64_t essai = 0;
    for (std::uint64_t i = 0; cles.size() < n; ++i) {
        cles.push_back(Forger((i << 40) | 0x0123456789, essai));
    }
    return cles;
}

} // namespace cles_forgees
