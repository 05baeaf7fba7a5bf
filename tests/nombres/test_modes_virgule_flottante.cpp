// The number rules ignore the floating-point mode a third party leaves: the
// host's rounding mode, and on x86 the x87 unit's precision and rounding
// control, change none of their results; and the rounding to an integer at
// the bounds of the signed 64-bit range.

#include <gtest/gtest.h>

#include <cfenv>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "EcritureNombres.h"
#include "LectureNombres.h"
#include "OracleX87.h"
#include "ParametresRegionaux.h"
#include "Tirages.h"
#include "TiragesNombres.h"
#include "UClassesGestionEntreprise.h"
#include "VirguleFlottante.h"

TEST(ModeVirguleFlottante, UnModeLaisseParUnTiersNeChangeRien) {
    // Someone else (a library, a plug-in) changes the rounding mode: the
    // salary error is the same, and so is the next salary.
    DefinirSeparateurDecimal(",");
    std::fesetround(FE_UPWARD);
    // An office employee of base 0 and seniority 1: the salary is the rate.
    struct Rattache {
        TFiliale filiale;
        TEmployeBureau employe;
        Rattache(const char* localisation, const char* taux) {
            EXPECT_TRUE(filiale.Initialiser(localisation, taux));
            EXPECT_TRUE(employe.Initialiser("Nom", "0", "1"));
            employe.SetFiliale(&filiale);
        }
    };
    const Rattache riche("Paris", "1E300");
    EXPECT_THROW(riche.employe.CalculerSalaire(), EInvalidOp);
    const Rattache modeste("Lyon", "0,3333333333333333333333");
    EXPECT_EQ(modeste.employe.CalculerSalaire(), 3333); // 3333,33... to nearest
    EXPECT_EQ(modeste.employe.Libelle(), "Nom-Lyon-0,3333");
    std::fesetround(FE_TONEAREST);
}

TEST(ModeVirguleFlottante, UneLectureNeDependPasDuModeLaisseParUnTiers) {
    // 1/3 rounds differently upward and to nearest: the reading must not
    // inherit a mode someone else left behind.
    for (const char* texte : {"0,3333333333333333333333", "2500,5", "1E3", "2,85355"}) {
        Etendu reference;
        ASSERT_TRUE(TexteVersDecimal(texte, ",", reference));
        Montant montantReference = 0;
        ASSERT_TRUE(TexteVersMontant(texte, ",", montantReference));
        for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
            std::fesetround(mode);
            Etendu lu;
            ASSERT_TRUE(TexteVersDecimal(texte, ",", lu));
            Montant m = 0;
            ASSERT_TRUE(TexteVersMontant(texte, ",", m));
            std::fesetround(FE_TONEAREST);
            EXPECT_TRUE(lu == reference) << texte;
            EXPECT_EQ(m, montantReference) << texte;
        }
    }
}

TEST(ModeVirguleFlottante, ArrondiEntierAuxBornes) {
    auto champs = [](std::uint16_t exposant, std::uint64_t significande, bool negatif = false) {
        return Etendu::DepuisChamps(negatif, exposant, significande);
    };
    const struct {
        Etendu x;
        const char* nom;
        bool reussi;
        long long attendu;
    } cas[] = {
        {champs(0x3FFE, 1ull << 63), "0.5", true, 0},
        {champs(0x3FFF, 0xC000000000000000), "1.5", true, 2},
        {champs(0x4000, 0xA000000000000000), "2.5", true, 2},
        {champs(0x4000, 0xA000000000000000, true), "-2.5", true, -2},
        // 2^63 - 0.5 ties to 2^63: out of range.
        {champs(0x403D, 0xFFFFFFFFFFFFFFFF), "2^63 - 0.5", false, 0},
        {champs(0x403D, 0xFFFFFFFFFFFFFFFD), "2^63 - 1.5", true, 9223372036854775806},
        {champs(0x403E, 1ull << 63, true), "-2^63", true, std::numeric_limits<long long>::min()},
        {champs(0x403E, 1ull << 63), "2^63", false, 0},
        {champs(0x403E, 0x8000000000000001, true), "-2^63 - 1", false, 0},
        {champs(0x7FFF, 0xC000000000000000, true), "NaN", false, 0},
        {champs(0x7FFF, 1ull << 63), "infinity", false, 0},
        {champs(0x7FFF, 1ull << 63, true), "-infinity", false, 0},
    };
    for (const auto& c : cas) {
        const Etendu::Entier64 r = c.x.ArrondirEntier64();
        EXPECT_EQ(!r.Invalide(), c.reussi) << c.nom;
        if (!r.Invalide()) {
            EXPECT_EQ(r.valeur, c.attendu) << c.nom;
        }
    }
}

// Everywhere: the host's rounding mode (what a plug-in might leave behind)
// changes none of the rules' results.
TEST(ModeHote, ReglesIndifferentesAuModeDArrondi) {
    tirages::TirageNombres g("mode-hote");
    for (int i = 0; i < tirages::Cas(500); ++i) {
        const std::string texte = g.TexteDecimal(",");
        Etendu avant, apres;
        Montant montantAvant = 0, montantApres = 0;
        const bool lu = TexteVersDecimal(texte, ",", avant);
        const bool montantLu = TexteVersMontant(texte, ",", montantAvant);
        const std::string ecrit = lu ? NombreVersTexte(avant, ",") : "";
        double taux = 0;
        const bool tauxLu = TexteVersTaux(texte, ",", taux);
        for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
            std::fesetround(mode);
            double tauxApres = 0;
            EXPECT_EQ(TexteVersTaux(texte, ",", tauxApres), tauxLu) << tirages::Echapper(texte);
            EXPECT_EQ(std::memcmp(&taux, &tauxApres, sizeof taux), 0) << tirages::Echapper(texte);
            EXPECT_EQ(TexteVersDecimal(texte, ",", apres), lu) << tirages::Echapper(texte);
            EXPECT_EQ(TexteVersMontant(texte, ",", montantApres), montantLu)
                << tirages::Echapper(texte);
            if (lu) {
                EXPECT_TRUE(apres == avant) << tirages::Echapper(texte);
                EXPECT_EQ(NombreVersTexte(apres, ","), ecrit) << tirages::Echapper(texte);
            }
            if (montantLu) {
                EXPECT_EQ(montantApres, montantAvant) << tirages::Echapper(texte);
            }
            std::fesetround(FE_TONEAREST);
        }
    }
}

#if GE_ORACLE_X87

TEST(OracleX87, ReglesIndifferentesAuModeDeLUnite) {
    // Another library may leave the x87 unit at 53 bits rounding upward: the
    // portable rules must not notice.
    const char* const textes[] = {
        "0,3333333333333333333333", "2500,5", "1E3", "53,7210839", "2,85355", "1E-4940", "1,5E300"};
    struct Lu {
        Etendu decimal;
        Montant montant = 0;
        double taux = 0;
        std::string texte;
    };
    auto lire = [&](const char* texte) {
        Lu lu;
        EXPECT_TRUE(TexteVersDecimal(texte, ",", lu.decimal)) << texte;
        TexteVersMontant(texte, ",", lu.montant);
        EXPECT_TRUE(TexteVersTaux(texte, ",", lu.taux)) << texte;
        lu.texte = NombreVersTexte(lu.decimal, ",");
        return lu;
    };
    std::vector<Lu> attendus;
    for (const char* texte : textes) {
        attendus.push_back(lire(texte));
    }
    oracle_x87::ChargerMotControle(0x0A7F); // 53-bit significand, round up
    std::fesetround(FE_UPWARD);
    for (std::size_t i = 0; i < std::size(textes); ++i) {
        const Lu lu = lire(textes[i]);
        EXPECT_TRUE(lu.decimal == attendus[i].decimal) << textes[i];
        EXPECT_EQ(lu.montant, attendus[i].montant) << textes[i];
        EXPECT_EQ(tirages::Bits(lu.taux), tirages::Bits(attendus[i].taux)) << textes[i];
        EXPECT_EQ(lu.texte, attendus[i].texte) << textes[i];
    }
    oracle_x87::InitialiserMode();
}

#endif
