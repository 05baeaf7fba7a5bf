// Number to text: the value's exact decimal digits, rounded to 18 and then
// to 15 significant digits, written in fixed or scientific notation.

#include "EcritureNombres.h"

#include <array>
#include <cstring>
#include <optional>

#include "GrandEntier.h"
#include "Mot128.h"
#include "ParametresRegionaux.h"
#include "PuissancesDix.h"

namespace {

// The first rounding keeps 18 significant digits; one more is read to
// round them.
constexpr int kChiffresIntermediaires = 18;
constexpr int kChiffresLus = kChiffresIntermediaires + 1;
// The general format's precision.
constexpr int kChiffresEcrits = 15;
// Fixed notation from 10^-4 up to, not including, 10^15.
constexpr int kExposantFixeMin = -4;
constexpr int kExposantFixeFin = kChiffresEcrits;

// A positive value as its first decimal digits.
struct ChiffresDecimaux {
    std::array<int, kChiffresLus> chiffres{}; // chiffres[0] != 0
    int exposant = 0;                         // chiffres[0] stands for 10^exposant
    bool resteNonNul = false;                 // anything after the digits read
    int nombre = kChiffresLus;                // significant digits kept
};

// A positive finite value as m * 2^e (m != 0), from the format's fields.
struct Binaire {
    std::uint64_t m = 0;
    int e = 0;
};

// ---------------------------------------------------------------------------
// The special values and the binary form

// An unsupported encoding, which no operation produces, is written as not a
// number, as the x87 unit takes it.
std::optional<std::string> TexteSpecial(Etendu valeur) {
    if (valeur.EstPasUnNombre() || valeur.EstNonSupporte()) {
        return "NAN";
    }
    if (valeur.EstInfini()) {
        return valeur.Negatif() ? "-INF" : "INF";
    }
    if (valeur.EstZero()) {
        return "0"; // negative zero too
    }
    return std::nullopt;
}

// The magnitude from the format's fields: a subnormal (exponent field 0)
// stands for its significand times 2^(1 - 16383 - 63).
Binaire FormeBinaire(Etendu valeur) {
    constexpr int kBiaisEntier = Etendu::kBiais + 63;
    const int champ = valeur.ExposantBiaise();
    return {valeur.Significande(), (champ == 0 ? 1 : champ) - kBiaisEntier};
}

// ---------------------------------------------------------------------------
// Exact decimal digits

// Digits of a positive 64-bit integer, most significant first.
int ChiffresEntier64(std::uint64_t n, char* tampon) {
    char inverse[20];
    int nombre = 0;
    while (n != 0) {
        inverse[nombre++] = static_cast<char>(n % 10);
        n /= 10;
    }
    for (int i = 0; i < nombre; ++i) {
        tampon[i] = inverse[nombre - 1 - i];
    }
    return nombre;
}

#if defined(GE_ENTIER128)
// Where the compiler has a 128-bit integer, a value whose bits fit two words
// gets its digits from it directly; elsewhere every value takes the exact
// path below.
using mot128::Entier128;

// The same for 128 bits: one wide division splits it into 64-bit halves of
// 19 digits, which divide by ten cheaply.
int ChiffresEntier128(Entier128 n, char* tampon) {
    constexpr std::uint64_t kDixPuissance19 = 10000000000000000000ull;
    if ((n >> 64) == 0) {
        return ChiffresEntier64(static_cast<std::uint64_t>(n), tampon);
    }
    const auto haut = n / kDixPuissance19;
    auto bas = static_cast<std::uint64_t>(n % kDixPuissance19);
    const int nombre = ChiffresEntier128(haut, tampon);
    for (int i = 18; i >= 0; --i) {
        tampon[nombre + i] = static_cast<char>(bas % 10);
        bas /= 10;
    }
    return nombre + 19;
}

// Below 2^64 an integer part fits one 128-bit word once shifted; down to
// 2^-124 the fraction of a 64-bit significand fits 128 bits too.
constexpr int kExposantRapideMax = 64;
constexpr int kExposantRapideMin = -124;
// Fraction digits come from products by ten, which stay within 64 bits while
// the fraction has at most 60 bits (10 < 2^4).
constexpr int kBitsFraction64 = 60;

// Collects the first digits of m * 2^e without big integers when the value's
// bits fit in 128-bit words.
bool ChiffresRapides(Binaire b, ChiffresDecimaux& sortie) {
    const std::uint64_t m = b.m;
    const int e = b.e;
    if (e > kExposantRapideMax || e < kExposantRapideMin) {
        return false;
    }
    char entiers[40];
    int nombreEntiers = 0;
    int bitsFraction = 0;
    Entier128 fraction = 0;
    if (e >= 0) {
        nombreEntiers = ChiffresEntier128(static_cast<Entier128>(m) << e, entiers);
    } else {
        bitsFraction = -e;
        const std::uint64_t entier = bitsFraction >= 64 ? 0 : (m >> bitsFraction);
        fraction = static_cast<Entier128>(m) - (static_cast<Entier128>(entier) << bitsFraction);
        nombreEntiers = ChiffresEntier64(entier, entiers);
    }
    int lus = 0;
    bool resteEntiers = false;
    for (int i = 0; i < nombreEntiers; ++i) {
        if (lus < kChiffresLus) {
            sortie.chiffres[static_cast<std::size_t>(lus++)] = entiers[i];
        } else if (entiers[i] != 0) {
            resteEntiers = true;
        }
    }
    sortie.exposant = nombreEntiers - 1;
    // The fraction's digits, one per product by ten.
    auto chiffresFraction = [&](auto reste, auto masque) {
        while (lus < kChiffresLus && reste != 0) {
            reste *= 10;
            const int chiffre = static_cast<int>(reste >> bitsFraction);
            reste &= masque;
            if (lus == 0 && chiffre == 0) {
                --sortie.exposant; // leading zeros of a value below 1
                continue;
            }
            sortie.chiffres[static_cast<std::size_t>(lus++)] = chiffre;
        }
        return reste != 0;
    };
    bool resteFraction = false;
    if (bitsFraction == 0) {
        resteFraction = false;
    } else if (bitsFraction <= kBitsFraction64) {
        const std::uint64_t masque = (std::uint64_t{1} << bitsFraction) - 1;
        resteFraction = chiffresFraction(static_cast<std::uint64_t>(fraction), masque);
    } else {
        const Entier128 masque = (static_cast<Entier128>(1) << bitsFraction) - 1;
        resteFraction = chiffresFraction(fraction, masque);
    }
    sortie.resteNonNul = resteEntiers || resteFraction;
    return true;
}
#else
bool ChiffresRapides(Binaire, ChiffresDecimaux&) {
    return false;
}
#endif

// floor(log10(m 2^e)) to within one: the position of the top bit times
// log10(2), which 78913 / 2^18 approaches to 3e-7, under one unit over the
// format's 16 446 binary orders. The digit loop corrects the last unit.
int EstimerLog10(Binaire b) {
    constexpr long long kLog10Deux = 78913;
    constexpr int kEchelle = 18;
    const long long bitHaut = 63 - mot128::ZerosEnTete(b.m) + b.e;
    // An arithmetic shift rounds towards minus infinity for either sign.
    const long long produit = bitHaut * kLog10Deux;
    return static_cast<int>(produit >= 0 ? produit >> kEchelle
                                         : -((-produit + (1 << kEchelle) - 1) >> kEchelle));
}

// A lower bound of floor(r / s), at most 4 below it, for a quotient known
// to fit in 64 bits: r's bits over s's leading 64, both read from the bit
// that puts s's top bit at the top of a word (below bit 0, zeros).
std::uint64_t EstimerQuotient(const GrandEntier& r, const GrandEntier& s) {
    const int debut = s.NombreBits() - 64;
    const std::uint64_t diviseur = s.Bits64(debut);
    // Truncating s lowers the divisor by under one unit of its 2^63 or more,
    // raising the quotient by under 2; truncating r only lowers it. The
    // quotient stays below 2^64, as the division asks.
    constexpr std::uint64_t kMarge = 4;
    const std::uint64_t estimation =
        mot128::Diviser(r.Bits64(debut + 64), r.Bits64(debut), diviseur).quotient;
    return estimation > kMarge ? estimation - kMarge : 0;
}

// n *= 5^exposant.
void MultiplierPuissanceCinq(GrandEntier& n, int exposant) {
    static const std::uint32_t kPuissances[] = {1,       5,        25,        125,       625,
                                                3125,    15625,    78125,     390625,    1953125,
                                                9765625, 48828125, 244140625, 1220703125};
    constexpr int kPlusGrande = 13; // 5^13 is the largest power of five below 2^32
    while (exposant >= kPlusGrande) {
        n.MultiplierPetit(kPuissances[kPlusGrande]);
        exposant -= kPlusGrande;
    }
    if (exposant > 0) {
        n.MultiplierPetit(kPuissances[exposant]);
    }
}

// The same for any exponent, with exact big integers: the value is R / S.
void ChiffresExacts(Binaire b, ChiffresDecimaux& sortie) {
    // R / S = m 2^e / 10^q with 10^q = 5^q 2^q: the powers of two cancel, so
    // only a power of five is built and both numbers stay shorter.
    int q = EstimerLog10(b);
    GrandEntier r(b.m);
    GrandEntier s(1);
    if (q >= 0) {
        MultiplierPuissanceCinq(s, q);
    } else {
        MultiplierPuissanceCinq(r, -q);
    }
    const int deux = b.e - q;
    if (deux > 0) {
        r.DecalerGauche(deux);
    } else {
        s.DecalerGauche(-deux);
    }
    // Bring R / S into [1, 10) should the logarithm be off by one.
    while (Comparer(r, s) < 0) {
        r.MultiplierPetit(10);
        --q;
    }
    GrandEntier dixS = s;
    dixS.MultiplierPetit(10);
    while (Comparer(r, dixS) >= 0) {
        s = dixS;
        dixS.MultiplierPetit(10);
        ++q;
    }
    sortie.exposant = q;
    // The 19 digits are those of D = floor(R 10^18 / S), which fits in 64
    // bits: estimated from the leading bits a few units low, then made exact
    // by subtracting S until the remainder is below it.
    r.MultiplierPuissanceDix(kChiffresLus - 1);
    std::uint64_t d = EstimerQuotient(r, s);
    GrandEntier produit = s;
    produit.MultiplierPetit(static_cast<std::uint32_t>(d >> 32));
    produit.DecalerGauche(32);
    r.Soustraire(produit);
    produit = s;
    produit.MultiplierPetit(static_cast<std::uint32_t>(d));
    r.Soustraire(produit);
    while (Comparer(r, s) >= 0) {
        r.Soustraire(s);
        ++d;
    }
    for (int i = kChiffresLus - 1; i >= 0; --i) {
        sortie.chiffres[static_cast<std::size_t>(i)] = static_cast<int>(d % 10);
        d /= 10;
    }
    sortie.resteNonNul = !r.EstZero();
}

// ---------------------------------------------------------------------------
// Far from 1: the digits from a power of ten approached in 128 bits

// floor(log10(2^b)) exactly for every top bit b of the format (-16445 ..
// 16383): b times log10(2) in 32-bit fixed point, floored. Checked over the
// whole range, -16600 .. 16600, against the exact powers.
int Log10PuissanceDeux(int b) {
    constexpr long long kLog10Deux32 = 1292913986; // floor(log10(2) 2^32)
    const long long produit = static_cast<long long>(b) * kLog10Deux32;
    constexpr long long kUn = 1LL << 32;
    return static_cast<int>(produit >= 0 ? produit / kUn : -((-produit + kUn - 1) / kUn));
}

// The digits of a value far from 1 without big integers: D = floor(v
// 10^(18-q)) with q = floor(log10 v), from an approximation of v 10^(18-q)
// within 2^-60 from below. When no integer lies in reach of that error, D is
// its integer part and the rest is nonzero; otherwise (a value at or next to
// an exact decimal) false, and the exact path decides.
bool ChiffresApproches(Binaire b, ChiffresDecimaux& sortie) {
    const int zeros = mot128::ZerosEnTete(b.m); // a subnormal's significand
    const std::uint64_t m = b.m << zeros;
    const int e = b.e - zeros;
    // v lies in [2^(63+e), 2^(64+e)), so q is q0 or q0 + 1; the power
    // 10^(17 - q0) brings it into [10^17, 10^19), below 2^64.
    const int q0 = Log10PuissanceDeux(63 + e);
    std::uint64_t entier = 0;
    std::uint64_t fraction = 0;
    if (!ProduitParPuissanceDix(m, e, 17 - q0, entier, fraction)) {
        return false;
    }
    constexpr std::uint64_t kDixPuissance18 = 1000000000000000000ull;
    int q = q0 + 1;
    if (entier < kDixPuissance18) {
        // Ten times as much, the error bound too (under 2^-56).
        const mot128::Mot128 f = mot128::Produit(fraction, 10);
        entier = entier * 10 + f.haut;
        fraction = f.bas;
        q = q0;
    }
    // The error stays under this many units of 2^-64 (2^-56 in all).
    constexpr std::uint64_t kMarge = 256;
    if (entier < kDixPuissance18 || entier >= 10 * kDixPuissance18 || fraction == 0 ||
        fraction >= ~std::uint64_t{0} - kMarge) {
        return false;
    }
    sortie.exposant = q;
    for (int i = kChiffresLus - 1; i >= 0; --i) {
        sortie.chiffres[static_cast<std::size_t>(i)] = static_cast<int>(entier % 10);
        entier /= 10;
    }
    sortie.resteNonNul = true;
    return true;
}

ChiffresDecimaux ChiffresDe(Etendu valeur) {
    const Binaire b = FormeBinaire(valeur);
    ChiffresDecimaux chiffres;
    if (!ChiffresRapides(b, chiffres) && !ChiffresApproches(b, chiffres)) {
        ChiffresExacts(b, chiffres);
    }
    return chiffres;
}

// ---------------------------------------------------------------------------
// Rounding to 15 digits

// Adds one unit at position `fin - 1` of the first `fin` digits; the
// exponent grows when the carry runs out of the first digit (all nines).
void Incrementer(ChiffresDecimaux& c, int fin) {
    for (int i = fin - 1; i >= 0; --i) {
        if (c.chiffres[static_cast<std::size_t>(i)] < 9) {
            ++c.chiffres[static_cast<std::size_t>(i)];
            return;
        }
        c.chiffres[static_cast<std::size_t>(i)] = 0;
    }
    c.chiffres[0] = 1;
    ++c.exposant;
}

// 18 significant digits to nearest with ties to even, then 15 with a 16th
// digit of 5 or more rounding up; trailing zeros dropped.
void ArrondirA15Chiffres(ChiffresDecimaux& c) {
    const int suivant = c.chiffres[kChiffresIntermediaires];
    const bool dernierImpair = (c.chiffres[kChiffresIntermediaires - 1] & 1) != 0;
    if (suivant > 5 || (suivant == 5 && (c.resteNonNul || dernierImpair))) {
        Incrementer(c, kChiffresIntermediaires);
    }
    if (c.chiffres[kChiffresEcrits] >= 5) {
        Incrementer(c, kChiffresEcrits);
    }
    c.nombre = kChiffresEcrits;
    while (c.nombre > 1 && c.chiffres[static_cast<std::size_t>(c.nombre - 1)] == 0) {
        --c.nombre;
    }
}

// ---------------------------------------------------------------------------
// Notation

bool NotationFixe(const ChiffresDecimaux& c) {
    return c.exposant >= kExposantFixeMin && c.exposant < kExposantFixeFin;
}

// Writes into a local buffer, so that a short text costs no allocation
// before the result itself.
class Redacteur {
public:
    explicit Redacteur(std::string_view separateur) : FSeparateur(separateur) {
        if (separateur.size() > kSeparateurLocalMax) {
            FGrand.resize(kCaracteresSansSeparateur + separateur.size());
            FTampon = FGrand.data();
        }
    }
    void Caractere(char c) { FTampon[FTaille++] = c; }
    void Chiffre(int c) { Caractere(static_cast<char>('0' + c)); }
    void Separateur() {
        std::memcpy(FTampon + FTaille, FSeparateur.data(), FSeparateur.size());
        FTaille += FSeparateur.size();
    }
    std::string Texte() const { return std::string(FTampon, FTaille); }

private:
    // At most a sign, 15 digits, four leading zeros and "E-4951": 40 is ample.
    static constexpr std::size_t kCaracteresSansSeparateur = 40;
    static constexpr std::size_t kSeparateurLocalMax = 24;
    std::string_view FSeparateur;
    char FLocal[kCaracteresSansSeparateur + kSeparateurLocalMax];
    std::string FGrand;
    char* FTampon = FLocal;
    std::size_t FTaille = 0;
};

int ChiffreA(const ChiffresDecimaux& c, int i) {
    return i < c.nombre ? c.chiffres[static_cast<std::size_t>(i)] : 0;
}

std::string EcrireFixe(bool negatif, const ChiffresDecimaux& c, std::string_view separateur) {
    Redacteur r(separateur);
    if (negatif) {
        r.Caractere('-');
    }
    if (c.exposant >= 0) {
        for (int i = 0; i <= c.exposant; ++i) {
            r.Chiffre(ChiffreA(c, i));
        }
        if (c.nombre > c.exposant + 1) {
            r.Separateur();
            for (int i = c.exposant + 1; i < c.nombre; ++i) {
                r.Chiffre(ChiffreA(c, i));
            }
        }
    } else {
        r.Chiffre(0);
        r.Separateur();
        for (int i = 0; i < -c.exposant - 1; ++i) {
            r.Chiffre(0);
        }
        for (int i = 0; i < c.nombre; ++i) {
            r.Chiffre(ChiffreA(c, i));
        }
    }
    return r.Texte();
}

std::string EcrireScientifique(bool negatif, const ChiffresDecimaux& c,
                               std::string_view separateur) {
    Redacteur r(separateur);
    if (negatif) {
        r.Caractere('-');
    }
    r.Chiffre(ChiffreA(c, 0));
    if (c.nombre > 1) {
        r.Separateur();
        for (int i = 1; i < c.nombre; ++i) {
            r.Chiffre(ChiffreA(c, i));
        }
    }
    r.Caractere('E');
    if (c.exposant < 0) {
        r.Caractere('-');
    }
    char chiffresExposant[8];
    const int longueur = ChiffresEntier64(
        static_cast<std::uint64_t>(c.exposant < 0 ? -c.exposant : c.exposant), chiffresExposant);
    for (int i = 0; i < longueur; ++i) {
        r.Chiffre(chiffresExposant[i]);
    }
    return r.Texte();
}

} // namespace

std::string NombreVersTexte(Etendu valeur, std::string_view separateur) {
    if (auto special = TexteSpecial(valeur)) {
        return *special;
    }
    const bool negatif = valeur.Negatif();
    ChiffresDecimaux chiffres = ChiffresDe(valeur);
    ArrondirA15Chiffres(chiffres);
    return NotationFixe(chiffres) ? EcrireFixe(negatif, chiffres, separateur)
                                  : EcrireScientifique(negatif, chiffres, separateur);
}

std::string NombreVersTexte(Etendu valeur) {
    return NombreVersTexte(valeur, SeparateurDecimal());
}
