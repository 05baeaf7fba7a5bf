// The portable number rules held to the x87 unit they replace, end to end:
// the five conversions and the three salary rules on generated texts and
// values, bit for bit, under both separators. GE_GRAINE=<seed> replays a
// run, GE_CAS_PROPRIETES=<n> draws n times as many cases.

#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "OracleX87.h"
#include "ParametresRegionaux.h"
#include "Tirages.h"
#include "UClassesGestionEntreprise.h"
#include "VirguleFlottante.h"

namespace {

using tirages::Cas;
using tirages::Compteur;
using tirages::Echapper;
using tirages::Graine;

// Draws decimal texts, amount counts and extended values, and runs them through the portable
// number rules and their x87 counterparts in oracle_x87. Each Meme function takes one input
// through both sides and returns a result naming it, and the tests loop over draws until
// Compteur's Continuer returns false. Code that calls the oracle is compiled when GE_ORACLE_X87 is
// set; the generator and the closing test stand outside that condition. The rounding mode is state
// shared with whatever runs next, so the two tests that change it do so after computing their
// expected results, and reset it.
class Generateur : public tirages::Tirage {
public:
    explicit Generateur(const char* nom) : Tirage(Graine(), nom) {}

    // A text near the decimal grammar: digits around the separator, a sign,
    // an exponent near the 500 rule or the format's range, spaces; now and
    // then one character that breaks it.
    std::string TexteDecimal(const std::string& sep) {
        std::string r;
        if (Piece(15)) {
            r.append(static_cast<std::size_t>(Entre(1, 3)), ' ');
        }
        if (Piece(30)) {
            r += Piece() ? '-' : '+';
        }
        // The first range starts at 0, so a text may have no digits at all. The longer ranges go
        // past the 19 or so digits that a 64-bit significand can hold exactly.
        std::string chiffres = Chiffres(Piece(10) ? Entre(0, 3) : Entre(1, Piece(90) ? 24 : 60));
        // Zeros in front leave the value alone but lengthen the text, so a limit based on a count
        // of digits would show.
        if (Piece(25)) {
            chiffres.insert(0, static_cast<std::size_t>(Entre(1, 30)), '0');
        }
        if (Piece(70)) {
            // The position may be 0 or the full length, which gives forms such as ",5" and "5,",
            // or the separator alone when there are no digits.
            chiffres.insert(static_cast<std::size_t>(Entre(0, static_cast<long>(chiffres.size()))),
                            sep);
        }
        r += chiffres;
        if (Piece(50)) {
            r += Piece() ? 'E' : 'e';
            const long signe = Entre(0, 2);
            r += signe == 1 ? "-" : (signe == 2 ? "+" : "");
            // The empty entry leaves an exponent letter with nothing after it. Pairs such as "499"
            // and "0499" differ by a leading zero alone, and the other values gather around the
            // limits of the double and extended ranges.
            static const std::vector<std::string> exposants = {
                "",     "0",    "4",    "15",   "18",   "19",    "308",  "309",   "324",
                "325",  "499",  "0499", "500",  "0500", "501",   "4999", "5000",  "4931",
                "4932", "4933", "4950", "4951", "4952", "04999", "4600", "000012"};
            r += Piece(60) ? Parmi(exposants) : std::to_string(Entre(0, 5100));
        }
        if (Piece(15)) {
            r.append(static_cast<std::size_t>(Entre(1, 3)), ' ');
        }
        if (Piece(5)) {
            // An intruder does not have to make the text invalid: a "5" among the digits is one
            // more digit. "\xD9" is the first byte of the two-byte separator on its own.
            static const std::vector<std::string> intrus = {"\t", "-", "+", "E",    "x",       ",",
                                                            ".",  " ", "5", "\xD9", "\xD9\xAB"};
            r.insert(static_cast<std::size_t>(Entre(0, static_cast<long>(r.size()))),
                     Parmi(intrus));
        }
        return r;
    }

    // The exact text of n / 10^4, the amount whose count is n.
    static std::string TexteDuCompte(std::int64_t n, const std::string& sep) {
        const bool negatif = n < 0;
        // The negation is done in unsigned arithmetic because the smallest 64-bit count has no
        // positive counterpart. Its magnitude comes out as 9223372036854775808, and the text as
        // -922337203685477,5808.
        const std::uint64_t m = negatif ? 0 - static_cast<std::uint64_t>(n) : n;
        std::string c = std::to_string(m);
        // Five digits at least, so that one is left before the separator: n = 5 becomes "00005"
        // and then "0,0005".
        if (c.size() < 5) {
            c.insert(0, 5 - c.size(), '0');
        }
        return (negatif ? "-" : "") + c.substr(0, c.size() - 4) + sep + c.substr(c.size() - 4);
    }

    std::int64_t Compte64() {
        // Four spreads of counts: all 64 bits, amounts up to 100 million either way (10^12
        // counts), magnitudes of varied bit length, and counts within 100000 of a 64-bit limit.
        switch (Entre(0, 3)) {
        case 0:
            return static_cast<std::int64_t>(Brut());
        case 1:
            return Entre(-1000000000000L, 1000000000000L);
        case 2:
            // A shift of at least 1 clears the top bit, so the cast gives no negative number and
            // the change of sign cannot overflow.
            return static_cast<std::int64_t>(Brut() >> Entre(1, 63)) * (Piece() ? 1 : -1);
        default: {
            const std::int64_t bord = Piece() ? std::numeric_limits<std::int64_t>::max()
                                              : std::numeric_limits<std::int64_t>::min();
            // The offset points inward, down from the maximum or up from the minimum, so the sum
            // stays in range.
            return bord + (bord > 0 ? -Entre(0, 100000) : Entre(0, 100000));
        }
        }
    }

    // Any encoding the format produces: normal values over the whole
    // exponent range (most near 1, where fixed notation lives), subnormals,
    // zeros, infinities and NaNs.
    Etendu Valeur() {
        const bool negatif = Piece();
        // Setting bit 63 supplies the explicit leading 1 that the extended format keeps in the
        // significand of a normal value.
        const std::uint64_t significande = Brut() | (std::uint64_t{1} << 63);
        switch (Entre(0, 9)) {
        case 0:
            // Exponent field 0 with the leading bit shifted away makes a subnormal. A shift of 63
            // leaves a significand of 1, the smallest one.
            return Etendu::DepuisChamps(negatif, 0, significande >> Entre(1, 63));
        case 1:
            // With exponent field 0x7FFF, the leading bit alone means infinity and further bits
            // below it mean a NaN.
            return Etendu::DepuisChamps(negatif, 0x7FFF,
                                        Piece() ? std::uint64_t{1} << 63 : significande);
        case 2:
            // The last fifteen finite exponents, just below the overflow limit.
            return Etendu::DepuisChamps(negatif, static_cast<std::uint16_t>(Entre(0x7FF0, 0x7FFE)),
                                        significande);
        case 3:
        case 4:
        case 5:
            // 16383 is the exponent bias, so these magnitudes run from about 2^-70 to 2^71.
            return Etendu::DepuisChamps(negatif, static_cast<std::uint16_t>(16383 + Entre(-70, 70)),
                                        significande);
        default:
            return Etendu::DepuisChamps(negatif, static_cast<std::uint16_t>(Entre(1, 0x7FFE)),
                                        significande);
        }
    }
};

} // namespace

#if GE_ORACLE_X87

namespace {

using oracle_x87::DepuisLongDouble;
using oracle_x87::VersLongDouble;

std::string Bits(Etendu x) {
    char tampon[32];
    // Sign, biased exponent and significand in hexadecimal: 1 prints as +3FFF:8000000000000000.
    // That is 22 characters and the terminator, which fit the 32-byte buffer.
    std::snprintf(tampon, sizeof tampon, "%c%04X:%016llX", x.Negatif() ? '-' : '+',
                  x.ExposantBiaise(), static_cast<unsigned long long>(x.Significande()));
    return tampon;
}

std::uint64_t BitsDouble(double x) {
    std::uint64_t b;
    // Copies the representation, so a comparison of the results tells 0 from -0 and finds a NaN
    // equal to itself when its bits match, which == on doubles does not do.
    std::memcpy(&b, &x, sizeof b);
    return b;
}

std::string Separateur(Generateur& g) {
    const long tirage = g.Entre(0, 19);
    // Of the twenty values, 0 gives the two-byte separator, the nine other even ones the comma and
    // the ten odd ones the point.
    return tirage == 0 ? "\xD9\xAB" : (tirage % 2 == 0 ? "," : ".");
}

// ---------------------------------------------------------------------------
// One input through each rule, both sides compared.

::testing::AssertionResult MemeDecimal(const std::string& texte, const std::string& sep) {
    // The 7 is a marker: a read that fails must leave it in place, and the second condition below
    // checks that it did.
    Etendu p = Etendu::DepuisChiffre(7);
    long double o = 0;
    const bool lu = TexteVersDecimal(texte, sep, p);
    const bool attendu = oracle_x87::TexteVersDecimal(texte, sep, o);
    // Success must agree first; the values are compared just when both sides read the text, as
    // otherwise there is no result to compare.
    if (lu != attendu || (lu && !(p == DepuisLongDouble(o)))) {
        return ::testing::AssertionFailure()
               << "decimal " << Echapper(texte) << " sep \"" << sep << "\": portable "
               << (lu ? Bits(p) : "fails") << ", x87 "
               << (attendu ? Bits(DepuisLongDouble(o)) : "fails");
    }
    if (!lu && !(p == Etendu::DepuisChiffre(7))) {
        return ::testing::AssertionFailure()
               << "decimal " << Echapper(texte) << " wrote on failure";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult MemeMontant(const std::string& texte, const std::string& sep) {
    // 0x5A5A plays the part of the marker here. A refused text must leave it untouched, while o
    // matters just when the oracle succeeds.
    Montant p = 0x5A5A, o = 0;
    const bool lu = TexteVersMontant(texte, sep, p);
    const bool attendu = oracle_x87::TexteVersMontant(texte, sep, o);
    if (lu != attendu || (lu && p != o) || (!lu && p != 0x5A5A)) {
        return ::testing::AssertionFailure()
               << "amount " << Echapper(texte) << " sep \"" << sep << "\": portable "
               << (lu ? std::to_string(p) : "fails") << ", x87 "
               << (attendu ? std::to_string(o) : "fails");
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult MemeTaux(const std::string& texte, const std::string& sep) {
    double p = 0, o = 0;
    const bool lu = TexteVersTaux(texte, sep, p);
    const bool attendu = oracle_x87::TexteVersTaux(texte, sep, o);
    // Rates are compared by their bits, and the message prints those bits as an integer:
    // std::to_string on the doubles would show six decimals and could hide a difference in the
    // last place.
    if (lu != attendu || (lu && BitsDouble(p) != BitsDouble(o))) {
        return ::testing::AssertionFailure()
               << "rate " << Echapper(texte) << " sep \"" << sep << "\": portable "
               << (lu ? std::to_string(BitsDouble(p)) : "fails") << ", x87 "
               << (attendu ? std::to_string(BitsDouble(o)) : "fails");
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult MemeEntier(const std::string& texte) {
    // The marker works as for amounts. Integers are read without a separator argument, so there is
    // one reading per text.
    std::int32_t p = 0x5A5A, o = 0;
    const bool lu = TexteVersEntier(texte, p);
    const bool attendu = oracle_x87::TexteVersEntier(texte, o);
    if (lu != attendu || (lu && p != o) || (!lu && p != 0x5A5A)) {
        return ::testing::AssertionFailure() << "integer " << Echapper(texte) << ": portable "
                                             << (lu ? std::to_string(p) : "fails") << ", x87 "
                                             << (attendu ? std::to_string(o) : "fails");
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult MemeTexte(Etendu x, const std::string& sep) {
    const std::string p = NombreVersTexte(x, sep);
    // The same value goes to the oracle as a long double, and the two texts must match character
    // for character, separator included.
    const std::string o = oracle_x87::NombreVersTexte(VersLongDouble(x), sep);
    if (p != o) {
        return ::testing::AssertionFailure() << "number " << Bits(x) << " sep \"" << sep
                                             << "\": portable \"" << p << "\", x87 \"" << o << "\"";
    }
    return ::testing::AssertionSuccess();
}

// Every reading of the text, under the separator it was written with and
// under the other two.
bool ToutesLesLectures(Compteur& compteur, const std::string& texte) {
    for (const char* sep : {",", ".", "\xD9\xAB"}) {
        // The || chain stops at the first refusal from Continuer, so no further reading is
        // compared after it, and the caller is told to stop as well.
        if (!compteur.Continuer(MemeDecimal(texte, sep)) ||
            !compteur.Continuer(MemeMontant(texte, sep)) ||
            !compteur.Continuer(MemeTaux(texte, sep))) {
            return false;
        }
    }
    // Done once, outside the loop, since the integer rule does not depend on the separator.
    return compteur.Continuer(MemeEntier(texte));
}

// ---------------------------------------------------------------------------
// Readings

TEST(OracleX87, TextesDeLaRegle) {
    // Every example and edge the rules name, with the comma and, swapped, the
    // point: each must read the same on both sides under every separator.
    const char* const kTextes[] = {"2500",
                                   "2500,5",
                                   "1E3",
                                   "-10",
                                   "1E-0500",
                                   "2500.5",
                                   "2 500",
                                   "0,03125",
                                   "0,09375",
                                   "0,63865",
                                   "2,85355",
                                   "53,7210839",
                                   "12,5",
                                   "12.5",
                                   "+7",
                                   "-0",
                                   ",",
                                   "-",
                                   "+,",
                                   "-,",
                                   ",5",
                                   "5,",
                                   "5E",
                                   "1E-5000",
                                   "1E15",
                                   "922337203685477",
                                   "922337203685477,5807",
                                   "922337203685477,5808",
                                   "-922337203685477,5808",
                                   "-922337203685477,5809",
                                   "9E20",
                                   "   42   ",
                                   "",
                                   "   ",
                                   "\t5",
                                   "1E4932",
                                   "1E4933",
                                   "1,18973149535723176502E4932",
                                   "1,18973149535723176503E4932",
                                   "1E-4951",
                                   "1E-4952",
                                   "3,6E-4951",
                                   "1E308",
                                   "1,7976931348623158E308",
                                   "1,7976931348623159E308",
                                   "2E308",
                                   "1E-324",
                                   "4,9E-324",
                                   "2,4703282292062328E-324",
                                   "0,3333333333333333333333",
                                   "12",
                                   " 12",
                                   "007",
                                   "0x1F",
                                   "-2147483648",
                                   "12 ",
                                   "1,5",
                                   "2147483648",
                                   "-$10",
                                   "$100000000",
                                   "$FFFFFFFF",
                                   "1234567,89",
                                   "123456789012344,5",
                                   "123456789012,3456",
                                   "0,0001",
                                   "0,00005",
                                   "0,00015",
                                   "18446744073709551615",
                                   "18446744073709551616",
                                   "9999999999999999999",
                                   "99999999999999999999",
                                   "0,99999999999999999999",
                                   "1E499",
                                   "1E-499",
                                   "0E5000",
                                   "0,0000000000000000000000000000000000000000000001E-4930"};
    // The oracle supplies the verdict, so the list can hold texts that are refused as well as
    // valid ones, with no expected values to maintain. A new edge case needs just its text.
    // 922337203685477,5807 is the largest 64-bit count divided by 10^4, and ,5808 the first amount
    // past it; on the negative side ,5808 still fits and ,5809 does not.
    Compteur compteur;
    for (const char* texte : kTextes) {
        std::string autre = texte;
        for (char& c : autre) {
            // Turns commas into points and changes nothing else, so "2500,5" becomes "2500.5"
            // while "1E3" is simply read again.
            c = c == ',' ? '.' : c;
        }
        if (!ToutesLesLectures(compteur, texte) || !ToutesLesLectures(compteur, autre)) {
            break;
        }
    }
}

TEST(OracleX87, TextesDecimauxAleatoires) {
    Generateur g("x87-decimaux");
    Compteur compteur;
    for (int i = 0; i < Cas(20000); ++i) {
        const std::string sep = Separateur(g);
        // The text is built with one separator but read under all three, so the refusal of a
        // foreign separator is compared too.
        if (!ToutesLesLectures(compteur, g.TexteDecimal(sep))) {
            break;
        }
    }
}

TEST(OracleX87, MontantsAuxBordsDuRange64Bits) {
    Generateur g("x87-bords64");
    Compteur compteur;
    for (int i = 0; i < Cas(20000); ++i) {
        const std::string sep = Separateur(g);
        std::string texte;
        switch (g.Entre(0, 3)) {
        case 0: // the exact count
            // Four decimals express a count exactly, so no rounding is needed to get back to it.
            texte = Generateur::TexteDuCompte(g.Compte64(), sep);
            break;
        case 1: // further decimals between two counts, often on a half
            // A fifth decimal of 5 lies halfway between two counts: 12345 gives "1,2345", and
            // "1,23455" stands for 12345.5 counts.
            texte = Generateur::TexteDuCompte(g.Compte64(), sep) +
                    (g.Piece() ? std::string("5") : g.Chiffres(g.Entre(1, 6)));
            break;
        case 2: // the largest amounts written by hand
            // The free digits straddle the limit. A 7 before the separator and a 7 after "580"
            // give 922337203685477,5807, the largest amount; an 8 in the last place goes one count
            // past it.
            texte = std::string(g.Piece() ? "-" : "") + "92233720368547" + g.Chiffres(1) + sep +
                    "580" + g.Chiffres(g.Entre(0, 4));
            break;
        default: // in scientific notation
            // With E14 the value sits at the limit, as 9,22337203685477E14 is 922337203685477. E13
            // is ten times smaller and E15 ten times larger, clearly out of range.
            texte = "9" + sep + "22337203685477" + g.Chiffres(g.Entre(0, 8)) + "E" +
                    std::to_string(g.Entre(13, 15));
            break;
        }
        if (!compteur.Continuer(MemeMontant(texte, sep)) ||
            !compteur.Continuer(MemeDecimal(texte, sep))) {
            break;
        }
    }
}

TEST(OracleX87, BordsDuFormatEtendu) {
    // Overflow near 10^4932, subnormals down to 10^-4951 and then 0, the
    // double's range for the rate.
    Generateur g("x87-etendu");
    Compteur compteur;
    for (int i = 0; i < Cas(10000); ++i) {
        const std::string sep = Separateur(g);
        std::string texte = g.Chiffres(g.Entre(1, 25));
        if (g.Piece()) {
            texte.insert(static_cast<std::size_t>(g.Entre(0, static_cast<long>(texte.size()))),
                         sep);
        }
        // The ranges are wide because the digits move the magnitude as well: 25 digits before an
        // exponent of 4910 already reach about 10^4934, beyond the format, while a single digit
        // does not.
        static const std::vector<std::pair<long, long>> plages = {
            {4900, 4999}, {-4999, -4900}, {290, 330}, {-345, -290}, {-4999, -4600}};
        const auto& plage = g.Parmi(plages);
        texte += "E" + std::to_string(g.Entre(plage.first, plage.second));
        if (!compteur.Continuer(MemeDecimal(texte, sep)) ||
            !compteur.Continuer(MemeTaux(texte, sep)) ||
            !compteur.Continuer(MemeMontant(texte, sep))) {
            break;
        }
    }
}

TEST(OracleX87, LongsTextes) {
    // Past 19 digits the accumulation rounds at each step; past 4000 the
    // digits themselves overflow.
    Generateur g("x87-longs");
    Compteur compteur;
    for (int i = 0; i < Cas(300); ++i) {
        const std::string sep = Separateur(g);
        std::string texte = g.Chiffres(g.Entre(20, 5000));
        texte.insert(static_cast<std::size_t>(g.Entre(0, static_cast<long>(texte.size()))), sep);
        if (g.Piece()) {
            // A negative exponent can bring the written value back to an ordinary size: 5000
            // digits with E-4999 denote a number below 10, yet the digits on their own exceed
            // 10^4932. Both sides must treat that intermediate overflow alike.
            texte += "E-" + std::to_string(g.Entre(0, 4999));
        }
        if (!compteur.Continuer(MemeDecimal(texte, sep)) ||
            !compteur.Continuer(MemeMontant(texte, sep))) {
            break;
        }
    }
}

TEST(OracleX87, EntiersAuxBordsDe32Bits) {
    Generateur g("x87-entiers");
    Compteur compteur;
    const std::vector<std::string> prefixes = {"$", "x", "X", "0x", "0X", "-$", "0"};
    for (int i = 0; i < Cas(20000); ++i) {
        std::string texte =
            g.Piece(20) ? std::string(static_cast<std::size_t>(g.Entre(1, 3)), ' ') : "";
        // The centres are 0, the last signed and unsigned 32-bit values, the first ones beyond
        // them, and 2^40. An offset of up to 3 lands on either side of each.
        const long long bord = g.Parmi(std::vector<long long>{
            0, 2147483647LL, 2147483648LL, 4294967295LL, 4294967296LL, 1LL << 40});
        const long long v = bord + g.Entre(-3, 3);
        // The sign of v is dropped here and drawn again for decimal texts, so 2147483648 can
        // appear with a minus, where it fits 32 bits, or without one, where it is one too large.
        const unsigned long long magnitude = static_cast<unsigned long long>(v < 0 ? -v : v);
        if (g.Piece()) {
            char hex[32];
            std::snprintf(hex, sizeof hex, g.Piece() ? "%llx" : "%llX", magnitude);
            // The prefix "0" marks no base, so hexadecimal digits follow it with nothing to
            // announce them. The five extra zeros lengthen the text without changing its value.
            texte += g.Parmi(prefixes) + std::string(g.Piece(20) ? 5 : 0, '0') + hex;
        } else {
            texte += (g.Piece() ? "-" : (g.Piece(20) ? "+" : "")) +
                     std::string(g.Piece(20) ? 7 : 0, '0') + std::to_string(magnitude);
        }
        if (g.Piece(5)) {
            // A trailing space or a decimal part, neither of which belongs to the digits of the
            // integer.
            texte += g.Piece() ? " " : ",5";
        }
        if (!compteur.Continuer(MemeEntier(texte))) {
            break;
        }
    }
}

// ---------------------------------------------------------------------------
// Writing

TEST(OracleX87, NombresEnTexte) {
    Generateur g("x87-ecriture");
    Compteur compteur;
    for (int i = 0; i < Cas(20000); ++i) {
        const std::string sep = Separateur(g);
        Etendu x;
        if (g.Piece(60)) {
            x = g.Valeur();
        } else {
            // Values whose 16th to 18th digits sit on the two rounding steps,
            // amounts in tenths of thousandths, and rates.
            std::string texte;
            switch (g.Entre(0, 2)) {
            case 0:
                texte = g.Chiffres(15) +
                        g.Parmi(std::vector<std::string>{"5", "4", "50", "49", "500", "499", "9",
                                                         "95", "05", "15"}) +
                        g.Chiffres(g.Entre(0, 4));
                if (g.Piece(30)) {
                    // A run of nines ending in 5, where rounding up carries through each digit and
                    // adds one in front.
                    texte = std::string(static_cast<std::size_t>(g.Entre(1, 15)), '9') + "5";
                }
                // Subtracting the length makes the magnitude independent of how long the tail is.
                // Eighteen digits with a draw of 0 get E-3, which leaves 15 digits before the
                // decimal point; the draws then move that point by -25 to +5 places.
                texte +=
                    "E" + std::to_string(g.Entre(-25, 5) - static_cast<long>(texte.size()) + 15);
                break;
            case 1:
                // The exponent -4 turns a count into its amount: 12345 becomes 1,2345.
                texte = std::to_string(g.Compte64()) + "E-4";
                break;
            default:
                texte = g.TexteDecimal(",");
                break;
            }
            // The generator can produce texts that the grammar refuses; such a draw has no value
            // to write and is skipped. The comma is fixed here because the texts were built with
            // it, whereas sep is used for writing.
            if (!TexteVersDecimal(texte, ",", x)) {
                continue;
            }
            if (g.Piece(20)) {
                // Passing through a double leaves at most 53 significant bits, as in a stored
                // rate, instead of the full 64.
                x = Etendu::DepuisDouble(x.ArrondirDouble().valeur);
            }
        }
        if (!compteur.Continuer(MemeTexte(x, sep))) {
            break;
        }
    }
    // Fixed values on and beside 10^15 and 10^-4, with both signs of zero, so that these cases do
    // not depend on the draws.
    for (long double x : {0.0L, -0.0L, 1e15L, 1e15L - 0.5L, 999999999999999.9L, 1e-4L,
                          9.99999999999999e-5L, 0.1L, 1.1L}) {
        EXPECT_TRUE(MemeTexte(DepuisLongDouble(x), ","));
    }
    for (int champ : {0, 1, 2, 0x7FFE}) {
        for (std::uint64_t s : {std::uint64_t{1}, ~std::uint64_t{0}, std::uint64_t{1} << 63}) {
            // For field 0 the leading bit must be clear and the rest nonzero: s = 1 gives the
            // smallest subnormal and all ones the largest. For the other fields the leading bit
            // must be set, and field 0x7FFE with all ones is the largest finite value.
            const std::uint64_t significande = champ == 0 ? (s >> 1) | 1 : s | (1ull << 63);
            EXPECT_TRUE(MemeTexte(
                Etendu::DepuisChamps(false, static_cast<std::uint16_t>(champ), significande), ","));
        }
    }
}

// ---------------------------------------------------------------------------
// Salaries

struct Saisie {
    // Amounts are counts of 1/10000, so 25000 stands for 2,5. The rate stays as text, because it
    // is read by the subsidiary's own initialisation.
    Montant base = 0, prime = 0, chiffreAffaires = 0;
    std::int32_t anciennete = 0;
    std::string taux;
};

std::string Decrire(const Saisie& s) {
    return "base " + std::to_string(s.base) + " seniority " + std::to_string(s.anciennete) +
           " rate " + Echapper(s.taux) + " bonus " + std::to_string(s.prime) + " turnover " +
           std::to_string(s.chiffreAffaires);
}

// The salary and label, or nullopt for the invalid-operation error.
std::optional<std::pair<Montant, std::string>> SalaireEtLibelle(const TEmploye& e) {
    // One try covers the salary and the label, so EInvalidOp from either counts as the error
    // result. Another kind of exception is not caught and fails the test.
    try {
        const Montant m = e.CalculerSalaire();
        return std::make_pair(m, e.Libelle());
    } catch (const EInvalidOp&) {
        return std::nullopt;
    }
}

TEST(OracleX87, Salaires) {
    // Must come before the objects are initialised: Initialiser and Libelle take no separator
    // argument, and the texts built below use the comma.
    DefinirSeparateurDecimal(",");
    Generateur g("x87-salaires");
    Compteur compteur;
    for (int i = 0; i < Cas(15000); ++i) {
        Saisie s;
        auto compte = [&] {
            // Mostly amounts within 10 million either way, so that many cases give an ordinary
            // salary; the rest come from the whole 64-bit range.
            return g.Piece(70) ? g.Entre(-100000000000L, 100000000000L) : g.Compte64();
        };
        s.base = compte();
        s.prime = compte();
        s.chiffreAffaires = g.Compte64() >> g.Entre(0, 3);
        s.anciennete = g.Piece(60) ? static_cast<std::int32_t>(g.Entre(-50, 50))
                                   : static_cast<std::int32_t>(g.Brut());
        // The draw of zero is excluded because the seniority is the divisor below.
        if (g.Piece(30) && s.anciennete != 0) {
            // seniority x rate aimed at the edge of the range.
            const long double bord = g.Piece() ? 922337203685477.5807L : -922337203685477.5808L;
            // Solves base + seniority x rate = edge for the rate, with the base turned from a
            // count into an amount. For base 0, seniority 10 and the upper edge, it gives
            // 92233720368547,75807.
            const long double cible =
                (bord - static_cast<long double>(s.base) / 10000.0L) / s.anciennete;
            char tampon[64];
            // Twenty decimals give 21 significant digits, enough to carry a 64-bit significand
            // through text without loss.
            std::snprintf(tampon, sizeof tampon, "%.20Le", cible);
            s.taux = tampon;
            for (char& c : s.taux) {
                c = c == '.' ? ',' : c; // the regional separator set above
            }
        } else {
            s.taux = g.TexteDecimal(",");
        }
        // Declared ahead of the three employees that are handed its address, so it is destroyed
        // after them.
        TFiliale filiale;
        if (!filiale.Initialiser("Lyon", s.taux)) {
            continue;
        }
        // The subsidiary has already read the rate, so from here on this text serves just the
        // failure message.
        s.taux = "(" + s.taux + ")";
        const bool rattache = g.Piece(85);
        // Taken back from the subsidiary, so the oracle starts from the same double as the
        // portable rule and not from a second reading of the text. An empty optional stands for an
        // employee without a subsidiary.
        const std::optional<double> taux =
            rattache ? std::optional<double>(filiale.TauxAnciennete()) : std::nullopt;
        const std::string prefixe = rattache ? "Nom-Lyon-" : "Nom-";
        const std::string sep = ",";

        // Attaches the employee if this draw calls for it, then compares the outcome with the
        // oracle's. The captures are by reference, so a message shows the amounts as replaced
        // below, and the return value says whether the loop may go on.
        auto verifier = [&](const char* genre, TEmploye& e, std::optional<Montant> attendu) {
            if (rattache) {
                e.SetFiliale(&filiale);
            }
            const auto obtenu = SalaireEtLibelle(e);
            // The first test makes sure that both sides hold a result or neither does, so *attendu
            // is read just when it exists. Two errors count as agreement; otherwise the salary and
            // the complete label must both match.
            if (obtenu.has_value() == attendu.has_value() &&
                (!obtenu ||
                 (obtenu->first == *attendu &&
                  obtenu->second == prefixe + oracle_x87::TexteSalaire(*attendu, sep)))) {
                return compteur.Continuer(::testing::AssertionSuccess());
            }
            return compteur.Continuer(
                ::testing::AssertionFailure()
                << genre << " " << Decrire(s) << (rattache ? "" : " unattached") << ": portable "
                << (obtenu ? std::to_string(obtenu->first) + " '" + obtenu->second + "'"
                           : std::string("EInvalidOp"))
                << ", x87 "
                << (attendu ? std::to_string(*attendu) + " '" + prefixe +
                                  oracle_x87::TexteSalaire(*attendu, sep) + "'"
                            : std::string("EInvalidOp")));
        };
        // Amounts given as their exact texts, as typed.
        const std::string base = Generateur::TexteDuCompte(s.base, sep);
        TEmployeBureau bureau;
        TCadre cadre;
        TCommercial commercial;
        if (!bureau.Initialiser("Nom", base, std::to_string(s.anciennete)) ||
            !cadre.Initialiser("Nom", base, std::to_string(s.anciennete),
                               Generateur::TexteDuCompte(s.prime, sep)) ||
            !commercial.Initialiser("Nom", base,
                                    Generateur::TexteDuCompte(s.chiffreAffaires, sep))) {
            continue; // a count past 2^61 may round out of the range as text
        }
        // Takes back the counts that the employees really hold. A large amount may be rounded on
        // its way through text, and the oracle must compute from the same inputs for its salary to
        // be comparable.
        s.base = bureau.SalaireBase();
        s.prime = cadre.Prime();
        s.chiffreAffaires = commercial.ChiffreAffaires();
        if (!verifier("office", bureau, oracle_x87::SalaireBureau(s.base, s.anciennete, taux)) ||
            !verifier("executive", cadre,
                      oracle_x87::SalaireCadre(s.base, s.anciennete, taux, s.prime)) ||
            !verifier("salesperson", commercial,
                      oracle_x87::SalaireCommercial(s.base, s.chiffreAffaires))) {
            break;
        }
    }
}

// ---------------------------------------------------------------------------
// The unit's mode no longer matters

TEST(OracleX87, ReglesIndifferentesAuModeDeLUnite) {
    // Another library may leave the x87 unit at 53 bits rounding upward: the
    // portable rules must not notice.
    const char* const textes[] = {
        "0,3333333333333333333333", "2500,5", "1E3", "53,7210839", "2,85355", "1E-4940", "1,5E300"};
    struct Lu {
        Etendu decimal;
        Montant montant = 0;
        double taux = 0;
        std::string texte;
    };
    auto lire = [&](const char* texte) {
        Lu lu;
        EXPECT_TRUE(TexteVersDecimal(texte, ",", lu.decimal)) << texte;
        // Success is not required for the amount: 1,5E300 is a valid decimal and a valid rate but
        // far too large for a 64-bit count. The montant left behind is still compared between the
        // two modes.
        TexteVersMontant(texte, ",", lu.montant);
        EXPECT_TRUE(TexteVersTaux(texte, ",", lu.taux)) << texte;
        lu.texte = NombreVersTexte(lu.decimal, ",");
        return lu;
    };
    std::vector<Lu> attendus;
    for (const char* texte : textes) {
        // The reference results must be complete before the control word changes, or they would be
        // computed in the altered mode as well.
        attendus.push_back(lire(texte));
    }
    oracle_x87::ChargerMotControle(0x0A7F); // 53-bit significand, round up
    // Sets the rounding direction for the host's floating-point arithmetic too, beyond the x87
    // control word loaded just before.
    std::fesetround(FE_UPWARD);
    for (std::size_t i = 0; i < std::size(textes); ++i) {
        // EXPECT, unlike ASSERT, does not leave the test on a mismatch, so the loop finishes and
        // InitialiserMode is still called after it.
        const Lu lu = lire(textes[i]);
        EXPECT_TRUE(lu.decimal == attendus[i].decimal) << textes[i];
        EXPECT_EQ(lu.montant, attendus[i].montant) << textes[i];
        EXPECT_EQ(BitsDouble(lu.taux), BitsDouble(attendus[i].taux)) << textes[i];
        EXPECT_EQ(lu.texte, attendus[i].texte) << textes[i];
    }
    oracle_x87::InitialiserMode();
}

} // namespace

#endif

// Everywhere: the host's rounding mode (what a plug-in might leave behind)
// changes none of the rules' results.
TEST(ModeHote, ReglesIndifferentesAuModeDArrondi) {
    Generateur g("mode-hote");
    for (int i = 0; i < Cas(500); ++i) {
        const std::string texte = g.TexteDecimal(",");
        Etendu avant, apres;
        Montant montantAvant = 0, montantApres = 0;
        // The reference pass runs before any fesetround of this iteration. Its success flags are
        // kept as well, since a refusal must stay a refusal in each mode.
        const bool lu = TexteVersDecimal(texte, ",", avant);
        const bool montantLu = TexteVersMontant(texte, ",", montantAvant);
        const std::string ecrit = lu ? NombreVersTexte(avant, ",") : "";
        double taux = 0;
        const bool tauxLu = TexteVersTaux(texte, ",", taux);
        // The three directions other than rounding to nearest, which is the mode restored after
        // each pass.
        for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
            std::fesetround(mode);
            double tauxApres = 0;
            EXPECT_EQ(TexteVersTaux(texte, ",", tauxApres), tauxLu) << Echapper(texte);
            // Compared by bytes so that 0 and -0 count as different. Both variables start at 0, so
            // the check also holds for a text that is refused without being written.
            EXPECT_EQ(std::memcmp(&taux, &tauxApres, sizeof taux), 0) << Echapper(texte);
            EXPECT_EQ(TexteVersDecimal(texte, ",", apres), lu) << Echapper(texte);
            EXPECT_EQ(TexteVersMontant(texte, ",", montantApres), montantLu) << Echapper(texte);
            // The value and its text are compared just for texts that were read. The writing
            // happens while the altered mode is still in force, so that rule is covered as well.
            if (lu) {
                EXPECT_TRUE(apres == avant) << Echapper(texte);
                EXPECT_EQ(NombreVersTexte(apres, ","), ecrit) << Echapper(texte);
            }
            if (montantLu) {
                EXPECT_EQ(montantApres, montantAvant) << Echapper(texte);
            }
            // Reset inside the loop, so that the next text's reference results, and whatever test
            // follows, start from rounding to nearest.
            std::fesetround(FE_TONEAREST);
        }
    }
}
