#include "ReferenceReglages.h"

#include "DecodageUtf8.h"

#include <stdexcept>

#include <windows.h>

namespace {

// The settings the session runs, as Windows names them: no POSIX locale to
// look a separator up in here.
struct ReglagesConnus {
    const char* posix;
    const char* separateur;
    const char* locale;
};
constexpr ReglagesConnus kReglages[] = {
    {"fr_FR", ",", "fr-FR"},
    {"tr_TR", ",", "tr-TR"},
    {"ar_EG", "\xD9\xAB", "ar-EG"}, // U+066B ARABIC DECIMAL SEPARATOR
};

std::wstring Utf16(const std::string& texte) {
    std::wstring unites(texte.size(), L'\0');
    unites.resize(DecoderUtf8(texte, reinterpret_cast<char16_t*>(unites.data())));
    return unites;
}

} // namespace

namespace reference {

Reglages ReglagesDepuisNom(const std::string& nomPosix) {
    const std::string langue = nomPosix.substr(0, nomPosix.find_first_of(".@"));
    for (const ReglagesConnus& r : kReglages) {
        if (langue == r.posix) {
            return Reglages{nomPosix, r.separateur, r.locale};
        }
    }
    throw std::invalid_argument("réglages inconnus sous Windows : " + nomPosix);
}

// The rule itself, CompareStringEx with letter case ignored, called on the two
// texts: the program's index goes through sort keys instead.
bool MemeLocalisation(const std::string& a, const std::string& b, const std::string& locale) {
    const std::wstring ua = Utf16(a), ub = Utf16(b), nom = Utf16(locale);
    // An empty text is read as an empty string ended by its null.
    const auto longueur = [](const std::wstring& u) {
        return u.empty() ? -1 : static_cast<int>(u.size());
    };
    const int resultat = CompareStringEx(nom.c_str(), NORM_IGNORECASE, ua.c_str(), longueur(ua),
                                         ub.c_str(), longueur(ub), nullptr, nullptr, 0);
    if (resultat == 0) {
        throw std::runtime_error("CompareStringEx : erreur " + std::to_string(GetLastError()));
    }
    return resultat == CSTR_EQUAL;
}

} // namespace reference
