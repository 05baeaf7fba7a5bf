// The lookup index under texts written to collide: forged against the
// standard library's fixed hash (through the keyed list, as the window
// uses it), and under hashes a test chooses so that every form meets every
// other on one hash or on one first slot. In each case the index must
// answer what a plain scan answers, over appends, removals at any position,
// duplicates and changes of locale.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ClesForgees.h"
#include "ComparaisonLocale.h"
#include "HachageSecret.h"
#include "IndexCles.h"
#include "ListeCle.h"
#include "LocalisationsProches.h"
#include "ParametresRegionaux.h"

namespace {

// A bare list over the index alone, so that a test can give it its hash.
class ListeSurIndex {
public:
    explicit ListeSurIndex(TIndexCles::Hachage hachage) : FHachage(hachage) {}

    int Count() const { return static_cast<int>(FCles.size()); }
    void Ajouter(const std::string& cle) {
        Index().Ajouter(cle, Lecture());
        FCles.push_back(cle);
    }
    void Supprimer(int index) {
        if (index < 0 || index >= Count()) {
            return;
        }
        Index().Supprimer(static_cast<std::size_t>(index));
        FCles.erase(FCles.begin() + index);
    }
    int IndexDe(const std::string& texte) {
        return static_cast<int>(Index().Chercher(CleComparaison(texte), Lecture()));
    }

private:
    TIndexCles& Index() {
        if (!FIndex || !FIndex->AJour()) {
            FIndex = std::make_unique<TIndexCles>(FCles.size(), Lecture(), FHachage);
        }
        return *FIndex;
    }
    TIndexCles::LectureCle Lecture() const {
        return [this](std::size_t i) { return std::string_view(FCles[i]); };
    }

    TIndexCles::Hachage FHachage;
    std::vector<std::string> FCles;
    std::unique_ptr<TIndexCles> FIndex;
};

// Every form on one hash: each search meets every other form.
std::uint64_t HachageConstant(std::u16string_view) {
    return 0x9E3779B97F4A7C15;
}
// Distinct hashes, one first slot in any table: only the probe steps differ.
std::uint64_t HachageMemeCase(std::u16string_view forme) {
    return HachageSecret(forme) << 40;
}
// One first slot and one step: the probes of all forms run together.
std::uint64_t HachageMemeSuite(std::u16string_view forme) {
    return (HachageSecret(forme) & 0xFFFF) << 16;
}

// Random appends (from the pool, so duplicates come often), removals
// anywhere and changes of locale; after each step the list answers for a
// draw of the pool as a scan of its keys answers.
template <typename Liste>
void ComparerAUnBalayage(Liste& liste, const std::vector<std::string>& pool, int etapes,
                         unsigned graine) {
    std::mt19937 hasard(graine);
    auto tirer = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(hasard);
    };
    std::vector<std::string> attendues;
    std::string derniereCherchee = pool[0];
    for (int etape = 0; etape < etapes; ++etape) {
        const std::size_t action = tirer(100);
        if (action < 60) {
            // Half the time the text last searched, as the window adds what
            // it has just checked (perhaps under another locale since).
            attendues.push_back(tirer(2) ? derniereCherchee : pool[tirer(pool.size())]);
            liste.Ajouter(attendues.back());
        } else if (action < 97) {
            const int index = static_cast<int>(tirer(attendues.size() + 2)) - 1;
            liste.Supprimer(index);
            if (index >= 0 && index < static_cast<int>(attendues.size())) {
                attendues.erase(attendues.begin() + index);
            }
        } else {
            DefinirLocaleUtilisateur(tirer(2) ? "tr_TR" : "fr_FR");
        }
        ASSERT_EQ(liste.Count(), static_cast<int>(attendues.size()));
        std::vector<std::u16string> formes;
        for (const std::string& cle : attendues) {
            formes.push_back(CleComparaison(cle));
        }
        for (int k = 0; k < 12; ++k) {
            const std::string& cherchee = pool[tirer(pool.size())];
            derniereCherchee = cherchee;
            const auto premier = std::find(formes.begin(), formes.end(), CleComparaison(cherchee));
            const int attendu = premier == formes.end() ? -1 : int(premier - formes.begin());
            ASSERT_EQ(liste.IndexDe(cherchee), attendu)
                << "étape " << etape << ", clé " << cherchee << " sous " << LocaleUtilisateur();
        }
    }
}

// The keyed list the model uses, with the interface the comparison drives.
struct ListeCleAdaptee {
    TListeCle<int> liste;
    int objet = 0;
    int Count() const { return liste.Count(); }
    void Ajouter(const std::string& cle) { liste.Ajouter(cle, &objet); }
    void Supprimer(int index) { liste.Supprimer(index); }
    int IndexDe(const std::string& texte) const { return liste.IndexDe(texte); }
};

class IndexClesTest : public ::testing::Test {
protected:
    void SetUp() override { DefinirLocaleUtilisateur("fr_FR"); }
    void TearDown() override { DefinirLocaleUtilisateur("fr_FR"); }
};

} // namespace

// The forger's texts are what it claims: distinct, their own comparison
// form, and sharing the standard hash (or its low 40 bits) as announced.
TEST_F(IndexClesTest, LesClesForgeesPartagentLeHachageStandard) {
    if (!cles_forgees::HachageStandardForgeable()) {
        GTEST_SKIP() << "this standard library hashes UTF-16 texts otherwise";
    }
    if (CleComparaison("\u4E00") != u"\u4E00") {
        GTEST_SKIP() << "the comparison forms here are sort keys, not the texts' own units";
    }
    const std::hash<std::u16string> standard;
    const auto memeEmpreinte = cles_forgees::MemeEmpreinte(64);
    const auto memeCase = cles_forgees::MemePremiereCase(64);
    std::vector<std::u16string> formes;
    for (const auto* famille : {&memeEmpreinte, &memeCase}) {
        for (const std::string& cle : *famille) {
            formes.push_back(CleComparaison(cle));
            EXPECT_EQ(formes.back().size(), 8u) << cle;
            EXPECT_EQ(CleComparaison(cle, "tr_TR"), formes.back()) << cle;
        }
    }
    std::vector<std::u16string> distinctes = formes;
    std::sort(distinctes.begin(), distinctes.end());
    EXPECT_EQ(std::unique(distinctes.begin(), distinctes.end()), distinctes.end());
    for (std::size_t i = 1; i < 64; ++i) {
        EXPECT_EQ(standard(formes[i]), standard(formes[0]));
        EXPECT_NE(standard(formes[64 + i]), standard(formes[64]));
        EXPECT_EQ(standard(formes[64 + i]) & 0xFFFFFFFFFF, standard(formes[64]) & 0xFFFFFFFFFF);
    }
}

TEST_F(IndexClesTest, LaListeACleResisteAuxClesForgees) {
    if (!cles_forgees::HachageStandardForgeable()) {
        GTEST_SKIP() << "this standard library hashes UTF-16 texts otherwise";
    }
    const struct {
        const char* nom;
        std::vector<std::string> pool;
    } familles[] = {
        {"même hachage", cles_forgees::MemeEmpreinte(150)},
        {"même première case", cles_forgees::MemePremiereCase(150)},
    };
    for (const auto& famille : familles) {
        SCOPED_TRACE(famille.nom);
        ListeCleAdaptee liste;
        ComparerAUnBalayage(liste, famille.pool, 1500, 7);
    }
}

// The keyed list keeps the last searched text's form for the append that
// follows: it must answer as a scan whatever came between (removals, other
// appends, a change of locale), with texts that differ by case and accent.
TEST_F(IndexClesTest, LaListeACleRepondCommeUnBalayageApresChaqueRecherche) {
    std::vector<std::string> pool = kLocalisationsProches;
    pool.push_back("ISTANBUL");
    pool.push_back("istanbul");
    pool.push_back("ıstanbul");
    ListeCleAdaptee liste;
    ComparerAUnBalayage(liste, pool, 3000, 13);
}

// The index's own handling of collisions, which a secret 64-bit hash never
// shows: equal hashes for distinct forms, one first slot, one probe sequence.
TEST_F(IndexClesTest, LIndexResteExactQuandToutesLesFormesSeRencontrent) {
    std::vector<std::string> pool = kLocalisationsProches;
    pool.push_back("\xC3"); // a sequence cut short
    for (int i = 0; i < 40; ++i) {
        pool.push_back("Ville-" + std::to_string(i));
    }
    const struct {
        const char* nom;
        TIndexCles::Hachage hachage;
    } hachages[] = {
        {"un seul hachage", &HachageConstant},
        {"une seule première case", &HachageMemeCase},
        {"une seule suite de cases", &HachageMemeSuite},
        {"hachage secret", &HachageSecret},
    };
    for (const auto& h : hachages) {
        SCOPED_TRACE(h.nom);
        ListeSurIndex liste(h.hachage);
        ComparerAUnBalayage(liste, pool, 3000, 11);
    }
}
