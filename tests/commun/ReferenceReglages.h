// The regional settings a long window session runs under and the rule its
// shadow compares locations by, each in the platform's own form: ICU's
// caseless comparison on Linux, Windows' own comparison there.
#pragma once

#include <string>

namespace reference {

// The decimal separator (one or two bytes of UTF-8) and the comparison
// locale's name as the platform layer takes it.
struct Reglages {
    std::string nom;
    std::string separateur;
    std::string locale;
};

// The settings a POSIX locale name stands for ("fr_FR.UTF-8", "tr_TR.UTF-8",
// "ar_EG.UTF-8"). Throws std::invalid_argument for a name the platform's
// table does not hold.
Reglages ReglagesDepuisNom(const std::string& nomPosix);

// Whether two valid UTF-8 locations are the same one by the platform's rule
// under that locale, computed from the rule itself and not from the
// program's keys.
bool MemeLocalisation(const std::string& a, const std::string& b, const std::string& locale);

} // namespace reference
