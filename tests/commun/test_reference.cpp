// The exact reference itself, held to the worked examples of the number rules
// and to a few facts of the formats, so that a disagreement with production
// can be blamed on the right side.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "ReferenceExacte.h"

using namespace reference;

namespace {

// Takes the exponent first and the sign last, unlike DepuisChamps, so that positive values can
// leave the sign out. The exponent is the biased field: 0x3FFF stands for 2^0. The format stores
// its integer bit, so a normal value needs bit 63 set in the significand, as in 1ULL << 63 for
// exactly 1.
Etendu Champs(std::uint16_t exposant, std::uint64_t significande, bool negatif = false) {
    return Etendu::DepuisChamps(negatif, exposant, significande);
}

// Exponent field 0 with only the lowest bit set is 2^-16445, about 3.645E-4951.
const Etendu kPlusPetitSousNormal = Champs(0, 1);
const Etendu kInfini = Champs(0x7FFF, 1ULL << 63);
// The sign bit is set on purpose: the text expected for it further down is NAN, without a minus.
const Etendu kPasUnNombre = Champs(0x7FFF, 0xC000000000000000, true);

// `attendu` is a count of ten-thousandths, so 2500,5 is 25005000; nullopt means that the text must
// be refused.
struct CasMontant {
    const char* texte;
    std::optional<std::int64_t> attendu;
};

// Halfway counts go to even: 0,03125 is 312.5 and gives 312, 0,09375 is 937.5 and gives 938.
// 0,63865 and 2,85355 look like ties too (6386.5 and 28535.5) but give 6387 and 28535, the odd
// neighbours, because the binary value being rounded is not exactly the decimal one. A result of 0
// is distinct from a failure: 1E-0500 gives 0 while 1E-5000 is refused.
TEST(Reference, MontantsDesExemples) {
    const CasMontant cas[] = {
        {"2500", 25000000},
        {"2500,5", 25005000},
        {"1E3", 10000000},
        {"-10", -100000},
        {"1E-0500", 0},
        {"2500.5", std::nullopt},
        {"2 500", std::nullopt},
        {"0,03125", 312},
        {"0,09375", 938},
        {"0,63865", 6387},
        {"2,85355", 28535},
        {"+7", 70000},
        {"-0", 0},
        {",", 0},
        {"-", std::nullopt},
        {"1E15", std::nullopt},
        {"922337203685477", 9223372036854770000},
        {"922337203685477,5807", std::numeric_limits<std::int64_t>::max()},
        {"-922337203685477,5808", std::numeric_limits<std::int64_t>::min()},
        {"922337203685477,5808", std::nullopt},
        {"   42   ", 420000},
        {"1E-5000", std::nullopt},
        {"5E", 50000},
        {"", std::nullopt},
        {"   ", std::nullopt},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(LireMontant(c.texte, ','), c.attendu) << "'" << c.texte << "'";
    }
}

TEST(Reference, TauxArrondiDeuxFois) {
    // The rate is the extended value rounded again, one unit in the last
    // place away from the double nearest to the text.
    const auto taux = LireTaux("53,7210839", ',');
    ASSERT_TRUE(taux);
    Indicateurs ind;
    // Rounds the exact quotient 537210839 / 10000000 straight to 53 bits, a single rounding to
    // compare with the rate's two.
    const Flottant plusProche = Arrondir(false, 537210839, 10000000, 0, kDouble, ind);
    const double a = VersDouble(*taux);
    const double b = VersDouble(plusProche);
    // The right side is the spacing of doubles at b, and the difference must equal it exactly;
    // fabs accepts a shift in either direction.
    EXPECT_EQ(std::fabs(a - b), std::nextafter(b, 100.0) - b);
    EXPECT_TRUE(LireTaux("9E20", ','));
    // 1E309 fits the extended range but exceeds the largest double, about 1.8E308, so the second
    // rounding makes it fail. Going under the range is no failure: 1E-400 below becomes 0.
    EXPECT_FALSE(LireTaux("1E309", ','));
    EXPECT_EQ(VersDouble(*LireTaux("1E-400", ',')), 0.0);
    // 4E-324 is more than half of the smallest subnormal double, about 4.94E-324, so it rounds up
    // to it instead of to 0.
    EXPECT_EQ(VersDouble(*LireTaux("4E-324", ',')), std::numeric_limits<double>::denorm_min());
}

TEST(Reference, BornesDuFormatEtendu) {
    // The largest extended value reads back; one more digit overflows; the
    // smallest subnormal survives and half of it is 0 (ties to even).
    EXPECT_TRUE(LireDecimal("1.18973149535723E4932", '.'));
    EXPECT_FALSE(LireDecimal("1.2E4932", '.'));
    const auto plusPetit = LireDecimal("3.6451995318824746025E-4951", '.');
    ASSERT_TRUE(plusPetit);
    EXPECT_TRUE(VersEtendu(*plusPetit) == kPlusPetitSousNormal);
    // Half of the smallest subnormal is about 1.823E-4951: 2E-4951 lies above it and rounds up,
    // 1.8E-4951 just below it and rounds to 0.
    EXPECT_TRUE(VersEtendu(*LireDecimal("2E-4951", '.')) == kPlusPetitSousNormal);
    const auto sousMoitie = LireDecimal("1.8E-4951", '.');
    ASSERT_TRUE(sousMoitie);
    EXPECT_TRUE(sousMoitie->EstZero());
    // Through very many fraction digits the last factor is beyond the range:
    // the value divides to 0 and the text does not fail.
    const auto zero = LireDecimal("0," + std::string(6000, '0') + "1", ',');
    ASSERT_TRUE(zero);
    EXPECT_TRUE(zero->EstZero());
}

TEST(Reference, PassageExactVersLesFormatsMachine) {
    const Etendu valeurs[] = {
        Etendu(),
        Etendu().Oppose(),
        Champs(0x3FFF, 1ULL << 63),               // 1
        Champs(0x3FFF, 0xC000000000000000, true), // -1.5
        Champs(0x7FFE, ~0ULL),                    // the largest
        Champs(0x0001, 1ULL << 63),               // the smallest normal
        kPlusPetitSousNormal,
        Champs(0x3FFB, 0xCCCCCCCCCCCCCCCD),       // 0.1
        Champs(0x0000, 0x0000123456789ABC),       // a subnormal
        Champs(0x43E3, 0xB0E2B3D6F1A6C2A5, true), // a large negative value
    };
    for (const Etendu v : valeurs) {
        EXPECT_TRUE(MemesBitsEtendu(VersEtendu(DepuisEtendu(v)), v))
            << std::hex << v.ExposantBiaise() << ":" << v.Significande();
    }
    const double doubles[] = {0.0, -0.0, 1.0, DBL_MAX, DBL_MIN, DBL_TRUE_MIN, 0.1, -3e-310};
    for (double d : doubles) {
        const double r = VersDouble(DepuisDouble(d));
        // Compares bytes because == holds 0.0 and -0.0 equal and would miss a lost sign.
        EXPECT_EQ(std::memcmp(&r, &d, sizeof d), 0) << d;
    }
    EXPECT_TRUE(VersEtendu(DepuisEtendu(kInfini.Oppose())).EstInfini());
    EXPECT_TRUE(VersEtendu(DepuisEtendu(kInfini.Oppose())).Negatif());
    EXPECT_TRUE(VersEtendu(DepuisEtendu(kPasUnNombre)).EstPasUnNombre());
    // An unnormal (integer bit clear) decodes as not a number.
    EXPECT_EQ(DepuisEtendu(Champs(0x3FFF, 0x4000000000000000)).classe,
              Flottant::Classe::PasUnNombre);
}

struct CasTexte {
    const char* lu; // read with the point as separator
    const char* ecrit;
};

// Texts keep at most 15 significant digits, and a half goes up here, not to even:
// 123456789012344.5 ends in 345. The rounded value decides the notation: 999999999999999.9 carries
// to 1E15, and 0.00009999999999999999 becomes 0,0001 where 0.00009 stays 9E-5.
TEST(Reference, NombresEnTexte) {
    const CasTexte cas[] = {
        {"1234567.89", "1234567,89"},
        {"123456789012344.5", "123456789012345"},
        {"999999999999999.9", "1E15"},
        {"1E15", "1E15"},
        {"1E20", "1E20"},
        {"1.5E-7", "1,5E-7"},
        {"0.0001", "0,0001"},
        {"0.00009999999999999999", "0,0001"},
        {"0.00009", "9E-5"},
        {"1.1", "1,1"},
        {"-0", "0"},
        {"12.50", "12,5"},
        {"100", "100"},
    };
    for (const auto& c : cas) {
        const auto v = LireDecimal(c.lu, '.');
        ASSERT_TRUE(v) << c.lu;
        EXPECT_EQ(EcrireNombre(*v, ','), c.ecrit) << c.lu;
    }
    EXPECT_EQ(TexteSalaire(25005000, ','), "2500,5");
    EXPECT_EQ(TexteSalaire(25000000, ','), "2500");
    EXPECT_EQ(TexteSalaire(1, ','), "0,0001");
    EXPECT_EQ(TexteSalaire(-100000, ','), "-10");
    EXPECT_EQ(TexteSalaire(1234567890123456, ','), "123456789012,346");
    // The count is 922337203685477.5807 once divided by 10000; its integer part already takes the
    // 15 digits, so the fraction only rounds the last one up.
    EXPECT_EQ(TexteSalaire(std::numeric_limits<std::int64_t>::max(), ','), "922337203685478");
    EXPECT_EQ(EcrireNombre(DepuisEtendu(kInfini), ','), "INF");
    EXPECT_EQ(EcrireNombre(DepuisEtendu(kInfini.Oppose()), ','), "-INF");
    EXPECT_EQ(EcrireNombre(DepuisEtendu(kPasUnNombre), ','), "NAN");
}

// Hexadecimal texts may fill all 32 bits, so $FFFFFFFF is -1, while decimal ones must fit the
// signed range and 2147483648 fails. Leading spaces pass, trailing ones do not. An empty {} is
// nullopt, a refusal.
TEST(Reference, EntiersDesExemples) {
    const struct {
        const char* texte;
        std::optional<std::int32_t> attendu;
    } cas[] = {
        {"12", 12},   {" 12", 12},        {"007", 7},
        {"0x1F", 31}, {"$FFFFFFFF", -1},  {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"12 ", {}},  {"1,5", {}},        {"2147483648", {}},
        {"-$10", {}}, {"$100000000", {}}, {"", {}},
        {"  ", {}},   {"+", {}},          {"$", {}},
        {"0x", {}},   {"- 1", {}},        {"X7fffffff", 2147483647},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(LireEntier(c.texte), c.attendu) << "'" << c.texte << "'";
    }
}

TEST(Reference, SalairesDesExemples) {
    const Flottant taux = *LireTaux("12,5", ',');
    // 4 × 12.5 = 50, or 500000 as a count, added to the base of 20000000.
    EXPECT_EQ(SalaireBureau(20000000, 4, &taux), 20500000);
    EXPECT_EQ(SalaireCadre(30000000, 2, &taux, 5000000), 35250000);
    EXPECT_EQ(SalaireCommercial(15000000, 100000000), 30000000);
    // The commission is 15% of the turnover: 100 counts add 15.
    EXPECT_EQ(SalaireCommercial(15000000, 100), 15000015);
    EXPECT_EQ(SalaireCommercial(0, 10000), 1500);
    // Without a rate the seniority of 77 adds nothing.
    EXPECT_EQ(SalaireBureau(12345, 77, nullptr), 12345);
    // Seniority × rate of 922 337 203 685 478 with no base leaves the range.
    const Flottant grand = *LireTaux("922337203685478", ',');
    const Flottant limite = *LireTaux("922337203685477", ',');
    // As a count the product is 9223372036854780000, above the 64-bit maximum of
    // 9223372036854775807; one unit less gives 9223372036854770000, which fits.
    EXPECT_FALSE(SalaireBureau(0, 1, &grand));
    EXPECT_EQ(SalaireBureau(0, 1, &limite), 9223372036854770000);
    // The bonus alone can leave the range: the maximum plus 1 must be an error, not a wrapped
    // negative salary.
    EXPECT_FALSE(SalaireCadre(std::numeric_limits<std::int64_t>::max(), 0, nullptr, 1));
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The result becomes the exit code, which is how a test runner learns of a failure.
    return RUN_ALL_TESTS();
}
