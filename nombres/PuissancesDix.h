// Powers of ten in extended precision, for the reading rule's scaling.
#pragma once

#include "Etendu.h"

// Multiplies `valeur` by 10^k (k >= 0) or divides it by 10^-k (k < 0): one
// rounded factor from the table up to 10^31, otherwise the three rounded
// factors 10^(|k| mod 32), 10^(32 ((|k| div 32) mod 16)) and
// 10^(512 (|k| div 512)) in turn, each operation rounded once. A factor past
// the extended range is infinite. The conditions are those of every step.
Etendu::Resultat AppliquerPuissanceDix(Etendu valeur, long long k);
