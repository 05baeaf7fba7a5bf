// The powers of ten approached in 128 bits, against the exact powers: every
// power of the range holds its bound from below, so the digits written from
// it can trust the error they assume.

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "Gmp64.h"
#include "PuissancesDix.h"

namespace {

mpz_class Naturel128(std::uint64_t haut, std::uint64_t bas) {
    mpz_class n = MpzU64(haut);
    n <<= 64;
    n += MpzU64(bas);
    return n;
}

mpz_class PuissanceExacte(unsigned long base, unsigned long exposant) {
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), base, exposant);
    return p;
}

// p 2^e <= 10^k < (p + 3) 2^e, both sides brought to integers.
::testing::AssertionResult Encadre(int k, const PuissanceDixApprochee& a) {
    const mpz_class p = Naturel128(a.haut, a.bas);
    if ((a.haut >> 63) == 0) {
        return ::testing::AssertionFailure() << "10^" << k << ": top bit clear";
    }
    // Multiply whichever side carries a negative exponent by its inverse.
    mpz_class gauche = p;
    mpz_class droite = p + 3;
    mpz_class dix = 1;
    if (a.exposant >= 0) {
        gauche <<= static_cast<unsigned long>(a.exposant);
        droite <<= static_cast<unsigned long>(a.exposant);
    } else {
        dix <<= static_cast<unsigned long>(-a.exposant);
    }
    if (k >= 0) {
        dix *= PuissanceExacte(10, static_cast<unsigned long>(k));
    } else {
        const mpz_class inverse = PuissanceExacte(10, static_cast<unsigned long>(-k));
        gauche *= inverse;
        droite *= inverse;
    }
    if (!(gauche <= dix && dix < droite)) {
        return ::testing::AssertionFailure()
               << "10^" << k << " outside [p, p + 3) 2^" << a.exposant << ", p = " << p.get_str(16);
    }
    return ::testing::AssertionSuccess();
}

TEST(PuissancesDixApprochees, ChaquePuissanceDuDomaineEncadreeParDessous) {
    int echecs = 0;
    for (int k = kPuissanceApprocheeMin; k <= kPuissanceApprocheeMax && echecs < 10; ++k) {
        const auto r = Encadre(k, ApprocherPuissanceDix(k));
        EXPECT_TRUE(r);
        echecs += r ? 0 : 1;
    }
}

TEST(PuissancesDixApprochees, ExactesTantQueLeursBitsTiennent) {
    // 10^k = 5^k 2^k, and 5^k fits 128 bits up to k = 55: no truncation then.
    for (int k = 0; k <= 55; ++k) {
        const PuissanceDixApprochee a = ApprocherPuissanceDix(k);
        mpz_class p = Naturel128(a.haut, a.bas);
        if (a.exposant >= 0) {
            p <<= static_cast<unsigned long>(a.exposant);
        } else {
            const mpz_class bas =
                p & ((mpz_class(1) << static_cast<unsigned long>(-a.exposant)) - 1);
            EXPECT_EQ(bas, 0) << "10^" << k;
            p >>= static_cast<unsigned long>(-a.exposant);
        }
        EXPECT_EQ(p, PuissanceExacte(10, static_cast<unsigned long>(k))) << "10^" << k;
    }
}

} // namespace
