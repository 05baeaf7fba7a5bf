// The regional settings as the Windows build reads them: the user's own
// values in the registry, where a change of the settings leaves them at
// once, and the locale calls' answers where the registry lacks them.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <windows.h>

#include "ComparaisonLocale.h"
#include "LectureNombres.h"
#include "ParametresRegionaux.h"

namespace {

constexpr const wchar_t* kCle = L"Control Panel\\International";

std::optional<std::wstring> Lire(const wchar_t* nom) {
    wchar_t valeur[256] = {};
    DWORD taille = sizeof valeur;
    if (RegGetValueW(HKEY_CURRENT_USER, kCle, nom, RRF_RT_REG_SZ, nullptr, valeur, &taille) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    return std::wstring(valeur);
}

// Writes the value, or removes it when there is none.
void Ecrire(const wchar_t* nom, const std::optional<std::wstring>& valeur) {
    if (valeur) {
        const auto octets = static_cast<DWORD>((valeur->size() + 1) * sizeof(wchar_t));
        ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kCle, nom, REG_SZ, valeur->c_str(), octets),
                  ERROR_SUCCESS);
    } else {
        const LSTATUS statut = RegDeleteKeyValueW(HKEY_CURRENT_USER, kCle, nom);
        ASSERT_TRUE(statut == ERROR_SUCCESS || statut == ERROR_FILE_NOT_FOUND);
    }
}

std::string Utf8(const std::wstring& texte) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, texte.data(), static_cast<int>(texte.size()),
                                      nullptr, 0, nullptr, nullptr);
    std::string resultat(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, texte.data(), static_cast<int>(texte.size()), resultat.data(),
                        n, nullptr, nullptr);
    return resultat;
}

// What the locale calls answer for the user, as a registry without the
// value leaves the separator: their first character, a point when that is
// half of one.
std::string SeparateurDesAppels() {
    wchar_t valeur[16] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, valeur, 16) <= 1) {
        return ".";
    }
    const bool paire =
        valeur[0] >= 0xD800 && valeur[0] <= 0xDBFF && valeur[1] >= 0xDC00 && valeur[1] <= 0xDFFF;
    if (!paire && valeur[0] >= 0xD800 && valeur[0] <= 0xDFFF) {
        return ".";
    }
    return Utf8(std::wstring(valeur, paire ? 2 : 1));
}

// The user's settings changed for one test and put back afterwards, with
// the program's own.
class ReglagesUtilisateur : public ::testing::Test {
protected:
    void SetUp() override {
        FSeparateur = Lire(L"sDecimal");
        FLocale = Lire(L"LocaleName");
    }
    void TearDown() override {
        Ecrire(L"sDecimal", FSeparateur);
        Ecrire(L"LocaleName", FLocale);
        DefinirSeparateurDecimal(",");
        DefinirLocaleUtilisateur("fr_FR");
    }
    std::optional<std::wstring> FSeparateur;
    std::optional<std::wstring> FLocale;
};

} // namespace

// One test for every value: the programs of the run share the registry, and
// CTest runs the tests side by side.
TEST_F(ReglagesUtilisateur, LesReglagesSuiventLeRegistre) {
    const struct {
        std::optional<std::wstring> valeur;
        std::string separateur; // empty: the locale calls' answer
    } separateurs[] = {
        {L",", ","},
        {L".", "."},
        {L"\u066B", "\u066B"},          // the Arabic decimal separator
        {L"<>", "<"},                   // its first character only
        {L"\U0001D7D8x", "\U0001D7D8"}, // a character beyond the first plane
        {std::wstring(L"\xDC00x"), ""}, // half a character
        {L"", ""},                      // empty
        {std::nullopt, ""},             // missing
    };
    for (const auto& c : separateurs) {
        Ecrire(L"sDecimal", c.valeur);
        LireParametresRegionaux();
        const std::string attendu = c.separateur.empty() ? SeparateurDesAppels() : c.separateur;
        EXPECT_EQ(SeparateurDecimal(), attendu) << Utf8(c.valeur.value_or(L"(absent)"));
    }

    // Figures follow the separator read last, both ways.
    Ecrire(L"sDecimal", std::wstring(L","));
    LireParametresRegionaux();
    Montant m = 0;
    EXPECT_TRUE(TexteVersMontant("2500,5", m));
    EXPECT_EQ(m, 25005000);
    EXPECT_FALSE(TexteVersMontant("2500.5", m));
    Ecrire(L"sDecimal", std::wstring(L"."));
    LireParametresRegionaux();
    EXPECT_TRUE(TexteVersMontant("2500.5", m));
    EXPECT_FALSE(TexteVersMontant("2500,5", m));

    // The comparison locale, and the count that tells the index to re-key.
    Ecrire(L"LocaleName", std::wstring(L"tr-TR"));
    const unsigned avant = GenerationLocale();
    LireParametresRegionaux();
    EXPECT_EQ(LocaleUtilisateur(), "tr-TR");
    EXPECT_NE(GenerationLocale(), avant);
    EXPECT_EQ(CleComparaison("İSPARTA"), CleComparaison("İSPARTA", "tr-TR"));
    const unsigned relu = GenerationLocale();
    LireParametresRegionaux();
    EXPECT_EQ(GenerationLocale(), relu) << "the same settings read again are no change";
    Ecrire(L"LocaleName", std::nullopt);
    LireParametresRegionaux();
    wchar_t nom[LOCALE_NAME_MAX_LENGTH] = {};
    ASSERT_GT(GetUserDefaultLocaleName(nom, LOCALE_NAME_MAX_LENGTH), 1);
    EXPECT_EQ(LocaleUtilisateur(), Utf8(nom));
}
