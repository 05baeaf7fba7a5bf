// The locations' comparison keys against ICU's own canonical caseless
// comparison: chosen pairs, every code point that case or normalisation
// changes, and generated pairs. GE_GRAINE=<seed> replays a run,
// GE_CAS_PROPRIETES=<n> draws n times as many pairs.

#include <gtest/gtest.h>

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "ComparaisonLocale.h"
#include "ParametresRegionaux.h"
#include "ReferenceCasse.h"
#include "Tirages.h"

using tirages::Graine;

namespace {

// Feeds the reference pair generator from a 64-bit Mersenne Twister. The engine lives in the
// object, so a pair depends on the seed and on how many draws came before it.
class HasardMt : public reference::SourceHasard {
public:
    explicit HasardMt(std::uint64_t graine) : FMoteur(graine) {}
    std::uint32_t Entier(std::uint32_t n) override {
        // The bounds are inclusive, so 3 gives 0, 1 or 2. n must be at least 1: with 0 the
        // unsigned subtraction wraps to 4294967295 and the draw covers the full 32-bit range.
        return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(FMoteur);
    }

private:
    std::mt19937_64 FMoteur;
};

// Shows code units instead of glyphs, because many failing pairs look alike on screen: "Aé"
// composed gives [0041 00E9], and U+10400 gives its two surrogates, [D801 DC00]. An empty text
// gives [].
std::string CodesUtf16(const std::u16string& texte) {
    std::string codes;
    for (const char16_t c : texte) {
        // The longest piece is a space, four digits and the final zero: 6 bytes.
        char hex[8];
        std::snprintf(hex, sizeof hex, "%s%04X", codes.empty() ? "" : " ", c);
        codes += hex;
    }
    return "[" + codes + "]";
}

// Two locations count as equal exactly when their keys are, so both keys have to be built under
// the same locale.
bool EgauxEnProduction(const std::string& a, const std::string& b, const std::string& locale) {
    return CleComparaison(a, locale) == CleComparaison(b, locale);
}

std::u16string Utf16(const std::string& utf8) {
    const icu::UnicodeString u = icu::UnicodeString::fromUTF8(utf8);
    // The buffer of a UnicodeString need not end with a zero, hence the explicit length. The
    // result is a copy, since u dies on return.
    return std::u16string(u.getBuffer(), static_cast<std::size_t>(u.length()));
}

const char* const kLocales[] = {"fr_FR", "tr_TR", "az_AZ", "el_GR", ""};

} // namespace

TEST(ComparaisonCanonique, PairesChoisies) {
    const struct {
        const char* a;
        const char* b;
        const char* locale;
        bool egaux;
    } cas[] = {
        // The iota subscript: equal once decomposed, whatever the composition.
        {"\u1FB7", "\u0391\u0342\u0345", "fr_FR", true},
        {"\u1FB7", "\u0391\u0342\u0345", "tr_TR", true},
        {"\u1FB3", "\u1FBC", "fr_FR", true},
        {"\u1FB3", "\u03B1\u03B9", "fr_FR", true}, // full folding
        // Canonically different, although NFC-then-fold would merge them.
        {"\u1F84\u1DD1", "\u1F0C\u0399\u1DD1", "fr_FR", false},
        {"\u1F84\u1DD1", "\u1F0C\u0399\u1DD1", "", false},
        // The Turkish i's: only under Turkish and Azeri.
        {"İstanbul", "istanbul", "tr_TR", true},
        {"İstanbul", "istanbul", "fr_FR", false},
        {"ISPARTA", "isparta", "tr_TR", false},
        {"ISPARTA", "ısparta", "tr_TR", true},
        {"ISPARTA", "isparta", "fr_FR", true},
        {"I\u0307stanbul", "istanbul", "tr_TR", true},
        {"I\u0323\u0307", "i\u0323", "tr_TR", true},  // a mark below between I and the dot
        {"I\u0301\u0307", "i\u0301", "tr_TR", false}, // a mark above: the dot stays
        {"İ", "i\u0307", "fr_FR", true},
        {"İ", "i\u0307", "tr_TR", false},
        {"ığdır", "IĞDIR", "az", true},
        {"ığdır", "IĞDIR", "fr_FR", false},
        // Locale names in any case, with or without encoding and modifier.
        {"ISPARTA", "ısparta", "TR_TR", true},
        {"ISPARTA", "ısparta", "tr_TR.UTF-8", true},
        {"ISPARTA", "ısparta", "tr-TR", true},
        {"ISPARTA", "ısparta", "AZ_az@latin", true},
        {"ISPARTA", "ısparta", "Az", true},
        {"ISPARTA", "ısparta", "fr_TR", false},
        {"ISPARTA", "ısparta", "trk", false},
        {"ISPARTA", "ısparta", "C", false},
        // Expansions and singletons.
        {"Straße", "STRASSE", "fr_FR", true},
        {"\u212A", "k", "fr_FR", true},
        {"\u212B", "å", "fr_FR", true},
        {"\uFB03", "FFI", "fr_FR", true},
        {"\u01C5", "\u01C6", "fr_FR", true},
        {"Orle\u0301ans", "ORLÉANS", "fr_FR", true},
        {"Orleans", "Orléans", "fr_FR", false},
        {"\U00010400", "\U00010428", "fr_FR", true},
        {"\u13A0", "\uAB70", "fr_FR", true},
        {"القاهرة", "القاهرة", "ar_EG", true},
        {"القاهرة", "القاهره", "ar_EG", false},
    };
    // Each row is checked twice against the same expected value: production first, then ICU. A
    // failure of the ICU check alone points at the table or the reference, not at the keys.
    for (const auto& c : cas) {
        EXPECT_EQ(EgauxEnProduction(c.a, c.b, c.locale), c.egaux)
            << "'" << c.a << "' / '" << c.b << "' sous '" << c.locale << "'";
        EXPECT_EQ(reference::EgauxSansCasseIcu(Utf16(c.a), Utf16(c.b), c.locale), c.egaux)
            << "ICU : '" << c.a << "' / '" << c.b << "' sous '" << c.locale << "'";
    }
}

// Each code point that case mapping or decomposition changes, held against
// its upper, lower, title and folded forms and its decomposition.
TEST(ComparaisonCanonique, ChaquePointDeCodeContreSesVariantes) {
    UErrorCode statut = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(statut);
    ASSERT_TRUE(U_SUCCESS(statut));
    int verifies = 0;
    std::vector<std::string> desaccords;
    // ASCII is not walked as a starting point, but it still turns up among the variants: U+212A,
    // the Kelvin sign, lowers to k.
    for (UChar32 c = 0x80; c <= 0x10FFFF; ++c) {
        icu::UnicodeString decomposition;
        const bool change = u_hasBinaryProperty(c, UCHAR_CHANGES_WHEN_CASEMAPPED) ||
                            u_hasBinaryProperty(c, UCHAR_CHANGES_WHEN_CASEFOLDED) ||
                            nfd->getDecomposition(c, decomposition);
        // A lone surrogate has no UTF-8 form, and both sides of the comparison go through UTF-8.
        if (!change || U_IS_SURROGATE(c)) {
            continue;
        }
        const icu::UnicodeString unite(c);
        // The same code point can have different variants in the two locales: U+0130 lowers to i
        // under tr_TR, but to i followed by U+0307 under fr_FR.
        for (const char* locale : {"fr_FR", "tr_TR"}) {
            const icu::Locale l(locale);
            // The case methods change their string in place, so each works on a copy of unite.
            // u_totitle maps one code point to one code point, while toUpper may lengthen the
            // text: ß becomes SS.
            icu::UnicodeString variantes[] = {icu::UnicodeString(unite).toUpper(l),
                                              icu::UnicodeString(unite).toLower(l),
                                              icu::UnicodeString(u_totitle(c)),
                                              icu::UnicodeString(unite).foldCase(), decomposition};
            for (icu::UnicodeString& v : variantes) {
                // toUTF8String appends to its argument, so both strings must start empty for each
                // variant.
                std::string a, b;
                unite.toUTF8String(a);
                v.toUTF8String(b);
                const bool attendu = reference::EgauxSansCasseIcu(Utf16(a), Utf16(b), locale);
                ++verifies;
                // The cap of 20 bounds the report, not the verdict: one recorded disagreement is
                // enough to fail the test after the loop.
                if (EgauxEnProduction(a, b, locale) != attendu && desaccords.size() < 20) {
                    desaccords.push_back(CodesUtf16(Utf16(a)) + " / " + CodesUtf16(Utf16(b)) +
                                         " sous " + locale + " : ICU " +
                                         (attendu ? "égaux" : "différents"));
                }
            }
        }
    }
    // Guards against a loop that filters out nearly everything and passes for that reason. Each
    // code point kept counts for 2 locales times 5 variants, 10 checks, so more than 1000 code
    // points must get through.
    EXPECT_GT(verifies, 10000);
    for (const std::string& d : desaccords) {
        ADD_FAILURE() << d;
    }
}

TEST(ComparaisonCanonique, PairesGenereesCommeIcu) {
    // One generator serves all the locales in turn, so the pairs of a later locale depend on the
    // number drawn for the earlier ones. A replay needs the same GE_CAS_PROPRIETES as well as the
    // same seed.
    HasardMt hasard(Graine());
    const long paires = tirages::Cas(40000);
    long egales = 0;
    long desaccords = 0;
    std::vector<std::string> exemples;
    for (const char* locale : kLocales) {
        for (long i = 0; i < paires; ++i) {
            const auto [a, b] = reference::PaireLocalisations(hasard, locale);
            const bool attendu = reference::EgauxSansCasseIcu(a.utf16, b.utf16, locale);
            egales += attendu;
            if (EgauxEnProduction(a.utf8, b.utf8, locale) != attendu) {
                ++desaccords;
                // Ten examples are kept for the report, while desaccords goes on counting past
                // them.
                if (exemples.size() < 10) {
                    exemples.push_back(CodesUtf16(a.utf16) + " / " + CodesUtf16(b.utf16) +
                                       " sous '" + locale + "' : ICU " +
                                       (attendu ? "égaux" : "différents"));
                }
            }
        }
    }
    // The count from Cas is per locale: 40000 pairs under 5 locales make 200000, of which ICU must
    // find more than 40000 and fewer than 160000 equal.
    const long total = paires * static_cast<long>(std::size(kLocales));
    std::printf("%ld paires, %ld égales selon ICU, %ld désaccords (GE_GRAINE=%llu)\n", total,
                egales, desaccords, static_cast<unsigned long long>(Graine()));
    // The generator must give both outcomes often, or it tests nothing.
    EXPECT_GT(egales, total / 5);
    EXPECT_LT(egales, total * 4 / 5);
    EXPECT_EQ(desaccords, 0) << "GE_GRAINE=" << Graine();
    for (const std::string& e : exemples) {
        ADD_FAILURE() << e;
    }
}

// The user's locale's form follows every change of that locale, back and
// forth, for ASCII texts and others, as the form under the named locale.
TEST(ComparaisonCanonique, LaFormeDeLUtilisateurSuitChaqueChangement) {
    // The user's locale is shared state that outlives this test, so it is put back at the end. The
    // checks in between are EXPECT, which do not leave the function, so a mismatch does not skip
    // that step.
    const std::string avant = LocaleUtilisateur();
    // The order matters: tr_TR set twice running, then a return to fr_FR, would show a key form
    // kept from an earlier setting.
    for (const char* locale : {"fr_FR", "tr_TR", "tr_TR", "fr_FR", "az_AZ", "", "TR_tr", "de_DE"}) {
        DefinirLocaleUtilisateur(locale);
        for (const char* texte : {"ISPARTA", "\xC4\xB0SPARTA", "\xC3\x89vry Iz"}) {
            // The form without a locale has to follow the setting just made; the form with one
            // receives the same name explicitly and serves as the expected value.
            EXPECT_EQ(CleComparaison(texte), CleComparaison(texte, locale))
                << texte << " sous " << locale;
        }
    }
    DefinirLocaleUtilisateur(avant);
}
