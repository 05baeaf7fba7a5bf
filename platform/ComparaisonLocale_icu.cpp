#include "ComparaisonLocale.h"

#include "DecodageUtf8.h"
#include "ParametresRegionaux.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <stdexcept>

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

namespace {

// Decodes UTF-8 to UTF-16, written in place in ICU's buffer.
icu::UnicodeString EnUtf16(std::string_view texte) {
    if (texte.size() > static_cast<std::size_t>(INT32_MAX)) {
        throw std::length_error("texte trop long pour ICU");
    }
    icu::UnicodeString resultat;
    char16_t* unites = resultat.getBuffer(static_cast<int32_t>(texte.size()));
    if (unites == nullptr) {
        throw std::bad_alloc();
    }
    resultat.releaseBuffer(static_cast<int32_t>(DecoderUtf8(texte, unites)));
    return resultat;
}

// ICU's own test for the Turkic case rules: the language subtag, whatever
// its case ("TR_TR", "tr-TR", "az", "AZ_az@...", "tur").
bool LocaleTurcique(const std::string& locale) {
    std::string langue = locale.substr(0, locale.find_first_of("_-.@"));
    for (char& c : langue) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c + ('a' - 'A'));
        }
    }
    return langue == "tr" || langue == "az" || langue == "tur" || langue == "aze";
}

void Verifier(UErrorCode statut) {
    if (statut == U_MEMORY_ALLOCATION_ERROR) {
        throw std::bad_alloc();
    }
    if (U_FAILURE(statut)) {
        throw std::runtime_error(std::string("ICU : ") + u_errorName(statut));
    }
}

// Turkic folding keeps canonical equivalence only with the rule of the Turkic
// lower case: in a decomposed text, an I followed by a combining dot above
// (with only marks below or beside between them) is the small i, and the dot
// goes. The I left alone then folds to the dotless i.
icu::UnicodeString SansPointApresI(const icu::UnicodeString& texte) {
    constexpr UChar32 kPointEnChef = 0x0307;
    constexpr uint8_t kClasseEnChef = 230;
    if (texte.indexOf(static_cast<char16_t>(kPointEnChef)) < 0) {
        return texte;
    }
    icu::UnicodeString resultat;
    const int32_t longueur = texte.length();
    for (int32_t i = 0; i < longueur;) {
        const UChar32 c = texte.char32At(i);
        i += U16_LENGTH(c);
        if (c == u'I') {
            int32_t j = i;
            while (j < longueur) {
                const UChar32 marque = texte.char32At(j);
                const uint8_t classe = u_getCombiningClass(marque);
                if (marque == kPointEnChef || classe == 0 || classe == kClasseEnChef) {
                    break;
                }
                j += U16_LENGTH(marque);
            }
            if (j < longueur && texte.char32At(j) == kPointEnChef) {
                resultat.append(u'i').append(texte, i, j - i);
                i = j + 1;
                continue;
            }
        }
        resultat.append(c);
    }
    return resultat;
}

std::u16string VersU16(const icu::UnicodeString& texte) {
    return std::u16string(texte.getBuffer(), static_cast<std::size_t>(texte.length()));
}

// ASCII needs neither normalisation nor full folding: lowering A-Z is all,
// with the dotless i for I under the Turkic rules.
std::u16string CleAscii(std::string_view texte, bool turcique) {
    std::u16string cle(texte.size(), u'\0');
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const char c = texte[i];
        if (c == 'I' && turcique) {
            cle[i] = u'\u0131';
        } else {
            cle[i] = static_cast<char16_t>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
        }
    }
    return cle;
}

// Canonical caseless matching: decomposed, folded (the Turkic way under
// Turkish and Azeri), decomposed again, since folding can compose marks anew
// or put them out of canonical order (the Greek iota subscript).
std::u16string CleSelonRegle(std::string_view texte, bool turcique) {
    const bool ascii = std::all_of(texte.begin(), texte.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) {
        return CleAscii(texte, turcique);
    }
    UErrorCode statut = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(statut);
    Verifier(statut);
    icu::UnicodeString forme = nfd->normalize(EnUtf16(texte), statut);
    Verifier(statut);
    if (turcique) {
        forme = SansPointApresI(forme);
    }
    forme.foldCase(turcique ? U_FOLD_CASE_EXCLUDE_SPECIAL_I : U_FOLD_CASE_DEFAULT);
    forme = nfd->normalize(forme, statut);
    Verifier(statut);
    return VersU16(forme);
}

} // namespace

std::u16string CleComparaison(std::string_view texte, const std::string& locale) {
    return CleSelonRegle(texte, LocaleTurcique(locale));
}

std::u16string CleComparaison(std::string_view texte) {
    // The user's locale changes rarely and an index computes a form for every
    // key: its case rule is read once per change, not once per key.
    thread_local unsigned generation = 0;
    thread_local bool connue = false;
    thread_local bool turcique = false;
    if (!connue || generation != GenerationLocale()) {
        turcique = LocaleTurcique(LocaleUtilisateur());
        generation = GenerationLocale();
        connue = true;
    }
    return CleSelonRegle(texte, turcique);
}
