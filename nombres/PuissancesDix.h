// Powers of ten in extended precision, for the reading rule's scaling.
#pragma once

#include <cstdint>

#include "Etendu.h"

// Multiplies `valeur` by 10^k (k >= 0) or divides it by 10^-k (k < 0): one
// rounded factor from the table up to 10^31, otherwise the three rounded
// factors 10^(|k| mod 32), 10^(32 ((|k| div 32) mod 16)) and
// 10^(512 (|k| div 512)) in turn, each operation rounded once. A factor past
// the extended range is infinite. The conditions are those of every step.
Etendu::Resultat AppliquerPuissanceDix(Etendu valeur, long long k);

// 10^k from below in 128 bits, for the digits of values far from 1:
// (haut, bas) x 2^exposant <= 10^k < ((haut, bas) + 3) x 2^exposant, the top
// bit of `haut` set. Defined for k in [kPuissanceApprocheeMin,
// kPuissanceApprocheeMax], which holds every power the digits of an extended
// value need (10^-4914 for the largest, 10^4968 for the smallest).
struct PuissanceDixApprochee {
    std::uint64_t haut = 0;
    std::uint64_t bas = 0;
    int exposant = 0;
};
inline constexpr int kPuissanceApprocheeMin = -4928;
inline constexpr int kPuissanceApprocheeMax = 4983;
PuissanceDixApprochee ApprocherPuissanceDix(int k);

// Y = m 2^e 10^k (m's top bit set) as a 64-bit integer part and a 64-bit
// fraction, from below: the exact value lies in [Y, Y + 2^-60) when below
// 2^64. False when the integer part would not fit or k is outside
// [kPuissanceApprocheeMin, kPuissanceApprocheeMax].
bool ProduitParPuissanceDix(std::uint64_t m, int e, int k, std::uint64_t& entier,
                            std::uint64_t& fraction);
