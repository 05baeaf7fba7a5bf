// What the ICU build reads its settings from: POSIX locale names, as the
// environment gives them. Not on Windows, whose settings are no such names.
#pragma once

#include <string>

// The decimal separator a POSIX locale name stands for ("fr_FR.UTF-8" -> ",");
// "." when the name is empty, "C", "POSIX" or unknown.
std::string SeparateurDecimalDeLocale(const std::string& nomPosix);

// The ICU form of a POSIX locale name ("fr_FR.UTF-8@euro" -> "fr_FR").
std::string LocaleIcuDepuisPosix(const std::string& nomPosix);
