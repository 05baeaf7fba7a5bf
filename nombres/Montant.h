// The money type: amounts as signed counts of ten-thousandths, and their
// scale as an exact extended value. The conversions between texts and
// numbers are LectureNombres.h's and EcritureNombres.h's.
#pragma once

#include <cstdint>

#include "Etendu.h"

// Signed count of ten-thousandths of the currency unit: 1 is stored as 10000.
using Montant = std::int64_t;

// The amounts' scale as an exact extended value: 10000 = 0x2710, its 14 bits
// at the top of the significand, the highest standing for 2^13.
inline constexpr Etendu kDixMille =
    Etendu::DepuisChamps(false, Etendu::kBiais + 13, 0x9C40000000000000u);
