// The x87 unit as a test oracle (x86 only): the number rules and the salary
// rules computed in its 80-bit registers, as the program did before they
// became portable, and the unit's own mode and flags.
#pragma once

#if defined(__x86_64__) || defined(__i386__)
#define GE_ORACLE_X87 1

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
// Whether the unit is in that mode (precision and rounding fields).
bool ModeNominal();
void EffacerIndicateurs();
bool IndicateursLeves();
// Invalid operation, division by zero or overflow flagged since the last clear.
bool ErreurSignalee();
// Rounds to the nearest signed 64-bit integer, ties to even, with fistp;
// false (flags cleared) when out of range or not a number.
bool ArrondirVersEntier64(long double x, long long& resultat);

// The same bits in either representation.
long double VersLongDouble(Etendu x);
Etendu DepuisLongDouble(long double x);

// The five conversions, step by step on the unit, the flags deciding failure.
bool TexteVersDecimal(std::string_view texte, std::string_view separateur, long double& valeur);
bool TexteVersMontant(std::string_view texte, std::string_view separateur, Montant& montant);
bool TexteVersTaux(std::string_view texte, std::string_view separateur, double& taux);
bool TexteVersEntier(std::string_view texte, std::int32_t& entier);
std::string NombreVersTexte(long double valeur, std::string_view separateur);

// The salary rules on raw counts; nullopt for the invalid operation of the
// final rounding. No rate means no subsidiary.
std::optional<Montant> SalaireBureau(Montant base, std::int32_t anciennete,
                                     std::optional<double> taux);
std::optional<Montant> SalaireCadre(Montant base, std::int32_t anciennete,
                                    std::optional<double> taux, Montant prime);
std::optional<Montant> SalaireCommercial(Montant base, Montant chiffreAffaires);
// A salary as its label writes it: divided by 10000, then written.
std::string TexteSalaire(Montant salaire, std::string_view separateur);

} // namespace oracle_x87

#else
#define GE_ORACLE_X87 0
#endif
