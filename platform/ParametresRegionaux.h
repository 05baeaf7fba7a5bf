// The user's regional settings that the program follows: the decimal
// separator of figures, and the locale under which texts are compared.
#pragma once

#include <string>

// The decimal separator: the first character (UTF-8) of the user's decimal
// symbol. A point until the settings have been read or when they cannot be.
const std::string& SeparateurDecimal();

// The ICU locale name texts are compared under ("fr_FR", "tr_TR", "" for root).
const std::string& LocaleUtilisateur();

// Reads both again from the environment (LC_ALL, then LC_NUMERIC or
// LC_COLLATE, then LANG). Called at start-up and whenever the settings change;
// the separator of the numeric locale read is looked up at its first use.
void LireParametresRegionaux();

// For tests and for callers that know better: sets them explicitly.
void DefinirSeparateurDecimal(const std::string& separateur);
void DefinirLocaleUtilisateur(const std::string& locale);

// The decimal separator a POSIX locale name stands for ("fr_FR.UTF-8" -> ",");
// "." when the name is empty, "C", "POSIX" or unknown.
std::string SeparateurDecimalDeLocale(const std::string& nomPosix);

// The ICU form of a POSIX locale name ("fr_FR.UTF-8@euro" -> "fr_FR").
std::string LocaleIcuDepuisPosix(const std::string& nomPosix);

// A counter bumped whenever the comparison locale changes, so that cached
// comparison keys can tell they are stale.
unsigned GenerationLocale();
