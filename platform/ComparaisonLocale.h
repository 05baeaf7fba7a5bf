// Locale-aware equality of texts that ignores letter case only: accented
// letters are folded too ('Orléans' = 'ORLÉANS'), while accents, spaces and
// every other character count ('Orleans' != 'Orléans', 'Paris ' != 'Paris').
#pragma once

#include <string>
#include <string_view>

// A form of the text, computed once, such that two texts are equal under the
// user's locale exactly when their forms are equal. Invalid UTF-8 bytes are
// kept as distinct units, so that no two different byte strings collapse.
std::u16string CleComparaison(std::string_view texte);

// The same rule for a given ICU locale name ("tr_TR" folds the dotted I).
std::u16string CleComparaison(std::string_view texte, const std::string& locale);
