// What the extended type's tests share on top of the exact oracle: the seed,
// the comparison of results, the named edge operands, the seeded operand
// generator and the loops every oracle runs. GE_GRAINE=<seed> replays a run,
// GE_CAS_ETENDU=<n> draws n times as many random operands.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "OracleEtendu.h"
#include "Tirages.h"

namespace essais_etendu {

// ---------------------------------------------------------------------------
// Seed and case counts

// The property tests' seed (GE_GRAINE), printed once so that a run can be replayed.
inline std::uint64_t Graine() {
    static const std::uint64_t graine = [] {
        const std::uint64_t g = tirages::Graine();
        std::cout << "GE_GRAINE=" << g << std::endl;
        return g;
    }();
    return graine;
}

// The operations are cheap beside the property tests' cases: a multiplier of their own.
inline long Cas(long parDefaut) {
    static const long multiplicateur = tirages::Multiplicateur("GE_CAS_ETENDU");
    return parDefaut * multiplicateur;
}

using tirages::Compteur;

// How GoogleTest shows the parameter (in the test list, thus in CTest's names).
inline void PrintTo(Operation op, std::ostream* os) {
    *os << Noms(op).fonction;
}

// Test names by the type's function: Additionner, Soustraire...
inline std::string NomDuParametre(const ::testing::TestParamInfo<Operation>& info) {
    return Noms(info.param).fonction;
}

inline ::testing::AssertionResult MemeResultat(const char* origine, Operation op, Etendu a,
                                               Etendu b, const Etendu::Resultat& attendu,
                                               const Etendu::Resultat& obtenu) {
    if (MemeResultatExact(attendu, obtenu)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << Bits(a) << " " << Nom(op) << " " << Bits(b) << ": " << origine << " "
           << Bits(attendu.valeur) << TexteDrapeaux(attendu.drapeaux) << ", obtained "
           << Bits(obtenu.valeur) << TexteDrapeaux(obtenu.drapeaux);
}

// The reading's step, v × 10 + chiffre, by one oracle or another.
using OracleEtape = Etendu::Resultat (*)(Etendu, unsigned);

inline ::testing::AssertionResult MemeEtape(const char* origine, Etendu v, unsigned chiffre,
                                            const Etendu::Resultat& attendu,
                                            const Etendu::Resultat& obtenu) {
    if (MemeResultatExact(attendu, obtenu)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << Bits(v) << " * 10 + " << chiffre << ": " << origine << " " << Bits(attendu.valeur)
           << TexteDrapeaux(attendu.drapeaux) << ", obtained " << Bits(obtenu.valeur)
           << TexteDrapeaux(obtenu.drapeaux);
}

// What an operation must give, by one oracle or another.
using Oracle = Etendu::Resultat (*)(Operation, Etendu, Etendu);

// ---------------------------------------------------------------------------
// Named edge operands.

struct CasNomme {
    const char* nom;
    Etendu valeur;
};

inline std::vector<CasNomme> OperandesLimites() {
    std::vector<CasNomme> cas = {
        {"+0", E(false, 0, 0)},
        {"-0", E(true, 0, 0)},
        {"1", E(false, kBiais, kUn)},
        {"-1", E(true, kBiais, kUn)},
        {"1+ulp", E(false, kBiais, kUn | 1)},
        {"1-ulp", E(false, kBiais - 1, kTousUns)},
        {"1,5", E(false, kBiais, 0xC000000000000000)},
        {"3", E(false, kBiais + 1, 0xC000000000000000)},
        {"10", E(false, kBiais + 3, 0xA000000000000000)},
        {"0,1", E(false, kBiais - 4, 0xCCCCCCCCCCCCCCCD)},
        {"1/3", E(false, kBiais - 2, 0xAAAAAAAAAAAAAAAB)},
        {"2^-64 (half an ulp of 1)", E(false, kBiais - 64, kUn)},
        {"2^-64+", E(false, kBiais - 64, kUn | 1)},
        {"2^-64-", E(false, kBiais - 65, kTousUns)},
        {"10000", E(false, kBiais + 13, 0x9C40000000000000)},
        {"largest finite", E(false, kMax, kTousUns)},
        {"-largest finite", E(true, kMax, kTousUns)},
        {"largest finite-ulp", E(false, kMax, kTousUns - 1)},
        {"2^16383", E(false, kMax, kUn)},
        {"sqrt(largest)", E(false, kBiais + 8191, 0xB504F333F9DE6484)},
        {"smallest normal", E(false, 1, kUn)},
        {"-smallest normal", E(true, 1, kUn)},
        {"smallest normal+ulp", E(false, 1, kUn | 1)},
        {"largest subnormal", E(false, 0, kTousUns >> 1)},
        {"smallest subnormal", E(false, 0, 1)},
        {"-smallest subnormal", E(true, 0, 1)},
        {"2 smallest subnormals", E(false, 0, 2)},
        {"3 smallest subnormals", E(false, 0, 3)},
        {"subnormal 2^-16400", E(false, 0, 1ULL << 45)},
        {"2^-8191", E(false, kBiais - 8191, kUn)},
        {"2^63", E(false, kBiais + 63, kUn)},
        {"-2^63", E(true, kBiais + 63, kUn)},
        {"2^63-1", E(false, kBiais + 62, kTousUns << 1)},
        {"-(2^63+1)", E(true, kBiais + 63, kUn | 1)},
        {"2^63-0,5", E(false, kBiais + 62, kTousUns)},
        {"-(2^63-0,5)", E(true, kBiais + 62, kTousUns)},
        {"2^62+0,5", E(false, kBiais + 62, kUn | 1)},
        {"2^64", E(false, kBiais + 64, kUn)},
        {"0,5", E(false, kBiais - 1, kUn)},
        {"-0,5", E(true, kBiais - 1, kUn)},
        {"1,5", E(false, kBiais, 0xC000000000000000)},
        {"2,5", E(false, kBiais + 1, 0xA000000000000000)},
        {"-2,5", E(true, kBiais + 1, 0xA000000000000000)},
        {"0,5+ulp", E(false, kBiais - 1, kUn | 1)},
        {"0,5-ulp", E(false, kBiais - 2, kTousUns)},
        {"largest double", E(false, kBiais + 1023, 0xFFFFFFFFFFFFF800)},
        {"largest double+half ulp", E(false, kBiais + 1023, 0xFFFFFFFFFFFFFC00)},
        {"largest double+half ulp-", E(false, kBiais + 1023, 0xFFFFFFFFFFFFFBFF)},
        {"2^1024", E(false, kBiais + 1024, kUn)},
        {"smallest double normal", E(false, kBiais - 1022, kUn)},
        {"smallest double subnormal", E(false, kBiais - 1074, kUn)},
        {"half smallest double subnormal", E(false, kBiais - 1075, kUn)},
        {"half smallest double subnormal+", E(false, kBiais - 1075, kUn | 1)},
        {"1,5 smallest double subnormals", E(false, kBiais - 1074, 0xC000000000000000)},
        {"double tie to even", E(false, kBiais, 0x8000000000000400)},
        {"double tie to odd", E(false, kBiais, 0x8000000000000C00)},
        {"+inf", E(false, 0x7FFF, kUn)},
        {"-inf", E(true, 0x7FFF, kUn)},
        {"default NaN", E(true, 0x7FFF, 0xC000000000000000)},
        {"quiet NaN", E(false, 0x7FFF, 0xC000000000000001)},
        {"-quiet NaN", E(true, 0x7FFF, 0xC000000000000001)},
        {"quiet NaN, large payload", E(false, 0x7FFF, 0xFFFFFFFFFFFFFFFF)},
        {"signalling NaN", E(false, 0x7FFF, 0x8000000000000001)},
        {"-signalling NaN", E(true, 0x7FFF, 0xBFFFFFFFFFFFFFFF)},
        // Encodings no operation gives, which any bit pattern can hold.
        {"unnormal 1/2", E(false, kBiais, 0x4000000000000000)},
        {"-unnormal, all ones below the integer bit", E(true, kBiais + 5, kTousUns >> 1)},
        {"unnormal zero significand", E(false, kBiais, 0)},
        {"unnormal at the smallest exponent", E(false, 1, 1)},
        {"unnormal at the largest exponent", E(false, kMax, 0x7FFFFFFFFFFFFFFF)},
        {"pseudo-infinity", E(false, 0x7FFF, 0)},
        {"-pseudo-infinity", E(true, 0x7FFF, 0)},
        {"pseudo-NaN, quiet bit set", E(false, 0x7FFF, 0x4000000000000001)},
        {"pseudo-NaN, quiet bit clear", E(true, 0x7FFF, 1)},
        {"pseudo-denormal 2^-16382", E(false, 0, kUn)},
        {"-pseudo-denormal", E(true, 0, kUn | 1)},
        {"largest pseudo-denormal", E(false, 0, kTousUns)},
    };
    return cas;
}

// ---------------------------------------------------------------------------
// Random operands over the whole range, weighted towards the places where
// rounding is hard: short significands (exact halves), a unit away from them
// (near halves), subnormals and the ends of the exponent range.

class Generateur : public tirages::Tirage {
public:
    explicit Generateur(const char* nom) : Tirage(Graine(), nom) {}

    // A significand with its integer bit set.
    std::uint64_t Significande() {
        switch (Entre(0, 5)) {
        case 0:
        case 1:
            return Brut() | kUn;
        case 2: // a short odd significand: products and sums fall on halves
            return Court(Entre(1, 64));
        case 3: { // a unit away from a short one: just beside a half
            const std::uint64_t s = Court(Entre(1, 63));
            return Piece() ? s + 1 : (s == kUn ? s + 2 : s - 1);
        }
        case 4: // all ones or a lone bit at the bottom
            return Piece() ? kTousUns - static_cast<std::uint64_t>(Entre(0, 3))
                           : kUn + static_cast<std::uint64_t>(Entre(0, 3));
        default: // runs of ones and zeros
            return kUn | (Brut() & Brut()) | (Piece() ? 0 : Brut() >> Entre(1, 63));
        }
    }

    // `bits` significant bits, the lowest set, moved to the top.
    std::uint64_t Court(long bits) {
        std::uint64_t s = (Brut() | 1) & (bits == 64 ? kTousUns : ((1ULL << bits) - 1));
        s |= 1ULL << (bits - 1);
        return s << (64 - bits);
    }

    std::uint16_t Exposant() {
        switch (Entre(0, 3)) {
        case 0: // the ends of the range
            return static_cast<std::uint16_t>(Piece() ? Entre(1, 70) : Entre(kMax - 70, kMax));
        case 1: // around one, where integers and doubles live
            return static_cast<std::uint16_t>(Entre(kBiais - 1100, kBiais + 1100));
        default:
            return static_cast<std::uint16_t>(Entre(1, kMax));
        }
    }

    Etendu Fini() {
        const bool negatif = Piece();
        if (Piece(8)) { // subnormal: any significand shifted down
            const std::uint64_t s = Significande() >> Entre(1, 63);
            return E(negatif, 0, s == 0 ? 1 : s);
        }
        return E(negatif, Exposant(), Significande());
    }

    Etendu Special() {
        switch (Entre(0, 4)) {
        case 0:
            return E(Piece(), 0, 0);
        case 1:
            return E(Piece(), 0x7FFF, kUn);
        case 2: // quiet NaN with a payload
            return E(Piece(), 0x7FFF, 0xC000000000000000 | (Brut() >> Entre(2, 63)));
        case 3: // signalling NaN with a nonzero payload
            return E(Piece(), 0x7FFF, kUn | (((Brut() >> 2) | 1) >> Entre(0, 61)));
        default:
            return Piece() ? E(Piece(), kMax, kTousUns) : E(Piece(), 0, 1);
        }
    }

    // Any of the format's bit patterns, unsupported encodings and
    // pseudo-denormals included; the exponent field's ends as often as the rest.
    Etendu Quelconque() {
        const long champ = Piece(25) ? (Piece() ? 0 : 0x7FFF) : Entre(0, 0x7FFF);
        const std::uint64_t significande = Brut() >> (Piece(25) ? Entre(0, 63) : 0);
        return E(Piece(), static_cast<std::uint16_t>(champ), significande);
    }

    Etendu Operande() { return Piece(3) ? Special() : Piece(3) ? Quelconque() : Fini(); }

    // Second operands aimed at the hard parts of each operation: close
    // exponents (cancellation, carries), or a result near the subnormal range
    // or the overflow edge.
    Etendu Partenaire(Operation op, Etendu a) {
        if (!a.EstFini() || a.ExposantBiaise() == 0 || Piece(30)) {
            return Operande();
        }
        const long ea = a.ExposantBiaise();
        long eb = ea;
        long cible = 0; // the exponent field aimed at for the result
        switch (Entre(0, 2)) {
        case 0:
            cible = Entre(-70, 3);
            break;
        case 1:
            cible = Entre(kMax - 3, kMax + 2);
            break;
        default:
            cible = Entre(1, kMax);
            break;
        }
        switch (op) {
        case Operation::Addition:
        case Operation::Soustraction:
            eb = ea + Entre(-70, 70);
            break;
        case Operation::Multiplication:
            eb = cible - ea + kBiais;
            break;
        case Operation::Division:
            eb = ea - cible + kBiais;
            break;
        }
        if (eb < 1 || eb > kMax) {
            return Operande();
        }
        if ((op == Operation::Addition || op == Operation::Soustraction) && Piece(10)) {
            // Nearly the opposite: massive cancellation.
            const std::uint64_t s = a.Significande() + static_cast<std::uint64_t>(Entre(-2, 2));
            return E(op == Operation::Addition ? !a.Negatif() : a.Negatif(),
                     static_cast<std::uint16_t>(ea), s | kUn);
        }
        return E(Piece(), static_cast<std::uint16_t>(eb), Significande());
    }

    // A value near the 64-bit integers: halves, near halves and the range's ends.
    Etendu PresDesEntiers() {
        const long e = Piece(20) ? Entre(kBiais + 60, kBiais + 64) : Entre(kBiais - 3, kBiais + 65);
        return E(Piece(), static_cast<std::uint16_t>(e), Significande());
    }

    // A value near the double range's steps: subnormal doubles and overflow.
    Etendu PresDesDoubles() {
        long e;
        switch (Entre(0, 3)) {
        case 0:
            e = Entre(kBiais - 1140, kBiais - 1015);
            break;
        case 1:
            e = Entre(kBiais + 1015, kBiais + 1030);
            break;
        case 2:
            e = Entre(kBiais - 1100, kBiais + 1100);
            break;
        default:
            return Operande();
        }
        return E(Piece(), static_cast<std::uint16_t>(e), Significande());
    }

    // A value the reading's step v × 10 + digit is hard on: the 19th to 21st
    // digit's range (where the digit falls on the sum's last places), a tie
    // or a unit beside one for the product by ten, the edges of the step's
    // direct path (1, the overflow edge), or any operand at all.
    Etendu PourLaLecture() {
        switch (Entre(0, 5)) {
        case 0:
        case 1:
            return E(false, static_cast<std::uint16_t>(Entre(kBiais + 55, kBiais + 72)),
                     Significande());
        case 2: { // m x 10 drops 3 or 4 bits: 2 mod 4 or 4 mod 8 puts it on their half
            const std::uint64_t s = (Significande() & ~7ULL) | (Piece() ? 4 : 2);
            const std::uint64_t pres = s + static_cast<std::uint64_t>(Entre(-1, 1));
            const long e = Piece() ? Entre(kBiais + 55, kBiais + 72) : Exposant();
            return E(false, static_cast<std::uint16_t>(e), pres | kUn);
        }
        case 3: {
            const long e = Piece() ? Entre(kBiais - 3, kBiais + 1) : Entre(kMax - 8, kMax);
            return E(Piece(10), static_cast<std::uint16_t>(e), Significande());
        }
        default:
            return Operande();
        }
    }
};

// ---------------------------------------------------------------------------
// The comparisons every oracle runs.

// Every pair of named edge operands.
inline void ComparerLimitesDeuxADeux(const char* origine, Operation op, Oracle oracle) {
    const auto cas = OperandesLimites();
    Compteur compteur;
    for (const CasNomme& a : cas) {
        for (const CasNomme& b : cas) {
            auto r = MemeResultat(origine, op, a.valeur, b.valeur, oracle(op, a.valeur, b.valeur),
                                  Calculer(op, a.valeur, b.valeur));
            if (!compteur.Continuer(r << " (" << a.nom << " " << Nom(op) << " " << b.nom << ")")) {
                return;
            }
        }
    }
}

// `nombre` seeded random pairs, the second aimed at the operation's hard parts.
inline void ComparerAleatoires(const char* origine, Operation op, Oracle oracle, long nombre) {
    // Each oracle draws its own operands.
    Generateur g((std::string(origine) + " " + Nom(op)).c_str());
    Compteur compteur;
    for (long i = 0; i < nombre; ++i) {
        const Etendu a = g.Operande();
        const Etendu b = g.Partenaire(op, a);
        if (!compteur.Continuer(
                MemeResultat(origine, op, a, b, oracle(op, a, b), Calculer(op, a, b)))) {
            return;
        }
    }
}

// ---------------------------------------------------------------------------
// The reading's step against an oracle

// Every named edge operand with every digit.
inline void ComparerEtapesLimites(const char* origine, OracleEtape oracle) {
    Compteur compteur;
    for (const CasNomme& v : OperandesLimites()) {
        for (unsigned chiffre = 0; chiffre < 10; ++chiffre) {
            auto r = MemeEtape(origine, v.valeur, chiffre, oracle(v.valeur, chiffre),
                               Etendu::MultiplierParDixPlusChiffre(v.valeur, chiffre));
            if (!compteur.Continuer(r << " (" << v.nom << ")")) {
                return;
            }
        }
    }
}

// `nombre` seeded steps: fresh operands aimed at the step's hard parts, or,
// as a reading does, the previous step's result taking the next digit.
inline void ComparerEtapesAleatoires(const char* origine, OracleEtape oracle, long nombre) {
    Generateur g((std::string(origine) + " x10 + chiffre").c_str());
    Compteur compteur;
    Etendu v = g.PourLaLecture();
    for (long i = 0; i < nombre; ++i) {
        const auto chiffre = static_cast<unsigned>(g.Entre(0, 9));
        const Etendu::Resultat attendu = oracle(v, chiffre);
        if (!compteur.Continuer(MemeEtape(origine, v, chiffre, attendu,
                                          Etendu::MultiplierParDixPlusChiffre(v, chiffre)))) {
            return;
        }
        v = g.Piece(60) && attendu.valeur.EstFini() ? attendu.valeur : g.PourLaLecture();
    }
}

} // namespace essais_etendu
