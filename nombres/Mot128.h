// The two 128-bit steps the extended arithmetic needs: the full product of
// two significands and the long division of a 128-bit numerator by a
// significand. The compiler's 128-bit integer is used where it has one; the
// portable forms are always compiled so that tests can check them anywhere,
// and GE_MOT128_PORTABLE makes the whole type use them (a test build does).
#pragma once

#include <cstdint>

namespace mot128 {

struct Mot128 {
    std::uint64_t haut;
    std::uint64_t bas;
};

struct QuotientReste {
    std::uint64_t quotient;
    std::uint64_t reste;
};

// Leading zero bits of a nonzero word.
inline int ZerosEnTete(std::uint64_t x) {
#if defined(__GNUC__) || defined(__clang__)
    return __builtin_clzll(x);
#else
    int n = 0;
    for (int pas = 32; pas > 0; pas /= 2) {
        if ((x >> (64 - pas)) == 0) {
            n += pas;
            x <<= pas;
        }
    }
    return n;
#endif
}

// Schoolbook product on 32-bit halves: each partial product fits 64 bits.
inline Mot128 ProduitPortable(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t a0 = a & 0xFFFFFFFF, a1 = a >> 32;
    const std::uint64_t b0 = b & 0xFFFFFFFF, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t milieu = (p00 >> 32) + (p01 & 0xFFFFFFFF) + (p10 & 0xFFFFFFFF);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (milieu >> 32), (milieu << 32) | (p00 & 0xFFFFFFFF)};
}

// Knuth's algorithm D on 32-bit digits for (haut:bas) / diviseur. The divisor
// has its top bit set (a significand) and haut < diviseur, so the quotient
// fits 64 bits and no normalising shift is needed.
inline QuotientReste DiviserPortable(std::uint64_t haut, std::uint64_t bas,
                                     std::uint64_t diviseur) {
    constexpr std::uint64_t kBase = 1ULL << 32;
    const std::uint64_t d1 = diviseur >> 32, d0 = diviseur & 0xFFFFFFFF;
    const std::uint64_t n1 = bas >> 32, n0 = bas & 0xFFFFFFFF;
    // Each estimated digit is at most two too large; the loops correct it.
    std::uint64_t q1 = haut / d1, r = haut - q1 * d1;
    while (q1 >= kBase || q1 * d0 > ((r << 32) | n1)) {
        --q1;
        r += d1;
        if (r >= kBase) {
            break;
        }
    }
    const std::uint64_t partiel = (haut << 32) + n1 - q1 * diviseur; // exact: below diviseur
    std::uint64_t q0 = partiel / d1;
    r = partiel - q0 * d1;
    while (q0 >= kBase || q0 * d0 > ((r << 32) | n0)) {
        --q0;
        r += d1;
        if (r >= kBase) {
            break;
        }
    }
    return {(q1 << 32) + q0, (partiel << 32) + n0 - q0 * diviseur};
}

#if defined(__SIZEOF_INT128__) && !defined(GE_MOT128_PORTABLE)
__extension__ typedef unsigned __int128 Entier128;

inline Mot128 Produit(std::uint64_t a, std::uint64_t b) {
    const Entier128 p = static_cast<Entier128>(a) * b;
    return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
}

inline QuotientReste Diviser(std::uint64_t haut, std::uint64_t bas, std::uint64_t diviseur) {
    const Entier128 n = (static_cast<Entier128>(haut) << 64) | bas;
    const std::uint64_t q = static_cast<std::uint64_t>(n / diviseur);
    return {q, bas - q * diviseur};
}
#else
inline Mot128 Produit(std::uint64_t a, std::uint64_t b) {
    return ProduitPortable(a, b);
}
inline QuotientReste Diviser(std::uint64_t haut, std::uint64_t bas, std::uint64_t diviseur) {
    return DiviserPortable(haut, bas, diviseur);
}
#endif

} // namespace mot128
