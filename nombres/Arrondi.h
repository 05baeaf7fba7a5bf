// The number rules' one rounding decision, to nearest with ties to even: the
// type's round-and-pack and the reading's integer steps both take it, so
// that the two can never round a tie differently.
#pragma once

#include <cstdint>

#include "Mot128.h"

namespace arrondi {

// Half a unit of the last place, in a rest word.
inline constexpr std::uint64_t kMoitie = std::uint64_t{1} << 63;

// 1 when `significande` rounds up, given every bit below its last place in
// `reste`, left-aligned (its top bit is the half; any other makes it sticky):
// above the half, or on it with an odd significand. Without a branch, as
// either is as likely.
EN_LIGNE std::uint64_t VersLeHaut(std::uint64_t significande, std::uint64_t reste) {
    const auto auDessus = static_cast<std::uint64_t>(reste > kMoitie);
    const auto surLaMoitie = static_cast<std::uint64_t>(reste == kMoitie);
    return (auDessus | (surLaMoitie & significande)) & 1;
}

} // namespace arrondi
