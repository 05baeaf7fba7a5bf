// The three salary rules and their labels on generated employees, written
// once and held to every oracle: the exact reference on every processor, the
// x87 unit on x86. Each figure is typed as text, as in the window, and each
// oracle reads the same texts itself. GE_GRAINE=<seed> replays a run,
// GE_CAS_PROPRIETES=<n> draws n times as many cases.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "Oracles.h"
#include "ParametresRegionaux.h"
#include "Tirages.h"
#include "TiragesNombres.h"
#include "UClassesGestionEntreprise.h"
#include "VirguleFlottante.h"

namespace {

using tirages::Cas;
using tirages::Compteur;
using tirages::Echapper;
using tirages::TirageNombres;

// The texts a salary is built from.
struct Saisie {
    std::string base, anciennete, taux, prime, chiffreAffaires;
};

std::string Decrire(const Saisie& s) {
    return "base " + Echapper(s.base) + " seniority " + Echapper(s.anciennete) + " rate " +
           Echapper(s.taux) + " bonus " + Echapper(s.prime) + " turnover " +
           Echapper(s.chiffreAffaires);
}

// Production's salary and label, or nullopt for the invalid-operation error.
std::optional<std::pair<Montant, std::string>> SalaireEtLibelle(const TEmploye& e) {
    try {
        const Montant m = e.CalculerSalaire();
        return std::make_pair(m, e.Libelle());
    } catch (const EInvalidOp&) {
        return std::nullopt;
    }
}

// A rate that aims seniority x rate at the edge of the amounts' range, give
// or take three counts, written exactly with 20 decimals.
std::string TauxAuBord(TirageNombres& g, Montant base, std::int32_t anciennete) {
    const mpz_class cible = mpz_class(g.Piece() ? "9223372036854775807" : "-9223372036854775808") +
                            Mpz64(g.Entre(-3, 3)) - Mpz64(base);
    mpz_class num = cible * mpz_class("100000000000000000000");
    num /= mpz_class(static_cast<long>(anciennete)) * 10000;
    return TirageNombres::Exact(num, 20, ",");
}

void Salaires(const OracleRegles& oracle, int cas) {
    DefinirSeparateurDecimal(",");
    TirageNombres g((std::string("salaires-") + oracle.Nom()).c_str());
    Compteur compteur;
    const std::string sep = ",";
    for (int i = 0; i < cas; ++i) {
        auto montant = [&] {
            return TirageNombres::TexteDuCompte(
                g.Piece(70) ? g.Entre(-100000000000L, 100000000000L) : g.Compte64(), sep);
        };
        Saisie s;
        s.base = montant();
        const std::int32_t anc = g.Piece(60) ? static_cast<std::int32_t>(g.Entre(-50, 50))
                                             : static_cast<std::int32_t>(g.Brut());
        s.anciennete = std::to_string(anc);
        s.prime = montant();
        s.chiffreAffaires = TirageNombres::TexteDuCompte(g.Compte64() >> g.Entre(0, 3), sep);
        const auto base = oracle.LireMontant(s.base, sep);
        s.taux = g.Piece(30) && base && anc != 0 ? TauxAuBord(g, *base, anc) : g.TexteDecimal(sep);
        const auto taux = oracle.Taux(s.taux, sep);
        const auto prime = oracle.LireMontant(s.prime, sep);
        const auto ca = oracle.LireMontant(s.chiffreAffaires, sep);
        if (!base || !taux || !prime || !ca) {
            continue; // a count past 2^61 may round out of the range as text
        }
        TFiliale filiale;
        ASSERT_TRUE(filiale.Initialiser("Lyon", s.taux)) << Decrire(s);
        const bool rattache = g.Piece(85);
        const std::optional<double> tauxRattache = rattache ? taux : std::nullopt;
        const std::string prefixe = rattache ? "Nom-Lyon-" : "Nom-";

        auto verifier = [&](const char* genre, TEmploye& e, std::optional<Montant> attendu) {
            if (rattache) {
                e.SetFiliale(&filiale);
            }
            const auto obtenu = SalaireEtLibelle(e);
            auto montre = [&](const std::optional<std::pair<Montant, std::string>>& r) {
                return r ? std::to_string(r->first) + " '" + r->second + "'"
                         : std::string("EInvalidOp");
            };
            const auto voulu = attendu
                                   ? std::optional<std::pair<Montant, std::string>>(
                                         {*attendu, prefixe + oracle.TexteSalaire(*attendu, sep)})
                                   : std::nullopt;
            if (obtenu == voulu) {
                return compteur.Continuer(::testing::AssertionSuccess());
            }
            return compteur.Continuer(
                ::testing::AssertionFailure()
                << genre << " " << Decrire(s) << (rattache ? "" : " unattached") << ": production "
                << montre(obtenu) << ", " << oracle.Nom() << " " << montre(voulu));
        };
        TEmployeBureau bureau;
        ASSERT_TRUE(bureau.Initialiser("Nom", s.base, s.anciennete)) << Decrire(s);
        TCadre cadre;
        ASSERT_TRUE(cadre.Initialiser("Nom", s.base, s.anciennete, s.prime)) << Decrire(s);
        TCommercial commercial;
        ASSERT_TRUE(commercial.Initialiser("Nom", s.base, s.chiffreAffaires)) << Decrire(s);
        if (!verifier("office", bureau, oracle.SalaireBureau(*base, anc, tauxRattache)) ||
            !verifier("executive", cadre, oracle.SalaireCadre(*base, anc, tauxRattache, *prime)) ||
            !verifier("salesperson", commercial, oracle.SalaireCommercial(*base, *ca))) {
            break;
        }
    }
}

} // namespace

TEST(Proprietes, Salaires) {
    Salaires(OracleDeReference(), Cas(1500));
}

#if GE_ORACLE_X87
TEST(OracleX87, Salaires) {
    Salaires(OracleDeLUniteX87(), Cas(15000));
}
#endif
