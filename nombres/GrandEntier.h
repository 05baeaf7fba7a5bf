// A small unsigned big integer, just enough for exact decimal work on
// extended-precision values: powers of ten and digit generation.
#pragma once

#include <cstdint>
#include <vector>

class GrandEntier {
public:
    GrandEntier() = default;
    explicit GrandEntier(std::uint64_t valeur);

    bool EstZero() const { return FMots.empty(); }
    int NombreBits() const;

    void MultiplierPetit(std::uint32_t facteur);
    void DecalerGauche(int bits);
    // Multiplies by 10^n.
    void MultiplierPuissanceDix(int n);
    // this -= autre; requires this >= autre.
    void Soustraire(const GrandEntier& autre);

    // The bits [debut, debut + 64) as an integer.
    std::uint64_t Bits64(int debut) const;
    // Whether any bit below position `fin` is set.
    bool BitsSousNonNuls(int fin) const;

    friend int Comparer(const GrandEntier& a, const GrandEntier& b);

private:
    void Normaliser();
    std::vector<std::uint32_t> FMots; // little-endian, no leading zero words
};
