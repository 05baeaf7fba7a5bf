// The locations' comparison keys on Windows: sort keys, whose equality must
// be CompareStringEx's own under the same locale and flags. Chosen pairs,
// with the outcomes Windows' rule gives them, then generated pairs.
// GE_GRAINE=<seed> replays a run, GE_CAS_PROPRIETES=<n> draws n times as
// many pairs.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <windows.h>

#include "ComparaisonLocale.h"
#include "DecodageUtf8.h"
#include "ParametresRegionaux.h"
#include "Tirages.h"

namespace {

std::wstring Utf16(const std::string& utf8) {
    std::wstring unites(utf8.size(), L'\0');
    unites.resize(DecoderUtf8(utf8, reinterpret_cast<char16_t*>(unites.data())));
    return unites;
}

std::wstring NomWindows(const std::string& locale) {
    std::wstring nom;
    for (const char c : locale) {
        nom += c == '_' ? L'-' : static_cast<wchar_t>(c);
    }
    return nom;
}

// The rule itself: CompareStringEx with letter case ignored.
bool EgauxSelonWindows(const std::string& a, const std::string& b, const std::string& locale) {
    const std::wstring ua = Utf16(a);
    const std::wstring ub = Utf16(b);
    const int resultat = CompareStringEx(NomWindows(locale).c_str(), NORM_IGNORECASE, ua.data(),
                                         static_cast<int>(ua.size()), ub.data(),
                                         static_cast<int>(ub.size()), nullptr, nullptr, 0);
    EXPECT_NE(resultat, 0) << "CompareStringEx : erreur " << GetLastError();
    return resultat == CSTR_EQUAL;
}

bool EgauxEnProduction(const std::string& a, const std::string& b, const std::string& locale) {
    return CleComparaison(a, locale) == CleComparaison(b, locale);
}

std::string Codes(const std::string& texte) {
    std::string codes;
    for (const wchar_t c : Utf16(texte)) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%s%04X", codes.empty() ? "" : " ", c);
        codes += hex;
    }
    return "[" + codes + "]";
}

} // namespace

TEST(ComparaisonWindows, PairesChoisies) {
    // egaux: Windows' outcome, which the keys must give too.
    const struct {
        const char* a;
        const char* b;
        const char* locale;
        bool egaux;
    } cas[] = {
        {"Évry", "ÉVRY", "fr-FR", true},
        {"Lyon", "LYON", "fr-FR", true},
        {"Orleans", "Orléans", "fr-FR", false},
        {"Paris ", "Paris", "fr-FR", false},
        // Canonical equivalents: precomposed and decomposed.
        {"Orle\u0301ans", "ORLÉANS", "fr-FR", true},
        {"e\u0301", "é", "fr-FR", true},
        // Expansions Windows' tables make equal, unlike a caseless match.
        {"œuf", "oeuf", "fr-FR", true},
        {"Æ", "AE", "fr-FR", true},
        {"straße", "STRASSE", "fr-FR", true},
        // Turkish: without linguistic casing, which the rule does not ask
        // for, I and i pair as elsewhere and the dotted İ stays apart.
        {"ISPARTA", "isparta", "tr-TR", true},
        {"İSPARTA", "isparta", "tr-TR", false},
        {"ISPARTA", "ısparta", "tr-TR", false},
        {"İstanbul", "istanbul", "fr-FR", false},
        // Locale names in either form.
        {"ISPARTA", "isparta", "tr_TR", true},
        {"Évry", "ÉVRY", "fr_FR", true},
        {"Évry", "ÉVRY", "", true},
        // Invalid UTF-8: each byte stays itself, case still ignored around it.
        {"Paris\xFF", "Paris\xFE", "fr-FR", false},
        {"Paris\xFF", "Paris", "fr-FR", false},
        {"PARIS\xFF", "paris\xFF", "fr-FR", true},
        {"\xC3", "\xC3", "fr-FR", true},
        {"", "", "fr-FR", true},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(EgauxSelonWindows(c.a, c.b, c.locale), c.egaux)
            << "Windows : '" << c.a << "' / '" << c.b << "' sous '" << c.locale << "'";
        EXPECT_EQ(EgauxEnProduction(c.a, c.b, c.locale), c.egaux)
            << "'" << c.a << "' / '" << c.b << "' sous '" << c.locale << "'";
    }
}

// Pairs where the keys must say what CompareStringEx says, whatever that
// is on this Windows: singletons, compatibility forms, ignored characters,
// halves of characters, characters beyond the first plane.
TEST(ComparaisonWindows, PairesDifficilesCommeCompareString) {
    const char* const paires[][2] = {
        {"\u212A", "k"},
        {"\u212B", "å"},
        {"\uFB03", "FFI"},
        {"\u01C5", "\u01C6"},
        {"\U00010400", "\U00010428"},
        {"\u13A0", "\uAB70"},
        {"Par\u00ADis", "Paris"},
        {"Paris", "Paris\u200B"},
        {"a-b", "ab"},
        {"co-op", "coop"},
        {"\u2160", "I"},
        {"\uFF21", "A"},
        {"\xED\xB2\x80", "\xED\xB2\x81"},
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x81"},
        {"\u1FB7", "\u0391\u0342\u0345"},
        {"القاهرة", "القاهره"},
        {"aa", "å"},
        {"ij", "\u0133"},
        {"Ǆ", "DŽ"},
        {"i\u0307", "İ"},
        {"\u0130", "i"},
        {"ß", "ẞ"},
    };
    for (const char* locale : {"fr-FR", "tr-TR", "da-DK", "de-DE", "en-US", ""}) {
        for (const auto& p : paires) {
            EXPECT_EQ(EgauxEnProduction(p[0], p[1], locale), EgauxSelonWindows(p[0], p[1], locale))
                << Codes(p[0]) << " / " << Codes(p[1]) << " sous '" << locale << "'";
        }
    }
}

// Texts longer than the keys asked for in one call: their keys are measured
// first, and still say what CompareStringEx says.
TEST(ComparaisonWindows, LonguesLocalisations) {
    const std::string a = std::string(6000, 'e') + "Orléans";
    const std::string majuscules = std::string(6000, 'E') + "ORLÉANS";
    const std::string sansAccent = std::string(6000, 'e') + "Orleans";
    for (const char* locale : {"fr-FR", ""}) {
        EXPECT_TRUE(EgauxSelonWindows(a, majuscules, locale));
        EXPECT_TRUE(EgauxEnProduction(a, majuscules, locale)) << locale;
        EXPECT_FALSE(EgauxSelonWindows(a, sansAccent, locale));
        EXPECT_FALSE(EgauxEnProduction(a, sansAccent, locale)) << locale;
    }
}

namespace {

// Pieces of locations and the forms each may take in the other text of a
// pair: its case, its composition, an expansion, or a lookalike.
const std::vector<std::vector<std::string>> kFamilles = {
    {"e", "E", "é", "É", "e\u0301", "E\u0301", "è", "ê"},
    {"a", "A", "à", "À", "a\u0300", "â", "å", "Å", "\u212B", "a\u030A"},
    {"oe", "OE", "Oe", "œ", "Œ", "o", "ö"},
    {"ae", "AE", "æ", "Æ", "ä"},
    {"ss", "SS", "ß", "ẞ", "s"},
    {"i", "I", "İ", "ı", "i\u0307", "ï"},
    {"k", "K", "\u212A"},
    {"ffi", "FFI", "\uFB03"},
    {"dž", "DŽ", "ǅ", "ǆ", "Ǆ"},
    {"c", "C", "ç", "Ç"},
    {"n", "N", "ñ", "Ñ", "n\u0303"},
    {"y", "Y", "ÿ", "Ÿ"},
    {" ", "", "  ", "-", "\u00AD", "'"},
    {"l", "L", "ł"},
    {"\xFF", "\xFE", "\xC3", "\xE9"},
    {"\U00010400", "\U00010428", "\xF0\x9F\x98\x80"},
    {"1", "2", "\u0661"},
};

// ASCII letters in the other case, the rest as it is.
std::string CasseInversee(const std::string& texte) {
    std::string r = texte;
    for (char& c : r) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        } else if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return r;
}

// A location of a few pieces, and another whose pieces are mostly the same
// or the same in the other case, sometimes another form of the piece, now
// and then another piece.
std::string TirerPaire(tirages::Tirage& t, std::string& b) {
    std::string a;
    b.clear();
    const long long morceaux = t.Entre(1, 5);
    for (long long i = 0; i < morceaux; ++i) {
        const auto& famille = t.Parmi(kFamilles);
        const std::string& morceau = t.Parmi(famille);
        a += morceau;
        const long long choix = t.Entre(0, 99);
        b += choix < 40   ? morceau
             : choix < 75 ? CasseInversee(morceau)
             : choix < 97 ? t.Parmi(famille)
                          : t.Parmi(t.Parmi(kFamilles));
    }
    return a;
}

} // namespace

TEST(ComparaisonWindows, PairesGenereesCommeCompareString) {
    tirages::Tirage t(tirages::Graine(), "paires-windows");
    const long paires = tirages::Cas(4000);
    long total = 0;
    long egales = 0;
    tirages::Compteur compteur;
    for (const char* locale : {"fr-FR", "tr-TR", "en-US", "de-DE", "da-DK", ""}) {
        for (long i = 0; i < paires; ++i) {
            std::string b;
            const std::string a = TirerPaire(t, b);
            const bool attendu = EgauxSelonWindows(a, b, locale);
            ++total;
            egales += attendu;
            if (!compteur.Continuer(
                    ::testing::AssertionResult(EgauxEnProduction(a, b, locale) == attendu)
                    << Codes(a) << " / " << Codes(b) << " sous '" << locale << "' : Windows "
                    << (attendu ? "égaux" : "différents"))) {
                return;
            }
        }
    }
    std::printf("%ld paires, %ld égales selon Windows (GE_GRAINE=%llu)\n", total, egales,
                static_cast<unsigned long long>(tirages::Graine()));
    // The generator must give both outcomes often, or it tests nothing.
    EXPECT_GT(egales, total / 5);
    EXPECT_LT(egales, total * 4 / 5);
}

// The user's locale's form follows every change of that locale, back and
// forth, as the form under the named locale.
TEST(ComparaisonWindows, LaFormeDeLUtilisateurSuitChaqueChangement) {
    const std::string avant = LocaleUtilisateur();
    for (const char* locale : {"fr-FR", "tr-TR", "tr-TR", "fr_FR", "da-DK", "", "TR-tr"}) {
        DefinirLocaleUtilisateur(locale);
        for (const char* texte : {"ISPARTA", "İstanbul", "Straße", "aa", "Lyon"}) {
            EXPECT_EQ(CleComparaison(texte), CleComparaison(texte, locale))
                << texte << " sous '" << locale << "'";
        }
    }
    DefinirLocaleUtilisateur(avant);
}
