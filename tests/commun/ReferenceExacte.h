// A second, deliberately slow implementation of the number rules: every
// extended or double operation is computed exactly on rationals and then
// rounded by an explicit routine, so the machine's arithmetic is never used.
// It shares nothing with the production conversions and serves only to check
// them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <gmpxx.h>

#include "Etendu.h"
#include "Gmp64.h"

namespace reference {

// A binary floating-point value held exactly: (-1)^negatif × mantisse × 2^exposant.
struct Flottant {
    enum class Classe { Fini, Infini, PasUnNombre };
    Classe classe = Classe::Fini;
    bool negatif = false;
    mpz_class mantisse; // never negative
    long exposant = 0;

    bool EstFini() const { return classe == Classe::Fini; }
    bool EstZero() const { return EstFini() && mantisse == 0; }
};

// A binary format: significand bits, exponent range of the leading bit.
struct Format {
    int precision;
    long exposantMin;
    long exposantMax;
};
extern const Format kEtendu; // x87 80-bit extended: 64 bits, 2^-16382 .. 2^16383
extern const Format kDouble; // IEEE double: 53 bits, 2^-1022 .. 2^1023

// The sticky exception flags that count as errors.
struct Indicateurs {
    bool invalide = false;
    bool depassement = false;
    bool divisionZero = false;
    bool Erreur() const { return invalide || depassement || divisionZero; }
};

Flottant Entier(const mpz_class& valeur);

// Rounds (-1)^negatif × num / den × 2^exposant2 (num >= 0, den > 0) to the
// format, to nearest with ties to even, with gradual underflow and overflow
// to infinity.
Flottant Arrondir(bool negatif, const mpz_class& num, const mpz_class& den, long exposant2,
                  const Format& format, Indicateurs& indicateurs);
Flottant Arrondir(const Flottant& x, const Format& format, Indicateurs& indicateurs);

// One rounded operation each, with the special values of the standard.
Flottant Multiplier(const Flottant& a, const Flottant& b, const Format& f, Indicateurs& ind);
Flottant Diviser(const Flottant& a, const Flottant& b, const Format& f, Indicateurs& ind);
Flottant Additionner(const Flottant& a, const Flottant& b, const Format& f, Indicateurs& ind);

// Rounds a finite value to an integer, ties to even.
mpz_class ArrondirEntier(const Flottant& x);

// Bit-exact passage between the exact form and the machine's formats. An
// extended pattern the unit does not support (unnormal, pseudo-infinity,
// pseudo-NaN) decodes as not a number, as the unit treats it.
Flottant DepuisEtendu(Etendu x);
Etendu VersEtendu(const Flottant& x); // x must be representable
Flottant DepuisDouble(double x);
double VersDouble(const Flottant& x); // x must be representable

// The two values hold the same bits (sign of zero included; any NaN equals
// any NaN).
bool MemesBitsEtendu(Etendu a, Etendu b);

// 10^n rounded once to the extended format; beyond its range the constant is
// infinity, which divides any finite value to 0 without an error.
const Flottant& PuissanceDixEtendue(long n);

// A text of the decimal grammar taken apart: its sign, every mantissa digit in
// order (before and after the separator), and the power of ten to apply (the
// exponent less the number of fraction digits); nullopt outside the grammar.
struct FormeDecimale {
    bool negatif = false;
    std::string chiffres;
    long puissance = 0;
};
std::optional<FormeDecimale> AnalyserDecimal(std::string_view texte, std::string_view separateur);

// Conversions 1 to 5; nullopt is a failure. The separator may be several
// bytes (one UTF-8 character); it is never empty.
std::optional<Flottant> LireDecimal(std::string_view texte, std::string_view separateur);
std::optional<std::int64_t> LireMontant(std::string_view texte, std::string_view separateur);
std::optional<Flottant> LireTaux(std::string_view texte, std::string_view separateur); // a double
std::optional<std::int32_t> LireEntier(std::string_view texte);
std::string EcrireNombre(const Flottant& x, std::string_view separateur);

inline std::optional<Flottant> LireDecimal(std::string_view texte, char separateur) {
    return LireDecimal(texte, std::string_view(&separateur, 1));
}
inline std::optional<std::int64_t> LireMontant(std::string_view texte, char separateur) {
    return LireMontant(texte, std::string_view(&separateur, 1));
}
inline std::optional<Flottant> LireTaux(std::string_view texte, char separateur) {
    return LireTaux(texte, std::string_view(&separateur, 1));
}
inline std::string EcrireNombre(const Flottant& x, char separateur) {
    return EcrireNombre(x, std::string_view(&separateur, 1));
}

// The salary rules on raw counts; nullopt is the invalid-operation error.
// `taux` is the subsidiary's double rate, or nullptr when none is attached.
std::optional<std::int64_t> SalaireBureau(std::int64_t base, std::int32_t anciennete,
                                          const Flottant* taux);
std::optional<std::int64_t> SalaireCadre(std::int64_t base, std::int32_t anciennete,
                                         const Flottant* taux, std::int64_t prime);
std::optional<std::int64_t> SalaireCommercial(std::int64_t base, std::int64_t chiffreAffaires);

// The salary part of a label: the count divided by 10000, written.
std::string TexteSalaire(std::int64_t salaire, std::string_view separateur);
inline std::string TexteSalaire(std::int64_t salaire, char separateur) {
    return TexteSalaire(salaire, std::string_view(&separateur, 1));
}

} // namespace reference
