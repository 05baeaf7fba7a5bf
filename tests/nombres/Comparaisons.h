// One input through one conversion, production against an oracle: the same
// outcome, the same bits, and on failure an output left as it was.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Oracles.h"
#include "Tirages.h"

namespace comparaisons {

::testing::AssertionResult MemeDecimal(const OracleRegles& oracle, const std::string& texte,
                                       const std::string& sep);
::testing::AssertionResult MemeMontant(const OracleRegles& oracle, const std::string& texte,
                                       const std::string& sep);
::testing::AssertionResult MemeTaux(const OracleRegles& oracle, const std::string& texte,
                                    const std::string& sep);
::testing::AssertionResult MemeEntier(const OracleRegles& oracle, const std::string& texte);
// Also: a finite value's text reads back.
::testing::AssertionResult MemeTexte(const OracleRegles& oracle, Etendu x, const std::string& sep);

// Every reading of the text (decimal, amount, rate under the three
// separators, then integer), stopping at the first disagreement.
::testing::AssertionResult ToutesLesLectures(const OracleRegles& oracle, const std::string& texte);

} // namespace comparaisons
