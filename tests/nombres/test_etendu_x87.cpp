// The extended type against the x87 unit, the hardware it stands in for:
// the same bits and the same invalid, overflow and division-by-zero flags
// for the named edge operands pair by pair and for seeded random operands.
// Compiled only where the unit exists; elsewhere the exact tests stand alone.

#if defined(__x86_64__) || defined(__i386__)

#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "OutilsEtendu.h"

using namespace essais_etendu;

namespace {

// Runs the same operands through the extended type and through long double arithmetic, then
// requires matching bits and flags. VersX87 and DepuisX87 carry operands and results across as raw
// bytes, and the X87 fixture sets the unit's control word around each test. Each oracle loads its
// operands, clears the exception flags, performs the operation and reads the flags, in that order,
// because the flags are sticky. The oracles serve both the shared comparison helpers and the
// conversion test at the end.
static_assert(LDBL_MANT_DIG == 64, "the oracle needs the x87 80-bit format");

// Random operations per operation in a normal run: the unit is fast.
constexpr long kOperationsAleatoires = 400000;

long double VersX87(Etendu x) {
    // The format fills ten bytes, the significand first and then sign and exponent, in the
    // little-endian order of x86. A long double is larger than that, so the zero fill gives its
    // padding a definite value.
    unsigned char octets[sizeof(long double)] = {};
    const std::uint64_t significande = x.Significande();
    const std::uint16_t signeExposant =
        static_cast<std::uint16_t>(x.ExposantBiaise() | (x.Negatif() ? 0x8000 : 0));
    std::memcpy(octets, &significande, 8);
    std::memcpy(octets + 8, &signeExposant, 2);
    long double r;
    std::memcpy(&r, octets, sizeof r);
    return r;
}

Etendu DepuisX87(long double x) {
    unsigned char octets[sizeof(long double)];
    // The whole object is copied but just the first ten bytes are read, so padding never enters a
    // comparison.
    std::memcpy(octets, &x, sizeof x);
    std::uint64_t significande;
    std::uint16_t signeExposant;
    std::memcpy(&significande, octets, 8);
    std::memcpy(&signeExposant, octets + 8, 2);
    return E((signeExposant & 0x8000) != 0, signeExposant & 0x7FFF, significande);
}

// The unit's flags after one operation, cleared before it, by the type's names.
Drapeaux LireDrapeaux() {
    // Inexact and underflow are deliberately not read: the type has no such flags, and 1/3 would
    // otherwise differ on each run.
    return Drapeaux::Si(std::fetestexcept(FE_INVALID) != 0, Drapeau::Invalide) |
           Drapeaux::Si(std::fetestexcept(FE_OVERFLOW) != 0, Drapeau::Depassement) |
           Drapeaux::Si(std::fetestexcept(FE_DIVBYZERO) != 0, Drapeau::DivisionParZero);
}

// The program's mode: 64-bit significand, round to nearest, all masked.
class X87 : public ::testing::Test {
protected:
    void SetUp() override {
        // The old word must be saved before the new one is loaded, or TearDown would restore the
        // test's own mode.
        asm volatile("fnstcw %0" : "=m"(FMotSauve));
        const std::uint16_t mot = 0x037F;
        asm volatile("fldcw %0" : : "m"(mot));
    }
    void TearDown() override { asm volatile("fldcw %0" : : "m"(FMotSauve)); }

private:
    std::uint16_t FMotSauve = 0;
};

Etendu::Resultat CalculerX87(Operation op, Etendu a, Etendu b) {
    // The volatile variables keep the compiler from folding the operation or moving it past the
    // flag calls. Loading the operands before the clear keeps anything that raises out of the
    // result.
    volatile long double x = VersX87(a), y = VersX87(b);
    volatile long double r = 0;
    std::feclearexcept(FE_ALL_EXCEPT);
    switch (op) {
    case Operation::Addition:
        r = x + y;
        break;
    case Operation::Soustraction:
        r = x - y;
        break;
    case Operation::Multiplication:
        r = x * y;
        break;
    case Operation::Division:
        r = x / y;
        break;
    }
    return {DepuisX87(r), LireDrapeaux()};
}

// The fixture comes from X87 and the parameter from the interface, so the parameterised tests also
// run under the control word set in SetUp.
class X87ParOperation : public X87, public ::testing::WithParamInterface<Operation> {};

TEST_P(X87ParOperation, OperandesLimitesDeuxADeux) {
    ComparerLimitesDeuxADeux("x87", GetParam(), CalculerX87);
}

TEST_P(X87ParOperation, OperandesAleatoires) {
    ComparerAleatoires("x87", GetParam(), CalculerX87, Cas(kOperationsAleatoires));
}

INSTANTIATE_TEST_SUITE_P(Etendu, X87ParOperation, ::testing::ValuesIn(kOperations), NomDuParametre);

// The reading's step as the unit took it: v * 10 + d, each operation rounded
// to the extended format, the flags of both.
Etendu::Resultat DixPlusChiffreX87(Etendu v, unsigned chiffre) {
    volatile long double x = VersX87(v);
    const volatile long double d = chiffre;
    std::feclearexcept(FE_ALL_EXCEPT);
    // Storing the product in a volatile forces a first rounding before the sum gets its own; a
    // fused step would round once. The flags are cleared once, before both operations, so they
    // accumulate.
    volatile long double produit = x * 10;
    volatile long double r = produit + d;
    return {DepuisX87(r), LireDrapeaux()};
}

TEST_F(X87, MultiplierParDixPlusChiffreLimites) {
    ComparerEtapesLimites("x87", DixPlusChiffreX87);
}

TEST_F(X87, MultiplierParDixPlusChiffreAleatoires) {
    ComparerEtapesAleatoires("x87", DixPlusChiffreX87, Cas(kOperationsAleatoires));
}

::testing::AssertionResult ComparaisonX87(Etendu a, Etendu b) {
    const volatile long double x = VersX87(a), y = VersX87(b);
    const Etendu::Comparaison c = Etendu::Comparer(a, b);
    // A quiet comparison, as the type's: only what it raises counts.
    std::feclearexcept(FE_ALL_EXCEPT);
    // isunordered raises invalid for a signalling NaN but not for a quiet one. The flags are read
    // before < and >, which would raise it for a quiet NaN too.
    const bool ordonne = !std::isunordered(x, y);
    const Drapeaux drapeaux = LireDrapeaux();
    const int signe = !ordonne ? 0 : x < y ? -1 : x > y ? 1 : 0;
    if (c.ordonne == ordonne && c.signe == signe && c.drapeaux == drapeaux) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "Comparer(" << Bits(a) << ", " << Bits(b) << ") gave " << c.signe
           << TexteDrapeaux(c.drapeaux) << ", x87 " << signe << TexteDrapeaux(drapeaux);
}

::testing::AssertionResult EntierX87(Etendu x) {
    const volatile long double v = VersX87(x);
    std::feclearexcept(FE_ALL_EXCEPT);
    // llrintl follows the current rounding mode, so it needs the round-to-nearest word the fixture
    // loads.
    const long long n = llrintl(v);
    // Its inexact and underflow flags are not the type's.
    const Drapeaux drapeaux = LireDrapeaux();
    const Etendu::Entier64 r = x.ArrondirEntier64();
    // On an invalid conversion the flags alone are compared, since the type returns 0 there and
    // the unit its own indefinite integer.
    if (r.drapeaux == drapeaux && (r.Invalide() || r.valeur == n)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << Bits(x) << " to int64 gave " << r.valeur << TexteDrapeaux(r.drapeaux) << ", x87 " << n
           << TexteDrapeaux(drapeaux);
}

::testing::AssertionResult DoubleX87(Etendu x) {
    const volatile long double v = VersX87(x);
    std::feclearexcept(FE_ALL_EXCEPT);
    // The volatile double forces the rounding to 53 bits to happen before the flags are read.
    const volatile double d = static_cast<double>(v);
    const Drapeaux drapeaux = LireDrapeaux();
    const Etendu::VersDouble r = x.ArrondirDouble();
    if (BitsDouble(r.valeur) == BitsDouble(d) && r.drapeaux == drapeaux) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << Bits(x) << " to double gave " << std::hex << BitsDouble(r.valeur)
           << TexteDrapeaux(r.drapeaux) << ", x87 " << BitsDouble(d) << std::dec
           << TexteDrapeaux(drapeaux);
}

// The unit quiets a signalling NaN as it loads it; the type keeps it
// signalling so that the next operation reports it (see DepuisDouble).
::testing::AssertionResult DepuisDoubleX87(std::uint64_t bits) {
    const volatile double d = DoubleDepuisBits(bits);
    const Etendu x87 = DepuisX87(static_cast<long double>(d));
    // The first mask covers the exponent and the quiet bit, so it requires that bit clear; the
    // second test excludes infinity, whose fraction is zero.
    const bool signalant =
        (bits & 0x7FF8000000000000) == 0x7FF0000000000000 && (bits & 0x0007FFFFFFFFFFFF) != 0;
    // For 0x7FF0000000000001 the unit yields 0xC000000000000800, and clearing the quiet bit gives
    // the expected 0x8000000000000800.
    const Etendu attendu =
        signalant ? E(x87.Negatif(), 0x7FFF, x87.Significande() & ~Etendu::kBitSilencieux) : x87;
    const Etendu obtenu = Etendu::DepuisDouble(d);
    if (obtenu == attendu) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "double " << std::hex << bits << std::dec << " gave "
                                         << Bits(obtenu) << ", x87 " << Bits(attendu);
}

TEST_F(X87, ComparerEtConvertir) {
    const auto cas = OperandesLimites();
    Compteur compteur;
    for (const CasNomme& a : cas) {
        if (!compteur.Continuer(EntierX87(a.valeur) << " (" << a.nom << ")") ||
            !compteur.Continuer(DoubleX87(a.valeur) << " (" << a.nom << ")")) {
            return;
        }
        // The inner loop covers the full square, so each pair is compared in both orders.
        for (const CasNomme& b : cas) {
            if (!compteur.Continuer(ComparaisonX87(a.valeur, b.valeur))) {
                return;
            }
        }
    }
    Generateur g("X87 conversions");
    for (long i = 0; i < Cas(kOperationsAleatoires); ++i) {
        const Etendu a = g.Operande();
        if (!compteur.Continuer(ComparaisonX87(a, g.Partenaire(Operation::Addition, a))) ||
            !compteur.Continuer(EntierX87(g.Piece(80) ? g.PresDesEntiers() : a)) ||
            !compteur.Continuer(DoubleX87(g.Piece(80) ? g.PresDesDoubles() : a)) ||
            !compteur.Continuer(DepuisDoubleX87(g.Brut() >> (g.Piece(10) ? g.Entre(1, 63) : 0)))) {
            return;
        }
    }
    // A 64-bit significand holds any int64 exactly, so neither side rounds and equality is the
    // right check, even at the two limits.
    for (const std::int64_t n : {std::int64_t{0}, std::int64_t{-1}, INT64_MIN, INT64_MAX}) {
        EXPECT_EQ(Etendu::DepuisEntier64(n), DepuisX87(static_cast<long double>(n)));
    }
    for (long i = 0; i < Cas(kOperationsAleatoires / 4); ++i) {
        // Shifting by a random 0 to 63 spreads the magnitudes over many bit lengths, where raw
        // draws would crowd near the top.
        const auto n = static_cast<std::int64_t>(g.Brut() >> g.Entre(0, 63));
        if (!compteur.Continuer(Etendu::DepuisEntier64(n) == DepuisX87(static_cast<long double>(n))
                                    ? ::testing::AssertionSuccess()
                                    : ::testing::AssertionFailure() << n)) {
            return;
        }
        const std::uint64_t u = g.Brut() >> g.Entre(0, 63);
        if (!compteur.Continuer(Etendu::DepuisNaturel64(u) == DepuisX87(static_cast<long double>(u))
                                    ? ::testing::AssertionSuccess()
                                    : ::testing::AssertionFailure() << u)) {
            return;
        }
    }
}

} // namespace

#endif
