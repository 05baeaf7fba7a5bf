// The 128-bit product and long division on their own, both the compiler's
// and the portable forms, against GMP: each rounding of the extended type
// rests on them.

#include <gtest/gtest.h>

#include "Mot128.h"
#include "OutilsEtendu.h"

using namespace essais_etendu;

namespace {

// Checks the two-word product, the division of two words by one, the leading-zero counts and the
// overflow-reporting product against GMP integers of unlimited size. Mpz128 joins a high and a low
// word into one GMP value; ProduitExact and QuotientExact run the native and the portable form on
// the same operands and return a result that names them. The tests feed these helpers boundary
// values first, then random draws, and a random loop ends once Compteur's Continuer returns false.
mpz_class Mpz128(std::uint64_t haut, std::uint64_t bas) {
    return (Mpz(haut) << 64) + Mpz(bas);
}

::testing::AssertionResult ProduitExact(std::uint64_t a, std::uint64_t b) {
    const mpz_class attendu = Mpz(a) * Mpz(b);
    const mot128::Mot128 portable = mot128::ProduitPortable(a, b);
    const mot128::Mot128 natif = mot128::Produit(a, b);
    // Both forms are held to GMP, not to each other, so an error they share still shows. The
    // message prints the two results apart, which tells which form went wrong.
    if (Mpz128(portable.haut, portable.bas) == attendu &&
        Mpz128(natif.haut, natif.bas) == attendu) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << std::hex << a << " * " << b << " gave " << portable.haut << ":" << portable.bas
           << " (portable), " << natif.haut << ":" << natif.bas;
}

::testing::AssertionResult QuotientExact(std::uint64_t haut, std::uint64_t bas,
                                         std::uint64_t diviseur) {
    const mpz_class n = Mpz128(haut, bas);
    const mpz_class q = n / Mpz(diviseur);
    // The remainder comes from the truncated quotient, so 0 <= r < diviseur. Callers must keep
    // haut < diviseur: otherwise the quotient needs more than 64 bits and cannot match a one-word
    // result.
    const mpz_class r = n - q * Mpz(diviseur);
    const mot128::QuotientReste portable = mot128::DiviserPortable(haut, bas, diviseur);
    const mot128::QuotientReste natif = mot128::Diviser(haut, bas, diviseur);
    if (Mpz(portable.quotient) == q && Mpz(portable.reste) == r && Mpz(natif.quotient) == q &&
        Mpz(natif.reste) == r) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << std::hex << haut << ":" << bas << " / " << diviseur << " gave " << portable.quotient
           << " r " << portable.reste << " (portable), " << natif.quotient << " r " << natif.reste;
}

TEST(Mot128, ProduitAuxLimitesEtAuHasard) {
    const std::uint64_t limites[] = {
        0,       1,        0xFFFFFFFF,   0x100000000,        kUn,
        kUn | 1, kTousUns, kTousUns - 1, 0xFFFFFFFF00000000, 0x00000000FFFFFFFF};
    // Ordered pairs, so a form that treats its two operands differently is tried both ways round.
    for (const std::uint64_t a : limites) {
        for (const std::uint64_t b : limites) {
            EXPECT_TRUE(ProduitExact(a, b));
        }
    }
    Generateur g("Produit128");
    Compteur compteur;
    for (long i = 0; i < Cas(100000); ++i) {
        // The shift stays within 0 to 63, since shifting a 64-bit value by 64 is undefined.
        if (!compteur.Continuer(ProduitExact(g.Significande() >> g.Entre(0, 63), g.Brut()))) {
            return;
        }
    }
}

TEST(Mot128, DivisionAuxLimitesEtAuHasard) {
    // Divisors whose low half makes the first digit estimate too large.
    const std::uint64_t diviseurs[] = {kUn,
                                       kUn | 1,
                                       kTousUns,
                                       0x80000000FFFFFFFF,
                                       0xFFFFFFFF00000000,
                                       0x8000000100000000,
                                       0xC000000000000000};
    for (const std::uint64_t d : diviseurs) {
        // These high words are all below d, as each divisor is at least 2^63. With d =
        // 0x8000000000000000 the last one is 0x7FFFFFFF00000001.
        const std::uint64_t hauts[] = {0, 1, d >> 1, d - 1, d - 0x100000000 + 1};
        const std::uint64_t bas[] = {0, 1, kTousUns, kUn, 0xFFFFFFFF, 0xFFFFFFFF00000000};
        for (const std::uint64_t h : hauts) {
            for (const std::uint64_t b : bas) {
                EXPECT_TRUE(QuotientExact(h, b, d));
            }
        }
    }
    Generateur g("Division128");
    Compteur compteur;
    for (long i = 0; i < Cas(100000); ++i) {
        const std::uint64_t d = g.Significande();
        // Either branch leaves h in 0 to d - 1. The first stays within 255 of d - 1, where
        // quotients are close to 2^64; its modulo keeps the subtraction from wrapping.
        const std::uint64_t h = g.Piece(20) ? d - 1 - (g.Brut() & 0xFF) % d : g.Brut() % d;
        if (!compteur.Continuer(QuotientExact(h, g.Piece(20) ? g.Significande() : g.Brut(), d))) {
            return;
        }
    }
}

// The leading zeros and the product's overflow, which the conversions take
// from the compiler where it has them.
TEST(Mot128, ZerosEnTeteEtDebordementDuProduit) {
    Generateur g("ZerosEtDebordement");
    Compteur compteur;
    for (long i = 0; i < Cas(100000); ++i) {
        const std::uint64_t x = (g.Brut() >> g.Entre(0, 63)) | 1; // nonzero, any leading zeros
        // In base 2 mpz_sizeinbase is the exact bit length: x = 1 has length 1 and so 63 leading
        // zeros.
        const int attendu = 64 - static_cast<int>(mpz_sizeinbase(Mpz(x).get_mpz_t(), 2));
        const std::uint64_t a = g.Brut() >> g.Entre(0, 63), b = g.Brut() >> g.Entre(0, 63);
        const mpz_class produit = Mpz(a) * Mpz(b);
        std::uint64_t natif = 0, portable = 0;
        const bool deborde = mot128::ProduitDeborde(a, b, natif);
        const bool debordePortable = mot128::ProduitDebordePortable(a, b, portable);
        // The 32-bit count is compared just when the high half is zero, and is then 32 less: 31
        // for x = 1. The low word must equal the product modulo 2^64 even when overflow is
        // reported.
        const bool ok = mot128::ZerosEnTete(x) == attendu &&
                        mot128::ZerosEnTetePortable(x) == attendu &&
                        (x >> 32 != 0 ||
                         mot128::ZerosEnTete32(static_cast<std::uint32_t>(x)) == attendu - 32) &&
                        deborde == (produit > Mpz(kTousUns)) && debordePortable == deborde &&
                        Mpz(natif) == produit - ((produit >> 64) << 64) && portable == natif;
        if (!compteur.Continuer(ok ? ::testing::AssertionSuccess()
                                   : ::testing::AssertionFailure()
                                         << std::hex << "x " << x << ", " << a << " * " << b)) {
            return;
        }
    }
    std::uint64_t p = 0;
    // (2^32 - 1)(2^32 + 1) is the largest value that fits; the next pair gives the first that does
    // not, whose low word is 0.
    EXPECT_FALSE(mot128::ProduitDebordePortable(0xFFFFFFFF, 0x100000001, p)); // 2^64 - 1
    EXPECT_EQ(p, kTousUns);
    EXPECT_TRUE(mot128::ProduitDebordePortable(0x100000000, 0x100000000, p)); // 2^64
    EXPECT_EQ(p, 0u);
    EXPECT_EQ(mot128::ZerosEnTetePortable(1), 63);
    EXPECT_EQ(mot128::ZerosEnTetePortable(kUn), 0);
}

} // namespace
