// The money type and the five conversions between texts and numbers, each
// rounded step by step in extended precision as the number rules state.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Etendu.h"

// Signed count of ten-thousandths of the currency unit: 1 is stored as 10000.
using Montant = std::int64_t;

// The amounts' scale as an exact extended value: 10000 = 0x2710, its 14 bits
// at the top of the significand, the highest standing for 2^13.
inline constexpr Etendu kDixMille =
    Etendu::DepuisChamps(false, Etendu::kBiais + 13, 0x9C40000000000000u);

// ---------------------------------------------------------------------------
// Reading (LectureNombres.cpp). A failed conversion leaves its output as it
// was. The overloads without a separator use the user's regional setting.

// Text to extended value by the reading rule. False for any text outside the
// grammar, or a value beyond the extended range; a value too small reads as 0.
bool TexteVersDecimal(std::string_view texte, Etendu& valeur);
bool TexteVersDecimal(std::string_view texte, std::string_view separateur, Etendu& valeur);

// Text to amount: the decimal value times 10000, rounded ties to even. False
// when the text fails or the amount leaves the signed 64-bit range.
bool TexteVersMontant(std::string_view texte, Montant& montant);
bool TexteVersMontant(std::string_view texte, std::string_view separateur, Montant& montant);

// Text to rate: the decimal value rounded again to double. False on overflow.
bool TexteVersTaux(std::string_view texte, double& taux);
bool TexteVersTaux(std::string_view texte, std::string_view separateur, double& taux);

// Integer text: decimal with an optional sign, or hexadecimal ($, x, X, 0x,
// 0X) taken as a 32-bit pattern. No surrounding spaces except leading ones.
bool TexteVersEntier(std::string_view texte, std::int32_t& entier);

// ---------------------------------------------------------------------------
// Writing (EcritureNombres.cpp)

// Number to text in the general format with 15 significant digits. Never fails.
std::string NombreVersTexte(Etendu valeur);
std::string NombreVersTexte(Etendu valeur, std::string_view separateur);
