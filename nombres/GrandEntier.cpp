/*
 * Exact arithmetic on an unsigned integer of any size, held as 32-bit words and changed in place.
 * Zero is the empty vector and the top word is never zero; the bit count and the comparison rely
 * on this, so multiplication and subtraction end by trimming. Carries and borrows run from the low
 * word up. The two bit queries only read, and together give a 64-bit window and whether anything
 * lies below it.
 */
#include "GrandEntier.h"

#include "Mot128.h"

GrandEntier::GrandEntier(std::uint64_t valeur) {
    while (valeur != 0) {
        FMots.push_back(static_cast<std::uint32_t>(valeur));
        valeur >>= 32;
    }
}

void GrandEntier::Normaliser() {
    while (!FMots.empty() && FMots.back() == 0) {
        FMots.pop_back();
    }
}

int GrandEntier::NombreBits() const {
    if (FMots.empty()) {
        return 0;
    }
    // Only the top word can be partly used: 2^32 is {0, 1}, giving 32 + (32 - 31) = 33.
    return static_cast<int>(FMots.size() - 1) * 32 + (32 - mot128::ZerosEnTete32(FMots.back()));
}

void GrandEntier::MultiplierPetit(std::uint32_t facteur) {
    std::uint64_t retenue = 0;
    for (std::uint32_t& mot : FMots) {
        // Cannot overflow: (2^32-1)^2 + (2^32-1) is still below 2^64.
        const std::uint64_t produit = static_cast<std::uint64_t>(mot) * facteur + retenue;
        mot = static_cast<std::uint32_t>(produit);
        retenue = produit >> 32;
    }
    if (retenue != 0) {
        FMots.push_back(static_cast<std::uint32_t>(retenue));
    }
    // A zero factor leaves only zero words, trimmed here to the empty form.
    Normaliser();
}

void GrandEntier::DecalerGauche(int bits) {
    if (FMots.empty() || bits <= 0) {
        return;
    }
    const int motsEntiers = bits / 32;
    const int reste = bits % 32;
    // A multiple of 32 skips this loop, since shifting a 32-bit word right by 32 is undefined.
    if (reste != 0) {
        std::uint32_t retenue = 0;
        for (std::uint32_t& mot : FMots) {
            const std::uint32_t nouveau = (mot << reste) | retenue;
            retenue = mot >> (32 - reste);
            mot = nouveau;
        }
        if (retenue != 0) {
            FMots.push_back(retenue);
        }
    }
    FMots.insert(FMots.begin(), static_cast<std::size_t>(motsEntiers), 0u);
}

void GrandEntier::MultiplierPuissanceDix(int n) {
    // 10^9 is the largest power of ten in 32 bits; n = 20 takes two such products, then 100.
    while (n >= 9) {
        MultiplierPetit(1000000000u);
        n -= 9;
    }
    static const std::uint32_t kPuissances[] = {1,      10,      100,      1000,     10000,
                                                100000, 1000000, 10000000, 100000000};
    if (n > 0) {
        MultiplierPetit(kPuissances[n]);
    }
}

void GrandEntier::Soustraire(const GrandEntier& autre) {
    std::int64_t emprunt = 0;
    for (std::size_t i = 0; i < FMots.size(); ++i) {
        std::int64_t difference = static_cast<std::int64_t>(FMots[i]) - emprunt -
                                  (i < autre.FMots.size() ? autre.FMots[i] : 0);
        emprunt = 0;
        if (difference < 0) {
            // The difference is at least -2^32, so one borrow is enough.
            difference += (std::int64_t{1} << 32);
            emprunt = 1;
        }
        FMots[i] = static_cast<std::uint32_t>(difference);
    }
    Normaliser();
}

std::uint64_t GrandEntier::Bits64(int debut) const {
    std::uint64_t resultat = 0;
    for (int k = 0; k < 64; ++k) {
        const int position = debut + k;
        // Positions below bit 0 read as zero, so 5 read from -3 gives 40.
        if (position < 0) {
            continue;
        }
        const std::size_t mot = static_cast<std::size_t>(position / 32);
        if (mot < FMots.size() && ((FMots[mot] >> (position % 32)) & 1u) != 0) {
            resultat |= std::uint64_t{1} << k;
        }
    }
    return resultat;
}

bool GrandEntier::BitsSousNonNuls(int fin) const {
    for (std::size_t i = 0; i < FMots.size(); ++i) {
        const int debutMot = static_cast<int>(i) * 32;
        if (debutMot >= fin) {
            break;
        }
        std::uint32_t mot = FMots[i];
        // Masks the word holding `fin`; a full word skips the mask, whose shift would be undefined
        // at 32.
        if (fin - debutMot < 32) {
            mot &= (1u << (fin - debutMot)) - 1u;
        }
        if (mot != 0) {
            return true;
        }
    }
    return false;
}

int Comparer(const GrandEntier& a, const GrandEntier& b) {
    // With no leading zero words, more words means a larger value.
    if (a.FMots.size() != b.FMots.size()) {
        return a.FMots.size() < b.FMots.size() ? -1 : 1;
    }
    for (std::size_t i = a.FMots.size(); i-- > 0;) {
        if (a.FMots[i] != b.FMots[i]) {
            return a.FMots[i] < b.FMots[i] ? -1 : 1;
        }
    }
    return 0;
}
