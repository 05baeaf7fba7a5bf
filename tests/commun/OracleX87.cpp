// The number rules as the x87 unit computes them: every long double step
// the rules name, in its 80-bit registers, the sticky flags deciding failure.
// The grammar, the powers of ten and the digits of a value come from the
// exact reference and the C library, never from the code under test.

#include "OracleX87.h"

#if GE_ORACLE_X87

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

#include "ReferenceExacte.h"

// The unit's registers go to and from memory as long double (fldt, fstpt):
// the compiler's long double must be their 80-bit format, as it is for GCC
// on Linux and for mingw on Windows alike.
static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "long double is not the x87 80-bit extended format here");

namespace oracle_x87 {

// ---------------------------------------------------------------------------
// The unit's mode and flags

namespace {
// x87 control word: all six exceptions masked (bits 0-5), precision control
// 11 = 64-bit significand (bits 8-9), rounding control 00 = nearest (10-11).
constexpr std::uint16_t kMotControleX87 = 0x037F;
// SSE: all exceptions masked, round to nearest, no flush-to-zero.
constexpr std::uint32_t kMxcsr = 0x1F80;

constexpr std::uint16_t kInvalide = 0x01;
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

void EffacerIndicateurs() {
    asm volatile("fnclex" : : : "memory");
    std::uint32_t mxcsr = LireMxcsr() & ~0x3Fu;
    asm volatile("ldmxcsr %0" : : "m"(mxcsr) : "memory");
}

bool InvalideOuDepassementSignale() {
    const std::uint16_t erreurs = kInvalide | kDepassement;
    return (LireStatutX87() & erreurs) != 0 || (LireMxcsr() & erreurs) != 0;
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
// Reading

namespace {

// 10^n as the rule's tables hold it: the exact power rounded once to the
// extended format, infinity past its range.
long double PuissanceDix(long n) {
    return VersLongDouble(reference::VersEtendu(reference::PuissanceDixEtendue(n)));
}

// The value times or divided by 10^|k| in up to three rounded factors:
// 10^(k mod 32), 10^(32 ((k div 32) mod 16)) and 10^(512 (k div 512)).
long double AppliquerPuissanceDix(long double v, long k) {
    const long a = k < 0 ? -k : k;
    auto appliquer = [&](long n) { v = k < 0 ? v / PuissanceDix(n) : v * PuissanceDix(n); };
    appliquer(a % 32);
    if ((a / 32) % 16 != 0) {
        appliquer(32 * ((a / 32) % 16));
    }
    if (a / 512 != 0) {
        appliquer(512 * (a / 512));
    }
    return v;
}

} // namespace

bool TexteVersDecimal(std::string_view texte, std::string_view separateur, long double& valeur) {
    const auto forme = reference::AnalyserDecimal(texte, separateur);
    if (!forme) {
        return false;
    }
    // Flags cleared and the rules' mode loaded before the arithmetic whose
    // flags decide the outcome.
    InitialiserMode();
    long double v = 0.0L;
    for (const char c : forme->chiffres) {
        v = v * 10.0L;
        v = v + static_cast<long double>(c - '0');
    }
    v = AppliquerPuissanceDix(v, forme->puissance);
    if (forme->negatif) {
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

bool TexteVersMontant(std::string_view texte, std::string_view separateur, Montant& montant) {
    long double valeur = 0.0L;
    long long entier = 0;
    if (!TexteVersDecimal(texte, separateur, valeur) ||
        !ArrondirVersEntier64(valeur * 10000.0L, entier)) {
        InitialiserMode();
        return false;
    }
    montant = entier;
    return true;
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

std::optional<std::int32_t> TexteVersEntier(std::string_view texte) {
    std::string t(texte.substr(std::min(texte.find_first_not_of(' '), texte.size())));
    const bool hexadecimal = t.rfind("0x", 0) == 0 || t.rfind("0X", 0) == 0 ||
                             (!t.empty() && std::string_view("$xX").find(t[0]) != t.npos);
    const std::size_t debut =
        hexadecimal ? (t[0] == '0' ? 2 : 1) : (!t.empty() && (t[0] == '+' || t[0] == '-') ? 1 : 0);
    const std::string chiffres = t.substr(debut);
    const char* const admis = hexadecimal ? "0123456789abcdefABCDEF" : "0123456789";
    if (chiffres.empty() || chiffres.find_first_not_of(admis) != chiffres.npos) {
        return std::nullopt;
    }
    // Past its leading zeros, a value of more than 8 hexadecimal or 10
    // decimal digits is out of range whatever the C library makes of it.
    const std::size_t significatifs =
        chiffres.size() - std::min(chiffres.find_first_not_of('0'), chiffres.size());
    if (significatifs > (hexadecimal ? 8u : 10u)) {
        return std::nullopt;
    }
    if (hexadecimal) {
        // Taken as a signed 32-bit pattern: $FFFFFFFF is -1.
        return static_cast<std::int32_t>(
            static_cast<std::uint32_t>(std::strtoull(chiffres.c_str(), nullptr, 16)));
    }
    const long long v = std::strtoll(t.c_str(), nullptr, 10);
    if (v < INT32_MIN || v > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(v);
}

// ---------------------------------------------------------------------------
// Writing

std::string NombreVersTexte(long double valeur, std::string_view separateur) {
    if (std::isnan(valeur)) {
        return "NAN";
    }
    if (std::isinf(valeur)) {
        return valeur < 0 ? "-INF" : "INF";
    }
    if (valeur == 0) {
        return "0"; // negative zero too
    }
    char tampon[64];
    // 18 significant digits to nearest, ties to even, exact: glibc's printf.
    std::snprintf(tampon, sizeof tampon, "%.17Le", valeur);
    const std::string ecrit = tampon;
    const bool negatif = ecrit[0] == '-';
    std::string chiffres = ecrit.substr(negatif ? 1 : 0, 1) + ecrit.substr(negatif ? 3 : 2, 17);
    long exposant = std::strtol(ecrit.c_str() + ecrit.find('e') + 1, nullptr, 10);
    // To 15 digits, a 16th of 5 or more rounding away from zero.
    const bool plus = chiffres[15] >= '5';
    chiffres.resize(15);
    for (std::size_t i = 15; plus && i-- > 0;) {
        if (chiffres[i] != '9') {
            ++chiffres[i];
            break;
        }
        chiffres[i] = '0';
        if (i == 0) {
            chiffres.insert(0, "1");
            chiffres.pop_back();
            ++exposant;
        }
    }
    chiffres.erase(chiffres.find_last_not_of('0') + 1);
    std::string r = negatif ? "-" : "";
    const std::string sep(separateur);
    if (exposant < -4 || exposant >= 15) {
        r += chiffres.substr(0, 1);
        if (chiffres.size() > 1) {
            r += sep + chiffres.substr(1);
        }
        return r + "E" + std::to_string(exposant);
    }
    if (exposant < 0) {
        return r + "0" + sep + std::string(static_cast<std::size_t>(-exposant - 1), '0') + chiffres;
    }
    const std::size_t entiers = static_cast<std::size_t>(exposant) + 1;
    chiffres.resize(std::max(chiffres.size(), entiers), '0');
    r += chiffres.substr(0, entiers);
    if (chiffres.size() > entiers) {
        r += sep + chiffres.substr(entiers);
    }
    return r;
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
