// Exact reference of the number rules. Only integer arithmetic on GMP numbers
// is used; each floating-point step is a call to Arrondir.

#include "ReferenceExacte.h"

#include <cstring>
#include <map>
#include <stdexcept>

namespace reference {

// Each format gives its significand bits, leading bit included, then the exponents of the smallest
// and largest normal leading bits. Encoder also uses the largest exponent as the bias of the
// exponent field.
const Format kEtendu{64, -16382, 16383};
const Format kDouble{53, -1022, 1023};

namespace {

long NombreBits(const mpz_class& n) {
    // mpz_sizeinbase answers 1 for zero, which is therefore handled apart. 8 has 4 bits.
    return n == 0 ? 0 : static_cast<long>(mpz_sizeinbase(n.get_mpz_t(), 2));
}

// n must not be negative, since the cast would make it huge; callers negate a negative exponent
// first.
mpz_class Puissance2(long n) {
    mpz_class r;
    mpz_ui_pow_ui(r.get_mpz_t(), 2, static_cast<unsigned long>(n));
    return r;
}

// n must not be negative. Map nodes do not move, so a returned reference stays valid as the cache
// grows.
const mpz_class& Puissance10(long n) {
    static std::map<long, mpz_class> cache;
    auto it = cache.find(n);
    if (it == cache.end()) {
        mpz_class r;
        mpz_ui_pow_ui(r.get_mpz_t(), 10, static_cast<unsigned long>(n));
        it = cache.emplace(n, r).first;
    }
    return it->second;
}

// q / d rounded to nearest integer, ties to even (q >= 0, d > 0).
mpz_class DiviserAuPlusPres(const mpz_class& q, const mpz_class& d) {
    mpz_class quotient, reste;
    mpz_fdiv_qr(quotient.get_mpz_t(), reste.get_mpz_t(), q.get_mpz_t(), d.get_mpz_t());
    // Comparing twice the remainder with d avoids fractions. 7 / 2 leaves 3 and a tie, and 3 is
    // odd, so it gives 4; 5 / 2 leaves 2 and a tie, and stays 2.
    const int c = cmp(mpz_class(reste * 2), d);
    if (c > 0 || (c == 0 && mpz_odd_p(quotient.get_mpz_t()))) {
        ++quotient;
    }
    return quotient;
}

Flottant Special(Flottant::Classe classe, bool negatif) {
    Flottant r;
    r.classe = classe;
    r.negatif = negatif;
    return r;
}

Flottant Zero(bool negatif) {
    Flottant r;
    r.negatif = negatif;
    return r;
}

// |x| as num / den.
void EnFraction(const Flottant& x, mpz_class& num, mpz_class& den) {
    // x must be finite. Mantissa 3 with exponent -2 gives 3 / 4; with exponent 2 it gives 12 / 1.
    if (x.exposant >= 0) {
        num = x.mantisse << x.exposant;
        den = 1;
    } else {
        num = x.mantisse;
        den = Puissance2(-x.exposant);
    }
}

} // namespace

// Each power is rounded once to the extended format and kept. Powers up to 10^27 are exact,
// because 5^27 fits in 64 bits; from 10^28 on they carry a rounding error, which the conversions
// are meant to reproduce.
const Flottant& PuissanceDixEtendue(long n) {
    static std::map<long, Flottant> cache;
    auto it = cache.find(n);
    if (it != cache.end()) {
        return it->second;
    }
    Flottant r;
    if (n > 4932) { // 10^4933 > 2^16384
        r = Special(Flottant::Classe::Infini, false);
    } else {
        Indicateurs ignores;
        r = Arrondir(false, Puissance10(n), 1, 0, kEtendu, ignores);
    }
    return cache.emplace(n, r).first->second;
}

// Keeps the integer exactly, however long, with exponent 0; rounding is left to the operation that
// uses it. Zero gets a plus sign.
Flottant Entier(const mpz_class& valeur) {
    Flottant r;
    r.negatif = valeur < 0;
    r.mantisse = abs(valeur);
    return r;
}

// Rounds num / den × 2^exposant2 once, to nearest with ties to even; num must not be negative and
// den must be positive. For 15 / 100 in the extended format, e is -3 and the quantum 2^-66, so q
// is 15 × 2^66 / 100 rounded, a 64-bit integer.
Flottant Arrondir(bool negatif, const mpz_class& num, const mpz_class& den, long exposant2,
                  const Format& format, Indicateurs& indicateurs) {
    if (num == 0) {
        return Zero(negatif);
    }
    // e = floor(log2(num / den)) + exposant2, the leading bit's exponent.
    long e = NombreBits(num) - NombreBits(den);
    // The difference of bit lengths is either the right exponent or one too high. For 1 / 3 it is
    // 1 - 2 = -1; 1 << 1 is below 3, so e becomes -2, and 1 / 3 does lie between 2^-2 and 2^-1.
    const bool auDessous = e >= 0 ? num < (den << e) : (num << -e) < den;
    if (auDessous) {
        --e;
    }
    e += exposant2;
    // The unit of the last place: fixed at the bottom of the range for
    // subnormals (gradual underflow).
    const long quantum = (e > format.exposantMin ? e : format.exposantMin) - (format.precision - 1);
    // The shift goes to num or to den, whichever keeps it non-negative, so no bit is lost before
    // the single rounding.
    const long decalage = exposant2 - quantum;
    mpz_class q = decalage >= 0 ? DiviserAuPlusPres(num << decalage, den)
                                : DiviserAuPlusPres(num, den << -decalage);
    // A value of at most half the smallest subnormal ends here; it keeps its sign and raises no
    // flag.
    if (q == 0) {
        return Zero(negatif);
    }
    // The test follows the rounding because a carry can lengthen q: 64 one bits rounded up give
    // 2^64, which has 65. Such a mantissa is kept as it is, and Encoder later shifts out its
    // trailing zero.
    if (NombreBits(q) - 1 + quantum > format.exposantMax) {
        indicateurs.depassement = true;
        return Special(Flottant::Classe::Infini, negatif);
    }
    Flottant r;
    r.negatif = negatif;
    r.mantisse = q;
    r.exposant = quantum;
    return r;
}

Flottant Arrondir(const Flottant& x, const Format& format, Indicateurs& indicateurs) {
    // Infinities and NaNs pass through unchanged and raise no flag.
    if (!x.EstFini()) {
        return x;
    }
    mpz_class num, den;
    EnFraction(x, num, den);
    return Arrondir(x.negatif, num, den, 0, format, indicateurs);
}

Flottant Multiplier(const Flottant& a, const Flottant& b, const Format& f, Indicateurs& ind) {
    const bool signe = a.negatif != b.negatif;
    // A NaN operand propagates without a flag; the invalid flag is kept for a NaN created here, by
    // zero times infinity.
    if (a.classe == Flottant::Classe::PasUnNombre || b.classe == Flottant::Classe::PasUnNombre) {
        return Special(Flottant::Classe::PasUnNombre, false);
    }
    if (!a.EstFini() || !b.EstFini()) {
        if (a.EstZero() || b.EstZero()) {
            ind.invalide = true;
            return Special(Flottant::Classe::PasUnNombre, false);
        }
        return Special(Flottant::Classe::Infini, signe);
    }
    // The product of the mantissas is exact, so the result is rounded only once.
    return Arrondir(signe, a.mantisse * b.mantisse, 1, a.exposant + b.exposant, f, ind);
}

Flottant Diviser(const Flottant& a, const Flottant& b, const Format& f, Indicateurs& ind) {
    const bool signe = a.negatif != b.negatif;
    if (a.classe == Flottant::Classe::PasUnNombre || b.classe == Flottant::Classe::PasUnNombre) {
        return Special(Flottant::Classe::PasUnNombre, false);
    }
    // Infinity over infinity is invalid, infinity over a finite value stays infinite, and a finite
    // value over infinity is an exact zero.
    if (!a.EstFini()) {
        if (!b.EstFini()) {
            ind.invalide = true;
            return Special(Flottant::Classe::PasUnNombre, false);
        }
        return Special(Flottant::Classe::Infini, signe);
    }
    if (!b.EstFini()) {
        return Zero(signe);
    }
    // Zero over zero is invalid, while a nonzero value over zero raises its own flag and gives an
    // infinity.
    if (b.EstZero()) {
        if (a.EstZero()) {
            ind.invalide = true;
            return Special(Flottant::Classe::PasUnNombre, false);
        }
        ind.divisionZero = true;
        return Special(Flottant::Classe::Infini, signe);
    }
    return Arrondir(signe, a.mantisse, b.mantisse, a.exposant - b.exposant, f, ind);
}

Flottant Additionner(const Flottant& a, const Flottant& b, const Format& f, Indicateurs& ind) {
    if (a.classe == Flottant::Classe::PasUnNombre || b.classe == Flottant::Classe::PasUnNombre) {
        return Special(Flottant::Classe::PasUnNombre, false);
    }
    if (!a.EstFini() || !b.EstFini()) {
        // Two infinities of opposite signs have no sum; otherwise the infinite operand is the
        // result.
        if (!a.EstFini() && !b.EstFini() && a.negatif != b.negatif) {
            ind.invalide = true;
            return Special(Flottant::Classe::PasUnNombre, false);
        }
        return a.EstFini() ? b : a;
    }
    // Aligning on the smaller exponent keeps both shifts non-negative and the sum exact. 3 × 2^2
    // plus 1 × 2^-1 becomes 24 + 1 = 25, in units of 2^-1.
    const long e = a.exposant < b.exposant ? a.exposant : b.exposant;
    const mpz_class va = (a.negatif ? -a.mantisse : a.mantisse) << (a.exposant - e);
    const mpz_class vb = (b.negatif ? -b.mantisse : b.mantisse) << (b.exposant - e);
    const mpz_class somme = va + vb;
    if (somme == 0) {
        // An exact zero sum is +0 under round to nearest, -0 only from -0 + -0.
        return Zero(a.negatif && b.negatif && a.EstZero() && b.EstZero());
    }
    return Arrondir(somme < 0, abs(somme), 1, e, f, ind);
}

// x must be finite, which the callers check first. The magnitude is rounded and the sign put back
// after, so -2.5 gives -2 just as 2.5 gives 2.
mpz_class ArrondirEntier(const Flottant& x) {
    mpz_class n;
    if (x.exposant >= 0) {
        n = x.mantisse << x.exposant;
    } else {
        n = DiviserAuPlusPres(x.mantisse, Puissance2(-x.exposant));
    }
    return x.negatif ? mpz_class(-n) : n;
}

// ---------------------------------------------------------------------------
// Machine formats

Flottant DepuisEtendu(Etendu x) {
    const std::uint64_t significande = x.Significande();
    const bool negatif = x.Negatif();
    const unsigned champ = x.ExposantBiaise();
    const bool bitEntier = (significande >> 63) != 0;
    // With the top exponent field, only the integer bit alone means infinity; any other
    // significand is a NaN.
    if (champ == 0x7FFF) {
        if (bitEntier && (significande << 1) == 0) {
            return Special(Flottant::Classe::Infini, negatif);
        }
        return Special(Flottant::Classe::PasUnNombre, negatif);
    }
    if (champ != 0 && !bitEntier) {
        return Special(Flottant::Classe::PasUnNombre, negatif); // unnormal
    }
    Flottant r;
    r.negatif = negatif;
    // The significand is read as an integer, so its 63 fraction bits move into the exponent: 1.0
    // has field 16383 and significand 2^63, hence exponent -63.
    mpz_import(r.mantisse.get_mpz_t(), 1, 1, sizeof significande, 0, 0, &significande);
    // A denormal (or pseudo-denormal) has the exponent of the smallest normal.
    r.exposant = (champ == 0 ? 1L : static_cast<long>(champ)) - 16383 - 63;
    return r;
}

namespace {

// Splits a representable value into the biased exponent field and the
// significand bits (integer bit included for the extended format).
void Encoder(const Flottant& x, const Format& f, long& champ, mpz_class& significande) {
    if (x.EstZero()) {
        champ = 0;
        significande = 0;
        return;
    }
    const long tete = NombreBits(x.mantisse) - 1 + x.exposant;
    long quantum;
    // A normal value stores its leading bit's exponent plus the bias, so 1.0 has field 1023 as a
    // double. Below the normal range the field is 0 and the quantum stays fixed, at 2^-1074 for a
    // double.
    if (tete >= f.exposantMin) {
        champ = tete + f.exposantMax;
        quantum = tete - (f.precision - 1);
    } else {
        champ = 0;
        quantum = f.exposantMin - (f.precision - 1);
    }
    const long decalage = x.exposant - quantum;
    if (decalage >= 0) {
        significande = x.mantisse << decalage;
    } else {
        significande = x.mantisse >> -decalage;
        // Shifting back shows whether a set bit was dropped. Encoder never rounds: a value must
        // have gone through Arrondir for this format, or be exact in it, before it gets here.
        if ((significande << -decalage) != x.mantisse) {
            throw std::logic_error("value not representable in the format");
        }
    }
    // The highest field, 2047 for a double and 32767 for the extended format, is reserved for
    // infinities and NaNs.
    if (NombreBits(significande) > f.precision || champ >= 2 * f.exposantMax + 1) {
        throw std::logic_error("value not representable in the format");
    }
}

std::uint64_t Bas64(const mpz_class& n) {
    std::uint64_t r = 0;
    size_t compte = 0;
    // n must fit in 64 bits, as r has room for one word. For zero mpz_export writes no word and
    // sets the count to 0.
    mpz_export(&r, &compte, -1, sizeof r, 0, 0, n.get_mpz_t());
    return compte == 0 ? 0 : r;
}

} // namespace

Etendu VersEtendu(const Flottant& x) {
    if (x.classe == Flottant::Classe::Infini) {
        return Etendu::DepuisChamps(x.negatif, 0x7FFF, 1ULL << 63);
    }
    if (x.classe == Flottant::Classe::PasUnNombre) {
        // The two top bits are the integer bit and the quiet bit, so every NaN leaves here as a
        // quiet one.
        return Etendu::DepuisChamps(x.negatif, 0x7FFF, 3ULL << 62);
    }
    long champ = 0;
    mpz_class s;
    Encoder(x, kEtendu, champ, s);
    return Etendu::DepuisChamps(x.negatif, static_cast<std::uint16_t>(champ), Bas64(s));
}

Flottant DepuisDouble(double x) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof x);
    const bool negatif = (bits >> 63) != 0;
    const long champ = static_cast<long>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((1ULL << 52) - 1);
    if (champ == 0x7FF) {
        return Special(fraction == 0 ? Flottant::Classe::Infini : Flottant::Classe::PasUnNombre,
                       negatif);
    }
    Flottant r;
    r.negatif = negatif;
    // A normal double does not store its leading bit, so bit 52 is added. 1.5 has field 1023 and
    // becomes 3 × 2^51 with exponent -52. Field 0 adds no bit and takes the exponent of field 1.
    const std::uint64_t significande = champ == 0 ? fraction : (fraction | (1ULL << 52));
    mpz_import(r.mantisse.get_mpz_t(), 1, 1, sizeof significande, 0, 0, &significande);
    r.exposant = (champ == 0 ? 1 : champ) - 1023 - 52;
    return r;
}

double VersDouble(const Flottant& x) {
    std::uint64_t bits = x.negatif ? (1ULL << 63) : 0;
    if (x.classe == Flottant::Classe::Infini) {
        bits |= 0x7FFULL << 52;
    } else if (x.classe == Flottant::Classe::PasUnNombre) {
        // Sets the eleven exponent bits and the top fraction bit, the pattern of a quiet NaN.
        bits |= 0xFFFULL << 51;
    } else {
        long champ = 0;
        mpz_class s;
        Encoder(x, kDouble, champ, s);
        bits |= static_cast<std::uint64_t>(champ) << 52;
        // Encoder counts the leading bit of a normal value, which the double leaves implicit, so
        // the mask removes it.
        bits |= Bas64(s) & ((1ULL << 52) - 1);
    }
    double r;
    std::memcpy(&r, &bits, sizeof r);
    return r;
}

bool MemesBitsEtendu(Etendu a, Etendu b) {
    const Flottant fa = DepuisEtendu(a);
    const Flottant fb = DepuisEtendu(b);
    if (fa.classe != fb.classe) {
        return false;
    }
    // NaNs are all taken as equal, whatever their sign or payload, and so are the unnormals that
    // DepuisEtendu classes with them.
    if (fa.classe == Flottant::Classe::PasUnNombre) {
        return true;
    }
    return a == b;
}

// ---------------------------------------------------------------------------
// Conversions

namespace {

bool EstChiffre(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

// Splits the text into a digit string and a power of ten without computing the value: with "," as
// separator, "12,34E5" gives "1234" and 5 - 2 = 3. Spaces are accepted only at the two ends, not
// after the sign or before the exponent.
std::optional<FormeDecimale> AnalyserDecimal(std::string_view t, std::string_view separateur) {
    const size_t n = t.size();
    size_t i = 0;
    while (i < n && t[i] == ' ') {
        ++i;
    }
    FormeDecimale forme;
    if (i < n && (t[i] == '+' || t[i] == '-')) {
        forme.negatif = t[i] == '-';
        ++i;
    }
    bool mantisse = false;
    long chiffresFraction = 0;
    while (i < n && EstChiffre(t[i])) {
        forme.chiffres += t[i++];
        mantisse = true;
    }
    // An empty separator would match at any place, so it is excluded and no fraction is read. A
    // separator counts as a mantissa by itself: "," alone yields no digits, which LireDecimal
    // reads as zero.
    if (!separateur.empty() && t.substr(i, separateur.size()) == separateur) {
        i += separateur.size();
        mantisse = true;
        while (i < n && EstChiffre(t[i])) {
            forme.chiffres += t[i++];
            ++chiffresFraction;
        }
    }
    if (!mantisse) {
        return std::nullopt;
    }
    long exposant = 0;
    if (i < n && (t[i] == 'E' || t[i] == 'e')) {
        ++i;
        bool exposantNegatif = false;
        if (i < n && (t[i] == '+' || t[i] == '-')) {
            exposantNegatif = t[i] == '-';
            ++i;
        }
        // Stopping at 500 bounds the exponent to 4999. In "1E5000" the loop stops after "500", and
        // the "0" left over makes the text fail at the end. An E without digits means exponent 0.
        while (i < n && EstChiffre(t[i]) && exposant < 500) {
            exposant = exposant * 10 + (t[i++] - '0');
        }
        if (exposantNegatif) {
            exposant = -exposant;
        }
    }
    while (i < n && t[i] == ' ') {
        ++i;
    }
    if (i != n) {
        return std::nullopt;
    }
    forme.puissance = exposant - chiffresFraction;
    return forme;
}

std::optional<Flottant> LireDecimal(std::string_view texte, std::string_view separateur) {
    const auto forme = AnalyserDecimal(texte, separateur);
    if (!forme) {
        return std::nullopt;
    }
    Indicateurs ind;
    const Flottant dix = Entier(10);
    Flottant v = Zero(false);
    for (const char c : forme->chiffres) {
        // While value × 10 + digit is an integer of at most 64 bits both
        // steps are exact, and rounding them would change nothing.
        if (v.EstFini() && v.exposant == 0 && NombreBits(v.mantisse) <= 60) {
            // Below 2^60, ten times the value plus 9 stays under 2^64, so the exponent can remain
            // 0.
            v.mantisse = v.mantisse * 10 + (c - '0');
            continue;
        }
        // Beyond that the product and the sum are rounded separately; a single rounding of both
        // could differ in the last bit.
        v = Multiplier(v, dix, kEtendu, ind);
        v = Additionner(v, Entier(c - '0'), kEtendu, ind);
    }
    const long k = forme->puissance;
    if (k != 0) {
        const long a = k < 0 ? -k : k;
        auto appliquer = [&](long puissance) {
            const Flottant& facteur = PuissanceDixEtendue(puissance);
            v = k > 0 ? Multiplier(v, facteur, kEtendu, ind) : Diviser(v, facteur, kEtendu, ind);
        };
        // The power is applied in up to three rounded steps, smallest first, and both the split
        // and the order affect the last bits. 1000 is applied as 8, then 480, then 512. When k is
        // positive it is at most 4999, so the largest factor is 10^4608; an infinite factor can
        // only come up as a divisor, and gives zero.
        appliquer(a % 32);
        if ((a / 32) % 16 != 0) {
            appliquer(32 * ((a / 32) % 16));
        }
        if (a / 512 != 0) {
            appliquer(512 * (a / 512));
        }
    }
    // Underflow is not a failure: "1E-4999" reads as zero.
    if (ind.invalide || ind.depassement) {
        return std::nullopt;
    }
    if (forme->negatif) {
        // The sign comes last, so "-0" gives a negative zero.
        v.negatif = !v.negatif;
    }
    return v;
}

std::optional<std::int64_t> LireMontant(std::string_view texte, std::string_view separateur) {
    const auto v = LireDecimal(texte, separateur);
    if (!v) {
        return std::nullopt;
    }
    Indicateurs ind;
    // Amounts count ten-thousandths, so "12,5" becomes 125000. The product is first rounded to 64
    // bits and then to an integer, two roundings that must stay separate.
    const Flottant p = Multiplier(*v, Entier(10000), kEtendu, ind);
    if (ind.Erreur() || !p.EstFini()) {
        return std::nullopt;
    }
    return Int64(ArrondirEntier(p));
}

std::optional<Flottant> LireTaux(std::string_view texte, std::string_view separateur) {
    const auto v = LireDecimal(texte, separateur);
    if (!v) {
        return std::nullopt;
    }
    Indicateurs ind;
    // The rate is rounded a second time here, from extended to double, which can differ from
    // rounding the text once. "1E400" is finite in the extended format but overflows in this step.
    Flottant d = Arrondir(*v, kDouble, ind);
    if (ind.Erreur()) {
        return std::nullopt;
    }
    return d;
}

std::optional<std::int32_t> LireEntier(std::string_view t) {
    const size_t n = t.size();
    size_t i = 0;
    while (i < n && t[i] == ' ') {
        ++i;
    }
    size_t prefixe = 0;
    // The prefixes $, x and 0x announce hexadecimal, and no sign is accepted with them. A leading
    // zero alone changes nothing: "010" is ten.
    if (i < n && (t[i] == '$' || t[i] == 'x' || t[i] == 'X')) {
        prefixe = 1;
    } else if (i + 1 < n && t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X')) {
        prefixe = 2;
    }
    mpz_class valeur = 0;
    if (prefixe != 0) {
        i += prefixe;
        if (i == n) {
            return std::nullopt;
        }
        // A digit's value is its place in the lower-case run, or six less in
        // the upper-case one.
        constexpr std::string_view kChiffres = "0123456789abcdefABCDEF";
        for (; i < n; ++i) {
            const std::size_t rang = kChiffres.find(t[i]);
            if (rang == std::string_view::npos) {
                return std::nullopt;
            }
            valeur = valeur * 16 + static_cast<unsigned long>(rang < 16 ? rang : rang - 6);
        }
        // The limit is on the value, not on the number of digits, so leading zeros are free.
        if (valeur > mpz_class("4294967295")) {
            return std::nullopt;
        }
        // The 32 bits are read as two's complement: $FFFFFFFF gives -1 and $80000000 gives
        // -2147483648.
        const unsigned long motif = valeur.get_ui();
        return static_cast<std::int32_t>(motif >= 0x80000000UL
                                             ? static_cast<long>(motif) - 0x100000000L
                                             : static_cast<long>(motif));
    }
    bool negatif = false;
    if (i < n && (t[i] == '+' || t[i] == '-')) {
        negatif = t[i] == '-';
        ++i;
    }
    if (i == n) {
        return std::nullopt;
    }
    for (; i < n; ++i) {
        if (!EstChiffre(t[i])) {
            return std::nullopt;
        }
        valeur = valeur * 10 + (t[i] - '0');
    }
    // Negating before the range check lets -2147483648 through, while 2147483648 fails.
    if (negatif) {
        valeur = -valeur;
    }
    if (!valeur.fits_sint_p()) { // int has 32 bits everywhere
        return std::nullopt;
    }
    return static_cast<std::int32_t>(valeur.get_si());
}

std::string EcrireNombre(const Flottant& x, std::string_view separateur) {
    if (x.classe == Flottant::Classe::PasUnNombre) {
        return "NAN";
    }
    if (x.classe == Flottant::Classe::Infini) {
        return x.negatif ? "-INF" : "INF";
    }
    // Both zeros are written without a sign.
    if (x.EstZero()) {
        return "0";
    }
    mpz_class num, den;
    EnFraction(x, num, den);
    // d = floor(log10(|x|)), first estimated from the bit length.
    const long bits = NombreBits(num) - NombreBits(den);
    // The estimate may be off, and the two loops below correct it with exact comparisons. 1234.5
    // is 2469 / 2, so bits is 12 - 2 = 10 and d starts at 3, already right.
    long d = static_cast<long>(static_cast<double>(bits) * 0.30102999566398120);
    auto comparer = [&](long p) { // sign of |x| - 10^p
        // The power of ten multiplies whichever side keeps both integers, so no division is
        // needed.
        return p >= 0 ? cmp(num, mpz_class(den * Puissance10(p)))
                      : cmp(mpz_class(num * Puissance10(-p)), den);
    };
    while (comparer(d) < 0) {
        --d;
    }
    while (comparer(d + 1) >= 0) {
        ++d;
    }
    // 18 significant digits, ties to even.
    const long echelle = 17 - d;
    mpz_class n18 = echelle >= 0 ? DiviserAuPlusPres(num * Puissance10(echelle), den)
                                 : DiviserAuPlusPres(num, mpz_class(den * Puissance10(-echelle)));
    // Rounding up a run of nines gives a 19th digit; the number is brought back to 18 and the
    // exponent takes the carry.
    if (n18 == Puissance10(18)) {
        n18 = Puissance10(17);
        ++d;
    }
    // Then 15, a 16th digit of 5 or more rounding up.
    const std::string c18 = n18.get_str();
    mpz_class n15(c18.substr(0, 15));
    // Index 15 is the 16th digit. Rounding first to 18 digits and then to 15 is not the same as
    // rounding once: 123456789012345499.6 becomes 123456789012345500, whose 16th digit is 5, so
    // the result ends in 346 instead of 345.
    if (c18[15] >= '5') {
        ++n15;
    }
    if (n15 == Puissance10(15)) {
        n15 = Puissance10(14);
        ++d;
    }
    std::string chiffres = n15.get_str();
    while (chiffres.size() > 1 && chiffres.back() == '0') {
        chiffres.pop_back();
    }
    std::string r = x.negatif ? "-" : "";
    // Exponents from -4 to 14 are written without E: 0.0001 keeps its three zeros after the
    // separator, while 0.00001 becomes "1E-5" and 10^15 becomes "1E15".
    if (d >= -4 && d < 15) {
        if (d < 0) {
            r += '0';
            r += separateur;
            r.append(static_cast<size_t>(-d - 1), '0');
            r += chiffres;
        } else {
            const size_t entiers = static_cast<size_t>(d) + 1;
            // The stripped zeros of the integer part are put back: 1200 has digits "12" and four
            // integer places, so two zeros follow.
            if (chiffres.size() <= entiers) {
                r += chiffres;
                r.append(entiers - chiffres.size(), '0');
            } else {
                r += chiffres.substr(0, entiers);
                r += separateur;
                r += chiffres.substr(entiers);
            }
        }
    } else {
        r += chiffres[0];
        if (chiffres.size() > 1) {
            r += separateur;
            r += chiffres.substr(1);
        }
        r += 'E';
        r += std::to_string(d);
    }
    return r;
}

// ---------------------------------------------------------------------------
// Salaries

namespace {

std::optional<std::int64_t> VersMontant(const Flottant& x, const Indicateurs& ind) {
    // ind has gathered the flags of every step of the rule, so a failure in an early step is still
    // seen here.
    if (ind.Erreur() || !x.EstFini()) {
        return std::nullopt;
    }
    return Int64(ArrondirEntier(x));
}

} // namespace

std::optional<std::int64_t> SalaireBureau(std::int64_t base, std::int32_t anciennete,
                                          const Flottant* taux) {
    // Without a rate the base is returned as it is, with no arithmetic and so no possible failure.
    if (taux == nullptr) {
        return base;
    }
    Indicateurs ind;
    // The order of the steps is part of the rule, as each one rounds. Ten years at a rate of 0.5
    // give 5, then 50000 ten-thousandths, and a base of 20000000 makes 20050000.
    Flottant s = Multiplier(Entier(anciennete), *taux, kEtendu, ind);
    s = Multiplier(s, Entier(10000), kEtendu, ind);
    s = Additionner(s, Entier(Mpz64(base)), kEtendu, ind);
    return VersMontant(s, ind);
}

std::optional<std::int64_t> SalaireCadre(std::int64_t base, std::int32_t anciennete,
                                         const Flottant* taux, std::int64_t prime) {
    // The office part is already rounded to an integer when the bonus is added, so the bonus takes
    // no part in any rounding.
    const auto bureau = SalaireBureau(base, anciennete, taux);
    if (!bureau) {
        return std::nullopt;
    }
    // An exact sum outside the range is the same error, never a wrap.
    return Int64(Mpz64(*bureau) + Mpz64(prime));
}

std::optional<std::int64_t> SalaireCommercial(std::int64_t base, std::int64_t chiffreAffaires) {
    Indicateurs ind;
    // 0.15 has no exact binary form, so the factor is its nearest extended value. A turnover of
    // 1000000 adds 150000 to the base, and only the final sum is rounded to an integer.
    const Flottant quinzeCentiemes = Arrondir(false, 15, 100, 0, kEtendu, ind);
    Flottant s = Multiplier(Entier(Mpz64(chiffreAffaires)), quinzeCentiemes, kEtendu, ind);
    s = Additionner(Entier(Mpz64(base)), s, kEtendu, ind);
    return VersMontant(s, ind);
}

std::string TexteSalaire(std::int64_t salaire, std::string_view separateur) {
    Indicateurs ind;
    // 12345000 becomes 1234.5 before it is written. EcrireNombre keeps 15 digits, so the largest
    // 64-bit count, 922337203685477.5807 once divided, is written 922337203685478.
    return EcrireNombre(Diviser(Entier(Mpz64(salaire)), Entier(10000), kEtendu, ind), separateur);
}

} // namespace reference
