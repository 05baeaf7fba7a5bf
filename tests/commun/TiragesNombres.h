// The draws of numbers and number texts that the property families share,
// and how a failure shows a value: an extended value by its fields, a double
// by its bits.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gmpxx.h>

#include "Etendu.h"
#include "Gmp64.h"
#include "Tirages.h"

namespace tirages {

class TirageNombres : public Tirage {
public:
    explicit TirageNombres(const char* nom) : Tirage(Graine(), nom) {}

    // A text near the decimal grammar: digits around the separator, a sign,
    // an exponent near the 500 rule or the format's range, spaces; now and
    // then one character that breaks it.
    std::string TexteDecimal(const std::string& sep) {
        std::string r;
        if (Piece(15)) {
            r.append(static_cast<std::size_t>(Entre(1, 3)), ' ');
        }
        if (Piece(30)) {
            r += Piece() ? '-' : '+';
        }
        std::string chiffres = Chiffres(Piece(10) ? Entre(0, 3) : Entre(1, Parmi(kLongueurs)));
        if (Piece(30)) { // leading zeros push the significant digits right
            chiffres.insert(0, static_cast<std::size_t>(Entre(1, 30)), '0');
        }
        if (Piece(70)) {
            chiffres.insert(static_cast<std::size_t>(Entre(0, static_cast<long>(chiffres.size()))),
                            sep);
        }
        r += chiffres;
        if (Piece(50)) {
            r += Piece() ? 'E' : 'e';
            const long signe = Entre(0, 2);
            r += signe == 1 ? "-" : (signe == 2 ? "+" : "");
            r += Piece(60) ? Parmi(kExposants) : std::to_string(Entre(0, 5100));
        }
        if (Piece(15)) {
            r.append(static_cast<std::size_t>(Entre(1, 3)), ' ');
        }
        if (Piece(5)) {
            r.insert(static_cast<std::size_t>(Entre(0, static_cast<long>(r.size()))),
                     Parmi(kIntrus));
        }
        return r;
    }

    // Mostly the comma or the point; now and then a separator of two bytes
    // (the Arabic decimal separator), as some regional settings give.
    std::string Separateur() {
        const long tirage = Entre(0, 19);
        return tirage == 0 ? "\xD9\xAB" : (tirage % 2 == 0 ? "," : ".");
    }

    // An amount's count: any 64 bits, a common size, any magnitude, or next
    // to either end of the range.
    std::int64_t Compte64() {
        switch (Entre(0, 3)) {
        case 0:
            return static_cast<std::int64_t>(Brut());
        case 1:
            return Entre(-1000000000000L, 1000000000000L);
        case 2:
            return static_cast<std::int64_t>(Brut() >> Entre(1, 63)) * (Piece() ? 1 : -1);
        default: {
            const std::int64_t bord = Piece() ? std::numeric_limits<std::int64_t>::max()
                                              : std::numeric_limits<std::int64_t>::min();
            return bord + (bord > 0 ? -Entre(0, 100000) : Entre(0, 100000));
        }
        }
    }

    // Any encoding the format produces: normal values over the whole
    // exponent range (most near 1, where fixed notation lives), subnormals,
    // zeros, infinities and NaNs.
    Etendu Valeur() {
        const bool negatif = Piece();
        const std::uint64_t significande = Brut() | (std::uint64_t{1} << 63);
        switch (Entre(0, 9)) {
        case 0:
            return Etendu::DepuisChamps(negatif, 0, significande >> Entre(1, 63));
        case 1:
            return Etendu::DepuisChamps(negatif, 0x7FFF,
                                        Piece() ? std::uint64_t{1} << 63 : significande);
        case 2:
            return Etendu::DepuisChamps(negatif, static_cast<std::uint16_t>(Entre(0x7FF0, 0x7FFE)),
                                        significande);
        case 3:
        case 4:
        case 5:
            return Etendu::DepuisChamps(negatif, static_cast<std::uint16_t>(16383 + Entre(-70, 70)),
                                        significande);
        default:
            return Etendu::DepuisChamps(negatif, static_cast<std::uint16_t>(Entre(1, 0x7FFE)),
                                        significande);
        }
    }

    // The exact decimal text of num / 10^echelle.
    static std::string Exact(const mpz_class& num, long echelle, const std::string& sep) {
        std::string c = mpz_class(abs(num)).get_str();
        if (static_cast<long>(c.size()) <= echelle) {
            c.insert(0, static_cast<std::size_t>(echelle - static_cast<long>(c.size()) + 1), '0');
        }
        const std::size_t entiers = c.size() - static_cast<std::size_t>(echelle);
        return (num < 0 ? "-" : "") + c.substr(0, entiers) +
               (echelle > 0 ? sep + c.substr(entiers) : std::string());
    }
    // The exact text of the amount whose count is n.
    static std::string TexteDuCompte(std::int64_t n, const std::string& sep) {
        return Exact(Mpz64(n), 4, sep);
    }

private:
    inline static const std::vector<long> kLongueurs = {24, 40, 60};
    inline static const std::vector<std::string> kExposants = {"",
                                                               "0",
                                                               "4",
                                                               "5",
                                                               "15",
                                                               "17",
                                                               "18",
                                                               "19",
                                                               "308",
                                                               "309",
                                                               "324",
                                                               "325",
                                                               "499",
                                                               "0499",
                                                               "500",
                                                               "0500",
                                                               "501",
                                                               "4999",
                                                               "5000",
                                                               "4931",
                                                               "4932",
                                                               "4933",
                                                               "4950",
                                                               "4951",
                                                               "4952",
                                                               "04999",
                                                               "4965",
                                                               "4966",
                                                               "4600",
                                                               "000012",
                                                               "00000000000012"};
    inline static const std::vector<std::string> kIntrus = {"\t", "-", "+", "E",    "x",       ",",
                                                            ".",  " ", "5", "\xD9", "\xD9\xAB"};
};

inline std::string Bits(Etendu x) {
    char tampon[32];
    std::snprintf(tampon, sizeof tampon, "%c%04X:%016llX", x.Negatif() ? '-' : '+',
                  x.ExposantBiaise(), static_cast<unsigned long long>(x.Significande()));
    return tampon;
}

inline std::string Bits(double x) {
    std::uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    char tampon[24];
    std::snprintf(tampon, sizeof tampon, "%016llX", static_cast<unsigned long long>(b));
    return tampon;
}

} // namespace tirages
