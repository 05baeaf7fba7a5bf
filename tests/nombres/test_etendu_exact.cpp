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

class ExactParOperation : public ::testing::TestWithParam<Operation> {};

TEST_P(ExactParOperation, OperandesLimitesDeuxADeux) {
    ComparerLimitesDeuxADeux("exact", GetParam(), CalculerExact);
}

TEST_P(ExactParOperation, OperandesAleatoires) {
    ComparerAleatoires("exact", GetParam(), CalculerExact, Cas(kOperationsAleatoires));
}

INSTANTIATE_TEST_SUITE_P(Etendu, ExactParOperation, ::testing::ValuesIn(kOperations),
                         NomDuParametre);

// ---------------------------------------------------------------------------
// Comparison

int RangExact(const Etendu& x, mpq_class& valeur) {
    // -2 / +2 for the infinities, 0 with the exact value otherwise.
    if (x.EstInfini()) {
        return x.Negatif() ? -2 : 2;
    }
    const Flottant f = VersFlottant(x);
    valeur = mpq_class(f.negatif ? mpz_class(-f.mantisse) : f.mantisse);
    if (f.exposant >= 0) {
        valeur *= mpq_class(mpz_class(1) << f.exposant);
    } else {
        valeur /= mpq_class(mpz_class(1) << -f.exposant);
    }
    return 0;
}

::testing::AssertionResult ComparaisonExacte(Etendu a, Etendu b) {
    const Etendu::Comparaison c = Etendu::Comparer(a, b);
    Etendu::Comparaison attendu{0, false};
    if (!a.EstPasUnNombre() && !b.EstPasUnNombre()) {
        mpq_class va, vb;
        const int ra = RangExact(a, va), rb = RangExact(b, vb);
        attendu.ordonne = true;
        attendu.signe = ra != rb          ? (ra < rb ? -1 : 1)
                        : ra != 0         ? 0
                        : cmp(va, vb) < 0 ? -1
                        : cmp(va, vb) > 0 ? 1
                                          : 0;
    }
    if (c.ordonne == attendu.ordonne && c.signe == attendu.signe) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "Comparer(" << Bits(a) << ", " << Bits(b) << ") gave "
                                         << c.signe << (c.ordonne ? "" : " unordered") << ", exact "
                                         << attendu.signe << (attendu.ordonne ? "" : " unordered");
}

TEST(EtenduExact, Comparer) {
    const auto cas = OperandesLimites();
    Compteur compteur;
    for (const CasNomme& a : cas) {
        for (const CasNomme& b : cas) {
            if (!compteur.Continuer(ComparaisonExacte(a.valeur, b.valeur))) {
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
        if (!compteur.Continuer(ComparaisonExacte(a, b))) {
            return;
        }
    }
}

// ---------------------------------------------------------------------------
// Conversions

::testing::AssertionResult EntierExact(Etendu x) {
    const Etendu::Entier64 r = x.ArrondirEntier64();
    bool invalide = !x.EstFini();
    std::int64_t attendu = 0;
    if (!invalide) {
        const mpz_class n = reference::ArrondirEntier(VersFlottant(x));
        invalide = n < Mpz(std::numeric_limits<std::int64_t>::min()) ||
                   n > Mpz(std::numeric_limits<std::int64_t>::max());
        if (!invalide) {
            attendu = n < 0 ? static_cast<std::int64_t>(0 - Bas64(mpz_class(-n)))
                            : static_cast<std::int64_t>(Bas64(n));
        }
    }
    if (r.invalide == invalide && r.valeur == attendu) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << Bits(x) << " to int64 gave " << r.valeur << (r.invalide ? " invalide" : "")
           << ", exact " << attendu << (invalide ? " invalide" : "");
}

TEST(EtenduExact, ArrondirEntier64) {
    Compteur compteur;
    for (const CasNomme& c : OperandesLimites()) {
        if (!compteur.Continuer(EntierExact(c.valeur) << " (" << c.nom << ")")) {
            return;
        }
    }
    Generateur g("ArrondirEntier64");
    for (long i = 0; i < Cas(kOperationsAleatoires); ++i) {
        if (!compteur.Continuer(EntierExact(g.Piece(80) ? g.PresDesEntiers() : g.Operande()))) {
            return;
        }
    }
}

TEST(EtenduExact, DepuisEntier64) {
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
    std::vector<std::int64_t> valeurs(std::begin(limites), std::end(limites));
    for (long i = 0; i < Cas(kOperationsAleatoires / 4); ++i) {
        valeurs.push_back(static_cast<std::int64_t>(g.Brut() >> g.Entre(0, 63)) *
                          (g.Piece() ? 1 : -1));
    }
    Compteur compteur;
    for (const std::int64_t n : valeurs) {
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
        EXPECT_FALSE(retour.invalide) << n;
        EXPECT_EQ(retour.valeur, n);
    }
}

TEST(EtenduExact, DepuisChiffre) {
    for (unsigned c = 0; c < 10; ++c) {
        EXPECT_EQ(Etendu::DepuisChiffre(c), Etendu::DepuisEntier64(c)) << c;
    }
}

// A double's bits, drawn over every class: random patterns, subnormals,
// the ends of the range, NaNs.
std::uint64_t DoubleAleatoire(Generateur& g) {
    const std::uint64_t signe = g.Piece() ? 1ULL << 63 : 0;
    switch (g.Entre(0, 4)) {
    case 0:
        return g.Brut();
    case 1: // subnormal or zero
        return signe | (g.Piece(5) ? 0 : g.Brut() >> g.Entre(12, 63));
    case 2: // infinity or NaN
        return signe | (0x7FFULL << 52) | (g.Piece(30) ? 0 : g.Brut() >> g.Entre(12, 63));
    default:
        return signe | (static_cast<std::uint64_t>(g.Entre(1, 0x7FE)) << 52) | (g.Brut() >> 12);
    }
}

::testing::AssertionResult DepuisDoubleExact(std::uint64_t bits) {
    const double d = DoubleDepuisBits(bits);
    const Etendu obtenu = Etendu::DepuisDouble(d);
    Etendu attendu;
    const Flottant f = reference::DepuisDouble(d);
    if (f.classe == Flottant::Classe::PasUnNombre) {
        // The payload moves to the top, below the integer bit; a signalling NaN stays one.
        attendu = E((bits >> 63) != 0, 0x7FFF, kUn | (bits << 11));
    } else {
        attendu = DepuisFlottant(f);
    }
    if (attendu == obtenu) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "double " << std::hex << bits << std::dec << " gave "
                                         << Bits(obtenu) << ", exact " << Bits(attendu);
}

TEST(EtenduExact, DepuisDouble) {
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
        if (!compteur.Continuer(DepuisDoubleExact(bits))) {
            return;
        }
    }
    Generateur g("DepuisDouble");
    for (long i = 0; i < Cas(kOperationsAleatoires); ++i) {
        if (!compteur.Continuer(DepuisDoubleExact(DoubleAleatoire(g)))) {
            return;
        }
    }
}

::testing::AssertionResult DoubleExact(Etendu x) {
    const Etendu::VersDouble r = x.ArrondirDouble();
    std::uint64_t attendu = 0;
    bool depassement = false;
    if (x.EstPasUnNombre()) {
        attendu = (x.Negatif() ? 1ULL << 63 : 0) | (0xFFFULL << 51) |
                  ((x.Significande() >> 11) & ((1ULL << 52) - 1));
    } else {
        reference::Indicateurs ind;
        attendu = BitsDouble(
            reference::VersDouble(reference::Arrondir(VersFlottant(x), reference::kDouble, ind)));
        depassement = ind.depassement;
    }
    if (BitsDouble(r.valeur) == attendu && r.depassement == depassement) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << Bits(x) << " to double gave " << std::hex << BitsDouble(r.valeur)
           << (r.depassement ? " depassement" : "") << ", exact " << attendu << std::dec
           << (depassement ? " depassement" : "");
}

TEST(EtenduExact, ArrondirDouble) {
    Compteur compteur;
    for (const CasNomme& c : OperandesLimites()) {
        if (!compteur.Continuer(DoubleExact(c.valeur) << " (" << c.nom << ")")) {
            return;
        }
    }
    Generateur g("ArrondirDouble");
    for (long i = 0; i < Cas(kOperationsAleatoires); ++i) {
        if (!compteur.Continuer(DoubleExact(g.Piece(80) ? g.PresDesDoubles() : g.Operande()))) {
            return;
        }
    }
    // Every double comes back unchanged.
    for (long i = 0; i < Cas(kOperationsAleatoires / 4); ++i) {
        const std::uint64_t bits = DoubleAleatoire(g);
        const Etendu x = Etendu::DepuisDouble(DoubleDepuisBits(bits));
        const std::uint64_t retour = BitsDouble(x.ArrondirDouble().valeur);
        const bool nan = (bits & ~(1ULL << 63)) > (0x7FFULL << 52);
        if (!compteur.Continuer(retour == (nan ? bits | (1ULL << 51) : bits)
                                    ? ::testing::AssertionSuccess()
                                    : ::testing::AssertionFailure()
                                          << std::hex << bits << " came back as " << retour)) {
            return;
        }
    }
}

} // namespace
