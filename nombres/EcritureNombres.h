// Writing numbers as texts, by the writing rule.
#pragma once

#include <string>
#include <string_view>

#include "Etendu.h"

// Number to text in the general format with 15 significant digits. Never
// fails. The overload without a separator uses the user's regional setting.
std::string NombreVersTexte(Etendu valeur);
std::string NombreVersTexte(Etendu valeur, std::string_view separateur);
