// The extended type's exact oracle, without any test framework, so that both
// the tests and the fuzz target hold each operation to exact rationals
// rounded once by the reference (through the type's fields only, no long
// double, so on every processor), with the x87 NaN rule the reference does
// not model.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "Etendu.h"
#include "ReferenceExacte.h"

namespace essais_etendu {

using reference::Flottant;

constexpr std::uint16_t kMax = 0x7FFE; // the largest finite exponent field
constexpr std::uint16_t kBiais = Etendu::kBiais;
constexpr std::uint64_t kUn = Etendu::kBitEntier;
constexpr std::uint64_t kTousUns = ~0ULL;

inline Etendu E(bool negatif, std::uint16_t champ, std::uint64_t significande) {
    return Etendu::DepuisChamps(negatif, champ, significande);
}

inline std::string Bits(Etendu x) {
    char tampon[40];
    std::snprintf(tampon, sizeof tampon, "%c%04X:%016llX", x.Negatif() ? '-' : '+',
                  static_cast<unsigned>(x.ExposantBiaise()),
                  static_cast<unsigned long long>(x.Significande()));
    return tampon;
}

inline std::uint64_t BitsDouble(double d) {
    std::uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

inline double DoubleDepuisBits(std::uint64_t b) {
    double d;
    std::memcpy(&d, &b, sizeof d);
    return d;
}

// ---------------------------------------------------------------------------
// Integers and encodings, through the fields only (no long double)

inline mpz_class Mpz(std::uint64_t n) {
    mpz_class r(static_cast<unsigned long>(n >> 32));
    r <<= 32;
    r += static_cast<unsigned long>(n & 0xFFFFFFFF);
    return r;
}

inline mpz_class Mpz(std::int64_t n) {
    const std::uint64_t magnitude =
        n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    return n < 0 ? mpz_class(-Mpz(magnitude)) : Mpz(magnitude);
}

inline std::uint64_t Bas64(const mpz_class& n) {
    const mpz_class haut = n >> 32;
    const mpz_class bas = n - (haut << 32);
    return (static_cast<std::uint64_t>(haut.get_ui()) << 32) | bas.get_ui();
}

// What every invalid operation gives.
constexpr Etendu kPasUnNombreParDefaut = Etendu::DepuisChamps(true, 0x7FFF, 0xC000000000000000);

// The reference's encoding of an exact result; any NaN (an invalid operation's) is the default one.
inline Etendu DepuisFlottant(const Flottant& x) {
    if (x.classe == Flottant::Classe::PasUnNombre) {
        return kPasUnNombreParDefaut;
    }
    return reference::VersEtendu(x);
}

inline Etendu Silencieux(Etendu x) {
    return E(x.Negatif(), x.ExposantBiaise(), x.Significande() | Etendu::kBitSilencieux);
}

// The x87 NaN rule, which the exact reference does not model: the NaN that
// a binary operation with a NaN operand gives.
inline Etendu PasUnNombreAttendu(Etendu a, Etendu b) {
    if (!a.EstPasUnNombre()) {
        return Silencieux(b);
    }
    if (!b.EstPasUnNombre() || a.Significande() > b.Significande()) {
        return Silencieux(a);
    }
    if (b.Significande() > a.Significande()) {
        return Silencieux(b);
    }
    return Silencieux(E(a.Negatif() && b.Negatif(), 0x7FFF, a.Significande()));
}

using Drapeau = Etendu::Drapeau;
using Drapeaux = Etendu::Drapeaux;

// The conditions as a failure message names them: " invalide depassement"...
inline std::string TexteDrapeaux(Drapeaux d) {
    return std::string(d.Contient(Drapeau::Invalide) ? " invalide" : "") +
           (d.Contient(Drapeau::Depassement) ? " depassement" : "") +
           (d.Contient(Drapeau::DivisionParZero) ? " divisionParZero" : "");
}

// The conditions the reference raised, by the type's names.
inline Drapeaux DrapeauxReference(const reference::Indicateurs& ind) {
    return Drapeaux::Si(ind.invalide, Drapeau::Invalide) |
           Drapeaux::Si(ind.depassement, Drapeau::Depassement) |
           Drapeaux::Si(ind.divisionZero, Drapeau::DivisionParZero);
}

// The encodings the x87 unit refuses as operands, by their fields: an
// exponent field other than zero with the integer bit clear (unnormals,
// pseudo-infinities, pseudo-NaNs). Every operation on one is invalid and
// gives the default NaN, whatever the other operand (a NaN too); every
// comparison is unordered and invalid; a conversion is invalid (to a double,
// the default NaN). A pseudo-denormal (exponent field zero, integer bit set)
// is a value like any other.
inline bool NonSupporte(Etendu x) {
    return x.ExposantBiaise() != 0 && (x.Significande() & kUn) == 0;
}

inline bool UnNonSupporte(Etendu a, Etendu b) {
    return NonSupporte(a) || NonSupporte(b);
}

// The same bits and the same conditions.
inline bool MemeResultatExact(const Etendu::Resultat& a, const Etendu::Resultat& b) {
    return a.valeur == b.valeur && a.drapeaux == b.drapeaux;
}

// ---------------------------------------------------------------------------
// The operations, by the type and exactly

enum class Operation { Addition, Soustraction, Multiplication, Division };

constexpr Operation kOperations[] = {Operation::Addition, Operation::Soustraction,
                                     Operation::Multiplication, Operation::Division};

struct NomsOperation {
    const char* signe;
    const char* fonction;
};

inline NomsOperation Noms(Operation op) {
    static const NomsOperation kNoms[] = {
        {"+", "Additionner"}, {"-", "Soustraire"}, {"*", "Multiplier"}, {"/", "Diviser"}};
    return kNoms[static_cast<int>(op)];
}

inline const char* Nom(Operation op) {
    return Noms(op).signe;
}

inline Etendu::Resultat Calculer(Operation op, Etendu a, Etendu b) {
    switch (op) {
    case Operation::Addition:
        return Etendu::Additionner(a, b);
    case Operation::Soustraction:
        return Etendu::Soustraire(a, b);
    case Operation::Multiplication:
        return Etendu::Multiplier(a, b);
    case Operation::Division:
        return Etendu::Diviser(a, b);
    }
    return {};
}

// The operation on exact rationals, rounded once by the reference.
inline Etendu::Resultat CalculerExact(Operation op, Etendu a, Etendu b) {
    if (UnNonSupporte(a, b)) {
        return {kPasUnNombreParDefaut, Drapeau::Invalide};
    }
    if (a.EstPasUnNombre() || b.EstPasUnNombre()) {
        return {PasUnNombreAttendu(a, b),
                Drapeaux::Si(a.EstSignalant() || b.EstSignalant(), Drapeau::Invalide)};
    }
    const Flottant x = reference::DepuisEtendu(a);
    Flottant y = reference::DepuisEtendu(b);
    reference::Indicateurs ind;
    Flottant r;
    switch (op) {
    case Operation::Soustraction:
        y.negatif = !y.negatif;
        [[fallthrough]];
    case Operation::Addition:
        r = reference::Additionner(x, y, reference::kEtendu, ind);
        break;
    case Operation::Multiplication:
        r = reference::Multiplier(x, y, reference::kEtendu, ind);
        break;
    case Operation::Division:
        r = reference::Diviser(x, y, reference::kEtendu, ind);
        break;
    }
    return {DepuisFlottant(r), DrapeauxReference(ind)};
}

// The reading's step v × 10 + chiffre as its two operations give it: the
// exact product rounded once, then the exact sum with the digit rounded once,
// with the conditions of either.
inline Etendu::Resultat DixPlusChiffreExact(Etendu v, unsigned chiffre) {
    const Etendu dix = DepuisFlottant(reference::Entier(Mpz(std::uint64_t{10})));
    const Etendu::Resultat produit = CalculerExact(Operation::Multiplication, v, dix);
    return produit.Puis(
        CalculerExact(Operation::Addition, produit.valeur,
                      DepuisFlottant(reference::Entier(Mpz(std::uint64_t{chiffre})))));
}

// ---------------------------------------------------------------------------
// Comparison and conversions, exactly

// -2 / +2 for the infinities, 0 with the exact value otherwise.
inline int RangExact(Etendu x, mpq_class& valeur) {
    if (x.EstInfini()) {
        return x.Negatif() ? -2 : 2;
    }
    const Flottant f = reference::DepuisEtendu(x);
    valeur = mpq_class(f.negatif ? mpz_class(-f.mantisse) : f.mantisse);
    if (f.exposant >= 0) {
        valeur *= mpq_class(mpz_class(1) << f.exposant);
    } else {
        valeur /= mpq_class(mpz_class(1) << -f.exposant);
    }
    return 0;
}

// A quiet comparison: a NaN is unordered, a signalling one invalid too.
inline Etendu::Comparaison ComparaisonExacte(Etendu a, Etendu b) {
    if (UnNonSupporte(a, b)) {
        return {0, false, Drapeau::Invalide};
    }
    if (a.EstPasUnNombre() || b.EstPasUnNombre()) {
        return {0, false, Drapeaux::Si(a.EstSignalant() || b.EstSignalant(), Drapeau::Invalide)};
    }
    mpq_class va, vb;
    const int ra = RangExact(a, va), rb = RangExact(b, vb);
    if (ra != rb) {
        return {ra < rb ? -1 : 1, true};
    }
    const int c = ra != 0 ? 0 : cmp(va, vb);
    return {c < 0 ? -1 : c > 0 ? 1 : 0, true};
}

inline Etendu::Entier64 EntierExact(Etendu x) {
    if (!x.EstFini() || NonSupporte(x)) {
        return {0, Drapeau::Invalide};
    }
    const mpz_class n = reference::ArrondirEntier(reference::DepuisEtendu(x));
    if (n < Mpz(INT64_MIN) || n > Mpz(INT64_MAX)) {
        return {0, Drapeau::Invalide};
    }
    return {n < 0 ? static_cast<std::int64_t>(0 - Bas64(mpz_class(-n)))
                  : static_cast<std::int64_t>(Bas64(n))};
}

// A NaN keeps its sign and the top of its payload, quieted (a signalling one is invalid).
inline Etendu::VersDouble DoubleExact(Etendu x) {
    if (NonSupporte(x)) {
        return {DoubleDepuisBits(0xFFF8000000000000), Drapeau::Invalide};
    }
    if (x.EstPasUnNombre()) {
        const std::uint64_t bits = (x.Negatif() ? 1ULL << 63 : 0) | (0xFFFULL << 51) |
                                   ((x.Significande() >> 11) & ((1ULL << 52) - 1));
        return {DoubleDepuisBits(bits), Drapeaux::Si(x.EstSignalant(), Drapeau::Invalide)};
    }
    reference::Indicateurs ind;
    const Flottant d = reference::Arrondir(reference::DepuisEtendu(x), reference::kDouble, ind);
    return {reference::VersDouble(d), Drapeaux::Si(ind.depassement, Drapeau::Depassement)};
}

// A NaN's payload moves to the top, below the integer bit; a signalling NaN stays one.
inline Etendu DepuisDoubleExact(std::uint64_t bits) {
    const Flottant f = reference::DepuisDouble(DoubleDepuisBits(bits));
    if (f.classe == Flottant::Classe::PasUnNombre) {
        return E((bits >> 63) != 0, 0x7FFF, kUn | (bits << 11));
    }
    return DepuisFlottant(f);
}

} // namespace essais_etendu
