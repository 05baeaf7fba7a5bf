#include "ComparaisonLocale.h"

#include "DecodageUtf8.h"
#include "ParametresRegionaux.h"

#include <climits>
#include <cstdint>
#include <stdexcept>
#include <string>

#include <windows.h>

namespace {

// The comparison's flags: letter case ignored, nothing else.
constexpr DWORD kRegle = NORM_IGNORECASE;

// Windows' form of a locale name: "tr_TR.UTF-8" and "tr_TR" are "tr-TR"; an
// empty name is the invariant locale.
std::wstring NomWindows(const std::string& locale) {
    const std::string nom = locale.substr(0, locale.find_first_of(".@"));
    std::wstring resultat;
    for (const char c : nom) {
        resultat += c == '_' ? L'-' : static_cast<wchar_t>(static_cast<unsigned char>(c));
    }
    return resultat;
}

// The sort key of `unites` under that locale and the rule, or empty when
// Windows does not know the locale.
std::string CleDeTri(const std::wstring& locale, const std::wstring& unites) {
    // An empty text has a key too (that of a text of ignored characters),
    // read from an empty string ended by its null.
    const wchar_t* source = unites.empty() ? L"" : unites.data();
    const int longueur = unites.empty() ? -1 : static_cast<int>(unites.size());
    // One call where the key fits a buffer of eight bytes a unit, as keys of
    // locations do: the call that only measures the key cost as much again.
    // A long text has its key measured first, so that its buffer is the
    // key's size and not eight times the text's.
    constexpr std::size_t kUnitesEnUnAppel = 4096;
    std::string cle(unites.size() <= kUnitesEnUnAppel ? unites.size() * 8 + 32 : 0, '\0');
    int taille = cle.empty() ? 0
                             : LCMapStringEx(locale.c_str(), LCMAP_SORTKEY | kRegle, source,
                                             longueur, reinterpret_cast<LPWSTR>(cle.data()),
                                             static_cast<int>(cle.size()), nullptr, nullptr, 0);
    if (taille <= 0) {
        if (!cle.empty() && GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
            return {};
        }
        taille = LCMapStringEx(locale.c_str(), LCMAP_SORTKEY | kRegle, source, longueur, nullptr, 0,
                               nullptr, nullptr, 0);
        if (taille <= 0) {
            return {};
        }
        cle.assign(static_cast<std::size_t>(taille), '\0');
        if (LCMapStringEx(locale.c_str(), LCMAP_SORTKEY | kRegle, source, longueur,
                          reinterpret_cast<LPWSTR>(cle.data()), taille, nullptr, nullptr,
                          0) != taille) {
            return {};
        }
    }
    cle.resize(static_cast<std::size_t>(taille));
    return cle;
}

// Equal sort keys are exactly the texts CompareStringEx finds equal under
// the same locale and flags. The key's bytes go two by two into the form,
// after a unit saying whether the last one stands alone, so that keys of
// different lengths never share a form.
std::u16string CleSelonLocale(std::string_view texte, const std::wstring& locale) {
    if (texte.size() > static_cast<std::size_t>(INT_MAX)) {
        throw std::length_error("texte trop long pour Windows");
    }
    std::wstring unites(texte.size(), L'\0');
    unites.resize(DecoderUtf8(texte, reinterpret_cast<char16_t*>(unites.data())));
    std::string cle = CleDeTri(locale, unites);
    if (cle.empty() && !locale.empty()) {
        // A locale Windows does not know compares as the invariant one.
        cle = CleDeTri(std::wstring(), unites);
    }
    if (cle.empty()) {
        throw std::runtime_error("LCMapStringEx : erreur " + std::to_string(GetLastError()));
    }
    std::u16string forme(1 + (cle.size() + 1) / 2, u'\0');
    forme[0] = static_cast<char16_t>(cle.size() % 2);
    for (std::size_t i = 0; i < cle.size(); ++i) {
        const auto octet = static_cast<unsigned char>(cle[i]);
        forme[1 + i / 2] = static_cast<char16_t>(forme[1 + i / 2] | octet << (8 * (i % 2)));
    }
    return forme;
}

} // namespace

std::u16string CleComparaison(std::string_view texte, const std::string& locale) {
    return CleSelonLocale(texte, NomWindows(locale));
}

std::u16string CleComparaison(std::string_view texte) {
    // The user's locale changes rarely and an index computes a form for every
    // key: its Windows name is made once per change, not once per key.
    thread_local unsigned generation = 0;
    thread_local bool connue = false;
    thread_local std::wstring locale;
    if (!connue || generation != GenerationLocale()) {
        locale = NomWindows(LocaleUtilisateur());
        generation = GenerationLocale();
        connue = true;
    }
    return CleSelonLocale(texte, locale);
}
