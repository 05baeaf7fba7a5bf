#include "ParametresRegionaux.h"

#include "LocalesPosix.h"

#include <cstdlib>
#include <memory>

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace {
std::string& Separateur() {
    static std::string separateur = ".";
    return separateur;
}

// The numeric locale read from the environment whose separator is not looked
// up yet: ICU opens its locale data only when a figure first needs it, which
// the window's first frame does not.
struct SeparateurEnAttente {
    bool attendu = false;
    std::string locale;
};
SeparateurEnAttente& EnAttente() {
    static SeparateurEnAttente enAttente;
    return enAttente;
}

std::string& Locale() {
    static std::string locale;
    return locale;
}

unsigned& Generation() {
    static unsigned generation = 0;
    return generation;
}

// POSIX order: LC_ALL overrides the category, which overrides LANG.
std::string ValeurLocale(const char* categorie) {
    for (const char* nom : {"LC_ALL", categorie, "LANG"}) {
        const char* valeur = std::getenv(nom);
        if (valeur != nullptr && *valeur != '\0') {
            return valeur;
        }
    }
    return {};
}

// The first code point of a UTF-16 text, as UTF-8.
std::string PremierCaractere(const icu::UnicodeString& texte) {
    if (texte.isEmpty()) {
        return {};
    }
    icu::UnicodeString premier(texte.char32At(0));
    std::string resultat;
    premier.toUTF8String(resultat);
    return resultat;
}
} // namespace

const std::string& SeparateurDecimal() {
    SeparateurEnAttente& enAttente = EnAttente();
    if (enAttente.attendu) {
        enAttente.attendu = false;
        Separateur() = SeparateurDecimalDeLocale(enAttente.locale);
    }
    return Separateur();
}

const std::string& LocaleUtilisateur() {
    return Locale();
}

unsigned GenerationLocale() {
    return Generation();
}

std::string LocaleIcuDepuisPosix(const std::string& nomPosix) {
    std::string nom = nomPosix.substr(0, nomPosix.find_first_of(".@"));
    if (nom == "C" || nom == "POSIX") {
        return {};
    }
    return nom;
}

std::string SeparateurDecimalDeLocale(const std::string& nomPosix) {
    const std::string nom = LocaleIcuDepuisPosix(nomPosix);
    if (nom.empty()) {
        return ".";
    }
    icu::Locale locale(nom.c_str());
    if (locale.isBogus() || std::string(locale.getLanguage()).empty()) {
        return ".";
    }
    UErrorCode statut = U_ZERO_ERROR;
    icu::DecimalFormatSymbols symboles(locale, statut);
    if (U_FAILURE(statut)) {
        return ".";
    }
    std::string separateur =
        PremierCaractere(symboles.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
    return separateur.empty() ? "." : separateur;
}

void LireParametresRegionaux() {
    // The environment as it is now; its separator looked up at first use.
    EnAttente() = {true, ValeurLocale("LC_NUMERIC")};
    DefinirLocaleUtilisateur(LocaleIcuDepuisPosix(ValeurLocale("LC_COLLATE")));
}

void DefinirSeparateurDecimal(const std::string& separateur) {
    EnAttente().attendu = false;
    Separateur() = separateur.empty() ? std::string(".") : separateur;
}

void DefinirLocaleUtilisateur(const std::string& locale) {
    if (Locale() != locale) {
        Locale() = locale;
        ++Generation();
    }
}
