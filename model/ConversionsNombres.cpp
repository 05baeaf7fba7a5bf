// The five conversions between texts and numbers, written as the reading and
// writing rules state them, step by step in x87 extended precision.

#include "UClassesGestionEntreprise.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "GrandEntier.h"
#include "ParametresRegionaux.h"
#include "VirguleFlottante.h"

namespace {

__extension__ typedef unsigned __int128 Entier128;

// ---------------------------------------------------------------------------
// Powers of ten as extended constants, each the nearest to the exact power.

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

long double PuissanceDixArrondie(int n) {
    GrandEntier p(1);
    p.MultiplierPuissanceDix(n);
    return ArrondirVersEtendu(p);
}

struct TablesPuissances {
    std::array<long double, 32> petites;  // 10^0 .. 10^31
    std::array<long double, 16> moyennes; // 10^(32 j), j = 0 .. 15
    std::array<long double, 10> grandes;  // 10^(512 m), m = 0 .. 9
    TablesPuissances() {
        for (int k = 0; k < 32; ++k) {
            petites[static_cast<std::size_t>(k)] = PuissanceDixArrondie(k);
        }
        for (int j = 0; j < 16; ++j) {
            moyennes[static_cast<std::size_t>(j)] = PuissanceDixArrondie(32 * j);
        }
        for (int m = 0; m < 10; ++m) {
            grandes[static_cast<std::size_t>(m)] = PuissanceDixArrondie(512 * m);
        }
    }
};

const TablesPuissances& Puissances() {
    static const TablesPuissances tables;
    return tables;
}

// Multiplies or divides by 10^|k|: from the table up to 10^31, otherwise by
// the three rounded factors 10^(k mod 32), 10^(32((k div 32) mod 16)) and
// 10^(512 (k div 512)) in turn. A factor past the extended range is +inf.
long double AppliquerPuissanceDix(long double valeur, long long k) {
    const TablesPuissances& t = Puissances();
    const bool diviser = k < 0;
    const unsigned long long n =
        diviser ? 0ull - static_cast<unsigned long long>(k) : static_cast<unsigned long long>(k);
    auto appliquer = [diviser](long double v, long double facteur) {
        return diviser ? v / facteur : v * facteur;
    };
    if (n < 32) {
        return appliquer(valeur, t.petites[n]);
    }
    valeur = appliquer(valeur, t.petites[n % 32]);
    const unsigned long long moyen = (n / 32) % 16;
    if (moyen != 0) {
        valeur = appliquer(valeur, t.moyennes[moyen]);
    }
    const unsigned long long grand = n / 512;
    if (grand != 0) {
        valeur = appliquer(valeur, grand < 10 ? t.grandes[grand] : HUGE_VALL);
    }
    return valeur;
}

bool EstChiffre(char c) {
    return c >= '0' && c <= '9';
}

bool CommencePar(std::string_view texte, std::size_t position, std::string_view motif) {
    return !motif.empty() && texte.size() - position >= motif.size() &&
           std::memcmp(texte.data() + position, motif.data(), motif.size()) == 0;
}

// ---------------------------------------------------------------------------
// Exact decimal digits of an extended value, for the writing rule.

constexpr int kChiffresLus = 19; // 18 significant digits plus one to round them

struct ChiffresDecimaux {
    std::array<int, kChiffresLus> chiffres{}; // chiffres[0] != 0
    int exposant = 0;                         // chiffres[0] stands for 10^exposant
    bool resteNonNul = false;                 // anything after the digits read
};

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

// Collects the first digits of m * 2^e (m != 0) without big integers when
// the value's bits fit in 128-bit words.
bool ChiffresRapides(std::uint64_t m, int e, ChiffresDecimaux& sortie) {
    if (e > 64 || e < -124) {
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
    // The fraction's digits, one per product by ten; in 64 bits while that
    // product cannot overflow them.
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
    } else if (bitsFraction <= 60) {
        const std::uint64_t masque = (std::uint64_t{1} << bitsFraction) - 1;
        resteFraction = chiffresFraction(static_cast<std::uint64_t>(fraction), masque);
    } else {
        const Entier128 masque = (static_cast<Entier128>(1) << bitsFraction) - 1;
        resteFraction = chiffresFraction(fraction, masque);
    }
    sortie.resteNonNul = resteEntiers || resteFraction;
    return true;
}

// The same for any exponent, with exact big integers: the value is R / S.
void MultiplierPuissanceCinq(GrandEntier& n, int exposant) {
    static const std::uint32_t kPuissances[] = {1,       5,        25,        125,       625,
                                                3125,    15625,    78125,     390625,    1953125,
                                                9765625, 48828125, 244140625, 1220703125};
    while (exposant >= 13) {
        n.MultiplierPetit(kPuissances[13]);
        exposant -= 13;
    }
    if (exposant > 0) {
        n.MultiplierPetit(kPuissances[exposant]);
    }
}

void ChiffresExacts(std::uint64_t m, int e, long double valeur, ChiffresDecimaux& sortie) {
    // R / S = m 2^e / 10^q with 10^q = 5^q 2^q: the powers of two cancel, so
    // only a power of five is built and both numbers stay shorter.
    int q = static_cast<int>(std::floor(std::log10(valeur)));
    GrandEntier r(m);
    GrandEntier s(1);
    if (q >= 0) {
        MultiplierPuissanceCinq(s, q);
    } else {
        MultiplierPuissanceCinq(r, -q);
    }
    const int deux = e - q;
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

// Adds one unit at position `fin - 1` of the first `fin` digits; returns
// true when the carry ran out of the first digit (all nines).
bool Incrementer(std::array<int, kChiffresLus>& chiffres, int fin) {
    for (int i = fin - 1; i >= 0; --i) {
        if (chiffres[static_cast<std::size_t>(i)] < 9) {
            ++chiffres[static_cast<std::size_t>(i)];
            return false;
        }
        chiffres[static_cast<std::size_t>(i)] = 0;
    }
    chiffres[0] = 1;
    return true;
}

// ---------------------------------------------------------------------------
// The unit's state around a conversion. The program keeps one mode (see
// VirguleFlottante.h): a conversion that starts in it and can raise no error
// ends in it, with no flag raised that was not raised before, so it needs no
// reset. Reading the mode is cheap, reloading it is not.

bool ModeNominal() {
    return ModeVirguleFlottanteExact();
}

// Digits that an extended accumulation (and a 64-bit integer) holds exactly.
constexpr long long kChiffresExacts = 19;

// 10^n for 0 <= n <= 19.
std::uint64_t PuissanceDixEntiere(long long n) {
    std::uint64_t p = 1;
    for (long long i = 0; i < n; ++i) {
        p *= 10;
    }
    return p;
}

// A text outside the grammar: no arithmetic ran, and no flag stays raised.
bool EchecDeLecture() {
    if (IndicateursVirguleFlottanteLeves()) {
        EffacerIndicateursVirguleFlottante();
    }
    return false;
}

} // namespace

// ---------------------------------------------------------------------------
// Reading

namespace {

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

bool Analyser(std::string_view texte, std::string_view separateur, TexteDecimal& lu) {
    const std::size_t taille = texte.size();
    std::size_t i = 0;
    while (i < taille && texte[i] == ' ') {
        ++i;
    }
    bool negatif = false;
    if (i < taille && (texte[i] == '+' || texte[i] == '-')) {
        negatif = texte[i] == '-';
        ++i;
    }

    // The first 19 mantissa digits accumulate exactly in extended, so they
    // are gathered in an integer; the digits' places are kept for the step by
    // step accumulation when there are more.
    std::uint64_t entier = 0;
    long long chiffres = 0;
    auto accumuler = [&](char c) {
        if (chiffres < kChiffresExacts) {
            entier = entier * 10 + static_cast<std::uint64_t>(c - '0');
        }
        ++chiffres;
    };
    const std::size_t debutEntiers = i;
    while (i < taille && EstChiffre(texte[i])) {
        accumuler(texte[i]);
        ++i;
    }
    const std::size_t finEntiers = i;
    bool mantisse = finEntiers != debutEntiers;
    std::size_t debutFraction = i;
    std::size_t finFraction = i;
    if (CommencePar(texte, i, separateur)) {
        i += separateur.size();
        mantisse = true;
        debutFraction = i;
        while (i < taille && EstChiffre(texte[i])) {
            accumuler(texte[i]);
            ++i;
        }
        finFraction = i;
    }
    if (!mantisse) {
        return false;
    }
    const long long chiffresFraction = static_cast<long long>(finFraction - debutFraction);

    long long exposant = 0;
    if (i < taille && (texte[i] == 'E' || texte[i] == 'e')) {
        ++i;
        bool exposantNegatif = false;
        if (i < taille && (texte[i] == '+' || texte[i] == '-')) {
            exposantNegatif = texte[i] == '-';
            ++i;
        }
        // Digits are taken only while the magnitude is below 500; any further
        // digit is left over and fails the text below.
        while (i < taille && EstChiffre(texte[i]) && exposant < 500) {
            exposant = exposant * 10 + (texte[i] - '0');
            ++i;
        }
        if (exposantNegatif) {
            exposant = -exposant;
        }
    }
    while (i < taille && texte[i] == ' ') {
        ++i;
    }
    if (i != taille) {
        return false;
    }
    lu.negatif = negatif;
    lu.entier = entier;
    lu.chiffres = chiffres;
    lu.debutEntiers = debutEntiers;
    lu.finEntiers = finEntiers;
    lu.debutFraction = debutFraction;
    lu.finFraction = finFraction;
    lu.puissance = exposant - chiffresFraction;
    return true;
}

// The value of an analysed text by the reading rule; false when it leaves
// the extended range.
bool Evaluer(std::string_view texte, const TexteDecimal& lu, long double& valeur) {
    const long long chiffres = lu.chiffres;
    const long long puissance = lu.puissance;
    const bool negatif = lu.negatif;
    const std::size_t debutEntiers = lu.debutEntiers, finEntiers = lu.finEntiers;
    const std::size_t debutFraction = lu.debutFraction, finFraction = lu.finFraction;
    // Below these sizes neither the accumulation nor the scaling can overflow
    // or be invalid: in the program's mode no flag needs watching and the
    // mode needs no reset afterwards.
    if (chiffres <= 4000 && (puissance <= 0 || chiffres + puissance <= 4900) && ModeNominal()) {
        long double v = static_cast<long double>(lu.entier);
        if (chiffres > kChiffresExacts) {
            // From the 20th digit on, step by step as the rule rounds them.
            const auto exacts = static_cast<std::size_t>(kChiffresExacts);
            const std::size_t nombreEntiers = finEntiers - debutEntiers;
            std::size_t j = nombreEntiers > exacts ? debutEntiers + exacts : finEntiers;
            for (; j < finEntiers; ++j) {
                v = v * 10.0L;
                v = v + static_cast<long double>(texte[j] - '0');
            }
            j = nombreEntiers >= exacts ? debutFraction : debutFraction + (exacts - nombreEntiers);
            for (; j < finFraction; ++j) {
                v = v * 10.0L;
                v = v + static_cast<long double>(texte[j] - '0');
            }
        }
        v = AppliquerPuissanceDix(v, puissance);
        valeur = negatif ? -v : v;
        return true;
    }

    // Flags cleared, and the program's mode back should anything have
    // changed it, before the arithmetic whose flags decide the outcome.
    InitialiserModeVirguleFlottante();
    long double v = 0.0L;
    for (std::size_t j = debutEntiers; j < finEntiers; ++j) {
        v = v * 10.0L;
        v = v + static_cast<long double>(texte[j] - '0');
    }
    for (std::size_t j = debutFraction; j < finFraction; ++j) {
        v = v * 10.0L;
        v = v + static_cast<long double>(texte[j] - '0');
    }
    v = AppliquerPuissanceDix(v, puissance);
    if (negatif) {
        v = -v;
    }
    // The store completes the arithmetic before the flags are read.
    volatile long double resultat = v;
    const bool erreur = InvalideOuDepassementSignale();
    InitialiserModeVirguleFlottante();
    if (erreur) {
        return false;
    }
    valeur = resultat;
    return true;
}

} // namespace

bool TexteVersDecimal(std::string_view texte, std::string_view separateur, long double& valeur) {
    TexteDecimal lu;
    if (!Analyser(texte, separateur, lu)) {
        return EchecDeLecture();
    }
    return Evaluer(texte, lu, valeur);
}

bool TexteVersDecimal(std::string_view texte, long double& valeur) {
    return TexteVersDecimal(texte, SeparateurDecimal(), valeur);
}

bool TexteVersMontant(std::string_view texte, std::string_view separateur, Montant& montant) {
    TexteDecimal lu;
    if (!Analyser(texte, separateur, lu)) {
        return EchecDeLecture();
    }
    // With at most four decimals the two extended roundings (the scaling, then
    // the product by 10000) each stay within 2^-64 of the exact value, so for
    // an amount below 2^61 they land within a quarter of the integer N that
    // the text states, and rounding to nearest gives N: it is computed
    // exactly in integers.
    const long long decalage = lu.puissance + 4;
    if (lu.chiffres <= kChiffresExacts && decalage >= 0 && decalage <= 18 && ModeNominal()) {
        std::uint64_t n = 0;
        if (!__builtin_mul_overflow(lu.entier, PuissanceDixEntiere(decalage), &n) &&
            n < (std::uint64_t{1} << 61)) {
            montant = lu.negatif ? -static_cast<Montant>(n) : static_cast<Montant>(n);
            return true;
        }
    }
    long double valeur = 0.0L;
    if (!Evaluer(texte, lu, valeur)) {
        return false;
    }
    const long double produit = valeur * 10000.0L;
    // Within these bounds the rounding to nearest lands in the 64-bit range,
    // so the store flags nothing; anything else takes the checked path.
    if (produit >= -9223372036854775808.0L && produit < 9223372036854775807.5L) {
        long long arrondi;
        asm("fistpll %0" : "=m"(arrondi) : "t"(produit) : "st");
        montant = arrondi;
        return true;
    }
    long long entier = 0;
    if (!ArrondirVersEntier64(produit, entier)) {
        InitialiserModeVirguleFlottante();
        return false;
    }
    montant = entier;
    return true;
}

bool TexteVersMontant(std::string_view texte, Montant& montant) {
    return TexteVersMontant(texte, SeparateurDecimal(), montant);
}

bool TexteVersTaux(std::string_view texte, std::string_view separateur, double& taux) {
    long double valeur = 0.0L;
    if (!TexteVersDecimal(texte, separateur, valeur)) {
        return false;
    }
    // Up to the largest double the store cannot overflow.
    if (std::fabs(valeur) <= static_cast<long double>(DBL_MAX)) {
        taux = static_cast<double>(valeur);
        return true;
    }
    EffacerIndicateursVirguleFlottante();
    volatile double stocke = static_cast<double>(valeur);
    const bool erreur = InvalideOuDepassementSignale();
    InitialiserModeVirguleFlottante();
    if (erreur) {
        return false;
    }
    taux = stocke;
    return true;
}

bool TexteVersTaux(std::string_view texte, double& taux) {
    return TexteVersTaux(texte, SeparateurDecimal(), taux);
}

bool TexteVersEntier(std::string_view texte, std::int32_t& entier) {
    const std::size_t taille = texte.size();
    std::size_t i = 0;
    while (i < taille && texte[i] == ' ') {
        ++i;
    }
    if (i == taille) {
        return false;
    }

    std::size_t prefixe = 0;
    if (texte[i] == '$' || texte[i] == 'x' || texte[i] == 'X') {
        prefixe = 1;
    } else if (texte[i] == '0' && i + 1 < taille && (texte[i + 1] == 'x' || texte[i + 1] == 'X')) {
        prefixe = 2;
    }
    if (prefixe != 0) {
        i += prefixe;
        if (i == taille) {
            return false;
        }
        std::uint64_t valeur = 0;
        for (; i < taille; ++i) {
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
            if (valeur > 0xFFFFFFFFull) {
                return false;
            }
        }
        // Taken as a signed 32-bit pattern: $FFFFFFFF is -1.
        entier = static_cast<std::int32_t>(static_cast<std::uint32_t>(valeur));
        return true;
    }

    bool negatif = false;
    if (texte[i] == '+' || texte[i] == '-') {
        negatif = texte[i] == '-';
        ++i;
    }
    if (i == taille) {
        return false;
    }
    const std::uint64_t limite = negatif ? 2147483648ull : 2147483647ull;
    std::uint64_t valeur = 0;
    for (; i < taille; ++i) {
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

// ---------------------------------------------------------------------------
// Writing

std::string NombreVersTexte(long double valeur, std::string_view separateur) {
    if (std::isnan(valeur)) {
        return "NAN";
    }
    if (std::isinf(valeur)) {
        return valeur < 0 ? "-INF" : "INF";
    }
    if (valeur == 0.0L) {
        return "0"; // negative zero too
    }
    const bool negatif = std::signbit(valeur);
    const long double magnitude = negatif ? -valeur : valeur;

    // magnitude = mantisse * 2^e, read from the format's fields for a normal
    // value (explicit integer bit set), through frexp otherwise.
    std::uint64_t mantisse = 0;
    std::uint16_t signeExposant = 0;
    std::memcpy(&mantisse, &magnitude, sizeof mantisse);
    std::memcpy(&signeExposant, reinterpret_cast<const char*>(&magnitude) + sizeof mantisse,
                sizeof signeExposant);
    const int champExposant = signeExposant & 0x7FFF;
    int e = champExposant - 16383 - 63;
    if (champExposant == 0 || (mantisse >> 63) == 0) {
        int exposantBinaire = 0;
        const long double fraction = std::frexp(magnitude, &exposantBinaire);
        mantisse = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
        e = exposantBinaire - 64;
    }

    ChiffresDecimaux lu;
    if (!ChiffresRapides(mantisse, e, lu)) {
        ChiffresExacts(mantisse, e, magnitude, lu);
    }

    // 18 significant digits, to nearest with ties to even.
    std::array<int, kChiffresLus> chiffres = lu.chiffres;
    int exposant = lu.exposant;
    const int dix_neuvieme = chiffres[18];
    if (dix_neuvieme > 5 || (dix_neuvieme == 5 && (lu.resteNonNul || (chiffres[17] & 1) != 0))) {
        if (Incrementer(chiffres, 18)) {
            ++exposant;
        }
    }
    chiffres[18] = 0;
    // Then 15, a 16th digit of 5 or more rounding up.
    if (chiffres[15] >= 5) {
        if (Incrementer(chiffres, 15)) {
            ++exposant;
        }
    }
    int nombre = 15;
    while (nombre > 1 && chiffres[static_cast<std::size_t>(nombre - 1)] == 0) {
        --nombre;
    }

    // Written into a local buffer, so that a short text costs no allocation.
    char local[64];
    std::string grand;
    char* tampon = local;
    if (separateur.size() > 24) {
        grand.resize(40 + separateur.size());
        tampon = grand.data();
    }
    std::size_t n = 0;
    auto ecrire = [&](char c) { tampon[n++] = c; };
    auto ecrireSeparateur = [&] {
        std::memcpy(tampon + n, separateur.data(), separateur.size());
        n += separateur.size();
    };
    if (negatif) {
        ecrire('-');
    }
    auto chiffre = [&](int i) {
        return static_cast<char>('0' + (i < nombre ? chiffres[static_cast<std::size_t>(i)] : 0));
    };
    if (exposant >= -4 && exposant < 15) {
        if (exposant >= 0) {
            for (int i = 0; i <= exposant; ++i) {
                ecrire(chiffre(i));
            }
            if (nombre > exposant + 1) {
                ecrireSeparateur();
                for (int i = exposant + 1; i < nombre; ++i) {
                    ecrire(chiffre(i));
                }
            }
        } else {
            ecrire('0');
            ecrireSeparateur();
            for (int i = 0; i < -exposant - 1; ++i) {
                ecrire('0');
            }
            for (int i = 0; i < nombre; ++i) {
                ecrire(chiffre(i));
            }
        }
    } else {
        ecrire(chiffre(0));
        if (nombre > 1) {
            ecrireSeparateur();
            for (int i = 1; i < nombre; ++i) {
                ecrire(chiffre(i));
            }
        }
        ecrire('E');
        if (exposant < 0) {
            ecrire('-');
        }
        char chiffresExposant[8];
        const int longueur = ChiffresEntier64(
            static_cast<std::uint64_t>(exposant < 0 ? -exposant : exposant), chiffresExposant);
        for (int i = 0; i < longueur; ++i) {
            ecrire(static_cast<char>('0' + chiffresExposant[i]));
        }
    }
    return std::string(tampon, n);
}

std::string NombreVersTexte(long double valeur) {
    return NombreVersTexte(valeur, SeparateurDecimal());
}
