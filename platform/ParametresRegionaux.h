// The user's regional settings that the program follows: the decimal
// separator of figures, and the locale under which texts are compared.
#pragma once

#include <string>

// The decimal separator: the first character (UTF-8) of the user's decimal
// symbol. A point until the settings have been read or when they cannot be.
const std::string& SeparateurDecimal();

// The name of the locale texts are compared under, in the platform's form
// ("fr_FR" for ICU, "fr-FR" on Windows; "" for the root or invariant one).
const std::string& LocaleUtilisateur();

// Reads both again from the user's settings: on Windows the regional
// settings, elsewhere the environment (LC_ALL, then LC_NUMERIC or
// LC_COLLATE, then LANG). Called at start-up and whenever the settings change.
void LireParametresRegionaux();

// For tests and for callers that know better: sets them explicitly. Either
// form of a locale name is taken ("tr_TR", "tr-TR", "tr_TR.UTF-8").
void DefinirSeparateurDecimal(const std::string& separateur);
void DefinirLocaleUtilisateur(const std::string& locale);

// A counter bumped whenever the comparison locale changes, so that cached
// comparison keys can tell they are stale.
unsigned GenerationLocale();
