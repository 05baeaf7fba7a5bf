// The platform services the model relies on: regional settings read from
// the environment, and the keyed hash of the locations' index.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "HachageSecret.h"
#include "LectureNombres.h"
#include "ParametresRegionaux.h"

namespace {

// Sets the locale variables for one test and puts them back afterwards.
class EnvironnementLocale : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* nom : kNoms) {
            const char* valeur = std::getenv(nom);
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
        DefinirSeparateurDecimal(",");
    }
    static constexpr const char* kNoms[] = {"LC_ALL", "LC_NUMERIC", "LC_COLLATE", "LANG"};
    std::vector<std::pair<std::string, std::optional<std::string>>> sauvegarde_;
};

} // namespace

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
    setenv("LC_ALL", "en_GB.UTF-8", 1);
    setenv("LC_COLLATE", "tr_TR.UTF-8", 1);
    LireParametresRegionaux();
    EXPECT_EQ(SeparateurDecimal(), ".");
    EXPECT_EQ(LocaleUtilisateur(), "en_GB");
    unsetenv("LC_ALL");
    LireParametresRegionaux();
    EXPECT_EQ(LocaleUtilisateur(), "tr_TR");
    // Figures follow the setting read last.
    Montant m = 0;
    EXPECT_TRUE(TexteVersMontant("2500,5", m));
    EXPECT_EQ(m, 25005000);
}

// SipHash-1-3 under the reference key 00..0f, message 00 01 02 ..., at the
// even lengths a UTF-16 text has (the units are the bytes two by two,
// little-endian, on every processor). Computed by an implementation held to
// the published 2-4 vectors and to CPython's own 1-3 string hash.
TEST(HachageSecret, VecteursDeSipHash13) {
    const std::uint64_t attendus[] = {
        0xabac0158050fc4dc, 0x82cb9b024dc7d44d, 0xcf75576088d38328, 0xc50d2b50c59f22a7,
        0x369095118d299a8e, 0x79de85ee92ff097f, 0x78a384b157b4d9a2, 0x605aa111c0f95d34,
        0xcc4fdd1a7d908b66, 0x8ffc389cb473e63e, 0xc0dc2f46a6cce040,
    };
    const CleSipHash cle{0x0706050403020100, 0x0f0e0d0c0b0a0908};
    std::u16string message;
    for (const std::uint64_t attendu : attendus) {
        EXPECT_EQ(SipHash13(cle, message), attendu) << 2 * message.size() << " octets";
        const auto octet = static_cast<char16_t>(2 * message.size());
        message += static_cast<char16_t>(octet | (octet + 1) << 8);
    }
    // The run's key is the one every caller sees.
    EXPECT_EQ(HachageSecret(u"Lyon"), SipHash13(CleSecreteDuProcessus(), u"Lyon"));
}
