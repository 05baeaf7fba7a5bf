// The two 128-bit steps the extended arithmetic needs: the full product of
// two significands and the long division of a 128-bit numerator by a
// significand. The compiler's 128-bit integer is used where it has one; the
// portable forms are always compiled so that tests can check them anywhere,
// and GE_MOT128_PORTABLE makes the whole room use them, as a compiler without
// that integer would (the portable128 preset builds so).
// Every other aid the number code takes from the compiler is here too, each
// with its portable form: leading zeros, the overflow of a product, the
// inlining hints.
#pragma once

#include <cstdint>

// The rare paths stay out of line and the steps of the common one are merged
// into each caller, so that it keeps its operands in registers.
#if defined(__GNUC__) || defined(__clang__)
#define HORS_LIGNE __attribute__((noinline))
#define EN_LIGNE __attribute__((always_inline)) inline
#else
#define HORS_LIGNE
#define EN_LIGNE inline
#endif

namespace mot128 {

#if defined(__SIZEOF_INT128__) && !defined(GE_MOT128_PORTABLE)
// The compiler's 128-bit integer, for the code that has a faster path with it.
#define GE_ENTIER128 1
__extension__ typedef unsigned __int128 Entier128;
#endif

struct Mot128 {
    std::uint64_t haut;
    std::uint64_t bas;
};

struct QuotientReste {
    std::uint64_t quotient;
    std::uint64_t reste;
};

// Leading zero bits of a nonzero word, by halving the window.
inline int ZerosEnTetePortable(std::uint64_t x) {
    int n = 0;
    for (int pas = 32; pas > 0; pas /= 2) {
        if ((x >> (64 - pas)) == 0) {
            n += pas;
            x <<= pas;
        }
    }
    return n;
}

inline int ZerosEnTete(std::uint64_t x) {
#if defined(__GNUC__) || defined(__clang__)
    return __builtin_clzll(x);
#else
    return ZerosEnTetePortable(x);
#endif
}

// Leading zero bits of a nonzero 32-bit word.
inline int ZerosEnTete32(std::uint32_t x) {
    return ZerosEnTete(x) - 32;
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

#if defined(GE_ENTIER128)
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

// a × b in `produit`; true when the product does not fit 64 bits.
inline bool ProduitDebordePortable(std::uint64_t a, std::uint64_t b, std::uint64_t& produit) {
    const Mot128 p = ProduitPortable(a, b);
    produit = p.bas;
    return p.haut != 0;
}

inline bool ProduitDeborde(std::uint64_t a, std::uint64_t b, std::uint64_t& produit) {
#if defined(__GNUC__) || defined(__clang__)
    return __builtin_mul_overflow(a, b, &produit);
#else
    return ProduitDebordePortable(a, b, produit);
#endif
}

} // namespace mot128
