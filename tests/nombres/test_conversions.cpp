// The text conversions under both separators, with the examples of the
// reading and writing rules and the traps around them.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "EcritureNombres.h"
#include "LectureNombres.h"
#include "ParametresRegionaux.h"
#include "UClassesGestionEntreprise.h"

namespace {

// Values written portably: from the format's fields, or a x 10^-k with one
// rounding (10^k is exact in the format up to k = 27), as the compiler
// rounds a decimal literal of that many digits.
Etendu Champs(std::uint16_t exposant, std::uint64_t significande, bool negatif = false) {
    // The fields go in as they are, without rounding. The format's integer bit is explicit, so a
    // normal value needs bit 63 of the significand set: 1.0 is 0x3FFF with 1 << 63. The sign comes
    // last here and first in DepuisChamps.
    return Etendu::DepuisChamps(negatif, exposant, significande);
}

// Starts at 1 and multiplies by ten k times. Up to k = 27 each intermediate product is exact too,
// so the loop adds no rounding; beyond that, errors could build up. k = 0 gives 1.
Etendu PuissanceDixExacte(int k) {
    Etendu p = Etendu::DepuisEntier64(1);
    for (int i = 0; i < k; ++i) {
        p = Etendu::Multiplier(p, Etendu::DepuisEntier64(10)).valeur;
    }
    return p;
}

// Any 64-bit integer fits the 64-bit significand, so n is exact and the single division or
// multiplication is the one rounding. Dec(15, 8) is 15 / 10^8, or 1.5E-7; a negative k scales up,
// so Dec(100000000000000000, -3) is 1E20.
Etendu Dec(std::int64_t a, int k = 0) {
    const Etendu n = Etendu::DepuisEntier64(a);
    return k >= 0 ? Etendu::Diviser(n, PuissanceDixExacte(k)).valeur
                  : Etendu::Multiplier(n, PuissanceDixExacte(-k)).valeur;
}

// 0x7FFE is the highest finite exponent field, 0x7FFF being kept for infinities and NaNs. A
// subnormal has field 0 and its integer bit clear, so its smallest significand is 1.
const Etendu kPlusGrand = Champs(0x7FFE, 0xFFFFFFFFFFFFFFFF); // 1.19E4932
const Etendu kPlusPetitNormal = Champs(0x0001, 1ull << 63);   // 3.36E-4932
const Etendu kPlusPetitSousNormal = Champs(0x0000, 1);        // 3.65E-4951

// Strictly less. An unordered comparison gives false, so a NaN on either side fails every
// EXPECT_TRUE built on this.
bool Sous(Etendu a, Etendu b) {
    const Etendu::Comparaison c = Etendu::Comparer(a, b);
    return c.ordonne && c.signe < 0;
}

::testing::AssertionResult MemesBits(const std::optional<Etendu>& lu, Etendu attendu) {
    if (!lu) {
        return ::testing::AssertionFailure() << "the text fails";
    }
    if (!(*lu == attendu)) {
        // Exponent field and significand are shown in hexadecimal, the form Champs takes, so an
        // obtained value can be copied into a test.
        return ::testing::AssertionFailure()
               << std::hex << lu->ExposantBiaise() << ":" << lu->Significande() << " instead of "
               << attendu.ExposantBiaise() << ":" << attendu.Significande();
    }
    return ::testing::AssertionSuccess();
}

// Folds success and value into one optional, so that a table row can compare both at once. The
// result counts ten-thousandths: "12,5" gives 125000. The initial 0x5A5A is a marker that a failed
// conversion must leave in place.
std::optional<Montant> Montant_(const std::string& texte, const char* separateur = ",") {
    Montant m = 0x5A5A;
    if (!TexteVersMontant(texte, separateur, m)) {
        EXPECT_EQ(m, 0x5A5A) << "a failed conversion must not write its output";
        return std::nullopt;
    }
    return m;
}

// Only success and value are reported here; what a failure leaves in t is not checked.
std::optional<double> Taux(const std::string& texte, const char* separateur = ",") {
    double t = 0;
    if (!TexteVersTaux(texte, separateur, t)) {
        return std::nullopt;
    }
    return t;
}

// Callers that dereference the result directly rely on the text being valid. That a failure leaves
// the output alone is checked separately, in UnEchecNEcritRien.
std::optional<Etendu> Decimal(const std::string& texte, const char* separateur = ",") {
    Etendu v;
    if (!TexteVersDecimal(texte, separateur, v)) {
        return std::nullopt;
    }
    return v;
}

// Takes no separator, since integers have no decimal part. The marker works as in Montant_: it
// must survive a failure.
std::optional<std::int32_t> Entier(const std::string& texte) {
    std::int32_t e = 0x5A5A;
    if (!TexteVersEntier(texte, e)) {
        EXPECT_EQ(e, 0x5A5A);
        return std::nullopt;
    }
    return e;
}

// The expected amount is in ten-thousandths, and nullopt means that the text must be refused.
// "12345678901234567890E-10" is 1234567890.123456789, hence 12345678901234.56789 units, rounded to
// 12345678901235.
struct CasMontant {
    const char* texte;
    std::optional<Montant> attendu;
};

// The same table read under a comma and, with every comma swapped for a
// point, under a point: the rules do not depend on which one it is.
const CasMontant kCasMontants[] = {
    {"2500", 25000000},
    {"2500,5", 25005000},
    {"1E3", 10000000},
    {"-10", -100000},
    {"1E-0500", 0},
    {"+7", 70000},
    {"-0", 0},
    {",", 0},
    {"+,", 0},
    {"-,", 0},
    {",5", 5000},
    {"5,", 50000},
    {"5E", 50000},
    {"5e+", 50000},
    {"5E-", 50000},
    {"   42   ", 420000},
    {"0,0001", 1},
    {"0,00005", 0},     // exactly half of a unit in the fourth decimal: not exact in base two
    {"0,03125", 312},   // 312.5 exactly: ties to even
    {"0,09375", 938},   // 937.5 exactly: ties to even
    {"0,63865", 6387},  // product falls just above the half
    {"2,85355", 28535}, // product falls just below the half
    {"922337203685477", 9223372036854770000},
    {"922337203685477,5807", 9223372036854775807},
    {"-922337203685477,5808", std::numeric_limits<Montant>::min()},
    {"922337203685477,5808", std::nullopt},
    {"-922337203685477,5809", std::nullopt},
    {"1E15", std::nullopt},
    {"1E4932", std::nullopt},
    {"1E5000", std::nullopt},
    {"1E-5000", std::nullopt},
    {"1E4999", std::nullopt},
    {"1E-4999", 0},
    // 20 and more digits: accumulated with rounding past 19.
    {"00000000000000000000000000001", 10000},
    {"12345678901234567890E-10", 12345678901235},
    {"-", std::nullopt},
    {"+", std::nullopt},
    {"", std::nullopt},
    {"   ", std::nullopt},
    {"E5", std::nullopt},
    {"2 500", std::nullopt},
    {"- 5", std::nullopt},
    {"+-5", std::nullopt},
    {"5-", std::nullopt},
    {"\t5", std::nullopt},
    {"5\t", std::nullopt},
    {"5,5,5", std::nullopt},
    {"1E5 0", std::nullopt},
    {"1E+-5", std::nullopt},
    {"0x10", std::nullopt},
    {"5 E3", std::nullopt},
    {"5E 3", std::nullopt},
    {"€5", std::nullopt},
    {"INF", std::nullopt},
    {"NAN", std::nullopt},
};

// Works on its own copy and replaces every comma, not just the first, so that "5,5,5" becomes
// "5.5.5" and is still refused for its second separator.
std::string AvecPoint(std::string texte) {
    for (char& c : texte) {
        if (c == ',') {
            c = '.';
        }
    }
    return texte;
}

} // namespace

TEST(TexteVersMontant, CasDesReglesSousLesDeuxSeparateurs) {
    // EXPECT rather than ASSERT: a failing row does not hide the following ones, and the message
    // gives the text and the separator in use.
    for (const CasMontant& cas : kCasMontants) {
        EXPECT_EQ(Montant_(cas.texte, ","), cas.attendu) << "'" << cas.texte << "' sous ','";
        EXPECT_EQ(Montant_(AvecPoint(cas.texte), "."), cas.attendu)
            << "'" << AvecPoint(cas.texte) << "' sous '.'";
    }
}

TEST(TexteVersMontant, SeulLeSeparateurRegionalEstAccepte) {
    EXPECT_EQ(Montant_("12,5", ","), 125000);
    EXPECT_EQ(Montant_("12.5", ","), std::nullopt);
    EXPECT_EQ(Montant_("2500.5", ","), std::nullopt);
    EXPECT_EQ(Montant_("12.5", "."), 125000);
    EXPECT_EQ(Montant_("12,5", "."), std::nullopt);
    // A separator of more than one byte (U+066B, Arabic decimal separator).
    EXPECT_EQ(Montant_("12\xD9\xAB"
                       "5",
                       "\xD9\xAB"),
              125000);
    // Only the first byte of the two-byte separator is present, which must not pass for a
    // separator. The literal is split because a hexadecimal escape takes every hex digit that
    // follows: the 5 would otherwise join \xD9.
    EXPECT_EQ(Montant_("12\xD9"
                       "5",
                       "\xD9\xAB"),
              std::nullopt);
}

TEST(TexteVersMontant, SuitLeReglageRegionalCourant) {
    // The two-argument overload follows the current regional setting, so the test sets it before
    // each group of readings instead of relying on what an earlier test left. It ends with the
    // point in force.
    DefinirSeparateurDecimal(",");
    Montant m = 0;
    EXPECT_TRUE(TexteVersMontant("1,5", m));
    EXPECT_EQ(m, 15000);
    EXPECT_FALSE(TexteVersMontant("1.5", m));
    DefinirSeparateurDecimal(".");
    EXPECT_TRUE(TexteVersMontant("1.5", m));
    EXPECT_FALSE(TexteVersMontant("1,5", m));
}

TEST(TexteVersDecimal, ExposantEtPuissancesDeDix) {
    // The exponent's digits stop once its magnitude reaches 500.
    EXPECT_EQ(Decimal("1E-0500"), Decimal("1E-500"));
    // 1E-500 is far below the smallest double but well inside the extended range, so it must stay
    // above zero. The amount table expects 0 for the same text only because an amount is rounded
    // to four decimals.
    EXPECT_TRUE(Sous(Etendu(), *Decimal("1E-0500")));
    // In 5000 the magnitude reaches 500 after three digits, so the last 0 is left over and the
    // text is refused. In 4999 it is still 499 after three digits, so a fourth is taken: 4999 is
    // the largest magnitude that can be read.
    EXPECT_FALSE(Decimal("1E-5000").has_value());
    EXPECT_FALSE(Decimal("1E5001").has_value());
    EXPECT_TRUE(Decimal("1E499").has_value());
    // The largest finite value is about 1.19E4932, so 1E4931 fits, while 1E4933 has a readable
    // exponent but overflows.
    EXPECT_TRUE(Decimal("1E4931").has_value());
    EXPECT_FALSE(Decimal("1E4933").has_value());
    // 3125 / 10^5 is exactly 2^-5, so no rounding can blur this comparison.
    EXPECT_TRUE(MemesBits(Decimal("0,03125"), Dec(3125, 5)));
    EXPECT_TRUE(MemesBits(Decimal("1E27"), PuissanceDixExacte(27)));
    EXPECT_TRUE(MemesBits(Decimal("1E-27"), Dec(1, 27)));
    // 10^32 is applied as two factors: 10^0 then 10^32, the nearest value.
    EXPECT_TRUE(MemesBits(Decimal("1E32"), Champs(0x4069, 0x9DC5ADA82B70B59E)));
    // Below the extended range the value is 0, without failing.
    EXPECT_TRUE(MemesBits(Decimal("1E-4999"), Etendu()));
    // 1E-4940 lies between the smallest subnormal, 3.65E-4951, and the smallest normal,
    // 3.36E-4932: it must lose precision rather than drop to zero.
    const Etendu petit = *Decimal("1E-4940");
    EXPECT_TRUE(Sous(Etendu(), petit));
    EXPECT_TRUE(Sous(petit, kPlusPetitNormal));
    // Nineteen nines are exact; a twentieth digit is accumulated with rounding.
    EXPECT_TRUE(MemesBits(Decimal("9999999999999999999"), Champs(0x403E, 0x8AC7230489E7FFFF)));
    EXPECT_TRUE(MemesBits(Decimal("-0"), Etendu().Oppose()));
    // Fraction digits beyond the exponent range scale the value to zero.
    EXPECT_TRUE(MemesBits(Decimal("," + std::string(6000, '0') + "1"), Etendu()));
    // Too many digits overflow while they are accumulated.
    EXPECT_FALSE(Decimal(std::string(5000, '9')).has_value());
}

TEST(TexteVersDecimal, UnEchecNEcritRien) {
    // The failures arise at different stages: leftover exponent digits, no digit at all, overflow
    // when scaling, a foreign separator, and overflow while accumulating digits.
    const std::string textes[] = {"1E5000", "-", "1E4933", "12.5", std::string(5000, '9')};
    for (const std::string& texte : textes) {
        Etendu v = Etendu::DepuisChiffre(7);
        EXPECT_FALSE(TexteVersDecimal(texte, ",", v)) << texte;
        EXPECT_TRUE(v == Etendu::DepuisChiffre(7)) << texte;
    }
    // As a decimal 1E15 is well in range; the amount fails because 1E15 x 10000 = 1E19 exceeds the
    // 64-bit limit of about 9.22E18.
    EXPECT_FALSE(Montant_("1E15").has_value());
}

TEST(TexteVersTaux, ArrondiDeuxFoisEtLimites) {
    // Rounded to extended, then to double: one ulp off the nearest double.
    const double taux = *Taux("53,7210839");
    const double plusProche = 53.7210839;
    // This pins the double rounding: reading straight to the nearest double would give the
    // literal's value and break the test. The two nextafter calls below allow the neighbour on
    // either side, but nothing further away.
    EXPECT_NE(taux, plusProche);
    EXPECT_TRUE(std::nextafter(plusProche, 0.0) == taux ||
                std::nextafter(plusProche, 100.0) == taux);
    EXPECT_EQ(*Taux("12,5"), 12.5);
    EXPECT_EQ(*Taux("9E20"), 9e20);
    EXPECT_EQ(*Taux("1,5"), 1.5);
    // 1E309 fits the extended type, so the failure comes from narrowing to double. Going too low
    // is not a failure: 1E-400 becomes 0.
    EXPECT_FALSE(Taux("1E309").has_value());
    EXPECT_FALSE(Taux("1.5").has_value());
    EXPECT_EQ(*Taux("1E-400"), 0.0);
    EXPECT_GT(*Taux("1E-320"), 0.0); // subnormal double
    EXPECT_TRUE(Taux("1,7976931348623157E308").has_value());
}

TEST(TexteVersEntier, DecimalEtHexadecimal) {
    // Hexadecimal digits fill the 32 bits as a pattern, so $FFFFFFFF is -1, whereas decimal text
    // must lie within the signed range. Leading zeros do not count towards overflow, a sign cannot
    // precede a hexadecimal prefix, and spaces are accepted only in front.
    const struct {
        const char* texte;
        std::optional<std::int32_t> attendu;
    } cas[] = {
        {"12", 12},
        {" 12", 12},
        {"   -12", -12},
        {"+12", 12},
        {"007", 7},
        {"0", 0},
        {"-0", 0},
        {"0x1F", 31},
        {"0X1f", 31},
        {"$1F", 31},
        {"x1F", 31},
        {"X1F", 31},
        {"  $10", 16},
        {"$FFFFFFFF", -1},
        {"$80000000", std::numeric_limits<std::int32_t>::min()},
        {"$7FFFFFFF", 2147483647},
        {"$000000000000FF", 255},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"00000000002147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"$100000000", std::nullopt},
        {"-$10", std::nullopt},
        {"+$10", std::nullopt},
        {"-0x10", std::nullopt},
        {"12 ", std::nullopt},
        {"1,5", std::nullopt},
        {"1.5", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"- 1", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"x", std::nullopt},
        {"$G", std::nullopt},
        {"0x 1", std::nullopt},
        {"1E3", std::nullopt},
        {"\t1", std::nullopt},
        {"1a", std::nullopt},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(Entier(c.texte), c.attendu) << "'" << c.texte << "'";
    }
}

TEST(NombreVersTexte, FormatGeneralQuinzeChiffres) {
    const Etendu dixMille = Etendu::DepuisEntier64(10000);
    // Turns a count of ten-thousandths into the number to be written, with a single rounding:
    // 25005000 becomes 2500.5.
    auto montant = [&](std::int64_t n) {
        return Etendu::Diviser(Etendu::DepuisEntier64(n), dixMille).valeur;
    };
    // Fixed notation runs from 0,0001 up to fifteen integer digits, and the choice is made on the
    // rounded value. 999999999999999.9 rounds to 10^15 and is written 1E15, while
    // 9.9999999999999999E-5 rounds up to 0,0001. Zero and NaN lose their sign; infinity keeps it.
    const struct {
        Etendu valeur;
        const char* attendu;
    } cas[] = {
        {montant(25005000), "2500,5"},
        {montant(25000000), "2500"},
        {montant(1), "0,0001"},
        {montant(-100000), "-10"},
        {montant(1234567890123456), "123456789012,346"},
        {montant(9223372036854775807), "922337203685478"},
        {montant(std::numeric_limits<std::int64_t>::min()), "-922337203685478"},
        {Dec(123456789, 2), "1234567,89"},
        {Dec(1234567890123445, 1), "123456789012345"},
        {Dec(9999999999999999, 1), "1E15"},
        {Dec(999999999999999), "999999999999999"},
        {Dec(1000000000000000), "1E15"},
        {Dec(100000000000000000, -3), "1E20"},
        {Dec(15, 8), "1,5E-7"},
        {Dec(-15, 8), "-1,5E-7"},
        {Dec(1, 4), "0,0001"},
        {Dec(9999, 8), "9,999E-5"},
        {Dec(99999999999999999, 21), "0,0001"}, // rounds up into fixed notation
        {Etendu::DepuisDouble(1.1), "1,1"},
        {Dec(125, 1), "12,5"},
        {Etendu(), "0"},
        {Etendu().Oppose(), "0"},
        {Dec(1), "1"},
        {Dec(15, 2), "0,15"},
        {Champs(0x7FFB, 0xAC23C22116CBF8A4), "1E4931"},
        {kPlusGrand, "1,18973149535723E4932"},
        {kPlusPetitSousNormal, "3,64519953188247E-4951"},
        {kPlusPetitNormal, "3,36210314311209E-4932"},
        {Etendu::DepuisDouble(DBL_MAX), "1,79769313486232E308"},
        {Etendu::DepuisDouble(53.7210839), "53,7210839"},
        {Dec(123456789012345), "123456789012345"},
        {Dec(1, 5), "1E-5"},
        {Dec(100), "100"},
        {Dec(5, 1), "0,5"},
        {Champs(0x7FFF, 1ull << 63), "INF"},
        {Champs(0x7FFF, 1ull << 63, true), "-INF"},
        {Champs(0x7FFF, 0xC000000000000000, true), "NAN"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(NombreVersTexte(c.valeur, ","), c.attendu);
    }
    EXPECT_EQ(NombreVersTexte(Dec(15, 8), "."), "1.5E-7");
    EXPECT_EQ(NombreVersTexte(Dec(25005, 1), "."), "2500.5");
}

TEST(NombreVersTexte, ArrondiA18PuisA15Chiffres) {
    // A 16th digit of 4 stays, of 5 rounds up (away from zero).
    EXPECT_EQ(NombreVersTexte(Dec(1000000000000004, 15), ","), "1");
    // 1.000000000000005 has its 5 in the sixteenth digit, so the fifteenth goes from 0 to 1. The
    // negative value below moves away from zero in the same way.
    EXPECT_EQ(NombreVersTexte(Dec(1000000000000005, 15), ","), "1,00000000000001");
    EXPECT_EQ(NombreVersTexte(Dec(-1000000000000005, 15), ","), "-1,00000000000001");
    // Rounding to 18 digits first turns ...4999996 into ...500: it rounds up,
    // where a single rounding to 15 digits would have kept 1.
    const Etendu presqueMoitie = Champs(0x3FFF, 0x800000000000B425); // 1.000000000000004999996
    EXPECT_EQ(NombreVersTexte(presqueMoitie, ","), "1,00000000000001");
    // 1.00000000000000499 already fits in 18 digits, so the first rounding leaves 499 at the end
    // and the second one rounds down. Compare the case above, where the first rounding produced
    // 500.
    EXPECT_EQ(NombreVersTexte(Dec(100000000000000499, 17), ","), "1");
}

TEST(NombreVersTexte, RelitDansLaGrammaire) {
    const Etendu valeurs[] = {
        Dec(1, 1),
        Champs(0x3C1B, 0xD64D3D9DB981787D, true), // -2.5E-300
        Champs(0x73E9, 0xB78332BF7E8ADAD5),       // 7E4000
        Dec(123456, 3),
        Dec(-1, 4),
        Champs(0x4000, 0xC90FDAA22168C235), // pi
    };
    for (const Etendu v : valeurs) {
        const std::string texte = NombreVersTexte(v, ",");
        Etendu relu;
        // ASSERT, because a refused text would leave relu without a value read, and the division
        // below would mean nothing.
        ASSERT_TRUE(TexteVersDecimal(texte, ",", relu)) << texte;
        // Fifteen digits keep the value to a few parts in 10^15.
        const Etendu rapport = Etendu::Diviser(relu, v).valeur;
        // Working on the ratio makes the tolerance relative, so one bound serves both 7E4000 and
        // -2.5E-300. A lost sign would give a ratio near -1 and a gap near -2, which the lower
        // bound rejects.
        const Etendu ecart = Etendu::Soustraire(rapport, Dec(1)).valeur;
        // Rounding to fifteen digits moves a value by at most half a unit of the last one, a
        // relative 5E-15 when the leading digit is 1, hence a bound of 1E-14 on both sides.
        EXPECT_TRUE(Sous(ecart, Dec(1, 14)) && Sous(Dec(-1, 14), ecart)) << texte;
    }
}
