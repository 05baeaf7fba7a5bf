#include "PuissancesDix.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "GrandEntier.h"

namespace {

// The big integer rounded to a 64-bit significand, ties to even; +inf beyond
// the extended range.
long double ArrondirVersEtendu(const GrandEntier& n) {
    const int bits = n.NombreBits();
    if (bits <= 64) {
        return static_cast<long double>(n.Bits64(0));
    }
    const int decalage = bits - 64;
    std::uint64_t haut = n.Bits64(decalage);
    const bool moitie = ((n.Bits64(decalage - 1) & 1u) != 0);
    const bool resteApres = n.BitsSousNonNuls(decalage - 1);
    int exposant = decalage;
    if (moitie && (resteApres || (haut & 1u) != 0)) {
        ++haut;
        if (haut == 0) { // carried out of 64 bits
            haut = std::uint64_t{1} << 63;
            ++exposant;
        }
    }
    if (exposant + 64 > LDBL_MAX_EXP) {
        return HUGE_VALL;
    }
    return std::ldexp(static_cast<long double>(haut), exposant);
}

// The extended value nearest to the exact 10^n.
long double PuissanceDixArrondie(int n) {
    GrandEntier p(1);
    p.MultiplierPuissanceDix(n);
    return ArrondirVersEtendu(p);
}

// The three tables the rule names; 10^(512 m) exists up to m = 9 (10^4608),
// larger ones are past the range.
constexpr std::size_t kPetites = 32, kMoyennes = 16, kGrandes = 10;

struct TablesPuissances {
    std::array<long double, kPetites> petites;   // 10^0 .. 10^31
    std::array<long double, kMoyennes> moyennes; // 10^(32 j), j = 0 .. 15
    std::array<long double, kGrandes> grandes;   // 10^(512 m), m = 0 .. 9
    TablesPuissances() {
        for (std::size_t k = 0; k < kPetites; ++k) {
            petites[k] = PuissanceDixArrondie(static_cast<int>(k));
        }
        for (std::size_t j = 0; j < kMoyennes; ++j) {
            moyennes[j] = PuissanceDixArrondie(static_cast<int>(32 * j));
        }
        for (std::size_t m = 0; m < kGrandes; ++m) {
            grandes[m] = PuissanceDixArrondie(static_cast<int>(512 * m));
        }
    }
};

const TablesPuissances& Puissances() {
    static const TablesPuissances tables;
    return tables;
}

} // namespace

long double AppliquerPuissanceDix(long double valeur, long long k) {
    const TablesPuissances& t = Puissances();
    const bool diviser = k < 0;
    const unsigned long long n =
        diviser ? 0ull - static_cast<unsigned long long>(k) : static_cast<unsigned long long>(k);
    auto appliquer = [diviser](long double v, long double facteur) {
        return diviser ? v / facteur : v * facteur;
    };
    if (n < kPetites) {
        return appliquer(valeur, t.petites[n]);
    }
    valeur = appliquer(valeur, t.petites[n % kPetites]);
    const unsigned long long moyen = (n / kPetites) % kMoyennes;
    if (moyen != 0) {
        valeur = appliquer(valeur, t.moyennes[moyen]);
    }
    const unsigned long long grand = n / (kPetites * kMoyennes);
    if (grand != 0) {
        valeur = appliquer(valeur, grand < kGrandes ? t.grandes[grand] : HUGE_VALL);
    }
    return valeur;
}
