// The 80-bit extended-precision format computed with integer arithmetic
// alone, so that every processor gives the same bits for the number rules.
#pragma once

#include <cstdint>

// The extended format: sign, 15-bit biased exponent (bias 16383), 64-bit significand with an
// explicit integer bit.
class Etendu {
public:
    constexpr Etendu() = default; // +0
    static constexpr Etendu DepuisChamps(bool negatif, std::uint16_t exposantBiaise,
                                         std::uint64_t significande) {
        Etendu r;
        r.FSignificande = significande;
        r.FSigneExposant = (negatif ? kBitSigne : 0) | (exposantBiaise & kExposantSpecial);
        return r;
    }

    static Etendu DepuisEntier64(std::int64_t n);   // exact
    static Etendu DepuisNaturel64(std::uint64_t n); // exact, the whole unsigned range
    static Etendu DepuisChiffre(unsigned chiffre);  // exact, 0..9 (cheap: used per digit read)
    // Exact (subnormals, zeros, infinities and NaNs included); a signalling NaN stays
    // signalling, so the first operation on it reports the invalid operation.
    static Etendu DepuisDouble(double d);

    constexpr bool Negatif() const { return (FSigneExposant & kBitSigne) != 0; }
    // 0 = zero/subnormal, 0x7FFF = infinity/NaN
    constexpr std::uint16_t ExposantBiaise() const {
        return static_cast<std::uint16_t>(FSigneExposant & kExposantSpecial);
    }
    constexpr std::uint64_t Significande() const { return FSignificande; } // with its integer bit
    // The classes by the fields alone; an unsupported encoding (below) is finite when its
    // exponent field is, a NaN when it is all ones.
    constexpr bool EstZero() const { return ExposantBiaise() == 0 && FSignificande == 0; }
    constexpr bool EstFini() const { return ExposantBiaise() != kExposantSpecial; }
    constexpr bool EstInfini() const { return !EstFini() && FSignificande == kBitEntier; }
    constexpr bool EstPasUnNombre() const { return !EstFini() && FSignificande != kBitEntier; }
    // A NaN whose quiet bit is clear: any operation on it is invalid.
    constexpr bool EstSignalant() const {
        return EstPasUnNombre() && (FSignificande & kBitSilencieux) == 0;
    }
    // An exponent field other than zero with the integer bit clear: an unnormal, a
    // pseudo-infinity or a pseudo-NaN, which no operation gives. As the x87 unit does, every
    // operation on one is invalid and gives the default NaN, every comparison unordered. (A
    // pseudo-denormal, exponent field zero with the integer bit set, is read as its value.)
    constexpr bool EstNonSupporte() const {
        return ExposantBiaise() != 0 && (FSignificande & kBitEntier) == 0;
    }
    constexpr Etendu Oppose() const {
        Etendu r = *this;
        r.FSigneExposant ^= kBitSigne;
        return r;
    }

    // What an operation reports, from the operation itself (never hidden state), one bit each.
    enum class Drapeau : std::uint8_t {
        // inf-inf / 0*inf / 0/0 / inf/inf or an unsupported operand (the result is the default
        // NaN), or a signalling NaN operand (the result is that NaN quieted). A quiet NaN
        // operand propagates silently.
        Invalide = 1 << 0,
        Depassement = 1 << 1,     // rounded to infinity from finite operands
        DivisionParZero = 1 << 2, // finite nonzero / 0; the result is a signed infinity
    };
    // The conditions one result carries: raised by name, and two steps in turn carry what
    // either raised.
    class Drapeaux {
    public:
        constexpr Drapeaux() = default;
        constexpr Drapeaux(Drapeau d) : FBits(static_cast<std::uint8_t>(d)) {}
        // `d` where the condition holds, none otherwise.
        static constexpr Drapeaux Si(bool condition, Drapeau d) {
            return condition ? Drapeaux(d) : Drapeaux();
        }
        constexpr bool Contient(Drapeau d) const {
            return (FBits & static_cast<std::uint8_t>(d)) != 0;
        }
        constexpr Drapeaux operator|(Drapeaux autres) const {
            Drapeaux r;
            r.FBits = static_cast<std::uint8_t>(FBits | autres.FBits);
            return r;
        }
        friend constexpr bool operator==(Drapeaux a, Drapeaux b) { return a.FBits == b.FBits; }
        friend constexpr bool operator!=(Drapeaux a, Drapeaux b) { return a.FBits != b.FBits; }

    private:
        std::uint8_t FBits = 0;
    };

    // A value and what computing it raised; defined below the class, which it holds by value.
    struct Resultat;

    // An exact value before its one rounding: significande.reste × 2^(exposant - kBiais - 63),
    // the integer bit at the top of `significande`, `exposant` unbounded, and in `reste` every
    // bit below the last place (its top bit is the half; any other makes it sticky).
    struct Exacte {
        bool negatif;
        std::int32_t exposant;
        std::uint64_t significande;
        std::uint64_t reste;
    };
    // Rounded to the format as every operation's result is: to nearest, ties to even, gradual
    // underflow down to 2^-16445, overflow to infinity.
    static Resultat Arrondir(const Exacte& x);

    // Each rounded once as Arrondir does; signed zeros as IEEE 754 (x + (-x) = +0 in round to
    // nearest). An unsupported operand makes the operation invalid, before any NaN rule. A NaN
    // operand comes out quieted; of two NaNs the one with the larger significand, the positive
    // one on a tie (the x87 rule).
    static Resultat Additionner(Etendu a, Etendu b);
    static Resultat Soustraire(Etendu a, Etendu b);
    static Resultat Multiplier(Etendu a, Etendu b);
    static Resultat Diviser(Etendu a, Etendu b);
    // The reading's step for each digit, v × 10 + chiffre (0..9): exactly
    // Additionner(Multiplier(v, 10).valeur, DepuisChiffre(chiffre)), two roundings, with the
    // conditions either reports; a direct path for the values a reading accumulates.
    static Resultat MultiplierParDixPlusChiffre(Etendu v, unsigned chiffre);

    // -1, 0 or +1 (-0 == +0); NaN compares unordered: `ordonne` false.
    struct Comparaison {
        int signe;
        bool ordonne;
        // Invalide for a signalling NaN or an unsupported encoding (a quiet NaN is only unordered).
        Drapeaux drapeaux{};
        constexpr bool Invalide() const { return drapeaux.Contient(Drapeau::Invalide); }
    };
    static Comparaison Comparer(Etendu a, Etendu b);

    // Round to nearest integer, ties to even. Invalide (and `valeur` 0) for NaN, infinities,
    // unsupported encodings and anything outside [-2^63, 2^63-1] once rounded.
    struct Entier64 {
        std::int64_t valeur = 0;
        Drapeaux drapeaux{};
        constexpr bool Invalide() const { return drapeaux.Contient(Drapeau::Invalide); }
    };
    Entier64 ArrondirEntier64() const;

    // Round to double, ties to even, gradual underflow; Depassement (and +-inf) when too
    // large. A NaN keeps its sign and the top of its payload, quieted; a signalling one is
    // Invalide, and an unsupported encoding too, giving the default NaN.
    struct VersDouble {
        double valeur = 0;
        Drapeaux drapeaux{};
        constexpr bool Invalide() const { return drapeaux.Contient(Drapeau::Invalide); }
        constexpr bool Depassement() const { return drapeaux.Contient(Drapeau::Depassement); }
    };
    VersDouble ArrondirDouble() const;

    friend bool operator==(Etendu a, Etendu b) { // bit equality (tests)
        return a.FSignificande == b.FSignificande && a.FSigneExposant == b.FSigneExposant;
    }
    friend bool operator!=(Etendu a, Etendu b) { return !(a == b); }

    static constexpr std::uint16_t kExposantSpecial = 0x7FFF; // infinities and NaNs
    static constexpr int kBiais = 16383;
    static constexpr std::uint64_t kBitEntier = 1ULL << 63;     // the explicit integer bit
    static constexpr std::uint64_t kBitSilencieux = 1ULL << 62; // set in a quiet NaN

private:
    std::uint64_t FSignificande = 0;
    // The sign above the biased exponent, as the hardware packs them, in one whole word: a
    // result is then stored in two words and read back by the next operation without the
    // stall of loading one word over several smaller stores.
    std::uint64_t FSigneExposant = 0;
    static constexpr std::uint64_t kBitSigne = 0x8000;
};

struct Etendu::Resultat {
    Etendu valeur;
    Drapeaux drapeaux{};

    constexpr bool Invalide() const { return drapeaux.Contient(Drapeau::Invalide); }
    constexpr bool Depassement() const { return drapeaux.Contient(Drapeau::Depassement); }
    constexpr bool DivisionParZero() const { return drapeaux.Contient(Drapeau::DivisionParZero); }
    // This step, then `suivante` on its value: the later value, the conditions of both.
    constexpr Resultat Puis(const Resultat& suivante) const {
        return {suivante.valeur, drapeaux | suivante.drapeaux};
    }
};

constexpr Etendu::Drapeaux operator|(Etendu::Drapeau a, Etendu::Drapeau b) {
    return Etendu::Drapeaux(a) | b;
}
