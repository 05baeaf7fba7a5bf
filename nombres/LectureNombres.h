// Reading number texts: decimal texts to extended values, amounts and rates,
// and integer texts, each by the reading rule, step by step in extended
// precision. A failed conversion leaves its output as it was. The overloads
// without a separator use the user's regional setting.
#pragma once

#include <cstdint>
#include <string_view>

#include "Etendu.h"
#include "Montant.h"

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
