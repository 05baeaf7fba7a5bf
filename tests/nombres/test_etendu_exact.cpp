// The extended type operation by operation against exact rationals rounded
// once by the reference, on every processor: the named edge operands pair by
// pair, then seeded random operands over the whole exponent range.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "OutilsEtendu.h"

using namespace essais_etendu;

namespace {

// Random operations per operation in a normal run.
constexpr long kOperationsAleatoires = 200000;

// The fixture holds no state. It exists so that each TEST_P below runs once per Operation, read
// through GetParam().
class ExactParOperation : public ::testing::TestWithParam<Operation> {};

TEST_P(ExactParOperation, OperandesLimitesDeuxADeux) {
    // CalculerExact is handed over as the source of the expected results, so the same pairing
    // helper could serve another reference under another label.
    ComparerLimitesDeuxADeux("exact", GetParam(), CalculerExact);
}

TEST_P(ExactParOperation, OperandesAleatoires) {
    ComparerAleatoires("exact", GetParam(), CalculerExact, Cas(kOperationsAleatoires));
}

// Without this instantiation the two TEST_P bodies would have no operation to run on.
// NomDuParametre supplies the suffix of each test name, which GoogleTest requires to be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Etendu, ExactParOperation, ::testing::ValuesIn(kOperations),
                         NomDuParametre);

// ---------------------------------------------------------------------------
// The reading's step v × 10 + digit, against its two operations done exactly

TEST(EtenduExact, MultiplierParDixPlusChiffreLimites) {
    ComparerEtapesLimites("exact", DixPlusChiffreExact);
}

TEST(EtenduExact, MultiplierParDixPlusChiffreAleatoires) {
    ComparerEtapesAleatoires("exact", DixPlusChiffreExact, Cas(kOperationsAleatoires));
}

// The step is the two general operations, bit for bit, flags included.
TEST(EtenduExact, MultiplierParDixPlusChiffreCommeSesDeuxOperations) {
    const Etendu dix = Etendu::DepuisEntier64(10);
    Generateur g("x10 + chiffre, deux operations");
    Compteur compteur;
    for (long i = 0; i < Cas(kOperationsAleatoires); ++i) {
        // The operand comes from PourLaLecture, not from the general Operande used by the
        // comparison and conversion tests.
        const Etendu v = g.PourLaLecture();
        const auto chiffre = static_cast<unsigned>(g.Entre(0, 9));
        const Etendu::Resultat produit = Etendu::Multiplier(v, dix);
        // The sum starts from the product already rounded, so the expected value carries two
        // roundings. A single rounding of v x 10 + digit can differ: for v = 2^64 - 1 and digit 5
        // the product rounds to 10 x 2^64 - 16 and adding 5 of a last place of 16 leaves it there,
        // while the exact 10 x 2^64 - 5 would round up to 10 x 2^64.
        const Etendu::Resultat attendu =
            produit.Puis(Etendu::Additionner(produit.valeur, Etendu::DepuisChiffre(chiffre)));
        if (!compteur.Continuer(MemeEtape("two operations", v, chiffre, attendu,
                                          Etendu::MultiplierParDixPlusChiffre(v, chiffre)))) {
            return;
        }
    }
}

// Hand-checked steps: each rounding to even on a tie, the digit lost below
// half a unit, and the overflow reported from either operation.
TEST(EtenduExact, MultiplierParDixPlusChiffreExemples) {
    // This local type hides the function Cas used by the other tests, so a call such as
    // Cas(kOperationsAleatoires) cannot be written inside this test.
    struct Cas {
        const char* nom;
        Etendu v;
        unsigned chiffre;
        Etendu attendu;
        bool depassement;
    };
    // 2^64 - 1, the last 20-digit integer held exactly: times 10 it takes 68 bits, 4 dropped.
    const Etendu tousUns = E(false, kBiais + 63, kTousUns);
    // Each row gives the operand, the digit, the expected fields and whether overflow is expected.
    // The -0 row ends at +0 because adding +0 to -0 gives +0 when rounding to nearest. In the
    // 2^16380 row the product 1.25 x 2^16383 still fits the top finite exponent, and the 9 is far
    // below half its last place. The infinity row expects no overflow, since an infinite operand
    // gives an exact infinity.
    const Cas cas[] = {
        {"0 x 10 + 7", E(false, 0, 0), 7, Etendu::DepuisEntier64(7), false},
        {"-0 x 10 + 0", E(true, 0, 0), 0, E(false, 0, 0), false},
        {"1 x 10 + 9", E(false, kBiais, kUn), 9, Etendu::DepuisEntier64(19), false},
        // 10 (2^64 - 1) drops 0110, below the half: down; + 5 stays below it.
        {"(2^64-1) x 10", tousUns, 0, E(false, kBiais + 67, 0x9FFFFFFFFFFFFFFF), false},
        {"(2^64-1) x 10 + 5", tousUns, 5, E(false, kBiais + 67, 0x9FFFFFFFFFFFFFFF), false},
        // + 9 takes the dropped bits to 1111, above the half: up.
        {"(2^64-1) x 10 + 9", tousUns, 9, E(false, kBiais + 67, 0xA000000000000000), false},
        // The product drops exactly its half (100): to even, down then up.
        {"product tie, even", E(false, kBiais + 63, 0xC000000000000002), 0,
         E(false, kBiais + 66, 0xF000000000000002), false},
        {"product tie, odd", E(false, kBiais + 63, 0xC000000000000006), 0,
         E(false, kBiais + 66, 0xF000000000000008), false},
        // 2^61 x 10 has a last place of 2: an odd digit lies on the half of it.
        {"sum tie, even", E(false, kBiais + 61, kUn), 1, E(false, kBiais + 64, 0xA000000000000000),
         false},
        {"sum tie, odd", E(false, kBiais + 61, kUn), 3, E(false, kBiais + 64, 0xA000000000000002),
         false},
        // (2^65 - 2) + 1: a tie up to even carries out of the significand, into 2^65.
        {"sum tie, carry", E(false, kBiais + 61, 0xCCCCCCCCCCCCCCCC), 1, E(false, kBiais + 65, kUn),
         false},
        {"largest finite x 10", E(false, kMax, kTousUns), 0, E(false, 0x7FFF, kUn), true},
        {"2^16380 x 10 + 9", E(false, kMax - 3, kUn), 9, E(false, kMax, 0xA000000000000000), false},
        {"+inf x 10 + 1", E(false, 0x7FFF, kUn), 1, E(false, 0x7FFF, kUn), false},
    };
    for (const Cas& c : cas) {
        const Etendu::Resultat r = Etendu::MultiplierParDixPlusChiffre(c.v, c.chiffre);
        // Comparing the bits keeps +0 and -0 apart, which the second row depends on.
        EXPECT_EQ(Bits(r.valeur), Bits(c.attendu)) << c.nom;
        EXPECT_EQ(r.Depassement(), c.depassement) << c.nom;
        EXPECT_FALSE(r.Invalide()) << c.nom;
        // The value has just been compared with the hand-written one, so this line checks the
        // reference against the same example. If it fails alone, the disagreement lies in
        // DixPlusChiffreExact.
        EXPECT_EQ(Bits(r.valeur), Bits(DixPlusChiffreExact(c.v, c.chiffre).valeur)) << c.nom;
    }
}

// ---------------------------------------------------------------------------
// Comparison

::testing::AssertionResult ComparaisonCommeExacte(Etendu a, Etendu b) {
    const Etendu::Comparaison c = Etendu::Comparer(a, b);
    const Etendu::Comparaison attendu = ComparaisonExacte(a, b);
    // The sign is compared even when the operands are unordered, so both sides must also agree on
    // what signe holds in that case.
    if (c.ordonne == attendu.ordonne && c.signe == attendu.signe &&
        c.drapeaux == attendu.drapeaux) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "Comparer(" << Bits(a) << ", " << Bits(b) << ") gave " << c.signe
           << (c.ordonne ? "" : " unordered") << TexteDrapeaux(c.drapeaux) << ", exact "
           << attendu.signe << (attendu.ordonne ? "" : " unordered")
           << TexteDrapeaux(attendu.drapeaux);
}

TEST(EtenduExact, Comparer) {
    const auto cas = OperandesLimites();
    Compteur compteur;
    for (const CasNomme& a : cas) {
        // Both loops run over the full list, so each pair is compared in both orders and each
        // operand with itself. That covers a NaN against itself and a sign that fails to reverse
        // when the operands are swapped.
        for (const CasNomme& b : cas) {
            if (!compteur.Continuer(ComparaisonCommeExacte(a.valeur, b.valeur))) {
                return;
            }
        }
    }
    Generateur g("Comparer");
    for (long i = 0; i < Cas(kOperationsAleatoires / 4); ++i) {
        const Etendu a = g.Operande();
        // Neighbours and near neighbours, where an ordering mistake shows.
        const Etendu b = g.Piece()
                             ? g.Partenaire(Operation::Addition, a)
                             : E(g.Piece(20) != a.Negatif(), a.ExposantBiaise(),
                                 a.Significande() + static_cast<std::uint64_t>(g.Entre(-1, 1)));
        if (!compteur.Continuer(ComparaisonCommeExacte(a, b))) {
            return;
        }
    }
}

// ---------------------------------------------------------------------------
// Conversions

::testing::AssertionResult EntierCommeExact(Etendu x) {
    const Etendu::Entier64 r = x.ArrondirEntier64();
    const Etendu::Entier64 attendu = EntierExact(x);
    // The value must match even when flags are raised, so what the conversion returns for an
    // operand it cannot represent is part of what is checked.
    if (r.drapeaux == attendu.drapeaux && r.valeur == attendu.valeur) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << Bits(x) << " to int64 gave " << r.valeur << TexteDrapeaux(r.drapeaux) << ", exact "
           << attendu.valeur << TexteDrapeaux(attendu.drapeaux);
}

TEST(EtenduExact, ArrondirEntier64) {
    Compteur compteur;
    for (const CasNomme& c : OperandesLimites()) {
        // The operand's name is appended to the result itself, so a failure shows which edge case
        // it came from.
        if (!compteur.Continuer(EntierCommeExact(c.valeur) << " (" << c.nom << ")")) {
            return;
        }
    }
    Generateur g("ArrondirEntier64");
    for (long i = 0; i < Cas(kOperationsAleatoires); ++i) {
        // The draw mixes values near integers, where rounding decides the result, with general
        // operands, which can lie far outside the 64-bit range.
        if (!compteur.Continuer(
                EntierCommeExact(g.Piece(80) ? g.PresDesEntiers() : g.Operande()))) {
            return;
        }
    }
}

TEST(EtenduExact, DepuisEntier64) {
    // The minimum matters because its magnitude, 2^63, has no positive int64 counterpart: code
    // that negated the integer before converting it would overflow there.
    const std::int64_t limites[] = {0,
                                    1,
                                    -1,
                                    9,
                                    10,
                                    std::numeric_limits<std::int64_t>::max(),
                                    std::numeric_limits<std::int64_t>::max() - 1,
                                    std::numeric_limits<std::int64_t>::min(),
                                    std::numeric_limits<std::int64_t>::min() + 1,
                                    std::int64_t{1} << 62,
                                    -(std::int64_t{1} << 62)};
    Generateur g("DepuisEntier64");
    // The limits go in first, so they are checked before any random value.
    std::vector<std::int64_t> valeurs(std::begin(limites), std::end(limites));
    for (long i = 0; i < Cas(kOperationsAleatoires / 4); ++i) {
        // The random shift spreads the values over all bit lengths: a shift of 0 keeps 64 bits, a
        // shift of 60 leaves 0 to 15. It stops at 63 because shifting a 64-bit value by 64 is
        // undefined.
        valeurs.push_back(static_cast<std::int64_t>(g.Brut() >> g.Entre(0, 63)) *
                          (g.Piece() ? 1 : -1));
    }
    Compteur compteur;
    for (const std::int64_t n : valeurs) {
        // The expected value is built by the reference from an Mpz integer, so it does not rest on
        // the integer conversion being tested.
        const Etendu attendu = DepuisFlottant(reference::Entier(Mpz(n)));
        const Etendu obtenu = Etendu::DepuisEntier64(n);
        if (!compteur.Continuer(attendu == obtenu ? ::testing::AssertionSuccess()
                                                  : ::testing::AssertionFailure()
                                                        << n << " gave " << Bits(obtenu)
                                                        << ", exact " << Bits(attendu))) {
            return;
        }
        // The round trip is exact for every 64-bit integer.
        const Etendu::Entier64 retour = obtenu.ArrondirEntier64();
        // A 64-bit significand holds any int64 magnitude, up to 2^63, without dropping a bit, so
        // neither direction has anything to round. These two checks bypass compteur, and a failure
        // here does not end the loop.
        EXPECT_FALSE(retour.Invalide()) << n;
        EXPECT_EQ(retour.valeur, n);
    }
}

TEST(EtenduExact, DepuisNaturel64) {
    // The values kUn - 1, kUn and kUn | 1 straddle 2^63, where the top bit of the integer becomes
    // set and the value no longer fits a signed 64-bit integer.
    const std::uint64_t limites[] = {0,   1,       9,        10,           kUn - 1,
                                     kUn, kUn | 1, kTousUns, kTousUns - 1, 10000000000000000000u};
    Generateur g("DepuisNaturel64");
    std::vector<std::uint64_t> valeurs(std::begin(limites), std::end(limites));
    for (long i = 0; i < Cas(kOperationsAleatoires / 4); ++i) {
        valeurs.push_back(g.Brut() >> g.Entre(0, 63));
    }
    Compteur compteur;
    for (const std::uint64_t n : valeurs) {
        const Etendu attendu = DepuisFlottant(reference::Entier(Mpz(n)));
        const Etendu obtenu = Etendu::DepuisNaturel64(n);
        if (!compteur.Continuer(attendu == obtenu ? ::testing::AssertionSuccess()
                                                  : ::testing::AssertionFailure()
                                                        << n << " gave " << Bits(obtenu)
                                                        << ", exact " << Bits(attendu))) {
            return;
        }
    }
}

TEST(EtenduExact, DepuisChiffre) {
    for (unsigned c = 0; c < 10; ++c) {
        // DepuisEntier64 serves as the expected side here; it has its own test against the
        // reference above.
        EXPECT_EQ(Etendu::DepuisChiffre(c), Etendu::DepuisEntier64(c)) << c;
    }
}

// A double's bits, drawn over every class: random patterns, subnormals,
// the ends of the range, NaNs.
std::uint64_t DoubleAleatoire(Generateur& g) {
    const std::uint64_t signe = g.Piece() ? 1ULL << 63 : 0;
    // Draws 3 and 4 both reach the default branch, so normal numbers have two of the five
    // outcomes.
    switch (g.Entre(0, 4)) {
    case 0:
        return g.Brut();
    case 1: // subnormal or zero
        // Shifting by at least 12 clears the sign and exponent positions and leaves only the
        // 52-bit fraction. Larger shifts reach the tiny subnormals: 63 leaves 0 or 1, the latter
        // being the smallest one.
        return signe | (g.Piece(5) ? 0 : g.Brut() >> g.Entre(12, 63));
    case 2: // infinity or NaN
        // A zero fraction gives an infinity, any other a NaN. A shift of 12 can set bit 51, the
        // quiet bit, while longer shifts leave it clear and give signalling NaNs.
        return signe | (0x7FFULL << 52) | (g.Piece(30) ? 0 : g.Brut() >> g.Entre(12, 63));
    default:
        // Exponents 1 to 0x7FE are the normal range; 0 and 0x7FF belong to the two cases above.
        return signe | (static_cast<std::uint64_t>(g.Entre(1, 0x7FE)) << 52) | (g.Brut() >> 12);
    }
}

::testing::AssertionResult DepuisDoubleCommeExact(std::uint64_t bits) {
    const Etendu obtenu = Etendu::DepuisDouble(DoubleDepuisBits(bits));
    // The reference receives the raw bits, not a double, so its input does not depend on how the
    // processor passes a NaN.
    const Etendu attendu = DepuisDoubleExact(bits);
    // The equality has to hold between identical NaNs, since both the limits and the random draws
    // include them.
    if (attendu == obtenu) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "double " << std::hex << bits << std::dec << " gave "
                                         << Bits(obtenu) << ", exact " << Bits(attendu);
}

TEST(EtenduExact, DepuisDouble) {
    // The list sets (1 << 52) - 1, the largest subnormal, beside 1 << 52, the smallest normal, and
    // has NaNs with the quiet bit clear as well as set.
    const std::uint64_t limites[] = {0,
                                     1ULL << 63,
                                     1,
                                     (1ULL << 52) - 1,
                                     1ULL << 52,
                                     0x3FF0000000000000,
                                     0x7FEFFFFFFFFFFFFF,
                                     0x7FF0000000000000,
                                     0xFFF0000000000000,
                                     0x7FF8000000000000,
                                     0xFFF8000000000000,
                                     0x7FF0000000000001,
                                     0x7FF7FFFFFFFFFFFF,
                                     0x7FFFFFFFFFFFFFFF};
    Compteur compteur;
    for (const std::uint64_t bits : limites) {
        if (!compteur.Continuer(DepuisDoubleCommeExact(bits))) {
            return;
        }
    }
    Generateur g("DepuisDouble");
    for (long i = 0; i < Cas(kOperationsAleatoires); ++i) {
        if (!compteur.Continuer(DepuisDoubleCommeExact(DoubleAleatoire(g)))) {
            return;
        }
    }
}

::testing::AssertionResult DoubleCommeExact(Etendu x) {
    const Etendu::VersDouble r = x.ArrondirDouble();
    const Etendu::VersDouble attendu = DoubleExact(x);
    // The doubles are compared as bits because == would accept -0 for +0 and would reject a NaN
    // even against itself.
    if (BitsDouble(r.valeur) == BitsDouble(attendu.valeur) && r.drapeaux == attendu.drapeaux) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << Bits(x) << " to double gave " << std::hex << BitsDouble(r.valeur)
           << TexteDrapeaux(r.drapeaux) << ", exact " << BitsDouble(attendu.valeur) << std::dec
           << TexteDrapeaux(attendu.drapeaux);
}

TEST(EtenduExact, ArrondirDouble) {
    Compteur compteur;
    for (const CasNomme& c : OperandesLimites()) {
        if (!compteur.Continuer(DoubleCommeExact(c.valeur) << " (" << c.nom << ")")) {
            return;
        }
    }
    Generateur g("ArrondirDouble");
    for (long i = 0; i < Cas(kOperationsAleatoires); ++i) {
        if (!compteur.Continuer(
                DoubleCommeExact(g.Piece(80) ? g.PresDesDoubles() : g.Operande()))) {
            return;
        }
    }
    // Every double comes back unchanged.
    for (long i = 0; i < Cas(kOperationsAleatoires / 4); ++i) {
        const std::uint64_t bits = DoubleAleatoire(g);
        const Etendu x = Etendu::DepuisDouble(DoubleDepuisBits(bits));
        const std::uint64_t retour = BitsDouble(x.ArrondirDouble().valeur);
        // With the sign cleared, a pattern above that of infinity has a full exponent and a
        // nonzero fraction, which is a NaN. Infinity itself is equal, not above, so it must come
        // back unchanged.
        const bool nan = (bits & ~(1ULL << 63)) > (0x7FFULL << 52);
        // A NaN returns quiet, with its sign and the rest of its fraction kept: 0x7FF0000000000001
        // must come back as 0x7FF8000000000001. One that already has bit 51 set is unchanged.
        if (!compteur.Continuer(retour == (nan ? bits | (1ULL << 51) : bits)
                                    ? ::testing::AssertionSuccess()
                                    : ::testing::AssertionFailure()
                                          << std::hex << bits << " came back as " << retour)) {
            return;
        }
    }
}

} // namespace
