// Hostile texts: each either converts by the rules or fails, the same way in
// production as in the exact reference, and nothing crashes.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Comparaisons.h"
#include "LectureNombres.h"
#include "Montant.h"
#include "Oracles.h"
#include "Tirages.h"

namespace {

using comparaisons::MemeDecimal;
using comparaisons::MemeEntier;
using comparaisons::MemeMontant;
using comparaisons::ToutesLesLectures;
using tirages::Compteur;
using tirages::Echapper;

TEST(EntreesHostiles, SignesEtSeparateursPartout) {
    // Every text of up to five characters over digits, signs, both
    // separators, the exponent letter and the space.
    const std::string alphabet = "1-+,.E ";
    const OracleRegles& oracle = OracleDeReference();
    Compteur compteur;
    std::vector<std::string> niveau = {""};
    for (int longueur = 0; longueur <= 5; ++longueur) {
        std::vector<std::string> suivant;
        for (const auto& texte : niveau) {
            if (!compteur.Continuer(MemeDecimal(oracle, texte, ",")) ||
                !compteur.Continuer(MemeDecimal(oracle, texte, ".")) ||
                !compteur.Continuer(MemeMontant(oracle, texte, ","))) {
                return;
            }
            for (char c : alphabet) {
                suivant.push_back(texte + c);
            }
        }
        niveau.swap(suivant);
    }
}

TEST(EntreesHostiles, EntiersSignesEtPrefixesPartout) {
    const std::string alphabet = "10-+$xXF ,";
    const OracleRegles& oracle = OracleDeReference();
    Compteur compteur;
    std::vector<std::string> niveau = {""};
    for (int longueur = 0; longueur <= 4; ++longueur) {
        std::vector<std::string> suivant;
        for (const auto& texte : niveau) {
            if (!compteur.Continuer(MemeEntier(oracle, texte))) {
                return;
            }
            for (char c : alphabet) {
                suivant.push_back(texte + c);
            }
        }
        niveau.swap(suivant);
    }
}

struct CasHostile {
    std::string texte;
    bool decimalLu; // converts as decimal text under the comma
    bool entierLu;  // converts as integer text
};

TEST(EntreesHostiles, TextesExtremes) {
    const std::string cent_mille(100000, '1');
    const CasHostile cas[] = {
        {cent_mille, false, false},                          // beyond the range
        {std::string(99999, ' ') + "5", true, true},         // leading spaces
        {"5" + std::string(99999, ' '), true, false},        // trailing spaces
        {std::string(99999, '0') + "7", true, true},         // leading zeros
        {"0," + std::string(99997, '0') + "1", true, false}, // 10^-99998: reads as 0
        {std::string(100000, '-'), false, false},
        {std::string(100000, ','), false, false},
        {"$" + std::string(99990, '0') + "FF", false, true}, // 255
        {"1," + std::string(5000, '0'), false, false},       // digits overflow first
        {std::string("5\0", 2), false, false},               // embedded NUL
        {"\t5", false, false},
        {"5\t", false, false},
        {"5\n", false, false},
        {"\r\n5", false, false},
        {"\x7F"
         "5",
         false, false},
        {"\xFF"
         "5",
         false, false},          // invalid UTF-8
        {"5\xC3", false, false}, // truncated sequence
        {"\xC2\xA0"
         "5",
         false, false},                 // no-break space
        {"\xD9\xA5", false, false},     // Arabic-Indic five
        {"\xDB\xB5", false, false},     // extended Arabic-Indic five
        {"\xEF\xBC\x95", false, false}, // fullwidth five
        {"\xE0\xA5\xAB", false, false}, // Devanagari five
        {"1\xE2\x80\xAF"
         "000",
         false, false}, // narrow no-break space
        {"\xE2\x88\x92"
         "5",
         false, false}, // minus sign
        {"5E\xEF\xBC\x95", false, false},
        {"- 5", false, false},
        {"5-", false, false},
        {"5E5E5", false, false},
        {"5,5,5", false, false},
        {"++5", false, false},
        {"E5", false, false},
        {",E5", true, false},
        {"Infinity", false, false},
        {"NAN", false, false},
        {"0x10", false, true},
        {"1\xD9\xAB"
         "5",
         false, false}, // the two-byte separator, read only under it
        {"1\xD9"
         "5",
         false, false}, // half of it
        {"1\xAB"
         "5",
         false, false},
    };
    for (const auto& c : cas) {
        EXPECT_TRUE(ToutesLesLectures(OracleDeReference(), c.texte));
        Etendu v;
        std::int32_t n;
        EXPECT_EQ(TexteVersDecimal(c.texte, ",", v), c.decimalLu) << Echapper(c.texte);
        EXPECT_EQ(TexteVersEntier(c.texte, n), c.entierLu) << Echapper(c.texte);
    }
}

} // namespace
