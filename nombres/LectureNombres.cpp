// Text to number: the shape of a decimal or integer text, then its value by
// the reading rule, step by step in extended precision. No processor state
// is read or set: each operation reports its own conditions.

#include "LectureNombres.h"

#include <cstdint>
#include <cstring>

#include "Arrondi.h"
#include "Montant.h"
#include "Mot128.h"
#include "ParametresRegionaux.h"
#include "PuissancesDix.h"

namespace {

bool EstChiffre(char c) {
    return c >= '0' && c <= '9';
}

// The first byte alone settles most tests, a one-byte separator always.
bool CommencePar(std::string_view texte, std::size_t position, std::string_view motif) {
    if (motif.empty() || texte.size() - position < motif.size() || texte[position] != motif[0]) {
        return false;
    }
    return motif.size() == 1 ||
           std::memcmp(texte.data() + position + 1, motif.data() + 1, motif.size() - 1) == 0;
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

// Eight bytes of the text as one word, the first in its lowest byte
// whatever the host's byte order.
std::uint64_t HuitOctets(const char* octets) {
    std::uint64_t mot;
    std::memcpy(&mot, octets, sizeof mot);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    mot = __builtin_bswap64(mot);
#endif
    return mot;
}

// Whether all eight bytes are '0'..'9'. XOR with '0' leaves a digit at
// 0..9; adding 0x76 sets the top bit of any byte above 9, and a byte at 0x80
// or above has it already; a carry out of a byte comes only from one that
// is no digit, so it cannot hide one.
bool HuitChiffres(std::uint64_t mot) {
    const std::uint64_t x = mot ^ 0x3030303030303030u;
    return (((x + 0x7676767676767676u) | x) & 0x8080808080808080u) == 0;
}

// The value of eight digits, the first (lowest byte) the most significant:
// pairs, then quadruples, then the whole, each by one product of halves.
std::uint64_t ValeurHuitChiffres(std::uint64_t mot) {
    mot = ((mot & 0x0F0F0F0F0F0F0F0Fu) * (1 + (10u << 8))) >> 8;
    mot = ((mot & 0x00FF00FF00FF00FFu) * (1 + (100u << 16))) >> 16;
    return ((mot & 0x0000FFFF0000FFFFu) * (1 + (std::uint64_t{10000} << 32))) >> 32;
}

constexpr std::size_t kOctetsParMot = 8;
constexpr int kChiffresParMot = 8;

// Whole words of eight digits from `i`, into `lu`'s integer while it has
// room for all eight, then only counted; where they stop. Out of line, on
// `lu` itself: the short texts, which never reach it, keep their loop small
// and in registers.
__attribute__((noinline)) std::size_t LireMots(const char* octets, std::size_t taille,
                                               std::size_t i, TexteDecimal& lu) {
    std::uint64_t entier = lu.entier;
    long long chiffres = lu.chiffres;
    for (; chiffres + kChiffresParMot <= kChiffresExacts && taille - i >= kOctetsParMot;
         i += kOctetsParMot, chiffres += kChiffresParMot) {
        const std::uint64_t mot = HuitOctets(octets + i);
        if (!HuitChiffres(mot)) {
            break;
        }
        entier = entier * 100000000 + ValeurHuitChiffres(mot);
    }
    if (chiffres >= kChiffresExacts) {
        while (taille - i >= kOctetsParMot && HuitChiffres(HuitOctets(octets + i))) {
            i += kOctetsParMot;
            chiffres += kChiffresParMot;
        }
    }
    lu.entier = entier;
    lu.chiffres = chiffres;
    return i;
}

// The mantissa's digits from `i`: the first 19 gathered in an integer (they
// accumulate exactly in extended), the others only counted, their places
// kept for the step by step accumulation. A run of eight digits or more
// goes a word at a time, the rest byte by byte. Locals, not `lu`'s fields,
// carry the byte loops: the text's bytes could alias them and force a store
// per digit.
__attribute__((always_inline)) inline std::size_t LireChiffres(std::string_view texte,
                                                               std::size_t i, TexteDecimal& lu) {
    const std::size_t taille = texte.size();
    const char* const octets = texte.data();
    if (taille - i >= kOctetsParMot && EstChiffre(octets[i + kOctetsParMot - 1])) {
        i = LireMots(octets, taille, i, lu);
    }
    std::uint64_t entier = lu.entier;
    long long chiffres = lu.chiffres;
    for (; i < taille && chiffres < kChiffresExacts && EstChiffre(octets[i]); ++i, ++chiffres) {
        entier = entier * 10 + static_cast<std::uint64_t>(octets[i] - '0');
    }
    lu.entier = entier;
    if (chiffres >= kChiffresExacts && taille - i >= kOctetsParMot) {
        lu.chiffres = chiffres;
        i = LireMots(octets, taille, i, lu);
        chiffres = lu.chiffres;
    }
    for (; i < taille && EstChiffre(octets[i]); ++i, ++chiffres) {
    }
    lu.chiffres = chiffres;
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

// ---------------------------------------------------------------------------
// The value of a decimal text

// value x 10 + digit over the digits [debut, fin), each step rounded. False
// once a step overflows: the value is infinite from then on and the text
// fails (a finite accumulation can raise nothing else).
bool Accumuler(Etendu& v, std::string_view texte, std::size_t debut, std::size_t fin) {
    for (std::size_t j = debut; j < fin; ++j) {
        const Etendu::Resultat etape =
            Etendu::MultiplierParDixPlusChiffre(v, static_cast<unsigned>(texte[j] - '0'));
        if (etape.Depassement()) {
            return false;
        }
        v = etape.valeur;
    }
    return true;
}

// From the 19 exact digits on, each step v x 10 + digit starts from an
// integer and gives one, so the extended format's roundings to 64 bits are
// those of the integer to its 64 leading bits, ties to even. The value is
// kept as s x 2^k (s below 2^64).
struct EntierArrondi {
    std::uint64_t s;
    int k;
};

// Past this the exponent nears the top of the extended range: the type
// takes over and reports the overflow.
constexpr int kExposantEntierMax = 16000;

// One step on s 2^k; false, the value unchanged, for the cases left to the
// extended type: a carry out of 64 bits, an exponent near the top.
bool EtapeEntiere(EntierArrondi& v, unsigned chiffre) {
    // The product by ten, exact in 68 bits, rounded to its leading 64.
    const mot128::Mot128 p = mot128::Produit(v.s, 10);
    std::uint64_t s = p.bas;
    int k = v.k;
    if (p.haut != 0) {
        const int n = 64 - mot128::ZerosEnTete(p.haut); // 1..4
        s = (p.haut << (64 - n)) | (p.bas >> n);
        // The n bits shifted out, brought to the top of the rest word.
        s += arrondi::VersLeHaut(s, p.bas << (64 - n));
        k += n;
        if (s == 0 || k > kExposantEntierMax) {
            return false;
        }
    }
    // The digit in units of 2^k: what falls below the last place rounds.
    // From 2^5 on half a unit is above any digit, and the sum is s again.
    constexpr int kChiffreNegligeable = 5;
    if (k < kChiffreNegligeable) {
        const std::uint64_t somme = s + (chiffre >> k);
        if (somme < s) {
            return false;
        }
        s = somme;
        if (k > 0) {
            // The digit's k bits below the last place, at the top of the rest word.
            s += arrondi::VersLeHaut(s, std::uint64_t{chiffre} << (64 - k));
            if (s == 0) {
                return false;
            }
        }
    }
    v = {s, k};
    return true;
}

Etendu VersEtendu(EntierArrondi v) {
    if (v.s == 0) {
        return Etendu();
    }
    const int zeros = mot128::ZerosEnTete(v.s);
    return Etendu::DepuisChamps(
        false, static_cast<std::uint16_t>(Etendu::kBiais + 63 - zeros + v.k), v.s << zeros);
}

// The digits [debut, fin) on the integer; where it stops (at `fin` unless a
// step is left to the extended type).
std::size_t AccumulerEntier(EntierArrondi& entier, std::string_view texte, std::size_t debut,
                            std::size_t fin) {
    EntierArrondi v = entier;
    std::size_t j = debut;
    while (j < fin && EtapeEntiere(v, static_cast<unsigned>(texte[j] - '0'))) {
        ++j;
    }
    entier = v;
    return j;
}

// Where the digits past the 19th lie: a run in the integer part, then the
// fraction's, either maybe empty.
struct PlagesSuivantes {
    std::size_t debut1, fin1, debut2, fin2;
};

PlagesSuivantes Suivantes(const TexteDecimal& lu) {
    const auto exacts = static_cast<std::size_t>(kChiffresExacts);
    const std::size_t nombreEntiers = lu.finEntiers - lu.debutEntiers;
    if (nombreEntiers > exacts) {
        return {lu.debutEntiers + exacts, lu.finEntiers, lu.debutFraction, lu.finFraction};
    }
    const std::size_t debut = lu.debutFraction + (exacts - nombreEntiers);
    return {debut, debut, debut, lu.finFraction};
}

// The mantissa as an integer when every step stays on it; false otherwise
// (the extended value then takes the steps, from the start).
bool MantisseEntiere(std::string_view texte, const TexteDecimal& lu, EntierArrondi& entier) {
    entier = {lu.entier, 0};
    if (lu.chiffres <= kChiffresExacts) {
        return true;
    }
    const PlagesSuivantes p = Suivantes(lu);
    return AccumulerEntier(entier, texte, p.debut1, p.fin1) == p.fin1 &&
           AccumulerEntier(entier, texte, p.debut2, p.fin2) == p.fin2;
}

// The mantissa as the rule accumulates it: the first 19 digits are exact in
// the integer, the others follow step by step, on the integer while it can,
// then on the extended value. False when it overflows.
bool Mantisse(std::string_view texte, const TexteDecimal& lu, Etendu& v) {
    EntierArrondi entier{lu.entier, 0};
    if (lu.chiffres <= kChiffresExacts) {
        v = VersEtendu(entier);
        return true;
    }
    const PlagesSuivantes p = Suivantes(lu);
    const std::size_t j1 = AccumulerEntier(entier, texte, p.debut1, p.fin1);
    const std::size_t j2 =
        j1 == p.fin1 ? AccumulerEntier(entier, texte, p.debut2, p.fin2) : p.debut2;
    v = VersEtendu(entier);
    return Accumuler(v, texte, j1, p.fin1) && Accumuler(v, texte, j2, p.fin2);
}

// The value of an analysed text by the reading rule; false when it leaves
// the extended range (an invalid operation or an overflow at any step).
bool Evaluer(std::string_view texte, const TexteDecimal& lu, Etendu& valeur) {
    Etendu mantisse;
    if (!Mantisse(texte, lu, mantisse)) {
        return false;
    }
    const Etendu::Resultat v = AppliquerPuissanceDix(mantisse, lu.puissance);
    if (v.Invalide() || v.Depassement()) {
        return false;
    }
    valeur = lu.negatif ? v.valeur.Oppose() : v.valeur;
    return true;
}

// ---------------------------------------------------------------------------
// Amounts

// 10^n for 0 <= n <= 19.
std::uint64_t PuissanceDixEntiere(long long n) {
    std::uint64_t p = 1;
    for (long long i = 0; i < n; ++i) {
        p *= 10;
    }
    return p;
}

// With at most four decimals the two extended roundings (the scaling, then
// the product by 10000) each stay within 2^-64 of the exact value, so for an
// amount below 2^61 they land within a quarter of the integer N that the
// text states, and rounding to nearest gives N.
constexpr std::uint64_t kMontantExactMax = std::uint64_t{1} << 61;
// The amount's four decimals: the text's power of ten plus 4 is the shift
// of its digits, at most 18 so that 10^shift fits in 64 bits.
constexpr long long kDecimalesMontant = 4;
constexpr long long kDecalageEntierMax = 18;

// The amount computed exactly in integers when the text falls in the range
// above; false when it does not (nothing is decided then).
bool MontantEnEntiers(const TexteDecimal& lu, Montant& montant) {
    const long long decalage = lu.puissance + kDecimalesMontant;
    if (lu.chiffres > kChiffresExacts || decalage < 0 || decalage > kDecalageEntierMax) {
        return false;
    }
    std::uint64_t n = 0;
    if (mot128::ProduitDeborde(lu.entier, PuissanceDixEntiere(decalage), n) ||
        n >= kMontantExactMax) {
        return false;
    }
    montant = lu.negatif ? -static_cast<Montant>(n) : static_cast<Montant>(n);
    return true;
}

// The largest power of ten the table holds exactly (5^27 < 2^64).
constexpr long long kPuissanceExacteMax = 27;
// Below 2^59 ten-thousandths the bound below stays under a quarter.
constexpr std::uint64_t kMontantDirectMax = std::uint64_t{1} << 59;

// The amount of a mantissa V on the integer scaled by 10^-p (1 <= p <= 27,
// one exact factor of the table) without its three roundings when they
// cannot change it: V / 10^p, then times 10000, each rounded to 64 bits,
// land within X 2^-62.99 of X = V 10^(4-p); when no half lies that close to
// X, the amount is X rounded to nearest. False otherwise (nothing decided).
bool MontantDirect(std::string_view texte, const TexteDecimal& lu, Montant& montant) {
    const long long p = -lu.puissance;
    EntierArrondi v{};
    if (p < 1 || p > kPuissanceExacteMax || !MantisseEntiere(texte, lu, v)) {
        return false;
    }
    if (v.s == 0) {
        montant = 0; // -0 too
        return true;
    }
    const int zeros = mot128::ZerosEnTete(v.s);
    std::uint64_t entier = 0;
    std::uint64_t fraction = 0;
    if (!ProduitParPuissanceDix(v.s << zeros, v.k - zeros, static_cast<int>(4 - p), entier,
                                fraction) ||
        entier >= kMontantDirectMax) {
        return false;
    }
    // In units of 2^-64: the roundings' 2.02 X, and 2^-60 for the product.
    const std::uint64_t marge = 4 * (entier + 1) + 16;
    using arrondi::kMoitie;
    const std::uint64_t ecart = fraction > kMoitie ? fraction - kMoitie : kMoitie - fraction;
    if (ecart <= marge) {
        return false;
    }
    // Far from the half, so never on it: to nearest.
    const std::uint64_t n = entier + arrondi::VersLeHaut(entier, fraction);
    montant = lu.negatif ? -static_cast<Montant>(n) : static_cast<Montant>(n);
    return true;
}

// The extended value times 10000, rounded to an integer ties to even; false
// outside the signed 64-bit range (the rounding is then invalid).
bool ArrondirMontant(Etendu valeur, Montant& montant) {
    const Etendu::Entier64 arrondi =
        Etendu::Multiplier(valeur, kDixMille).valeur.ArrondirEntier64();
    if (arrondi.Invalide()) {
        return false;
    }
    montant = arrondi.valeur;
    return true;
}

// ---------------------------------------------------------------------------
// Integers

// The value of a hexadecimal digit of either case; -1 for any other character.
int ValeurHexadecimale(char c) {
    const unsigned octet = static_cast<unsigned char>(c);
    if (octet - '0' < 10u) {
        return static_cast<int>(octet - '0');
    }
    // Bit 5 set turns an ASCII capital into its small letter.
    const unsigned lettre = (octet | 0x20u) - 'a';
    return lettre < 6u ? static_cast<int>(lettre) + 10 : -1;
}

// 32-bit pattern of hexadecimal digits up to the end of the text.
bool LireHexadecimal(std::string_view texte, std::size_t i, std::int32_t& entier) {
    if (i == texte.size()) {
        return false;
    }
    constexpr std::uint64_t kMaximum = 0xFFFFFFFFull;
    std::uint64_t valeur = 0;
    for (; i < texte.size(); ++i) {
        const int chiffre = ValeurHexadecimale(texte[i]);
        if (chiffre < 0) {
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

bool TexteVersDecimal(std::string_view texte, std::string_view separateur, Etendu& valeur) {
    TexteDecimal lu;
    return Analyser(texte, separateur, lu) && Evaluer(texte, lu, valeur);
}

bool TexteVersDecimal(std::string_view texte, Etendu& valeur) {
    return TexteVersDecimal(texte, SeparateurDecimal(), valeur);
}

bool TexteVersMontant(std::string_view texte, std::string_view separateur, Montant& montant) {
    TexteDecimal lu;
    if (!Analyser(texte, separateur, lu)) {
        return false;
    }
    if (MontantEnEntiers(lu, montant) || MontantDirect(texte, lu, montant)) {
        return true;
    }
    Etendu valeur;
    return Evaluer(texte, lu, valeur) && ArrondirMontant(valeur, montant);
}

bool TexteVersMontant(std::string_view texte, Montant& montant) {
    return TexteVersMontant(texte, SeparateurDecimal(), montant);
}

bool TexteVersTaux(std::string_view texte, std::string_view separateur, double& taux) {
    Etendu valeur;
    if (!TexteVersDecimal(texte, separateur, valeur)) {
        return false;
    }
    // Rounded again to double; too large a value overflows the store.
    const Etendu::VersDouble stocke = valeur.ArrondirDouble();
    if (stocke.Depassement()) {
        return false;
    }
    taux = stocke.valeur;
    return true;
}

bool TexteVersTaux(std::string_view texte, double& taux) {
    return TexteVersTaux(texte, SeparateurDecimal(), taux);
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
