// The regional settings as the ICU build reads them: from the environment's
// locale variables, in POSIX order.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "LectureNombres.h"
#include "LocalesPosix.h"
#include "ParametresRegionaux.h"

namespace {

// Sets the locale variables for one test and puts them back afterwards.
class EnvironnementLocale : public ::testing::Test {
protected:
    // Each test starts with none of the four variables set, so the settings of the machine or the
    // calling shell cannot decide a result.
    void SetUp() override {
        for (const char* nom : kNoms) {
            const char* valeur = std::getenv(nom);
            // The value is copied because the pointer from getenv may not survive the unsetenv
            // below; nullopt keeps a variable that was not set apart from one set to an empty
            // text.
            sauvegarde_.emplace_back(nom,
                                     valeur ? std::optional<std::string>(valeur) : std::nullopt);
            unsetenv(nom);
        }
    }
    void TearDown() override {
        for (const auto& [nom, valeur] : sauvegarde_) {
            if (valeur) {
                setenv(nom.c_str(), valeur->c_str(), 1);
            } else {
                unsetenv(nom.c_str());
            }
        }
        LireParametresRegionaux();
        // Comes after the reading, which sets the separator from the restored variables and would
        // replace the comma.
        DefinirSeparateurDecimal(",");
    }
    static constexpr const char* kNoms[] = {"LC_ALL", "LC_NUMERIC", "LC_COLLATE", "LANG"};
    std::vector<std::pair<std::string, std::optional<std::string>>> sauvegarde_;
};

} // namespace

TEST_F(EnvironnementLocale, SeparateurDuNomDeLocale) {
    // The country counts as well as the language: de_DE has a comma, de_CH a point.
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
    EXPECT_EQ(LocaleIcuDepuisPosix("tr_TR.UTF-8"), "tr_TR");
    EXPECT_EQ(LocaleIcuDepuisPosix("C.UTF-8"), "");
}

TEST_F(EnvironnementLocale, OrdrePosixDesVariables) {
    setenv("LANG", "en_US.UTF-8", 1);
    LireParametresRegionaux();
    EXPECT_EQ(SeparateurDecimal(), ".");
    setenv("LC_NUMERIC", "fr_FR.UTF-8", 1);
    LireParametresRegionaux();
    EXPECT_EQ(SeparateurDecimal(), ",");
    // LC_ALL outranks both specific variables: the point replaces the comma of LC_NUMERIC, and the
    // comparison locale is en_GB although LC_COLLATE says tr_TR.
    setenv("LC_ALL", "en_GB.UTF-8", 1);
    setenv("LC_COLLATE", "tr_TR.UTF-8", 1);
    LireParametresRegionaux();
    EXPECT_EQ(SeparateurDecimal(), ".");
    EXPECT_EQ(LocaleUtilisateur(), "en_GB");
    // With LC_ALL gone, LC_COLLATE decides the comparison locale again, and LC_NUMERIC (fr_FR) the
    // comma that the figure below needs.
    unsetenv("LC_ALL");
    LireParametresRegionaux();
    EXPECT_EQ(LocaleUtilisateur(), "tr_TR");
    // Figures follow the setting read last.
    Montant m = 0;
    EXPECT_TRUE(TexteVersMontant("2500,5", m));
    // An amount counts ten-thousandths: 2500.5 x 10,000 = 25,005,000.
    EXPECT_EQ(m, 25005000);
}
