// Adding to a subsidiary or to the company when memory runs out: each
// allocation of the call is made to fail in turn, and the object handed over
// must be freed, the list left as it was, and nothing else freed. The
// sanitizer build's leak check sees any object left behind.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "AllocateurRemplace.h"
#include "Journalises.h"
#include "ParametresRegionaux.h"
#include "UClassesGestionEntreprise.h"

// ---------------------------------------------------------------------------
// The replaced global allocator told to fail once, the n-th time from now.

namespace {
long allocationsAvantEchec = -1; // -1: none fails

void EchouerALAllocation(long n) {
    allocationsAvantEchec = n;
}
void NeJamaisEchouer() {
    allocationsAvantEchec = -1;
}
} // namespace

bool AllocationRefusee(std::size_t) {
    return allocationsAvantEchec >= 0 && allocationsAvantEchec-- == 0;
}

namespace {

std::unique_ptr<EmployeJournalise> Employe(const std::string& nom) {
    auto employe = std::make_unique<EmployeJournalise>();
    EXPECT_TRUE(employe->Initialiser(nom, "2000", "4"));
    return employe;
}

std::unique_ptr<FilialeJournalisee> Filiale(const std::string& localisation) {
    auto filiale = std::make_unique<FilialeJournalisee>();
    EXPECT_TRUE(filiale->Initialiser(localisation, "10"));
    return filiale;
}

template <typename T> std::vector<std::string> Cles(const TListeCle<T>& liste) {
    std::vector<std::string> cles;
    for (int i = 0; i < liste.Count(); ++i) {
        cles.push_back(liste.Cle(i));
    }
    return cles;
}

class AllocationEchoueeTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        DefinirSeparateurDecimal(",");
        DefinirLocaleUtilisateur("fr_FR");
        journal = &detruits;
    }
    void TearDown() override {
        NeJamaisEchouer();
        journal = nullptr;
    }

    // Fails the first, then the second... allocation of the call until it
    // succeeds; after each failure, the handed object must be the one freed
    // and the list unchanged. Returns how many allocations were failed.
    template <typename Liste, typename Fabrique, typename Ajout>
    int EchouerChaqueAllocation(const Liste& liste, const std::string& libere, Fabrique fabrique,
                                Ajout ajout) {
        const std::vector<std::string> avant = Cles(liste);
        for (int n = 0;; ++n) {
            auto objet = fabrique();
            detruits.clear();
            bool echec = false;
            EchouerALAllocation(n);
            try {
                ajout(std::move(objet));
            } catch (const std::bad_alloc&) {
                echec = true;
            }
            NeJamaisEchouer();
            if (!echec) {
                EXPECT_TRUE(detruits.empty());
                EXPECT_EQ(Cles(liste).size(), avant.size() + 1);
                return n;
            }
            EXPECT_EQ(detruits, std::vector<std::string>{libere}) << "allocation " << n;
            EXPECT_EQ(Cles(liste), avant) << "allocation " << n;
        }
    }

    std::vector<std::string> detruits;
};

} // namespace

// The parameter is how many entries the list holds already: 0, 1 and 2 all
// make the append grow the list, so its own allocation is among those failed
// (the last one of the call, after the label).
TEST_P(AllocationEchoueeTest, EmployeLibereSiLAjoutEchoue) {
    auto filiale = Filiale("Lyon");
    for (int i = 0; i < GetParam(); ++i) {
        filiale->AjouterEmploye(Employe("Ancien" + std::to_string(i)));
    }
    const int echecs = EchouerChaqueAllocation(
        filiale->Employes(), "employe Martin-Dubois de la Fontaine",
        [] { return Employe("Martin-Dubois de la Fontaine"); },
        [&](std::unique_ptr<EmployeJournalise> employe) {
            filiale->AjouterEmploye(std::move(employe));
        });
    // The label (too long to sit in the string itself), then the append.
    EXPECT_GE(echecs, 2);
    EXPECT_EQ(filiale->Employes().Count(), GetParam() + 1);
}

TEST_P(AllocationEchoueeTest, FilialeLibereeSiLAjoutEchoue) {
    TEntreprise entreprise;
    for (int i = 0; i < GetParam(); ++i) {
        entreprise.AjouterFiliale(Filiale("Ancienne" + std::to_string(i)));
    }
    const int echecs = EchouerChaqueAllocation(
        entreprise.Filiales(), "debut filiale Paris", [] { return Filiale("Paris"); },
        [&](std::unique_ptr<FilialeJournalisee> filiale) {
            entreprise.AjouterFiliale(std::move(filiale));
        });
    EXPECT_GE(echecs, 1);
    EXPECT_EQ(entreprise.Filiales().Count(), GetParam() + 1);
}

// Once the company was searched, an append also files the location in the
// lookup index: a failure there must leave the index as it was too. The
// append computes the location's comparison form itself, unless the search
// just before was of that same text.
TEST_P(AllocationEchoueeTest, FilialeLibereeSiLIndexEchoue) {
    const struct {
        const char* chercheeAvant;
        int echecsMinimum; // the form when computed here, the index
    } cas[] = {
        {"Lille", 2},
        {"Orléans", 1},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.chercheeAvant);
        TEntreprise entreprise;
        for (int i = 0; i < GetParam(); ++i) {
            entreprise.AjouterFiliale(Filiale("Ancienne" + std::to_string(i)));
        }
        EXPECT_FALSE(entreprise.ContientFiliale(*Filiale(c.chercheeAvant)));
        const int echecs = EchouerChaqueAllocation(
            entreprise.Filiales(), "debut filiale Orléans", [] { return Filiale("Orléans"); },
            [&](std::unique_ptr<FilialeJournalisee> filiale) {
                entreprise.AjouterFiliale(std::move(filiale));
            });
        EXPECT_GE(echecs, c.echecsMinimum);
        EXPECT_TRUE(entreprise.ContientFiliale(*Filiale("ORLÉANS")));
        EXPECT_FALSE(entreprise.ContientFiliale(*Filiale("Orleans")));
        for (int i = 0; i < GetParam(); ++i) {
            EXPECT_TRUE(entreprise.ContientFiliale(*Filiale("ancienne" + std::to_string(i))));
        }
        entreprise.SupprimerFiliale(0); // Orléans itself when it was alone
        EXPECT_EQ(entreprise.ContientFiliale(*Filiale("ORLÉANS")), GetParam() > 0);
    }
}

INSTANTIATE_TEST_SUITE_P(ListeDejaTenue, AllocationEchoueeTest, ::testing::Values(0, 1, 2));
