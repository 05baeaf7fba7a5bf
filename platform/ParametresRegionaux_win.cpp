#include "ParametresRegionaux.h"

#include <cstdint>
#include <cwchar>
#include <string>

#include <windows.h>

namespace {
std::string& Separateur() {
    static std::string separateur = ".";
    return separateur;
}

std::string& Locale() {
    static std::string locale;
    return locale;
}

unsigned& Generation() {
    static unsigned generation = 0;
    return generation;
}

// A value of the user's regional settings as Windows keeps them, the user's
// own choices included; empty when it cannot be read. Read from the registry
// each time, since a running process may keep the values it first read (Wine
// does) after a change that the settings-change message announces.
std::wstring ValeurRegistre(const wchar_t* nom) {
    constexpr const wchar_t* kCle = L"Control Panel\\International";
    DWORD taille = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, kCle, nom, RRF_RT_REG_SZ, nullptr, nullptr, &taille) !=
            ERROR_SUCCESS ||
        taille < sizeof(wchar_t)) {
        return {};
    }
    std::wstring valeur(taille / sizeof(wchar_t), L'\0');
    if (RegGetValueW(HKEY_CURRENT_USER, kCle, nom, RRF_RT_REG_SZ, nullptr, valeur.data(),
                     &taille) != ERROR_SUCCESS) {
        return {};
    }
    valeur.resize(wcsnlen(valeur.c_str(), taille / sizeof(wchar_t)));
    return valeur;
}

// The same setting through the locale calls, for a registry that lacks it.
std::wstring ValeurLocale(LCTYPE type) {
    wchar_t valeur[LOCALE_NAME_MAX_LENGTH] = {};
    const int n = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, valeur, LOCALE_NAME_MAX_LENGTH);
    return n > 1 ? std::wstring(valeur, static_cast<std::size_t>(n - 1)) : std::wstring();
}

// UTF-8 of the first character of a UTF-16 text; empty for an empty text
// or one that starts with half a character.
std::string PremierCaractere(const std::wstring& texte) {
    if (texte.empty()) {
        return {};
    }
    std::uint32_t point = texte[0];
    if (point >= 0xD800 && point <= 0xDBFF && texte.size() > 1 && texte[1] >= 0xDC00 &&
        texte[1] <= 0xDFFF) {
        point = 0x10000 + ((point - 0xD800) << 10) + (texte[1] - 0xDC00u);
    } else if (point >= 0xD800 && point <= 0xDFFF) {
        return {};
    }
    std::string resultat;
    if (point < 0x80) {
        resultat += static_cast<char>(point);
    } else if (point < 0x800) {
        resultat += static_cast<char>(0xC0 | (point >> 6));
        resultat += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        resultat += static_cast<char>(0xE0 | (point >> 12));
        resultat += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        resultat += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        resultat += static_cast<char>(0xF0 | (point >> 18));
        resultat += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        resultat += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        resultat += static_cast<char>(0x80 | (point & 0x3F));
    }
    return resultat;
}

// Locale names are ASCII ("fr-FR", "sr-Latn-RS"); anything else is no name.
std::string NomAscii(const std::wstring& nom) {
    std::string resultat;
    for (const wchar_t c : nom) {
        if (c == 0 || c > 0x7F) {
            return {};
        }
        resultat += static_cast<char>(c);
    }
    return resultat;
}
} // namespace

const std::string& SeparateurDecimal() {
    return Separateur();
}

const std::string& LocaleUtilisateur() {
    return Locale();
}

unsigned GenerationLocale() {
    return Generation();
}

void LireParametresRegionaux() {
    std::string separateur = PremierCaractere(ValeurRegistre(L"sDecimal"));
    if (separateur.empty()) {
        separateur = PremierCaractere(ValeurLocale(LOCALE_SDECIMAL));
    }
    DefinirSeparateurDecimal(separateur);
    std::string locale = NomAscii(ValeurRegistre(L"LocaleName"));
    if (locale.empty()) {
        wchar_t nom[LOCALE_NAME_MAX_LENGTH] = {};
        if (GetUserDefaultLocaleName(nom, LOCALE_NAME_MAX_LENGTH) > 1) {
            locale = NomAscii(nom);
        }
    }
    DefinirLocaleUtilisateur(locale);
}

void DefinirSeparateurDecimal(const std::string& separateur) {
    Separateur() = separateur.empty() ? std::string(".") : separateur;
}

void DefinirLocaleUtilisateur(const std::string& locale) {
    if (Locale() != locale) {
        Locale() = locale;
        ++Generation();
    }
}
