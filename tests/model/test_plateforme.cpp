// The platform services the model relies on: regional settings read from
// the environment, and the floating-point mode.

#include <gtest/gtest.h>

#include <cfenv>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "ParametresRegionaux.h"
#include "UClassesGestionEntreprise.h"
#include "VirguleFlottante.h"

namespace {

// Sets the locale variables for one test and puts them back afterwards.
class EnvironnementLocale : public ::testing::Test {
protected:
    // Clears the variables so that each test starts from the same environment, whatever the
    // machine running it has set.
    void SetUp() override {
        for (const char* nom : kNoms) {
            const char* valeur = std::getenv(nom);
            // An optional keeps an unset variable apart from one set to an empty text. The value
            // is copied because the pointer from getenv may not survive later changes to the
            // environment.
            sauvegarde_.emplace_back(nom,
                                     valeur ? std::optional<std::string>(valeur) : std::nullopt);
            unsetenv(nom);
        }
    }
    void TearDown() override {
        for (const auto& [nom, valeur] : sauvegarde_) {
            if (valeur) {
                // The final 1 makes setenv overwrite a value the test has set.
                setenv(nom.c_str(), valeur->c_str(), 1);
            } else {
                unsetenv(nom.c_str());
            }
        }
        // Reads the restored environment first and then forces the comma; in the other order the
        // reading would replace it.
        LireParametresRegionaux();
        DefinirSeparateurDecimal(",");
    }
    static constexpr const char* kNoms[] = {"LC_ALL", "LC_NUMERIC", "LC_COLLATE", "LANG"};
    std::vector<std::pair<std::string, std::optional<std::string>>> sauvegarde_;
};

} // namespace

// The country matters as well as the language: de_DE uses a comma and de_CH a dot. Encoding and
// modifier suffixes do not change the answer.
TEST_F(EnvironnementLocale, SeparateurDuNomDeLocale) {
    const struct {
        const char* locale;
        const char* separateur;
    } cas[] = {
        {"fr_FR.UTF-8", ","},
        {"fr_FR.UTF-8@euro", ","},
        {"fr_CA", ","},
        {"de_DE.UTF-8", ","},
        {"en_US.UTF-8", "."},
        {"en_GB", "."},
        {"de_CH.UTF-8", "."},
        {"C", "."},
        {"C.UTF-8", "."},
        {"POSIX", "."},
        {"", "."},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(SeparateurDecimalDeLocale(c.locale), c.separateur) << c.locale;
    }
    // The encoding suffix is dropped from the name.
    EXPECT_EQ(LocaleIcuDepuisPosix("tr_TR.UTF-8"), "tr_TR");
    EXPECT_EQ(LocaleIcuDepuisPosix("C.UTF-8"), "");
}

TEST_F(EnvironnementLocale, OrdrePosixDesVariables) {
    // LANG is the fallback, used while no more specific variable is set.
    setenv("LANG", "en_US.UTF-8", 1);
    LireParametresRegionaux();
    EXPECT_EQ(SeparateurDecimal(), ".");
    // The category's own variable outranks LANG.
    setenv("LC_NUMERIC", "fr_FR.UTF-8", 1);
    LireParametresRegionaux();
    EXPECT_EQ(SeparateurDecimal(), ",");
    // LC_ALL outranks both, for figures and for comparison, even though LC_COLLATE names another
    // locale.
    setenv("LC_ALL", "en_GB.UTF-8", 1);
    setenv("LC_COLLATE", "tr_TR.UTF-8", 1);
    LireParametresRegionaux();
    EXPECT_EQ(SeparateurDecimal(), ".");
    EXPECT_EQ(LocaleUtilisateur(), "en_GB");
    // Without LC_ALL each category returns to its own variable: Turkish for comparison, French for
    // figures.
    unsetenv("LC_ALL");
    LireParametresRegionaux();
    EXPECT_EQ(LocaleUtilisateur(), "tr_TR");
    // Figures follow the setting read last.
    Montant m = 0;
    // This overload takes the current separator, the comma from LC_NUMERIC, and gives 2500,5 x
    // 10000 = 25005000.
    EXPECT_TRUE(TexteVersMontant("2500,5", m));
    EXPECT_EQ(m, 25005000);
}

TEST(ModeVirguleFlottante, RetablitPrecisionEtArrondi) {
    InitialiserModeVirguleFlottante();
    EXPECT_TRUE(ModeVirguleFlottanteNominal());
    // Someone else (a library, a plug-in) changes the rounding mode...
    std::fesetround(FE_UPWARD);
    EXPECT_FALSE(ModeVirguleFlottanteNominal());
    // ...a salary error puts the program's mode back.
    TFiliale chere;
    // A rate this large is accepted on reading; the error comes only when the salary is converted
    // to 64 bits.
    ASSERT_TRUE(chere.Initialiser("Paris", "1E300"));
    TEmployeBureau employe;
    ASSERT_TRUE(employe.Initialiser("Riche", "0", "1"));
    employe.SetFiliale(&chere);
    EXPECT_THROW(employe.CalculerSalaire(), EInvalidOp);
    EXPECT_TRUE(ModeVirguleFlottanteNominal());
    // The failed conversion must not leave an error flag for a later calculation to find.
    EXPECT_FALSE(ErreurVirguleFlottanteSignalee());
}

TEST(ModeVirguleFlottante, UneLectureRetablitLeModeChangeParUnTiers) {
    // 1/3 rounds differently upward and to nearest: the reading must not
    // inherit a mode someone else left behind.
    for (const char* texte : {"0,3333333333333333333333", "2500,5", "1E3"}) {
        long double reference = 0;
        // The reference is read before the rounding mode is disturbed.
        ASSERT_TRUE(TexteVersDecimal(texte, ",", reference));
        std::fesetround(FE_UPWARD);
        long double lu = 0;
        ASSERT_TRUE(TexteVersDecimal(texte, ",", lu));
        EXPECT_EQ(lu, reference) << texte;
        EXPECT_TRUE(ModeVirguleFlottanteNominal()) << texte;
        // Set again because the previous reading has already restored the mode.
        std::fesetround(FE_UPWARD);
        Montant m = 0;
        ASSERT_TRUE(TexteVersMontant(texte, ",", m));
        EXPECT_TRUE(ModeVirguleFlottanteNominal()) << texte;
    }
    // The mode outlives the test, so the nominal one is put back for those that follow.
    InitialiserModeVirguleFlottante();
}

TEST(ModeVirguleFlottante, ArrondiEntierAuxBornes) {
    long long r = 0;
    // Halves go to the even neighbour. The values near 2^63 need a long double with a 64-bit
    // significand, whose step just below 2^63 is 0,5. The range is not symmetrical: -2^63 is
    // accepted, +2^63 is not.
    const struct {
        long double x;
        bool reussi;
        long long attendu;
    } cas[] = {
        {0.5L, true, 0},
        {1.5L, true, 2},
        {2.5L, true, 2},
        {-2.5L, true, -2},
        {9223372036854775808.0L - 0.5L, false, 0}, // ties to 2^63: out of range
        {9223372036854775808.0L - 1.5L, true, 9223372036854775806},
        {-9223372036854775808.0L, true, std::numeric_limits<long long>::min()},
        {9223372036854775806.5L, true, 9223372036854775806},
        {9223372036854775808.0L, false, 0},
        {-9223372036854775809.0L, false, 0},
        {__builtin_nanl(""), false, 0},
        {__builtin_infl(), false, 0},
    };
    for (const auto& c : cas) {
        const bool reussi = ArrondirVersEntier64(c.x, r);
        EXPECT_EQ(reussi, c.reussi) << static_cast<double>(c.x);
        // The result is compared only on success; after a refusal nothing is expected of r.
        if (reussi) {
            EXPECT_EQ(r, c.attendu);
        }
        // Holds after refusals too, including NaN and infinity, so one bad value does not affect
        // the next case.
        EXPECT_FALSE(ErreurVirguleFlottanteSignalee());
    }
}
