// The x87 unit as a test oracle (x86 only): each extended-precision step the
// number and salary rules name, computed in its 80-bit registers with its
// sticky flags deciding failure, and the unit's own mode and flags.
#pragma once

#include "Oracles.h"

#if GE_ORACLE_X87

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Montant.h"

namespace oracle_x87 {

// The mode the rules are written for: 64-bit significand, round to nearest
// with ties to even, every exception masked, flags clear.
void InitialiserMode();
// Loads another control word, as a library might.
void ChargerMotControle(std::uint16_t mot);
// Rounds to the nearest signed 64-bit integer, ties to even, with fistp;
// false (flags cleared) when out of range or not a number.
bool ArrondirVersEntier64(long double x, long long& resultat);

// The same bits in either representation.
long double VersLongDouble(Etendu x);
Etendu DepuisLongDouble(long double x);

// The conversions. The decimal grammar is the exact reference's; the value is
// the unit's: digit by digit, then the rounded powers of ten.
bool TexteVersDecimal(std::string_view texte, std::string_view separateur, long double& valeur);
bool TexteVersMontant(std::string_view texte, std::string_view separateur, Montant& montant);
bool TexteVersTaux(std::string_view texte, std::string_view separateur, double& taux);
// No arithmetic in these two: the C library reads the integer and gives the
// value's exact decimal digits, a third opinion beside production and the
// exact reference.
std::optional<std::int32_t> TexteVersEntier(std::string_view texte);
std::string NombreVersTexte(long double valeur, std::string_view separateur);

// The salary rules on raw counts; nullopt for the invalid operation of the
// final rounding. No rate means no subsidiary.
std::optional<Montant> SalaireBureau(Montant base, std::int32_t anciennete,
                                     std::optional<double> taux);
std::optional<Montant> SalaireCadre(Montant base, std::int32_t anciennete,
                                    std::optional<double> taux, Montant prime);
std::optional<Montant> SalaireCommercial(Montant base, Montant chiffreAffaires);
std::string TexteSalaire(Montant salaire, std::string_view separateur);

} // namespace oracle_x87

#endif
