// Locale-aware equality of texts that ignores letter case only: accented
// letters are folded too ('Orléans' = 'ORLÉANS'), while accents, spaces and
// every other character count ('Orleans' != 'Orléans', 'Paris ' != 'Paris').
// Canonically equivalent texts are equal (a precomposed é and e + combining
// acute); under Turkish and Azeri, I pairs with the dotless ı and İ with i.
#pragma once

#include <string>
#include <string_view>

// A form of the text, computed once, such that two texts are equal under the
// user's locale exactly when their forms are equal. Invalid UTF-8 bytes are
// kept as distinct units, so that no two different byte strings collapse.
std::u16string CleComparaison(std::string_view texte);

// The same rule for a given locale name; its language is read without regard
// to case ("tr_TR", "TR_TR", "tr_TR.UTF-8" and "az" are Turkic).
std::u16string CleComparaison(std::string_view texte, const std::string& locale);
