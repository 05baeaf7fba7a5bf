// The number rules as the x87 unit computed them, step by step in its
// 80-bit registers with the sticky flags deciding failure: the oracle that
// the portable code is held to, bit for bit, on x86.

#include "OracleX87.h"

#if GE_ORACLE_X87

#include <array>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include "GrandEntier.h"

namespace oracle_x87 {

// ---------------------------------------------------------------------------
// The unit's mode and flags

namespace {
// x87 control word: all six exceptions masked (bits 0-5), precision control
// 11 = 64-bit significand (bits 8-9), rounding control 00 = nearest (10-11).
constexpr std::uint16_t kMotControleX87 = 0x037F;
constexpr std::uint16_t kMasqueModeX87 = 0x0F00;
// SSE: all exceptions masked, round to nearest, no flush-to-zero.
constexpr std::uint32_t kMxcsr = 0x1F80;

constexpr std::uint16_t kInvalide = 0x01;
constexpr std::uint16_t kDivisionParZero = 0x04;
constexpr std::uint16_t kDepassement = 0x08;

std::uint16_t LireStatutX87() {
    std::uint16_t statut;
    asm volatile("fnstsw %0" : "=am"(statut));
    return statut;
}

std::uint32_t LireMxcsr() {
    std::uint32_t mxcsr;
    asm volatile("stmxcsr %0" : "=m"(mxcsr));
    return mxcsr;
}
} // namespace

void InitialiserMode() {
    std::uint16_t mot = kMotControleX87;
    std::uint32_t mxcsr = kMxcsr;
    asm volatile("fnclex\n\tfldcw %0" : : "m"(mot) : "memory");
    asm volatile("ldmxcsr %0" : : "m"(mxcsr) : "memory");
}

void ChargerMotControle(std::uint16_t mot) {
    asm volatile("fldcw %0" : : "m"(mot) : "memory");
}

bool ModeNominal() {
    std::uint16_t mot;
    asm volatile("fnstcw %0" : "=m"(mot));
    return (mot & kMasqueModeX87) == (kMotControleX87 & kMasqueModeX87) && (mot & 0x3F) == 0x3F;
}

void EffacerIndicateurs() {
    asm volatile("fnclex" : : : "memory");
    std::uint32_t mxcsr = LireMxcsr() & ~0x3Fu;
    asm volatile("ldmxcsr %0" : : "m"(mxcsr) : "memory");
}

bool IndicateursLeves() {
    return (LireStatutX87() & 0x3F) != 0 || (LireMxcsr() & 0x3F) != 0;
}

bool ErreurSignalee() {
    const std::uint16_t erreurs = kInvalide | kDivisionParZero | kDepassement;
    return (LireStatutX87() & erreurs) != 0 || (LireMxcsr() & erreurs) != 0;
}

bool InvalideOuDepassementSignale() {
    const std::uint16_t erreurs = kInvalide | kDepassement;
    return (LireStatutX87() & erreurs) != 0 || (LireMxcsr() & erreurs) != 0;
}

// Out of line and with its operand in memory, so that the store and its flag
// test cannot be reordered by the optimiser.
__attribute__((noinline)) bool ArrondirVersEntier64(long double x, long long& resultat) {
    volatile long double operande = x;
    volatile long long entier = 0;
    asm volatile("fnclex" : : : "memory");
    // fistp rounds with the current mode (nearest, ties to even) and flags an
    // invalid operation for NaN or anything outside the 64-bit range.
    asm volatile("fldt %1\n\tfistpll %0" : "=m"(entier) : "m"(operande) : "st", "memory");
    const bool invalide = (LireStatutX87() & kInvalide) != 0;
    asm volatile("fnclex" : : : "memory");
    if (invalide) {
        return false;
    }
    resultat = entier;
    return true;
}

// ---------------------------------------------------------------------------
// Powers of ten

namespace {

// The big integer rounded to a 64-bit significand, ties to even; +inf beyond
// the extended range.
long double ArrondirVersEtendu(const GrandEntier& n) {
    const int bits = n.NombreBits();
    if (bits <= 64) {
        return static_cast<long double>(n.Bits64(0));
    }
    const int decalage = bits - 64;
    std::uint64_t haut = n.Bits64(decalage);
    const bool moitie = ((n.Bits64(decalage - 1) & 1u) != 0);
    const bool resteApres = n.BitsSousNonNuls(decalage - 1);
    int exposant = decalage;
    if (moitie && (resteApres || (haut & 1u) != 0)) {
        ++haut;
        if (haut == 0) { // carried out of 64 bits
            haut = std::uint64_t{1} << 63;
            ++exposant;
        }
    }
    if (exposant + 64 > LDBL_MAX_EXP) {
        return HUGE_VALL;
    }
    return std::ldexp(static_cast<long double>(haut), exposant);
}

// The extended value nearest to the exact 10^n.
long double PuissanceDixArrondie(int n) {
    GrandEntier p(1);
    p.MultiplierPuissanceDix(n);
    return ArrondirVersEtendu(p);
}

// The three tables the rule names; 10^(512 m) exists up to m = 9 (10^4608),
// larger ones are past the range.
constexpr std::size_t kPetites = 32, kMoyennes = 16, kGrandes = 10;

struct TablesPuissances {
    std::array<long double, kPetites> petites;   // 10^0 .. 10^31
    std::array<long double, kMoyennes> moyennes; // 10^(32 j), j = 0 .. 15
    std::array<long double, kGrandes> grandes;   // 10^(512 m), m = 0 .. 9
    TablesPuissances() {
        for (std::size_t k = 0; k < kPetites; ++k) {
            petites[k] = PuissanceDixArrondie(static_cast<int>(k));
        }
        for (std::size_t j = 0; j < kMoyennes; ++j) {
            moyennes[j] = PuissanceDixArrondie(static_cast<int>(32 * j));
        }
        for (std::size_t m = 0; m < kGrandes; ++m) {
            grandes[m] = PuissanceDixArrondie(static_cast<int>(512 * m));
        }
    }
};

const TablesPuissances& Puissances() {
    static const TablesPuissances tables;
    return tables;
}

} // namespace

long double AppliquerPuissanceDix(long double valeur, long long k) {
    const TablesPuissances& t = Puissances();
    const bool diviser = k < 0;
    const unsigned long long n =
        diviser ? 0ull - static_cast<unsigned long long>(k) : static_cast<unsigned long long>(k);
    auto appliquer = [diviser](long double v, long double facteur) {
        return diviser ? v / facteur : v * facteur;
    };
    if (n < kPetites) {
        return appliquer(valeur, t.petites[n]);
    }
    valeur = appliquer(valeur, t.petites[n % kPetites]);
    const unsigned long long moyen = (n / kPetites) % kMoyennes;
    if (moyen != 0) {
        valeur = appliquer(valeur, t.moyennes[moyen]);
    }
    const unsigned long long grand = n / (kPetites * kMoyennes);
    if (grand != 0) {
        valeur = appliquer(valeur, grand < kGrandes ? t.grandes[grand] : HUGE_VALL);
    }
    return valeur;
}

// ---------------------------------------------------------------------------
// Reading

namespace {

bool EstChiffre(char c) {
    return c >= '0' && c <= '9';
}

bool CommencePar(std::string_view texte, std::size_t position, std::string_view motif) {
    return !motif.empty() && texte.size() - position >= motif.size() &&
           std::memcmp(texte.data() + position, motif.data(), motif.size()) == 0;
}

std::size_t SauterEspaces(std::string_view texte, std::size_t i) {
    while (i < texte.size() && texte[i] == ' ') {
        ++i;
    }
    return i;
}

// Digits that an extended accumulation (and a 64-bit integer) holds exactly.
constexpr long long kChiffresExacts = 19;
// Exponent digits are taken only while the magnitude is below this.
constexpr long long kExposantLimite = 500;

// ---------------------------------------------------------------------------
// The shape of a decimal text

// A text that has the shape of a decimal number: its sign, the value of its
// first 19 digits, where its digits lie, and the power of ten to apply.
struct TexteDecimal {
    bool negatif = false;
    std::uint64_t entier = 0;
    long long chiffres = 0;
    std::size_t debutEntiers = 0, finEntiers = 0;
    std::size_t debutFraction = 0, finFraction = 0;
    long long puissance = 0;
};

// The mantissa's digits from `i`: the first 19 gathered in an integer (they
// accumulate exactly in extended), the others only counted, their places
// kept for the step by step accumulation.
std::size_t LireChiffres(std::string_view texte, std::size_t i, TexteDecimal& lu) {
    while (i < texte.size() && EstChiffre(texte[i])) {
        if (lu.chiffres < kChiffresExacts) {
            lu.entier = lu.entier * 10 + static_cast<std::uint64_t>(texte[i] - '0');
        }
        ++lu.chiffres;
        ++i;
    }
    return i;
}

// The optional exponent from `i`; digits past the limit are left over.
std::size_t LireExposant(std::string_view texte, std::size_t i, long long& exposant) {
    exposant = 0;
    if (i >= texte.size() || (texte[i] != 'E' && texte[i] != 'e')) {
        return i;
    }
    ++i;
    bool negatif = false;
    if (i < texte.size() && (texte[i] == '+' || texte[i] == '-')) {
        negatif = texte[i] == '-';
        ++i;
    }
    while (i < texte.size() && EstChiffre(texte[i]) && exposant < kExposantLimite) {
        exposant = exposant * 10 + (texte[i] - '0');
        ++i;
    }
    if (negatif) {
        exposant = -exposant;
    }
    return i;
}

bool Analyser(std::string_view texte, std::string_view separateur, TexteDecimal& lu) {
    std::size_t i = SauterEspaces(texte, 0);
    if (i < texte.size() && (texte[i] == '+' || texte[i] == '-')) {
        lu.negatif = texte[i] == '-';
        ++i;
    }
    lu.debutEntiers = i;
    i = LireChiffres(texte, i, lu);
    lu.finEntiers = i;
    bool mantisse = lu.finEntiers != lu.debutEntiers;
    lu.debutFraction = lu.finFraction = i;
    if (CommencePar(texte, i, separateur)) {
        mantisse = true;
        lu.debutFraction = i + separateur.size();
        i = LireChiffres(texte, lu.debutFraction, lu);
        lu.finFraction = i;
    }
    if (!mantisse) {
        return false;
    }
    long long exposant = 0;
    i = LireExposant(texte, i, exposant);
    if (SauterEspaces(texte, i) != texte.size()) {
        return false;
    }
    lu.puissance = exposant - static_cast<long long>(lu.finFraction - lu.debutFraction);
    return true;
}

// A text outside the grammar: no arithmetic ran, and no flag stays raised.
bool EchecDeLecture() {
    if (IndicateursLeves()) {
        EffacerIndicateurs();
    }
    return false;
}

// ---------------------------------------------------------------------------
// The value of a decimal text

// value x 10 + digit over the digits [debut, fin).
long double Accumuler(long double v, std::string_view texte, std::size_t debut, std::size_t fin) {
    for (std::size_t j = debut; j < fin; ++j) {
        v = v * 10.0L;
        v = v + static_cast<long double>(texte[j] - '0');
    }
    return v;
}

// The value of an analysed text by the reading rule; false when it leaves
// the extended range.
bool Evaluer(std::string_view texte, const TexteDecimal& lu, long double& valeur) {
    // Flags cleared, and the program's mode back should anything have
    // changed it, before the arithmetic whose flags decide the outcome.
    InitialiserMode();
    long double v = Accumuler(0.0L, texte, lu.debutEntiers, lu.finEntiers);
    v = Accumuler(v, texte, lu.debutFraction, lu.finFraction);
    v = AppliquerPuissanceDix(v, lu.puissance);
    if (lu.negatif) {
        v = -v;
    }
    // The store completes the arithmetic before the flags are read.
    volatile long double resultat = v;
    const bool erreur = InvalideOuDepassementSignale();
    InitialiserMode();
    if (erreur) {
        return false;
    }
    valeur = resultat;
    return true;
}

// ---------------------------------------------------------------------------
// Amounts

// The extended value times 10000, rounded to an integer ties to even; false
// outside the signed 64-bit range.
bool ArrondirMontant(long double valeur, Montant& montant) {
    const long double produit = valeur * 10000.0L;
    long long entier = 0;
    if (!ArrondirVersEntier64(produit, entier)) {
        InitialiserMode();
        return false;
    }
    montant = entier;
    return true;
}

// ---------------------------------------------------------------------------
// Integers

// 32-bit pattern of hexadecimal digits up to the end of the text.
bool LireHexadecimal(std::string_view texte, std::size_t i, std::int32_t& entier) {
    if (i == texte.size()) {
        return false;
    }
    constexpr std::uint64_t kMaximum = 0xFFFFFFFFull;
    std::uint64_t valeur = 0;
    for (; i < texte.size(); ++i) {
        const char c = texte[i];
        int chiffre;
        if (c >= '0' && c <= '9') {
            chiffre = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            chiffre = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            chiffre = c - 'A' + 10;
        } else {
            return false;
        }
        valeur = valeur * 16 + static_cast<std::uint64_t>(chiffre);
        if (valeur > kMaximum) {
            return false;
        }
    }
    // Taken as a signed 32-bit pattern: $FFFFFFFF is -1.
    entier = static_cast<std::int32_t>(static_cast<std::uint32_t>(valeur));
    return true;
}

// An optional sign and decimal digits up to the end of the text, in the
// signed 32-bit range.
bool LireDecimalSigne(std::string_view texte, std::size_t i, std::int32_t& entier) {
    bool negatif = false;
    if (i < texte.size() && (texte[i] == '+' || texte[i] == '-')) {
        negatif = texte[i] == '-';
        ++i;
    }
    if (i == texte.size()) {
        return false;
    }
    const std::uint64_t limite = negatif ? 2147483648ull : 2147483647ull;
    std::uint64_t valeur = 0;
    for (; i < texte.size(); ++i) {
        if (!EstChiffre(texte[i])) {
            return false;
        }
        valeur = valeur * 10 + static_cast<std::uint64_t>(texte[i] - '0');
        if (valeur > limite) {
            return false;
        }
    }
    entier = negatif ? static_cast<std::int32_t>(-static_cast<std::int64_t>(valeur))
                     : static_cast<std::int32_t>(valeur);
    return true;
}

// The length of a hexadecimal prefix ($, x, X, 0x, 0X) at `i`, or 0.
std::size_t PrefixeHexadecimal(std::string_view texte, std::size_t i) {
    if (i < texte.size() && (texte[i] == '$' || texte[i] == 'x' || texte[i] == 'X')) {
        return 1;
    }
    if (i + 1 < texte.size() && texte[i] == '0' && (texte[i + 1] == 'x' || texte[i + 1] == 'X')) {
        return 2;
    }
    return 0;
}

} // namespace

// ---------------------------------------------------------------------------
// The four readings

bool TexteVersDecimal(std::string_view texte, std::string_view separateur, long double& valeur) {
    TexteDecimal lu;
    if (!Analyser(texte, separateur, lu)) {
        return EchecDeLecture();
    }
    return Evaluer(texte, lu, valeur);
}

bool TexteVersMontant(std::string_view texte, std::string_view separateur, Montant& montant) {
    TexteDecimal lu;
    if (!Analyser(texte, separateur, lu)) {
        return EchecDeLecture();
    }
    long double valeur = 0.0L;
    return Evaluer(texte, lu, valeur) && ArrondirMontant(valeur, montant);
}

bool TexteVersTaux(std::string_view texte, std::string_view separateur, double& taux) {
    long double valeur = 0.0L;
    if (!TexteVersDecimal(texte, separateur, valeur)) {
        return false;
    }
    EffacerIndicateurs();
    volatile double stocke = static_cast<double>(valeur);
    const bool erreur = InvalideOuDepassementSignale();
    InitialiserMode();
    if (erreur) {
        return false;
    }
    taux = stocke;
    return true;
}

bool TexteVersEntier(std::string_view texte, std::int32_t& entier) {
    const std::size_t debut = SauterEspaces(texte, 0);
    if (debut == texte.size()) {
        return false;
    }
    if (const std::size_t prefixe = PrefixeHexadecimal(texte, debut)) {
        return LireHexadecimal(texte, debut + prefixe, entier);
    }
    return LireDecimalSigne(texte, debut, entier);
}

// ---------------------------------------------------------------------------
// Writing

namespace {

__extension__ typedef unsigned __int128 Entier128;

// 18 significant digits plus the one that rounds them.
constexpr int kChiffresLus = 19;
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

std::optional<std::string> TexteSpecial(long double valeur) {
    if (std::isnan(valeur)) {
        return "NAN";
    }
    if (std::isinf(valeur)) {
        return valeur < 0 ? "-INF" : "INF";
    }
    if (valeur == 0.0L) {
        return "0"; // negative zero too
    }
    return std::nullopt;
}

// Read from the format's fields for a normal value (explicit integer bit
// set), through frexp otherwise.
Binaire FormeBinaire(long double magnitude) {
    std::uint64_t mantisse = 0;
    std::uint16_t signeExposant = 0;
    std::memcpy(&mantisse, &magnitude, sizeof mantisse);
    std::memcpy(&signeExposant, reinterpret_cast<const char*>(&magnitude) + sizeof mantisse,
                sizeof signeExposant);
    const int champExposant = signeExposant & 0x7FFF;
    if (champExposant == 0 || (mantisse >> 63) == 0) {
        int exposantBinaire = 0;
        const long double fraction = std::frexp(magnitude, &exposantBinaire);
        return {static_cast<std::uint64_t>(std::ldexp(fraction, 64)), exposantBinaire - 64};
    }
    return {mantisse, champExposant - 16383 - 63};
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
void ChiffresExacts(Binaire b, long double magnitude, ChiffresDecimaux& sortie) {
    // R / S = m 2^e / 10^q with 10^q = 5^q 2^q: the powers of two cancel, so
    // only a power of five is built and both numbers stay shorter.
    int q = static_cast<int>(std::floor(std::log10(magnitude)));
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
    const int bitsR = r.NombreBits();
    const int bitsS = s.NombreBits();
    const long double estimation = std::ldexp(static_cast<long double>(r.Bits64(bitsR - 64)) /
                                                  static_cast<long double>(s.Bits64(bitsS - 64)),
                                              bitsR - bitsS);
    constexpr long double kMarge = 4.0L; // the estimate is within 3 of D
    std::uint64_t d = estimation > kMarge ? static_cast<std::uint64_t>(estimation - kMarge) : 0;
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

ChiffresDecimaux ChiffresDe(long double magnitude) {
    const Binaire b = FormeBinaire(magnitude);
    ChiffresDecimaux chiffres;
    if (!ChiffresRapides(b, chiffres)) {
        ChiffresExacts(b, magnitude, chiffres);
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
    const int dixNeuvieme = c.chiffres[18];
    if (dixNeuvieme > 5 || (dixNeuvieme == 5 && (c.resteNonNul || (c.chiffres[17] & 1) != 0))) {
        Incrementer(c, 18);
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

std::string NombreVersTexte(long double valeur, std::string_view separateur) {
    if (auto special = TexteSpecial(valeur)) {
        return *special;
    }
    const bool negatif = std::signbit(valeur);
    ChiffresDecimaux chiffres = ChiffresDe(negatif ? -valeur : valeur);
    ArrondirA15Chiffres(chiffres);
    return NotationFixe(chiffres) ? EcrireFixe(negatif, chiffres, separateur)
                                  : EcrireScientifique(negatif, chiffres, separateur);
}

// ---------------------------------------------------------------------------
// Values between the two representations

long double VersLongDouble(Etendu x) {
    unsigned char octets[sizeof(long double)] = {};
    const std::uint64_t significande = x.Significande();
    const std::uint16_t signeExposant =
        static_cast<std::uint16_t>(x.ExposantBiaise() | (x.Negatif() ? 0x8000u : 0u));
    std::memcpy(octets, &significande, sizeof significande);
    std::memcpy(octets + sizeof significande, &signeExposant, sizeof signeExposant);
    long double resultat;
    std::memcpy(&resultat, octets, sizeof resultat);
    return resultat;
}

Etendu DepuisLongDouble(long double x) {
    unsigned char octets[sizeof(long double)] = {};
    std::memcpy(octets, &x, 10);
    std::uint64_t significande = 0;
    std::uint16_t signeExposant = 0;
    std::memcpy(&significande, octets, sizeof significande);
    std::memcpy(&signeExposant, octets + sizeof significande, sizeof signeExposant);
    return Etendu::DepuisChamps((signeExposant & 0x8000u) != 0,
                                static_cast<std::uint16_t>(signeExposant & 0x7FFFu), significande);
}

// ---------------------------------------------------------------------------
// The salary rules

namespace {
std::optional<Montant> Arrondir(long double salaire) {
    long long resultat = 0;
    if (!ArrondirVersEntier64(salaire, resultat)) {
        InitialiserMode();
        return std::nullopt;
    }
    return resultat;
}
} // namespace

std::optional<Montant> SalaireBureau(Montant base, std::int32_t anciennete,
                                     std::optional<double> taux) {
    if (!taux) {
        return base;
    }
    long double s = static_cast<long double>(anciennete) * static_cast<long double>(*taux);
    s = s * 10000.0L;
    s = s + static_cast<long double>(base);
    return Arrondir(s);
}

std::optional<Montant> SalaireCadre(Montant base, std::int32_t anciennete,
                                    std::optional<double> taux, Montant prime) {
    const std::optional<Montant> bureau = SalaireBureau(base, anciennete, taux);
    if (!bureau) {
        return std::nullopt;
    }
    return Arrondir(static_cast<long double>(*bureau) + static_cast<long double>(prime));
}

std::optional<Montant> SalaireCommercial(Montant base, Montant chiffreAffaires) {
    const long double commission = static_cast<long double>(chiffreAffaires) * 0.15L;
    return Arrondir(static_cast<long double>(base) + commission);
}

std::string TexteSalaire(Montant salaire, std::string_view separateur) {
    return NombreVersTexte(static_cast<long double>(salaire) / 10000.0L, separateur);
}

} // namespace oracle_x87

#endif
