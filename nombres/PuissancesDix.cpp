#include "PuissancesDix.h"

#include <array>
#include <cstdint>

#include "GrandEntier.h"

namespace {

constexpr int kBiais = Etendu::kBiais;
constexpr std::uint16_t kExposantInfini = Etendu::kExposantSpecial;
constexpr Etendu kInfini = Etendu::DepuisChamps(false, kExposantInfini, Etendu::kBitEntier);

// The big integer rounded to a 64-bit significand, ties to even; +inf beyond
// the extended range.
Etendu ArrondirVersEtendu(const GrandEntier& n) {
    const int bits = n.NombreBits();
    if (bits <= 64) {
        // Exact: the integer's bits at the top of the significand.
        const std::uint64_t entier = n.Bits64(0);
        return Etendu::DepuisChamps(false, static_cast<std::uint16_t>(kBiais + bits - 1),
                                    entier << (64 - bits));
    }
    const int decalage = bits - 64;
    std::uint64_t haut = n.Bits64(decalage);
    const bool moitie = ((n.Bits64(decalage - 1) & 1u) != 0);
    const bool resteApres = n.BitsSousNonNuls(decalage - 1);
    int exposant = bits - 1;
    if (moitie && (resteApres || (haut & 1u) != 0)) {
        ++haut;
        if (haut == 0) { // carried out of 64 bits
            haut = Etendu::kBitEntier;
            ++exposant;
        }
    }
    if (kBiais + exposant >= kExposantInfini) {
        return kInfini;
    }
    return Etendu::DepuisChamps(false, static_cast<std::uint16_t>(kBiais + exposant), haut);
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

} // namespace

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
