// The number rules' properties: each family of generated cases is written
// once and held to every oracle, bit for bit under each separator: the exact
// reference on every processor, the x87 unit on x86. Every case is drawn from
// a seed printed with any failure: GE_GRAINE=<seed> replays a run,
// GE_CAS_PROPRIETES=<n> draws n times as many cases.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "Comparaisons.h"
#include "Montant.h"
#include "Oracles.h"
#include "ReferenceExacte.h"
#include "Tirages.h"
#include "TiragesNombres.h"

namespace {

using comparaisons::MemeDecimal;
using comparaisons::MemeEntier;
using comparaisons::MemeMontant;
using comparaisons::MemeTaux;
using comparaisons::MemeTexte;
using comparaisons::ToutesLesLectures;
using tirages::Cas;
using tirages::Compteur;

// A family's own stream for each oracle: the two see different cases.
class Tirage : public tirages::TirageNombres {
public:
    // The joined name is a temporary that lives only until the base constructor returns, so the
    // base can use the pointer only while it is being built. The name sets a family's stream
    // apart, so a new family needs a name that no other family here uses.
    Tirage(const char* famille, const OracleRegles& oracle)
        : TirageNombres((std::string(famille) + "-" + oracle.Nom()).c_str()) {}
};

// ---------------------------------------------------------------------------
// Readings

void TextesDeLaRegle(const OracleRegles& oracle) {
    // Every example and edge the rules name, with the comma and, swapped, the
    // point: each must read the same on both sides under every separator.
    const char* const kTextes[] = {"2500",
                                   "2500,5",
                                   "1E3",
                                   "-10",
                                   "1E-0500",
                                   "2500.5",
                                   "2 500",
                                   "0,03125",
                                   "0,09375",
                                   "0,63865",
                                   "2,85355",
                                   "53,7210839",
                                   "12,5",
                                   "12.5",
                                   "+7",
                                   "-0",
                                   ",",
                                   "-",
                                   "+,",
                                   "-,",
                                   ",5",
                                   "5,",
                                   "5E",
                                   "1E-5000",
                                   "1E15",
                                   "922337203685477",
                                   "922337203685477,5807",
                                   "922337203685477,5808",
                                   "-922337203685477,5808",
                                   "-922337203685477,5809",
                                   "9E20",
                                   "   42   ",
                                   "",
                                   "   ",
                                   "\t5",
                                   "1E4932",
                                   "1E4933",
                                   "1,18973149535723176502E4932",
                                   "1,18973149535723176503E4932",
                                   "1E-4951",
                                   "1E-4952",
                                   "3,6E-4951",
                                   "1E308",
                                   "1,7976931348623158E308",
                                   "1,7976931348623159E308",
                                   "2E308",
                                   "1E-324",
                                   "4,9E-324",
                                   "2,4703282292062328E-324",
                                   "0,3333333333333333333333",
                                   "12",
                                   " 12",
                                   "007",
                                   "0x1F",
                                   "-2147483648",
                                   "12 ",
                                   "1,5",
                                   "2147483648",
                                   "-$10",
                                   "$100000000",
                                   "$FFFFFFFF",
                                   "1234567,89",
                                   "123456789012344,5",
                                   "123456789012,3456",
                                   "0,0001",
                                   "0,00005",
                                   "0,00015",
                                   "18446744073709551615",
                                   "18446744073709551616",
                                   "9999999999999999999",
                                   "99999999999999999999",
                                   "0,99999999999999999999",
                                   "1E499",
                                   "1E-499",
                                   "0E5000",
                                   "0,0000000000000000000000000000000000000000000001E-4930"};
    // Continuer takes the result of each comparison and answers whether to go on; a false answer
    // ends the loop.
    Compteur compteur;
    for (const char* texte : kTextes) {
        // Only commas change: "2500,5" becomes "2500.5", while "2500.5" and "1E3" stay as they are
        // and are simply read twice.
        std::string autre = texte;
        for (char& c : autre) {
            c = c == ',' ? '.' : c;
        }
        // No separator is passed, since ToutesLesLectures covers them itself. The swapped text is
        // read only if the first one lets the loop go on.
        if (!compteur.Continuer(ToutesLesLectures(oracle, texte)) ||
            !compteur.Continuer(ToutesLesLectures(oracle, autre))) {
            break;
        }
    }
}

// Draws decimal texts of general shape and puts each through all the readings. The separator drawn
// here only shapes the text; it does not choose the one it is read under.
void TextesDecimauxAleatoires(const OracleRegles& oracle, int cas) {
    Tirage g("decimaux", oracle);
    Compteur compteur;
    for (int i = 0; i < cas; ++i) {
        const std::string sep = g.Separateur();
        // Now and then the other separator, which must fail where it shows.
        const std::string texte =
            g.TexteDecimal(g.Piece(90) ? sep : std::string(sep == "," ? "." : ","));
        if (!compteur.Continuer(ToutesLesLectures(oracle, texte))) {
            break;
        }
    }
}

// Amounts count ten-thousandths in 64 bits, so the greatest is 922337203685477,5807 and the least
// -922337203685477,5808. The shapes below fall on, between and just past such counts, and each
// text is read both as an amount and as a decimal.
void MontantsAuxBordsDuRange64Bits(const OracleRegles& oracle, int cas) {
    Tirage g("bords64", oracle);
    Compteur compteur;
    for (int i = 0; i < cas; ++i) {
        const std::string sep = g.Separateur();
        std::string texte;
        switch (g.Entre(0, 3)) {
        case 0: // the exact count
            texte = Tirage::TexteDuCompte(g.Compte64(), sep);
            break;
        case 1: // further decimals between two counts, often on a half
            // A count of 12345 is written 1,2345; a further 5 makes 1,23455, halfway between the
            // counts 12345 and 12346. Other digits land on either side of the half.
            texte = Tirage::TexteDuCompte(g.Compte64(), sep) +
                    (g.Piece() ? std::string("5") : g.Chiffres(g.Entre(1, 6)));
            break;
        case 2: // the largest amounts written by hand
            // The drawn digit completes the whole part. With 7 it gives 922337203685477, and the
            // decimals then decide: 5807 fits, while 5808 fits only with the minus sign. With 8 or
            // 9 the amount is out of range, and below 7 it is well inside.
            texte = std::string(g.Piece() ? "-" : "") + "92233720368547" + g.Chiffres(1) + sep +
                    "580" + g.Chiffres(g.Entre(0, 4));
            break;
        default: // in scientific notation
            // E14 puts the separator back after 922337203685477, so that extra digits 5807 give
            // the largest amount exactly. E13 is ten times smaller and fits; E15 is ten times
            // larger and overflows.
            texte = "9" + sep + "22337203685477" + g.Chiffres(g.Entre(0, 8)) + "E" +
                    std::to_string(g.Entre(13, 15));
            break;
        }
        if (!compteur.Continuer(MemeMontant(oracle, texte, sep)) ||
            !compteur.Continuer(MemeDecimal(oracle, texte, sep))) {
            break;
        }
    }
}

void MoitiesExactesEnBaseDeux(const OracleRegles& oracle, int cas) {
    // (m + j / 2^b) / 10000 written exactly: the product with 10000 lands on
    // or next to a half, which must go to the even neighbour.
    Tirage g("moities", oracle);
    Compteur compteur;
    for (int i = 0; i < cas; ++i) {
        const std::string sep = g.Separateur();
        const long b = g.Entre(1, 8);
        const long j = 2 * g.Entre(0, (1L << (b - 1)) - 1) + 1;
        const mpz_class m = Mpz64(static_cast<std::int64_t>(g.Compte64() >> g.Entre(0, 62)));
        const mpz_class num = (m << b) + (m < 0 ? -j : j);
        mpz_class cinq;
        mpz_ui_pow_ui(cinq.get_mpz_t(), 5, static_cast<unsigned long>(b));
        const std::string texte = Tirage::Exact(num * cinq, 4 + b, sep);
        if (!compteur.Continuer(MemeMontant(oracle, texte, sep)) ||
            !compteur.Continuer(MemeDecimal(oracle, texte, sep))) {
            break;
        }
    }
}

void AccumulationAuxRetenues(const OracleRegles& oracle, int cas) {
    // Past 19 digits each step rounds: prefixes whose product by ten lands
    // next to a power of two (2^64 / 10, 2^65 / 10...), all nines, and the
    // largest 64-bit integer, so that the roundings carry out of the
    // significand or tie, followed by digits and zeros.
    Tirage g("retenues", oracle);
    Compteur compteur;
    // 1844674407370955161 times ten plus 6 is exactly 2^64, where the significand needs one more
    // bit; 1844674407370955162 times ten is already beyond it. From 2^64 on, neighbouring 64-bit
    // significands are 2 apart, so an odd sum is a tie.
    const std::vector<std::string> prefixes = {
        "1844674407370955161", "1844674407370955162", "3689348814741910323",
        "7378697629483820646", "9999999999999999999", "18446744073709551615",
        "9223372036854775807", "9223372036854775808", "1000000000000000000"};
    for (int i = 0; i < cas; ++i) {
        const std::string sep = g.Separateur();
        std::string texte = g.Parmi(prefixes);
        const long suite = g.Entre(1, 30);
        for (long j = 0; j < suite; ++j) {
            // Zeros and nines are favoured: zeros multiply by ten without adding anything, and
            // nines push the sum towards a carry. The remaining draws take any digit.
            texte +=
                g.Piece(30) ? '0' : (g.Piece(30) ? '9' : static_cast<char>('0' + g.Entre(0, 9)));
        }
        if (g.Piece(60)) {
            // Both ends are allowed, so the separator may come before the first digit or after the
            // last. Where it falls changes the scale but not the digits accumulated.
            texte.insert(static_cast<std::size_t>(g.Entre(0, static_cast<long>(texte.size()))),
                         sep);
        }
        if (g.Piece(30)) {
            texte += "E-" + std::to_string(g.Entre(0, 40));
        }
        if (!compteur.Continuer(MemeDecimal(oracle, texte, sep)) ||
            !compteur.Continuer(MemeMontant(oracle, texte, sep)) ||
            !compteur.Continuer(MemeTaux(oracle, texte, sep))) {
            break;
        }
    }
}

void BordsDuFormatEtendu(const OracleRegles& oracle, int cas) {
    // Overflow near 10^4932, subnormals down to 10^-4951 and then 0, the
    // double's range for the rate.
    Tirage g("etendu", oracle);
    Compteur compteur;
    // The ranges bound the written exponent, not the value, which the digits ahead of it shift.
    // For instance 25 digits with E-345 lie near 1E-321, among the double's subnormals, and 25
    // digits with E4910 already pass the extended format's largest value.
    static const std::vector<std::pair<long, long>> plages = {
        {4900, 4999}, {-4999, -4900}, {290, 330}, {-330, -290}, {-345, -290}, {-4999, -4600}};
    for (int i = 0; i < cas; ++i) {
        const std::string sep = g.Separateur();
        std::string texte = g.Chiffres(g.Entre(1, 25));
        if (g.Piece()) {
            // Moving the separator through up to 25 digits shifts the value by as many powers of
            // ten, so the same exponent falls on both sides of a limit.
            texte.insert(static_cast<std::size_t>(g.Entre(0, static_cast<long>(texte.size()))),
                         sep);
        }
        const auto& plage = g.Parmi(plages);
        texte += "E" + std::to_string(g.Entre(plage.first, plage.second));
        if (!compteur.Continuer(MemeDecimal(oracle, texte, sep)) ||
            !compteur.Continuer(MemeTaux(oracle, texte, sep)) ||
            !compteur.Continuer(MemeMontant(oracle, texte, sep))) {
            break;
        }
    }
}

void LongsTextes(const OracleRegles& oracle, int cas) {
    // Past 19 digits the accumulation rounds at each step; past 4000 the
    // digits themselves overflow.
    Tirage g("longs", oracle);
    Compteur compteur;
    for (int i = 0; i < cas; ++i) {
        const std::string sep = g.Separateur();
        std::string texte = g.Chiffres(g.Entre(20, 5000));
        // The position decides how large the number gets. 5000 digits with the separator at the
        // end pass the extended maximum of about 1,19E4932, while with it in the middle some 2500
        // whole digits remain and the value is finite.
        texte.insert(static_cast<std::size_t>(g.Entre(0, static_cast<long>(texte.size()))), sep);
        if (g.Piece()) {
            // The negative exponent brings a huge run of digits back into range, or takes a small
            // one down to the subnormals and 0.
            texte += "E-" + std::to_string(g.Entre(0, 4999));
        }
        if (!compteur.Continuer(MemeDecimal(oracle, texte, sep)) ||
            !compteur.Continuer(MemeMontant(oracle, texte, sep))) {
            break;
        }
    }
}

void EntiersAuxBordsDe32Bits(const OracleRegles& oracle, int cas) {
    Tirage g("entiers", oracle);
    Compteur compteur;
    // A plain "0" leaves the hexadecimal digits after it without a mark, as in "07fffffff", and
    // "-$" can follow a drawn minus to give two signs. Whether such a text is refused or read,
    // both sides must agree.
    const std::vector<std::string> prefixes = {"$", "x", "X", "0x", "0X", "-$", "0"};
    // These are 0, both sides of 2^31 and of 2^32, then 2^40. With the shift of up to 3 they cover
    // the last signed value, the last unsigned one, and values too wide for 32 bits.
    const std::vector<long long> bords = {
        0, 2147483647LL, 2147483648LL, 4294967295LL, 4294967296LL, 1LL << 40};
    for (int i = 0; i < cas; ++i) {
        std::string texte =
            g.Piece(20) ? std::string(static_cast<std::size_t>(g.Entre(1, 3)), ' ') : "";
        const long long v = g.Parmi(bords) + g.Entre(-3, 3);
        // v runs from -3 to 2^40 + 3, so negating it cannot overflow. The decimal branch draws its
        // sign apart from v, which is how -2147483648 and -2147483649 come up.
        const unsigned long long magnitude = static_cast<unsigned long long>(v < 0 ? -v : v);
        // Up to 12 leading zeros make the text longer than any 32-bit number without changing its
        // value, so a limit on length instead of value would show.
        const std::string zeros(g.Piece(20) ? static_cast<std::size_t>(g.Entre(1, 12)) : 0, '0');
        if (g.Piece()) {
            char hex[32];
            // 64 bits take at most 16 hexadecimal digits and the final zero, which fit in the
            // buffer.
            std::snprintf(hex, sizeof hex, g.Piece() ? "%llx" : "%llX", magnitude);
            texte += (v < 0 && g.Piece(30) ? "-" : "") + g.Parmi(prefixes) + zeros + hex;
        } else {
            texte +=
                (g.Piece() ? "-" : (g.Piece(20) ? "+" : "")) + zeros + std::to_string(magnitude);
        }
        if (g.Piece(5)) {
            // What follows the digits tests the end of the text: a space, or a decimal part where
            // an integer is expected.
            texte += g.Piece() ? " " : ",5";
        }
        if (!compteur.Continuer(MemeEntier(oracle, texte))) {
            break;
        }
    }
}

// ---------------------------------------------------------------------------
// Writing

// The value of a text as the exact reference reads it under the comma.
std::optional<Etendu> Lu(const std::string& texte) {
    // The text is read exactly first and rounded to the extended format once, so both oracles
    // start from the same value. The comma is fixed: callers must write their text with it,
    // whatever separator they later write the number with. A text the reference refuses gives no
    // value.
    const auto v = reference::LireDecimal(texte, ',');
    return v ? std::optional<Etendu>(reference::VersEtendu(*v)) : std::nullopt;
}

// Each value is written as text under the drawn separator and the two results compared. Values
// come straight from the generator or from a text read by Lu, which lets the decimal digits be
// chosen.
void NombresEnTexte(const OracleRegles& oracle, int cas) {
    Tirage g("ecriture", oracle);
    Compteur compteur;
    for (int i = 0; i < cas; ++i) {
        const std::string sep = g.Separateur();
        Etendu x;
        if (g.Piece(60)) {
            x = g.Valeur();
        } else {
            // Values whose 16th to 18th digits sit on the two rounding steps,
            // amounts in tenths of thousandths, and rates.
            std::string texte;
            switch (g.Entre(0, 2)) {
            case 0:
                // Rounding twice can differ from rounding once: 123456789012345 followed by 4999
                // becomes ...345500 at 18 digits and then ...346 at 15, where a single rounding
                // gives ...345. The endings place values on and beside these steps.
                texte = g.Chiffres(15) +
                        g.Parmi(std::vector<std::string>{"5", "4", "50", "49", "500", "499", "9",
                                                         "95", "05", "15"}) +
                        g.Chiffres(g.Entre(0, 4));
                if (g.Piece(30)) {
                    // A run of nines carries through every digit: fifteen nines and a 5 round at
                    // 15 digits to 1 followed by zeros, one power of ten higher.
                    texte = std::string(static_cast<std::size_t>(g.Entre(1, 15)), '9') + "5";
                }
                // Taking the length away keeps the size independent of the number of digits: the
                // first digit stands for 10^(n + 14), n being the draw from -25 to 5. With 18
                // digits and n = 0 the text ends in E-3, leaving 15 whole digits. The range passes
                // both 1E-4 and 1E15, the edges of fixed notation.
                texte +=
                    "E" + std::to_string(g.Entre(-25, 5) - static_cast<long>(texte.size()) + 15);
                break;
            case 1:
                texte = std::to_string(g.Compte64()) + "E-4";
                break;
            default:
                texte = g.TexteDecimal(",");
                break;
            }
            const auto v = Lu(texte);
            // A refused text uses up its turn without a comparison, so fewer than cas values may
            // be written.
            if (!v) {
                continue;
            }
            x = g.Piece() ? v->Oppose() : *v;
            if (g.Piece(20)) {
                // Going through a double leaves at most 53 significant bits, the kind of value a
                // rate holds.
                x = Etendu::DepuisDouble(x.ArrondirDouble().valeur);
            }
        }
        if (!compteur.Continuer(MemeTexte(oracle, x, sep))) {
            break;
        }
    }
    // The ends of the format, the edges of fixed notation and short decimals.
    const Etendu plusGrand = Etendu::DepuisChamps(false, 0x7FFE, ~0ULL);
    // With the exponent field full, only the top bit of the significand may be set: any bit below
    // it would make this a NaN instead of infinity.
    const Etendu infini = Etendu::DepuisChamps(false, 0x7FFF, 1ULL << 63);
    std::vector<Etendu> bords = {Etendu(),
                                 Etendu().Oppose(),
                                 plusGrand,
                                 plusGrand.Oppose(),
                                 Etendu::DepuisChamps(false, 1, 1ULL << 63),
                                 Etendu::DepuisChamps(false, 0, 1),
                                 infini,
                                 infini.Oppose()};
    for (const char* texte : {"1E15", "999999999999999,5", "999999999999999,9", "1E-4",
                              "9,99999999999999E-5", "0,1", "1,1"}) {
        // The result is used without a check, so a text added to this list must be one the
        // reference can read.
        bords.push_back(*Lu(texte));
    }
    for (int champ : {0, 1, 2, 0x7FFE}) {
        for (std::uint64_t s : {std::uint64_t{1}, ~std::uint64_t{0}, std::uint64_t{1} << 63}) {
            // The extended format stores its leading bit. Field 0 needs it clear for a subnormal,
            // and the final 1 keeps the significand from being zero; the other fields need it set
            // to be valid numbers. So s = 1 gives 1 under field 0 and 2^63 + 1 elsewhere.
            const std::uint64_t significande = champ == 0 ? (s >> 1) | 1 : s | (1ull << 63);
            bords.push_back(
                Etendu::DepuisChamps(false, static_cast<std::uint16_t>(champ), significande));
        }
    }
    for (const Etendu x : bords) {
        if (!compteur.Continuer(MemeTexte(oracle, x, ","))) {
            break;
        }
    }
}

void NombresEnTexteLoinDeUn(const OracleRegles& oracle, int cas) {
    // Far from 1 the digits come from an approximation, which must give way
    // wherever it cannot decide: values whose leading 19 digits are exact
    // (5^j c 2^t with 10^(q-18) dividing it, the rest zero, now and then a
    // tie of the 18th digit) and their neighbours one unit away; then digits
    // on the two rounding steps, scaled to either end of the range.
    Tirage g("ecriture-loin", oracle);
    Compteur compteur;
    for (int i = 0; i < cas; ++i) {
        const std::string sep = g.Separateur();
        Etendu x;
        if (g.Piece()) {
            // 5^27 is the last power of five that fits in 64 bits, so the product below cannot
            // overflow.
            const int j = static_cast<int>(g.Entre(0, 27));
            std::uint64_t cinq = 1;
            for (int r = 0; r < j; ++r) {
                cinq *= 5;
            }
            // c runs from 1 to the largest factor for which 5^j c still fits in 64 bits.
            const std::uint64_t c = 1 + g.Brut() % (~std::uint64_t{0} / cinq);
            // The -1 becomes 2^64 - 1 when converted, and adding it modulo 2^64 subtracts one. The
            // sum is 0 for 1 - 1 or when 2^64 - 1 gains one; such a draw is skipped, since zero
            // has no leading bit to count below.
            const std::uint64_t m = cinq * c + static_cast<std::uint64_t>(g.Entre(-1, 1));
            if (m == 0) {
                continue;
            }
            const int bits = 64 - __builtin_clzll(m);
            // 2^t above 2^64, past the integers of two words.
            const long t = g.Entre(65, 140);
            // This builds m 2^t exactly: the shift brings the leading bit of m to the top, and the
            // exponent makes up for it. For m = 5, which has 3 bits, the significand is 1.25 and
            // the exponent t + 2, so the value is 5 2^t.
            x = Etendu::DepuisChamps(g.Piece(), static_cast<std::uint16_t>(16383 + t + bits - 1),
                                     m << (64 - bits));
        } else {
            std::string texte = g.Chiffres(15) +
                                g.Parmi(std::vector<std::string>{"5", "4", "50", "49", "500", "499",
                                                                 "9", "95", "05", "15"}) +
                                g.Chiffres(g.Entre(0, 4));
            if (g.Piece(30)) {
                texte = std::string(static_cast<std::size_t>(g.Entre(1, 15)), '9') + "5";
            }
            // e is the power of ten of the first digit. At 4931 even all nines stay below the
            // format's maximum, and at -4950 the value is a subnormal of a few bits.
            const long e = g.Piece() ? g.Entre(20, 4931) : -g.Entre(20, 4950);
            texte += "E" + std::to_string(e - static_cast<long>(texte.size()) + 1);
            const auto v = Lu(texte);
            if (!v) {
                continue;
            }
            x = *v;
        }
        if (!compteur.Continuer(MemeTexte(oracle, x, sep))) {
            break;
        }
    }
}

// Every family once, with the number of cases it draws against each oracle.
struct Famille {
    const char* nom;
    void (*verifier)(const OracleRegles& oracle, int cas);
    int casReference;
    int casX87;
};

const Famille kFamilles[] = {
    {"TextesDeLaRegle", [](const OracleRegles& oracle, int) { TextesDeLaRegle(oracle); }, 0, 0},
    {"TextesDecimauxAleatoires", TextesDecimauxAleatoires, 6000, 20000},
    {"MontantsAuxBordsDuRange64Bits", MontantsAuxBordsDuRange64Bits, 3000, 20000},
    {"MoitiesExactesEnBaseDeux", MoitiesExactesEnBaseDeux, 3000, 3000},
    {"AccumulationAuxRetenues", AccumulationAuxRetenues, 3000, 3000},
    {"BordsDuFormatEtendu", BordsDuFormatEtendu, 1500, 10000},
    {"LongsTextes", LongsTextes, 300, 300},
    {"EntiersAuxBordsDe32Bits", EntiersAuxBordsDe32Bits, 4000, 20000},
    {"NombresEnTexte", NombresEnTexte, 3000, 20000},
    {"NombresEnTexteLoinDeUn", NombresEnTexteLoinDeUn, 3000, 3000},
};

// How GoogleTest names a case's parameter: the family.
void PrintTo(const Famille& famille, std::ostream* flux) {
    *flux << famille.nom;
}

class Proprietes : public ::testing::TestWithParam<Famille> {};

} // namespace

// Each family against the exact reference, on every processor.
TEST_P(Proprietes, ContreLaReference) {
    GetParam().verifier(OracleDeReference(), Cas(GetParam().casReference));
}

#if GE_ORACLE_X87
// And against the x87 unit the rules were first computed on.
TEST_P(Proprietes, ContreLUniteX87) {
    GetParam().verifier(OracleDeLUniteX87(), Cas(GetParam().casX87));
}
#endif

INSTANTIATE_TEST_SUITE_P(Familles, Proprietes, ::testing::ValuesIn(kFamilles),
                         [](const ::testing::TestParamInfo<Famille>& info) {
                             return std::string(info.param.nom);
                         });
