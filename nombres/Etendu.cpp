// Each operation works on the exact value of its operands, keeps every bit
// below the last place as a rest word (its top bit is the half, any other bit
// makes it sticky) and rounds once, in Emballer.

#include "Etendu.h"

#include <cstring>
#include <utility>

#include "Arrondi.h"
#include "Mot128.h"

using arrondi::kMoitie;
using mot128::Mot128;

namespace {

constexpr int kBiais = Etendu::kBiais;
constexpr std::int32_t kExposantSpecial = Etendu::kExposantSpecial;
constexpr std::uint64_t kBitEntier = Etendu::kBitEntier;
constexpr std::uint64_t kBitSilencieux = Etendu::kBitSilencieux;

// What every invalid operation gives: the x87 default NaN.
constexpr Etendu kPasUnNombreParDefaut =
    Etendu::DepuisChamps(true, Etendu::kExposantSpecial, 0xC000000000000000);

using Resultat = Etendu::Resultat;
using Drapeau = Etendu::Drapeau;
using Drapeaux = Etendu::Drapeaux;
using Exacte = Etendu::Exacte;

Etendu Infini(bool negatif) {
    return Etendu::DepuisChamps(negatif, Etendu::kExposantSpecial, kBitEntier);
}

Etendu Zero(bool negatif) {
    return Etendu::DepuisChamps(negatif, 0, 0);
}

Resultat Invalide() {
    return {kPasUnNombreParDefaut, Drapeau::Invalide};
}

// A finite nonzero value with its integer bit set; a subnormal's exponent
// then falls below 1, the bottom of the format's range.
struct Deplie {
    std::int32_t exposant;
    std::uint64_t significande;
};

Deplie Deplier(Etendu x) {
    if (x.ExposantBiaise() != 0) {
        return {x.ExposantBiaise(), x.Significande()};
    }
    // A subnormal (or a pseudo-denormal, integer bit set) has the exponent of the smallest normal.
    const int zeros = mot128::ZerosEnTete(x.Significande());
    return {1 - zeros, x.Significande() << zeros};
}

// A pseudo-denormal as the normal number of the same value; any other encoding as it is.
Etendu Canonique(Etendu x) {
    if (x.ExposantBiaise() == 0 && (x.Significande() & kBitEntier) != 0) {
        return Etendu::DepuisChamps(x.Negatif(), 1, x.Significande());
    }
    return x;
}

// ---------------------------------------------------------------------------
// Rounding and packing: every result of an operation ends here

// Shifts (haut:reste) right by `decalage` bits; whatever falls out of the rest
// word is kept as its lowest bit, which is enough to round once.
void DecalerADroite(std::uint64_t& haut, std::uint64_t& reste, std::uint32_t decalage) {
    if (decalage == 0) {
        return;
    }
    if (decalage < 64) {
        const bool perdu = (reste << (64 - decalage)) != 0;
        reste = (haut << (64 - decalage)) | (reste >> decalage) | (perdu ? 1 : 0);
        haut >>= decalage;
    } else if (decalage < 128) {
        const std::uint32_t d = decalage - 64;
        const bool perdu = reste != 0 || (d != 0 && (haut << (64 - d)) != 0);
        reste = (haut >> d) | (perdu ? 1 : 0);
        haut = 0;
    } else {
        reste = (haut | reste) != 0 ? 1 : 0;
        haut = 0;
    }
}

// The rare roundings: below the normal range (denormalised first, then
// rounded once on the subnormal grid, possibly up into the smallest normal),
// a carry out of the significand, an overflow.
HORS_LIGNE Resultat EmballerAuxLimites(Exacte x) {
    if (x.exposant < 1) {
        DecalerADroite(x.significande, x.reste, static_cast<std::uint32_t>(1 - x.exposant));
        x.significande += arrondi::VersLeHaut(x.significande, x.reste);
        const auto champ = static_cast<std::uint16_t>(x.significande >> 63);
        return {Etendu::DepuisChamps(x.negatif, champ, x.significande)};
    }
    if (arrondi::VersLeHaut(x.significande, x.reste) != 0 && ++x.significande == 0) {
        x.significande = kBitEntier; // all ones rounded up: the next power of two
        ++x.exposant;
    }
    if (x.exposant >= kExposantSpecial) {
        return {Infini(x.negatif), Drapeau::Depassement};
    }
    return {
        Etendu::DepuisChamps(x.negatif, static_cast<std::uint16_t>(x.exposant), x.significande)};
}

// The round-and-pack. The common case, a normal result whose rounding stays
// in its binade, is all here.
EN_LIGNE Resultat Emballer(const Exacte& x) {
    const std::uint64_t arrondi = x.significande + arrondi::VersLeHaut(x.significande, x.reste);
    if (static_cast<std::uint32_t>(x.exposant - 1) < kExposantSpecial - 1 && arrondi != 0) {
        return {Etendu::DepuisChamps(x.negatif, static_cast<std::uint16_t>(x.exposant), arrondi)};
    }
    return EmballerAuxLimites(x);
}

// ---------------------------------------------------------------------------
// Special operands: zeros, subnormals, infinities, NaNs, unsupported encodings

// Both exponent fields in 1..0x7FFE and both integer bits set: no zero,
// subnormal, infinity, NaN or unsupported encoding, so the operation goes
// straight to its exact step and rounding.
EN_LIGNE bool DeuxNormaux(Etendu a, Etendu b) {
    return static_cast<std::uint16_t>(a.ExposantBiaise() - 1) < kExposantSpecial - 1 &&
           static_cast<std::uint16_t>(b.ExposantBiaise() - 1) < kExposantSpecial - 1 &&
           (a.Significande() & b.Significande() & kBitEntier) != 0;
}

EN_LIGNE Deplie DeplierNormal(Etendu x) {
    return {x.ExposantBiaise(), x.Significande()};
}

// The x87 rule: a signalling NaN is invalid and comes out quieted; of two NaNs
// the larger significand wins (so a quiet one beats a signalling one), the
// positive one on a tie.
Resultat PropagerPasUnNombre(Etendu a, Etendu b) {
    const bool invalide = a.EstSignalant() || b.EstSignalant();
    Etendu choisi = a;
    if (!a.EstPasUnNombre()) {
        choisi = b;
    } else if (b.EstPasUnNombre()) {
        if (b.Significande() > a.Significande()) {
            choisi = b;
        } else if (b.Significande() == a.Significande()) {
            choisi = Etendu::DepuisChamps(a.Negatif() && b.Negatif(), a.ExposantBiaise(),
                                          a.Significande());
        }
    }
    const Etendu silencieux = Etendu::DepuisChamps(choisi.Negatif(), choisi.ExposantBiaise(),
                                                   choisi.Significande() | kBitSilencieux);
    return {silencieux, Drapeaux::Si(invalide, Drapeau::Invalide)};
}

// What every operation does first with operands that are not both normal:
// an unsupported encoding is invalid whatever the other operand, then a NaN
// propagates. Nothing when neither applies.
bool OperandesNonNumeriques(Etendu a, Etendu b, Resultat& r) {
    if (a.EstNonSupporte() || b.EstNonSupporte()) {
        r = Invalide();
        return true;
    }
    if (a.EstPasUnNombre() || b.EstPasUnNombre()) {
        r = PropagerPasUnNombre(a, b);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Addition

// The smaller operand aligned on the larger with 64 spare bits: it loses only
// sticky bits. Within a word's distance, the usual case, two shifts do it.
EN_LIGNE void Aligner(Deplie x, Deplie y, std::uint64_t& haut, std::uint64_t& bas) {
    const auto decalage = static_cast<std::uint32_t>(x.exposant - y.exposant);
    if (decalage < 64) {
        haut = y.significande >> decalage;
        bas = (y.significande << (63 - decalage)) << 1;
        return;
    }
    haut = y.significande;
    bas = 0;
    DecalerADroite(haut, bas, decalage);
}

// The exact sum of two magnitudes, |x| >= |y|.
EN_LIGNE Exacte AjouterMagnitudes(bool negatif, Deplie x, Deplie y) {
    std::uint64_t haut, bas;
    Aligner(x, y, haut, bas);
    const std::uint64_t somme = x.significande + haut;
    if (somme >= x.significande) {
        return {negatif, x.exposant, somme, bas};
    }
    // A carry out of the top: one more bit of exponent, the lowest bit moves into the rest.
    return {negatif, x.exposant + 1, kBitEntier | (somme >> 1),
            (somme << 63) | (bas >> 1) | (bas & 1)};
}

// The difference of two magnitudes, |x| >= |y|; a zero significand when they
// are equal. Cancellation is exact when the exponents are within one;
// otherwise at most one bit is lost at the top, and the sticky bit stays far
// below the half.
EN_LIGNE Exacte RetrancherMagnitudes(bool negatif, Deplie x, Deplie y) {
    std::uint64_t haut, bas;
    Aligner(x, y, haut, bas);
    const std::uint64_t emprunt = bas != 0 ? 1 : 0;
    Exacte r{negatif, x.exposant, x.significande - haut - emprunt, 0 - bas};
    if (r.significande == 0 && r.reste == 0) {
        return r;
    }
    const int zeros = r.significande != 0 ? mot128::ZerosEnTete(r.significande)
                                          : 64 + mot128::ZerosEnTete(r.reste);
    if (zeros >= 64) {
        r.significande = r.reste << (zeros - 64);
        r.reste = 0;
    } else if (zeros > 0) {
        r.significande = (r.significande << zeros) | (r.reste >> (64 - zeros));
        r.reste <<= zeros;
    }
    r.exposant -= zeros;
    return r;
}

EN_LIGNE bool MagnitudePlusGrande(Deplie x, Deplie y) {
    return x.exposant != y.exposant ? x.exposant > y.exposant : x.significande >= y.significande;
}

// Two finite nonzero operands: the larger magnitude gives the sign.
EN_LIGNE Resultat AdditionnerDeplies(bool negatifX, Deplie x, bool negatifY, Deplie y) {
    if (!MagnitudePlusGrande(x, y)) {
        std::swap(x, y);
        std::swap(negatifX, negatifY);
    }
    const Exacte s = negatifX == negatifY ? AjouterMagnitudes(negatifX, x, y)
                                          : RetrancherMagnitudes(negatifX, x, y);
    if (s.significande == 0) {
        return {Zero(false)}; // x + (-x) is +0 when rounding to nearest
    }
    return Emballer(s);
}

HORS_LIGNE Resultat AdditionnerSpeciaux(Etendu a, Etendu b) {
    Resultat r;
    if (OperandesNonNumeriques(a, b, r)) {
        return r;
    }
    if (a.EstInfini() || b.EstInfini()) {
        if (a.EstInfini() && b.EstInfini() && a.Negatif() != b.Negatif()) {
            return Invalide(); // inf - inf
        }
        return {a.EstInfini() ? a : b};
    }
    if (a.EstZero() || b.EstZero()) {
        if (a.EstZero() && b.EstZero()) {
            return {Zero(a.Negatif() && b.Negatif())}; // -0 only from -0 + -0
        }
        return {Canonique(a.EstZero() ? b : a)};
    }
    return AdditionnerDeplies(a.Negatif(), Deplier(a), b.Negatif(), Deplier(b));
}

// ---------------------------------------------------------------------------
// Multiplication and division

// The exact product of two magnitudes.
EN_LIGNE Exacte Produit(bool negatif, Deplie x, Deplie y) {
    const Mot128 p = mot128::Produit(x.significande, y.significande);
    // Two significands in [1, 2) multiply into [1, 4): one bit to normalise
    // below 2, as often as not, so without a branch.
    const auto normaliser = static_cast<std::uint32_t>(p.haut >> 63) ^ 1;
    return {negatif, x.exposant + y.exposant - (kBiais - 1) - static_cast<std::int32_t>(normaliser),
            (p.haut << normaliser) | ((p.bas >> 63) & normaliser), p.bas << normaliser};
}

HORS_LIGNE Resultat MultiplierSpeciaux(Etendu a, Etendu b) {
    Resultat r;
    if (OperandesNonNumeriques(a, b, r)) {
        return r;
    }
    const bool negatif = a.Negatif() != b.Negatif();
    if (a.EstInfini() || b.EstInfini()) {
        if (a.EstZero() || b.EstZero()) {
            return Invalide(); // 0 * inf
        }
        return {Infini(negatif)};
    }
    if (a.EstZero() || b.EstZero()) {
        return {Zero(negatif)};
    }
    return Emballer(Produit(negatif, Deplier(a), Deplier(b)));
}

// The 64-bit quotient of two significands leaves a remainder below the
// divisor; set against half the divisor it gives the half and sticky bits.
EN_LIGNE std::uint64_t ResteDeQuotient(std::uint64_t reste, std::uint64_t diviseur) {
    if (reste == 0) {
        return 0;
    }
    const std::uint64_t complement = diviseur - reste;
    return reste > complement ? kMoitie | 1 : reste == complement ? kMoitie : 1;
}

// The exact quotient of two magnitudes, as far as rounding needs it.
EN_LIGNE Exacte Quotient(bool negatif, Deplie x, Deplie y) {
    // The quotient of significands lies in (1/2, 2): the numerator is taken
    // ×2^64 below 1, ×2^63 from 1 on, so that 64 quotient bits start at the integer bit.
    const bool auMoinsUn = x.significande >= y.significande;
    const std::uint64_t haut = auMoinsUn ? x.significande >> 1 : x.significande;
    const std::uint64_t bas = auMoinsUn ? x.significande << 63 : 0;
    const mot128::QuotientReste q = mot128::Diviser(haut, bas, y.significande);
    return {negatif, x.exposant - y.exposant + kBiais - (auMoinsUn ? 0 : 1), q.quotient,
            ResteDeQuotient(q.reste, y.significande)};
}

HORS_LIGNE Resultat DiviserSpeciaux(Etendu a, Etendu b) {
    Resultat r;
    if (OperandesNonNumeriques(a, b, r)) {
        return r;
    }
    const bool negatif = a.Negatif() != b.Negatif();
    if (a.EstInfini()) {
        return b.EstInfini() ? Invalide() : Resultat{Infini(negatif)};
    }
    if (b.EstInfini()) {
        return {Zero(negatif)};
    }
    if (b.EstZero()) {
        if (a.EstZero()) {
            return Invalide(); // 0 / 0
        }
        return {Infini(negatif), Drapeau::DivisionParZero};
    }
    if (a.EstZero()) {
        return {Zero(negatif)};
    }
    return Emballer(Quotient(negatif, Deplier(a), Deplier(b)));
}

// ---------------------------------------------------------------------------
// The reading's step: v × 10 + digit

constexpr Etendu kDix = Etendu::DepuisChamps(false, kBiais + 3, 0xA000000000000000);

// Within these exponent fields the step takes its direct path: the value is
// at least 1, so its product by ten lies above any digit, and near the top
// of the range one step multiplies it by less than 2^4 (10 v + 9 < 16 v once
// v > 1.5), so the result stays finite.
constexpr std::int32_t kChampDirectMin = kBiais;
constexpr std::int32_t kChampDirectMax = kExposantSpecial - 1 - 4;
// From this product's exponent field on, half a unit of its last place is at
// least 2^4, above any digit: the sum rounds back to the product.
constexpr std::int32_t kChampChiffreNegligeable = kBiais + 63 + 5;

// Off the direct path (zeros, subnormals, values below 1, negative values,
// special operands, the overflow edge): both operations in turn.
HORS_LIGNE Resultat MultiplierParDixPuisAjouter(Etendu v, unsigned chiffre) {
    const Resultat produit = Etendu::Multiplier(v, kDix);
    return produit.Puis(Etendu::Additionner(produit.valeur, Etendu::DepuisChiffre(chiffre)));
}

// ---------------------------------------------------------------------------
// Conversions out

// The significand shifted right by any count and rounded to nearest, ties to even.
std::uint64_t MagnitudeArrondie(std::uint64_t significande, std::int32_t decalage) {
    std::uint64_t reste = 0;
    DecalerADroite(significande, reste, static_cast<std::uint32_t>(decalage));
    return significande + arrondi::VersLeHaut(significande, reste);
}

// A rounded magnitude as a signed 64-bit integer: up to 2^63 - 1, or 2^63 when negative.
Etendu::Entier64 EntierSigne(bool negatif, std::uint64_t magnitude) {
    if (magnitude > (negatif ? kBitEntier : kBitEntier - 1)) {
        return {0, Drapeau::Invalide};
    }
    if (magnitude == kBitEntier) {
        return {INT64_MIN};
    }
    const auto n = static_cast<std::int64_t>(magnitude);
    return {negatif ? -n : n};
}

constexpr std::uint64_t kInfiniDouble = 0x7FFULL << 52;
constexpr std::uint64_t kFractionDouble = (1ULL << 52) - 1;
// The default NaN stored as a double: negative, quiet, no payload.
constexpr std::uint64_t kPasUnNombreDoubleParDefaut = 0xFFF8000000000000;

std::uint64_t BitSigneDouble(bool negatif) {
    return negatif ? 1ULL << 63 : 0;
}

double DoubleDepuisBits(std::uint64_t bits) {
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// A finite value rounded to the double's infinity overflowed.
Drapeaux DepassementSiInfini(std::uint64_t magnitude) {
    return Drapeaux::Si(magnitude == kInfiniDouble, Drapeau::Depassement);
}

// The top 52 bits below the integer bit make the payload, quieted.
std::uint64_t BitsDoublePasUnNombre(bool negatif, std::uint64_t significande) {
    return BitSigneDouble(negatif) | kInfiniDouble | (1ULL << 51) |
           ((significande >> 11) & kFractionDouble);
}

// A finite nonzero value's double bits without the sign: 53 bits kept in the
// normal range, fewer below 2^-1022, down to 2^-1074; infinity beyond 2^1024.
std::uint64_t MagnitudeDouble(Deplie x) {
    const std::int32_t exposant = x.exposant - kBiais; // of the leading bit
    if (exposant > 1023) {
        return kInfiniDouble;
    }
    const bool normal = exposant >= -1022;
    const std::uint64_t mantisse =
        MagnitudeArrondie(x.significande, normal ? 11 : -1011 - exposant);
    if (!normal) {
        return mantisse; // a rounding up to 2^-1022 sets the lowest exponent bit itself
    }
    // The mantissa's leading bit adds into the exponent field, so a rounding
    // up to the next power of two, or to 2^1024 (infinity), lands right.
    return (static_cast<std::uint64_t>(exposant + 1022) << 52) + mantisse;
}

// Off the normal doubles, kept out of line so that the common case stays a
// leaf: special operands, values past either end of the double range.
HORS_LIGNE Etendu::VersDouble DoubleHorsDuCasCourant(Etendu x) {
    if (x.EstNonSupporte()) {
        return {DoubleDepuisBits(kPasUnNombreDoubleParDefaut), Drapeau::Invalide};
    }
    if (x.EstPasUnNombre()) {
        return {DoubleDepuisBits(BitsDoublePasUnNombre(x.Negatif(), x.Significande())),
                Drapeaux::Si(x.EstSignalant(), Drapeau::Invalide)};
    }
    if (x.EstZero() || x.EstInfini()) {
        const std::uint64_t champ = x.EstZero() ? 0 : kInfiniDouble;
        return {DoubleDepuisBits(BitSigneDouble(x.Negatif()) | champ)};
    }
    const std::uint64_t magnitude = MagnitudeDouble(Deplier(x));
    return {DoubleDepuisBits(BitSigneDouble(x.Negatif()) | magnitude),
            DepassementSiInfini(magnitude)};
}

} // namespace

Etendu Etendu::DepuisNaturel64(std::uint64_t n) {
    if (n == 0) {
        return Etendu();
    }
    // The integer's bits moved to the top of the significand.
    const int zeros = mot128::ZerosEnTete(n);
    return DepuisChamps(false, static_cast<std::uint16_t>(kBiais + 63 - zeros), n << zeros);
}

Etendu Etendu::DepuisEntier64(std::int64_t n) {
    const bool negatif = n < 0;
    const Etendu magnitude = DepuisNaturel64(negatif ? 0 - static_cast<std::uint64_t>(n)
                                                     : static_cast<std::uint64_t>(n));
    return negatif ? magnitude.Oppose() : magnitude;
}

Etendu Etendu::DepuisChiffre(unsigned chiffre) {
    // 1..9 normalised: exponent of the leading bit, significand shifted to the top.
    static constexpr Etendu kChiffres[10] = {
        Etendu(),
        DepuisChamps(false, kBiais + 0, 0x8000000000000000),
        DepuisChamps(false, kBiais + 1, 0x8000000000000000),
        DepuisChamps(false, kBiais + 1, 0xC000000000000000),
        DepuisChamps(false, kBiais + 2, 0x8000000000000000),
        DepuisChamps(false, kBiais + 2, 0xA000000000000000),
        DepuisChamps(false, kBiais + 2, 0xC000000000000000),
        DepuisChamps(false, kBiais + 2, 0xE000000000000000),
        DepuisChamps(false, kBiais + 3, 0x8000000000000000),
        DepuisChamps(false, kBiais + 3, 0x9000000000000000),
    };
    return chiffre < 10 ? kChiffres[chiffre] : DepuisEntier64(chiffre);
}

Etendu Etendu::DepuisDouble(double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    const bool negatif = (bits >> 63) != 0;
    const auto champ = static_cast<std::int32_t>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((1ULL << 52) - 1);
    if (champ == 0x7FF) {
        // Infinity, or a NaN whose payload (quiet bit included) moves to the top.
        return DepuisChamps(negatif, kExposantSpecial, kBitEntier | (fraction << 11));
    }
    if (champ == 0) {
        if (fraction == 0) {
            return Zero(negatif);
        }
        // A subnormal double is a normal extended value: 2^-1074 × fraction.
        const int zeros = mot128::ZerosEnTete(fraction);
        return DepuisChamps(negatif, static_cast<std::uint16_t>(kBiais + 63 - 1074 - zeros),
                            fraction << zeros);
    }
    return DepuisChamps(negatif, static_cast<std::uint16_t>(champ - 1023 + kBiais),
                        ((1ULL << 52) | fraction) << 11);
}

// Each operation: two normal operands go straight to the exact step and its
// rounding; any other takes its special-operand path.

Etendu::Resultat Etendu::Arrondir(const Exacte& x) {
    return Emballer(x);
}

Etendu::Resultat Etendu::Additionner(Etendu a, Etendu b) {
    if (!DeuxNormaux(a, b)) {
        return AdditionnerSpeciaux(a, b);
    }
    return AdditionnerDeplies(a.Negatif(), DeplierNormal(a), b.Negatif(), DeplierNormal(b));
}

Etendu::Resultat Etendu::Soustraire(Etendu a, Etendu b) {
    // A NaN operand keeps its sign: it propagates, it is not negated.
    return Additionner(a, b.EstPasUnNombre() ? b : b.Oppose());
}

Etendu::Resultat Etendu::Multiplier(Etendu a, Etendu b) {
    if (!DeuxNormaux(a, b)) {
        return MultiplierSpeciaux(a, b);
    }
    return Emballer(Produit(a.Negatif() != b.Negatif(), DeplierNormal(a), DeplierNormal(b)));
}

Etendu::Resultat Etendu::Diviser(Etendu a, Etendu b) {
    if (!DeuxNormaux(a, b)) {
        return DiviserSpeciaux(a, b);
    }
    return Emballer(Quotient(a.Negatif() != b.Negatif(), DeplierNormal(a), DeplierNormal(b)));
}

Etendu::Resultat Etendu::MultiplierParDixPlusChiffre(Etendu v, unsigned chiffre) {
    const std::int32_t champ = v.ExposantBiaise();
    if (v.Negatif() || champ < kChampDirectMin || champ > kChampDirectMax ||
        (v.Significande() & kBitEntier) == 0 || chiffre > 9) {
        return MultiplierParDixPuisAjouter(v, chiffre);
    }
    // The same two exact steps and roundings as the general operations,
    // without their tests for special operands or for which one is larger.
    // The product stays in registers: kept as a result in memory, it would
    // be read back whole over its two stores, a stall on every digit.
    const Exacte exact = Produit(false, DeplierNormal(v), DeplierNormal(kDix));
    const Deplie produit = {
        exact.exposant, exact.significande + arrondi::VersLeHaut(exact.significande, exact.reste)};
    if (produit.significande == 0) {
        // Rounded up out of its binade: the general operations take it.
        return MultiplierParDixPuisAjouter(v, chiffre);
    }
    if (chiffre == 0 || produit.exposant >= kChampChiffreNegligeable) {
        return {DepuisChamps(false, static_cast<std::uint16_t>(produit.exposant),
                             produit.significande)};
    }
    return Emballer(AjouterMagnitudes(false, produit, DeplierNormal(DepuisChiffre(chiffre))));
}

Etendu::Comparaison Etendu::Comparer(Etendu a, Etendu b) {
    if (a.EstNonSupporte() || b.EstNonSupporte()) {
        return {0, false, Drapeau::Invalide};
    }
    if (a.EstPasUnNombre() || b.EstPasUnNombre()) {
        return {0, false, Drapeaux::Si(a.EstSignalant() || b.EstSignalant(), Drapeau::Invalide)};
    }
    if (a.EstZero() && b.EstZero()) {
        return {0, true};
    }
    if (a.Negatif() != b.Negatif()) {
        return {a.Negatif() ? -1 : 1, true};
    }
    // Same sign: the canonical encoding orders magnitudes as (exponent field, significand).
    const Etendu x = Canonique(a), y = Canonique(b);
    int magnitude = 0;
    if (x.ExposantBiaise() != y.ExposantBiaise()) {
        magnitude = x.ExposantBiaise() > y.ExposantBiaise() ? 1 : -1;
    } else if (x.Significande() != y.Significande()) {
        magnitude = x.Significande() > y.Significande() ? 1 : -1;
    }
    return {a.Negatif() ? -magnitude : magnitude, true};
}

Etendu::Entier64 Etendu::ArrondirEntier64() const {
    const std::int32_t exposant = static_cast<std::int32_t>(ExposantBiaise()) - kBiais;
    if (static_cast<std::uint32_t>(exposant) <= 62 && (Significande() & kBitEntier) != 0) {
        // The common case, 1 <= |x| < 2^63: the integer part and the fraction
        // below it are the significand's two sides of one shift.
        const auto decalage = static_cast<std::uint32_t>(63 - exposant); // 1..63
        const std::uint64_t entier = Significande() >> decalage;
        return EntierSigne(Negatif(),
                           entier + arrondi::VersLeHaut(entier, Significande() << (64 - decalage)));
    }
    if (!EstFini() || EstNonSupporte()) {
        return {0, Drapeau::Invalide};
    }
    if (EstZero() || exposant < -1) {
        return {}; // below one half (a subnormal or pseudo-denormal too)
    }
    if (exposant == -1) {
        // [1/2, 1): 1, or 0 on the tie.
        return {Significande() != kBitEntier ? (Negatif() ? -1 : 1) : 0};
    }
    // From 2^63 on only -2^63 itself fits.
    const bool moinsDeuxPuissance63 = Negatif() && exposant == 63 && Significande() == kBitEntier;
    return moinsDeuxPuissance63 ? Entier64{INT64_MIN} : Entier64{0, Drapeau::Invalide};
}

Etendu::VersDouble Etendu::ArrondirDouble() const {
    const std::int32_t exposant = static_cast<std::int32_t>(ExposantBiaise()) - kBiais;
    if (static_cast<std::uint32_t>(exposant + 1022) > 1023 + 1022 ||
        (Significande() & kBitEntier) == 0) {
        return DoubleHorsDuCasCourant(*this);
    }
    // The common case, a normal double: 53 bits kept, the exponent field
    // taking the carry of a rounding up to the next power of two.
    const std::uint64_t mantisse = Significande() >> 11;
    const std::uint64_t magnitude = (static_cast<std::uint64_t>(exposant + 1022) << 52) + mantisse +
                                    arrondi::VersLeHaut(mantisse, Significande() << 53);
    return {DoubleDepuisBits(BitSigneDouble(Negatif()) | magnitude),
            DepassementSiInfini(magnitude)};
}
