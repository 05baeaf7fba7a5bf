#include "PuissancesDix.h"

#include <array>
#include <cstdint>
#include <iterator>

#include "GrandEntier.h"
#include "Mot128.h"
#include "PuissancesDixTabulees.h"

namespace {

constexpr int kBiais = Etendu::kBiais;
constexpr Etendu kInfini =
    Etendu::DepuisChamps(false, Etendu::kExposantSpecial, Etendu::kBitEntier);

// The big integer (nonzero) rounded once to the format by the type's own
// rounding, as every operation's result; +inf beyond the extended range.
Etendu ArrondirVersEtendu(const GrandEntier& n) {
    const int bits = n.NombreBits();
    // Its top 64 bits (zeros below a short integer), then the next 64 and whether any is left.
    const int debut = bits - 64;
    const std::uint64_t reste = n.Bits64(debut - 64) | (n.BitsSousNonNuls(debut - 64) ? 1u : 0u);
    return Etendu::Arrondir({false, kBiais + bits - 1, n.Bits64(debut), reste}).valeur;
}

// The extended value nearest to the exact 10^n.
Etendu PuissanceDixArrondie(int n) {
    GrandEntier p(1);
    p.MultiplierPuissanceDix(n);
    return ArrondirVersEtendu(p);
}

// The three tables the rule names; 10^(512 m) exists up to m = 9 (10^4608),
// larger ones are past the range.
constexpr std::size_t kPetites = 32, kMoyennes = 16, kGrandes = 10;

struct TablesPuissances {
    std::array<Etendu, kPetites> petites;   // 10^0 .. 10^31
    std::array<Etendu, kMoyennes> moyennes; // 10^(32 j), j = 0 .. 15
    std::array<Etendu, kGrandes> grandes;   // 10^(512 m), m = 0 .. 9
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

Etendu::Resultat Appliquer(Etendu valeur, Etendu facteur, bool diviser) {
    return diviser ? Etendu::Diviser(valeur, facteur) : Etendu::Multiplier(valeur, facteur);
}

// One more factor, its conditions added to those already raised.
void AppliquerEnSuite(Etendu::Resultat& r, Etendu facteur, bool diviser) {
    r = r.Puis(Appliquer(r.valeur, facteur, diviser));
}

// ---------------------------------------------------------------------------
// Powers of ten approached from below in 128 bits

using puissances_dix::kDirecteMax;
using puissances_dix::kGrandeMin;
using puissances_dix::kPasGrandes;
using puissances_dix::kPuissancesDirectes;
using puissances_dix::kPuissancesTabulees;
using puissances_dix::PuissanceTabulee;

// The generated tables hold exactly the range this file promises, and every
// exponent there is reached as a tabulated power and a step below 28.
constexpr int kNombreTabulees = static_cast<int>(std::size(kPuissancesTabulees));
static_assert(kPasGrandes * kGrandeMin == kPuissanceApprocheeMin);
static_assert(kPasGrandes * (kGrandeMin + kNombreTabulees) - 1 == kPuissanceApprocheeMax);
static_assert(static_cast<int>(std::size(kPuissancesDirectes)) == 2 * kDirecteMax + 1);

// 5^r for r = 0 .. 27, all below 2^63: with the power of two beside them,
// the exact 10^r that fills the steps between two tabulated powers.
struct CinqPuissances {
    std::uint64_t valeurs[kPasGrandes];
    constexpr CinqPuissances() : valeurs() {
        valeurs[0] = 1;
        for (int r = 1; r < kPasGrandes; ++r) {
            valeurs[r] = valeurs[r - 1] * 5;
        }
    }
};
constexpr CinqPuissances kCinqPuissances;

} // namespace

PuissanceDixApprochee ApprocherPuissanceDix(int k) {
    if (k >= -kDirecteMax && k <= kDirecteMax) {
        const PuissanceTabulee& directe = kPuissancesDirectes[k + kDirecteMax];
        return {directe.haut, directe.bas, directe.exposant};
    }
    // k = 28 j + r with 0 <= r < 28, whatever the sign of k.
    const int j = (k >= 0 ? k : k - (kPasGrandes - 1)) / kPasGrandes;
    const int r = k - kPasGrandes * j;
    const PuissanceTabulee& grande = kPuissancesTabulees[j - kGrandeMin];
    if (r == 0) {
        return {grande.haut, grande.bas, grande.exposant};
    }
    // 5^r times the tabulated 128 bits is exact in 192; its top 128 bits,
    // truncated, lose under one unit, and the table's own truncation, scaled
    // by 5^r, under two more: the bound of three units.
    const std::uint64_t cinq = kCinqPuissances.valeurs[r];
    const mot128::Mot128 bas = mot128::Produit(cinq, grande.bas);
    const mot128::Mot128 haut = mot128::Produit(cinq, grande.haut);
    const std::uint64_t m0 = bas.bas;
    const std::uint64_t m1 = haut.bas + bas.haut;
    const std::uint64_t m2 = haut.haut + (m1 < bas.haut ? 1 : 0);
    // m2 >= 2 (5^r >= 5 times a top bit set): a shift below 64 normalises.
    const int zeros = mot128::ZerosEnTete(m2);
    PuissanceDixApprochee p;
    if (zeros == 0) {
        p.haut = m2;
        p.bas = m1;
    } else {
        p.haut = (m2 << zeros) | (m1 >> (64 - zeros));
        p.bas = (m1 << zeros) | (m0 >> (64 - zeros));
    }
    p.exposant = grande.exposant + r + 64 - zeros;
    return p;
}

Etendu::Resultat AppliquerPuissanceDix(Etendu valeur, long long k) {
    const TablesPuissances& t = Puissances();
    const bool diviser = k < 0;
    const unsigned long long n =
        diviser ? 0ull - static_cast<unsigned long long>(k) : static_cast<unsigned long long>(k);
    if (n < kPetites) {
        return Appliquer(valeur, t.petites[n], diviser);
    }
    Etendu::Resultat r = Appliquer(valeur, t.petites[n % kPetites], diviser);
    const unsigned long long moyen = (n / kPetites) % kMoyennes;
    if (moyen != 0) {
        AppliquerEnSuite(r, t.moyennes[moyen], diviser);
    }
    const unsigned long long grand = n / (kPetites * kMoyennes);
    if (grand != 0) {
        AppliquerEnSuite(r, grand < kGrandes ? t.grandes[grand] : kInfini, diviser);
    }
    return r;
}

bool ProduitParPuissanceDix(std::uint64_t m, int e, int k, std::uint64_t& entier,
                            std::uint64_t& fraction) {
    if (k < kPuissanceApprocheeMin || k > kPuissanceApprocheeMax) {
        return false;
    }
    const PuissanceDixApprochee p = ApprocherPuissanceDix(k);
    // m (top bit set) times the 128 bits: exact in 192 bits x2:x1:x0.
    const mot128::Mot128 bas = mot128::Produit(m, p.bas);
    const mot128::Mot128 haut = mot128::Produit(m, p.haut);
    const std::uint64_t x0 = bas.bas;
    const std::uint64_t x1 = haut.bas + bas.haut;
    const std::uint64_t x2 = haut.haut + (x1 < bas.haut ? 1 : 0);
    // Y 2^64 = x 2^(e + exposant + 64): a right shift by d of the 192 bits.
    const int d = -(e + p.exposant + 64);
    if (d == 64) {
        entier = x2;
        fraction = x1;
        return true;
    }
    if (d > 64 && d < 128) {
        entier = x2 >> (d - 64);
        fraction = (x2 << (128 - d)) | (x1 >> (d - 64));
        return true;
    }
    if (d > 0 && d < 64 && (x2 >> d) == 0) {
        entier = (x2 << (64 - d)) | (x1 >> d);
        fraction = (x1 << (64 - d)) | (x0 >> d);
        return true;
    }
    return false;
}
