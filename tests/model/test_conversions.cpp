// The text conversions under both separators, with the examples of the
// reading and writing rules and the traps around them.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "UClassesGestionEntreprise.h"
#include "VirguleFlottante.h"

namespace {

// Reads an amount and folds the success flag into the optional, so one comparison covers both the
// value and a refusal. The result counts ten-thousandths: "2500,5" gives 25005000.
std::optional<Montant> Montant_(const std::string& texte, const char* separateur = ",") {
    // A marker rather than 0, since 0 is also a valid result: a failed call that cleared its
    // output would be noticed.
    Montant m = 0x5A5A;
    if (!TexteVersMontant(texte, separateur, m)) {
        EXPECT_EQ(m, 0x5A5A) << "a failed conversion must not write its output";
        return std::nullopt;
    }
    return m;
}

// Unlike Montant_, checks nothing about the output after a failure; it only reports the refusal as
// an empty optional.
std::optional<double> Taux(const std::string& texte, const char* separateur = ",") {
    double t = 0;
    if (!TexteVersTaux(texte, separateur, t)) {
        return std::nullopt;
    }
    return t;
}

// Stays in long double so the tests can compare bits and ranges a double would lose. Callers that
// dereference the result count on the text being accepted.
std::optional<long double> Decimal(const std::string& texte, const char* separateur = ",") {
    long double v = 0;
    if (!TexteVersDecimal(texte, separateur, v)) {
        return std::nullopt;
    }
    return v;
}

// Takes no separator: an integer has no fraction, and "1,5" and "1.5" are both refused.
std::optional<std::int32_t> Entier(const std::string& texte) {
    std::int32_t e = 0x5A5A;
    if (!TexteVersEntier(texte, e)) {
        EXPECT_EQ(e, 0x5A5A);
        return std::nullopt;
    }
    return e;
}

// One row: a text written with a comma, and its amount in ten-thousandths, or nullopt when the
// text must be refused.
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

// Works on its own copy and swaps every comma, so a malformed row stays malformed: "5,5,5" becomes
// "5.5.5" and is still refused.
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
    for (const CasMontant& cas : kCasMontants) {
        // Two empty optionals compare equal, so refused rows need no branch of their own. The
        // message carries the text because the loop gives no other clue to the failing row.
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
    // Half of the two-byte separator is not enough: it must match whole. The literal is cut before
    // the 5, which would otherwise be taken as another digit of the hexadecimal escape.
    EXPECT_EQ(Montant_("12\xD9"
                       "5",
                       "\xD9\xAB"),
              std::nullopt);
}

// The overload without a separator follows the last DefinirSeparateurDecimal call, so the same two
// texts swap roles when it changes. The point remains set afterwards; the other tests here pass
// their separator explicitly where one is needed.
TEST(TexteVersMontant, SuitLeReglageRegionalCourant) {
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
    // The equality above would also hold between two refusals or two zeros. This rules both out,
    // with a value far below the range of double.
    EXPECT_GT(*Decimal("1E-0500"), 0.0L);
    // The digits 5, 0, 0 already reach 500, so the last 0 is left over and the text is refused for
    // its form, not its size. 1E-4999 is read whole because 499 is still under the stop.
    EXPECT_FALSE(Decimal("1E-5000").has_value());
    EXPECT_FALSE(Decimal("1E5001").has_value());
    EXPECT_TRUE(Decimal("1E499").has_value());
    // The largest finite extended value is about 1.19E4932, so this one fits and 1E4933 does not.
    EXPECT_TRUE(Decimal("1E4931").has_value());
    EXPECT_FALSE(Decimal("1E4933").has_value());
    EXPECT_EQ(*Decimal("0,03125"), 0.03125L);
    // 10^27 is the largest power of ten that a 64-bit significand holds exactly (5^27 is below
    // 2^64). The division on the next line therefore rounds only once, and exact equality can be
    // asked for.
    EXPECT_EQ(*Decimal("1E27"), 1e27L);
    EXPECT_EQ(*Decimal("1E-27"), 1.0L / 1e27L);
    // 10^32 is applied as two factors: 10^0 then 10^32.
    EXPECT_EQ(*Decimal("1E32"), 1e32L);
    // Below the extended range the value is 0, without failing.
    EXPECT_EQ(*Decimal("1E-4999"), 0.0L);
    // Below LDBL_MIN, about 3.36E-4932, but still representable as a subnormal: it must keep a
    // nonzero value instead of dropping to 0.
    const long double petit = *Decimal("1E-4940");
    EXPECT_GT(petit, 0.0L);
    EXPECT_LT(petit, LDBL_MIN);
    // Nineteen nines are exact; a twentieth digit is accumulated with rounding.
    EXPECT_EQ(*Decimal("9999999999999999999"), 9999999999999999999.0L);
    // Equality does not tell -0 from 0, hence the separate look at the sign bit.
    EXPECT_EQ(*Decimal("-0"), 0.0L);
    EXPECT_TRUE(std::signbit(*Decimal("-0")));
    // Fraction digits beyond the exponent range scale the value to zero.
    EXPECT_EQ(*Decimal("," + std::string(6000, '0') + "1"), 0.0L);
    // Too many digits overflow while they are accumulated.
    EXPECT_FALSE(Decimal(std::string(5000, '9')).has_value());
}

// Covers two kinds of refusal: 1E5000 fails on its exponent's digits, while 1E15 is a valid
// decimal whose amount, 10^19 ten-thousandths, exceeds the 64-bit maximum of about 9.22E18.
// Neither may leave an error flag raised.
TEST(TexteVersDecimal, LaLectureLaisseLeModeIntact) {
    EXPECT_FALSE(Decimal("1E5000").has_value());
    EXPECT_TRUE(ModeVirguleFlottanteNominal());
    EXPECT_FALSE(ErreurVirguleFlottanteSignalee());
    EXPECT_FALSE(Montant_("1E15").has_value());
    EXPECT_FALSE(ErreurVirguleFlottanteSignalee());
}

TEST(TexteVersTaux, ArrondiDeuxFoisEtLimites) {
    // Rounded to extended, then to double: one ulp off the nearest double.
    const double taux = *Taux("53,7210839");
    // The compiler rounds this literal straight to double, giving the reference that the
    // twice-rounded reading must miss. A reader that rounded once would fail the next check.
    const double plusProche = 53.7210839;
    EXPECT_NE(taux, plusProche);
    // Either neighbour is accepted: the one toward 0 or the one toward 100.
    EXPECT_TRUE(std::nextafter(plusProche, 0.0) == taux ||
                std::nextafter(plusProche, 100.0) == taux);
    EXPECT_EQ(*Taux("12,5"), 12.5);
    EXPECT_EQ(*Taux("9E20"), 9e20);
    EXPECT_EQ(*Taux("1,5"), 1.5);
    // Fits the extended type but not double, whose maximum is about 1.8E308, so the refusal comes
    // from the narrowing.
    EXPECT_FALSE(Taux("1E309").has_value());
    EXPECT_FALSE(Taux("1.5").has_value());
    // Narrowing downwards is not an error: a value too small for double becomes 0 and is accepted,
    // whereas one too large is refused.
    EXPECT_EQ(*Taux("1E-400"), 0.0);
    EXPECT_GT(*Taux("1E-320"), 0.0); // subnormal double
    EXPECT_TRUE(Taux("1,7976931348623157E308").has_value());
    EXPECT_FALSE(ErreurVirguleFlottanteSignalee());
}

// Leading spaces are skipped but trailing ones refused. Hexadecimal starts with $, x or 0x, takes
// no sign, and fills the 32 bits as they are, so $FFFFFFFF is -1, while $100000000 needs a 33rd
// bit and fails. Decimal must fit the signed range. Leading zeros never count towards either
// limit.
TEST(TexteVersEntier, DecimalEtHexadecimal) {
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

// Fifteen significant digits, trailing zeros dropped, and no sign for zero. The notation is chosen
// after rounding: 999999999999999,9 becomes 1E15, and a value just under 0,0001 that rounds up to
// it stays in fixed form. Otherwise anything from 1E15 up, or below 0,0001, takes an exponent,
// written without plus sign or padding.
TEST(NombreVersTexte, FormatGeneralQuinzeChiffres) {
    const struct {
        long double valeur;
        const char* attendu;
    } cas[] = {
        {25005000.0L / 10000.0L, "2500,5"},
        {25000000.0L / 10000.0L, "2500"},
        {1.0L / 10000.0L, "0,0001"},
        {-100000.0L / 10000.0L, "-10"},
        {1234567890123456.0L / 10000.0L, "123456789012,346"},
        {9223372036854775807.0L / 10000.0L, "922337203685478"},
        {-9223372036854775808.0L / 10000.0L, "-922337203685478"},
        {1234567.89L, "1234567,89"},
        {123456789012344.5L, "123456789012345"},
        {999999999999999.9L, "1E15"},
        {999999999999999.0L, "999999999999999"},
        {1e15L, "1E15"},
        {1e20L, "1E20"},
        {1.5e-7L, "1,5E-7"},
        {-1.5e-7L, "-1,5E-7"},
        {0.0001L, "0,0001"},
        {0.00009999L, "9,999E-5"},
        {0.000099999999999999999L, "0,0001"}, // rounds up into fixed notation
        {static_cast<long double>(1.1), "1,1"},
        {12.5L, "12,5"},
        {0.0L, "0"},
        {-0.0L, "0"},
        {1.0L, "1"},
        {0.15L, "0,15"},
        {1e4931L, "1E4931"},
        {LDBL_MAX, "1,18973149535723E4932"},
        {LDBL_TRUE_MIN, "3,64519953188247E-4951"},
        {LDBL_MIN, "3,36210314311209E-4932"},
        {static_cast<long double>(DBL_MAX), "1,79769313486232E308"},
        {static_cast<long double>(53.7210839), "53,7210839"},
        {123456789012345.0L, "123456789012345"},
        {1e-5L, "1E-5"},
        {100.0L, "100"},
        {0.5L, "0,5"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(NombreVersTexte(c.valeur, ","), c.attendu);
    }
    // Only the separator changes with the setting; the digits and the exponent are the same as in
    // the table.
    EXPECT_EQ(NombreVersTexte(1.5e-7L, "."), "1.5E-7");
    EXPECT_EQ(NombreVersTexte(2500.5L, "."), "2500.5");
}

TEST(NombreVersTexte, ArrondiA18PuisA15Chiffres) {
    // A 16th digit of 4 stays, of 5 rounds up (away from zero).
    EXPECT_EQ(NombreVersTexte(1.000000000000004L, ","), "1");
    EXPECT_EQ(NombreVersTexte(1.000000000000005L, ","), "1,00000000000001");
    // The same half on the negative side moves away from zero too, so the text is the positive one
    // with a minus sign.
    EXPECT_EQ(NombreVersTexte(-1.000000000000005L, ","), "-1,00000000000001");
    // Rounding to 18 digits first turns ...4999996 into ...500: it rounds up,
    // where a single rounding to 15 digits would have kept 1.
    EXPECT_EQ(NombreVersTexte(1.000000000000004999996L, ","), "1,00000000000001");
    // These are exactly 18 significant digits, so the first rounding leaves ...499 alone and the
    // 16th digit is still a 4, which is dropped.
    EXPECT_EQ(NombreVersTexte(1.00000000000000499L, ","), "1");
}

TEST(NombreVersTexte, RelitDansLaGrammaire) {
    // The values mix signs, fixed and exponent notation, and magnitudes outside the range of
    // double, so that each form the writer produces here is read back.
    for (long double v : {0.1L, -2.5e-300L, 7e4000L, 123.456L, -1e-4L, 3.14159265358979323846L}) {
        const std::string texte = NombreVersTexte(v, ",");
        long double relu = 0;
        EXPECT_TRUE(TexteVersDecimal(texte, ",", relu)) << texte;
        // Fifteen digits leave a relative error of at most about 5E-15, within the tolerance. The
        // ratio is computed in long double before narrowing because 7e4000 itself would not fit a
        // double.
        EXPECT_NEAR(static_cast<double>(relu / v), 1.0, 1e-14) << texte;
    }
}
