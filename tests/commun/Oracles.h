// What an oracle of the number rules answers, so that each family of
// generated cases is written once and held to every oracle: the exact
// reference on every processor, the x87 unit on x86. nullopt is a failure
// (a text outside its grammar, a value out of range, the salary's
// invalid-operation error).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Montant.h"

class OracleRegles {
public:
    virtual ~OracleRegles() = default;
    // How failure messages name it.
    virtual const char* Nom() const = 0;

    // The five conversions.
    virtual std::optional<Etendu> Decimal(std::string_view texte,
                                          std::string_view separateur) const = 0;
    virtual std::optional<Montant> LireMontant(std::string_view texte,
                                               std::string_view separateur) const = 0;
    virtual std::optional<double> Taux(std::string_view texte,
                                       std::string_view separateur) const = 0;
    virtual std::optional<std::int32_t> Entier(std::string_view texte) const = 0;
    virtual std::string Texte(Etendu valeur, std::string_view separateur) const = 0;

    // The salary rules on raw counts; no rate means no subsidiary.
    virtual std::optional<Montant> SalaireBureau(Montant base, std::int32_t anciennete,
                                                 std::optional<double> taux) const = 0;
    virtual std::optional<Montant> SalaireCadre(Montant base, std::int32_t anciennete,
                                                std::optional<double> taux,
                                                Montant prime) const = 0;
    virtual std::optional<Montant> SalaireCommercial(Montant base,
                                                     Montant chiffreAffaires) const = 0;
    // A salary as its label writes it: divided by 10000, then written.
    virtual std::string TexteSalaire(Montant salaire, std::string_view separateur) const = 0;
};

// Rational arithmetic with an explicit rounding after each step.
const OracleRegles& OracleDeReference();

#if defined(__x86_64__) || defined(__i386__)
#define GE_ORACLE_X87 1
// The unit's own 80-bit arithmetic for the steps the rules name.
const OracleRegles& OracleDeLUniteX87();
#else
#define GE_ORACLE_X87 0
#endif
