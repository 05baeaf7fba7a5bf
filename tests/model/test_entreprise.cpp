// The keyed list, subsidiaries and the company: index rules, the
// case-insensitive lookup, display, and who frees what in which order.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ComparaisonLocale.h"
#include "Journalises.h"
#include "LocalisationsProches.h"
#include "ParametresRegionaux.h"
#include "UClassesGestionEntreprise.h"
#include "VirguleFlottante.h"

namespace {

// A list box that records what the model asks of it.
class ListeEnregistree : public IListeAffichage {
public:
    // The views are copied into strings, so the recorded lines stay readable after the call
    // whatever becomes of the model's texts. The parameter hides the member of the same name,
    // hence this->.
    void RemplacerLignes(const std::vector<std::string_view>& lignes) override {
        ++remplacements;
        this->lignes.assign(lignes.begin(), lignes.end());
    }
    // Counts calls, so that a test can tell one replacement of the whole list from several partial
    // ones.
    int remplacements = 0;
    std::vector<std::string> lignes;
};

// Sets the separator and locale afresh before each test, since tests change these global settings,
// and collects the destruction messages of the logging subclasses in detruits.
class EntrepriseTest : public ::testing::Test {
protected:
    void SetUp() override {
        DefinirSeparateurDecimal(",");
        DefinirLocaleUtilisateur("fr_FR");
        journal = &detruits;
    }
    // Runs before the fixture's members are destroyed, so journal is not left pointing at a dead
    // vector.
    void TearDown() override { journal = nullptr; }

    // Builds a subsidiary ready to hand over. A refused text is reported by EXPECT but the object
    // is still returned, so callers pass valid texts unless they want a failure.
    static std::unique_ptr<TFiliale> Filiale(const std::string& localisation,
                                             const std::string& taux = "10") {
        auto filiale = std::make_unique<TFiliale>();
        EXPECT_TRUE(filiale->Initialiser(localisation, taux));
        return filiale;
    }
    // Reads the locations back through the display call, in list order, rather than through the
    // list itself.
    static std::vector<std::string> Localisations(const TEntreprise& entreprise) {
        ListeEnregistree liste;
        entreprise.AfficherFiliales(liste);
        return liste.lignes;
    }
    std::vector<std::string> detruits;
};

} // namespace

TEST_F(EntrepriseTest, ListeACles) {
    // The list stores plain pointers to these local integers; it must neither free nor change
    // them, which the sum 1 + 2 + 3 = 6 checks at the end.
    TListeCle<int> liste;
    int a = 1, b = 2, c = 3;
    liste.Ajouter("Paris", &a);
    liste.Ajouter("Lyon", &b);
    liste.Ajouter("PARIS", &c); // duplicates are allowed
    EXPECT_EQ(liste.Count(), 3);
    EXPECT_EQ(liste.IndexDe("paris"), 0); // first match
    EXPECT_EQ(liste.IndexDe("Nantes"), -1);
    EXPECT_EQ(liste.Objet(3), nullptr);
    EXPECT_EQ(liste.Objet(-1), nullptr);
    // Leaves Lyon at 0 and PARIS at 1, so the search for paris must now find the former duplicate
    // at its new position.
    liste.Supprimer(0);
    EXPECT_EQ(liste.Objet(0), &b); // later entries move up
    EXPECT_EQ(liste.IndexDe("paris"), 1);
    // Indexes outside the list are ignored, on both sides.
    liste.Supprimer(5);
    liste.Supprimer(-1);
    EXPECT_EQ(liste.Count(), 2);
    EXPECT_EQ(a + b + c, 6); // the list never touched its objects
}

// The index against a plain scan, over appends, removals at any position
// (which move the later entries up), duplicates and changes of locale.
TEST_F(EntrepriseTest, ListeIndexeeCommeUnBalayage) {
    const std::vector<std::string>& cles = kLocalisationsProches;
    // The seed is fixed, so a failure comes back on the next run with the same library.
    std::mt19937 hasard(12);
    // Draws from 0 to n - 1; n must be at least 1.
    auto tirer = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(hasard); };
    TListeCle<int> liste;
    std::vector<std::string> attendues;
    // One object serves for all entries, because this test compares keys and positions and not
    // objects.
    int objet = 0;
    for (int etape = 0; etape < 10000; ++etape) {
        // Out of 100 draws, 48 append, 47 remove, 2 set the locale and 3 do nothing, so that
        // searches are also repeated on an unchanged list.
        const int action = tirer(100);
        if (action < 48) {
            attendues.push_back(
                cles[static_cast<std::size_t>(tirer(static_cast<int>(cles.size())))]);
            liste.Ajouter(attendues.back(), &objet);
        } else if (action < 95) {
            // Gives -1 up to the size inclusive, so both invalid neighbours come up: with three
            // entries, -1 to 3. On an empty list the draw is still valid and gives -1 or 0.
            const int index = tirer(static_cast<int>(attendues.size()) + 2) - 1;
            liste.Supprimer(index);
            // The model list skips the invalid indexes itself, as erase would be undefined there,
            // while the tested list receives them all.
            if (index >= 0 && index < static_cast<int>(attendues.size())) {
                attendues.erase(attendues.begin() + index);
            }
        } else if (action < 97) {
            DefinirLocaleUtilisateur(tirer(2) ? "tr_TR" : "fr_FR");
        }
        ASSERT_EQ(liste.Count(), static_cast<int>(attendues.size()));
        // The forms are worked out again at each step, because a change of locale can alter the
        // form of keys added long before.
        std::vector<std::u16string> formes;
        for (const std::string& cle : attendues) {
            formes.push_back(CleComparaison(cle));
        }
        for (const std::string& cherchee : cles) {
            const auto premier = std::find(formes.begin(), formes.end(), CleComparaison(cherchee));
            // The first equal form gives the expected index, which fixes the answer for
            // duplicates; -1 stands for absent.
            const int attendu = premier == formes.end() ? -1 : int(premier - formes.begin());
            ASSERT_EQ(liste.IndexDe(cherchee), attendu)
                << "étape " << etape << ", '" << cherchee << "' sous " << LocaleUtilisateur();
        }
    }
    // The list must hand back the text as it was added, not its comparison form, and in the same
    // order.
    for (std::size_t i = 0; i < attendues.size(); ++i) {
        EXPECT_EQ(liste.Cle(static_cast<int>(i)), attendues[i]);
    }
}

TEST_F(EntrepriseTest, EgaliteSansCasseSelonLaLocale) {
    // Case is ignored and composed accents equal decomposed ones, but spaces, hyphens, missing
    // accents and control characters count. The literal with the combining accent is cut in two
    // because a hexadecimal escape takes in all the hex digits that follow: the a of "ans" would
    // have joined \x81.
    const struct {
        const char* detenue;
        const char* candidate;
        bool doublon;
    } cas[] = {
        {"Paris", "PARIS", true},
        {"Paris", "paris", true},
        {"Paris", "Paris ", false},
        {"Paris", " Paris", false},
        {"Orléans", "ORLÉANS", true},
        {"Orléans", "Orleans", false},
        {"Orléans",
         "Orle\xCC\x81"
         "ans",
         true}, // e + combining acute
        {"Saint-Étienne", "saint-étienne", true},
        {"Saint-Étienne", "Saint Étienne", false},
        {"Ærø", "ÆRØ", true},
        {"Straße", "STRASSE", true},
        {"Pa\x01ris", "Paris", false},
        {"\xFF", "\xFE", false}, // invalid bytes stay distinct
        {"\xC3", "\xC3", true},
        {"", "", true},
    };
    for (const auto& c : cas) {
        TEntreprise entreprise;
        // An empty location is refused by Initialiser, so the last row holds "x" instead and
        // leaves the loop step before any lookup.
        entreprise.AjouterFiliale(Filiale(c.detenue[0] ? c.detenue : "x"));
        if (!c.detenue[0]) {
            continue;
        }
        TFiliale candidate;
        // The candidate's rate is 1 and the held one's is 10: the lookup goes by location alone.
        ASSERT_TRUE(candidate.Initialiser(c.candidate, "1"));
        EXPECT_EQ(entreprise.ContientFiliale(candidate), c.doublon)
            << "'" << c.detenue << "' / '" << c.candidate << "'";
    }
    TEntreprise vide;
    EXPECT_FALSE(vide.ContientFiliale(*Filiale("Paris")));
}

#ifdef _WIN32
// Windows' rule asks for no linguistic casing: I and i pair under Turkish as
// under any other locale. Danish, whose Æ is a letter of its own, keeps a
// pair apart that other locales join.
TEST_F(EntrepriseTest, LeILatinSuitLaLocaleTurque) {
    EXPECT_EQ(CleComparaison("ISPARTA", "tr_TR"), CleComparaison("isparta", "tr_TR"));
    EXPECT_NE(CleComparaison("İSPARTA", "tr_TR"), CleComparaison("isparta", "tr_TR"));
    EXPECT_EQ(CleComparaison("ÆBELTOFT", "fr_FR"), CleComparaison("aebeltoft", "fr_FR"));
    EXPECT_NE(CleComparaison("ÆBELTOFT", "da_DK"), CleComparaison("aebeltoft", "da_DK"));

    // Keys already compared are sorted again when the locale changes.
    TEntreprise entreprise;
    // The first lookup, under French, has to come before the change: it puts the comparison forms
    // to use, so the later answers show that they were renewed. Under Danish AEBELTOFT still
    // matches, as it differs by case alone.
    entreprise.AjouterFiliale(Filiale("aebeltoft"));
    EXPECT_TRUE(entreprise.ContientFiliale(*Filiale("ÆBELTOFT")));
    DefinirLocaleUtilisateur("da_DK");
    EXPECT_FALSE(entreprise.ContientFiliale(*Filiale("ÆBELTOFT")));
    EXPECT_TRUE(entreprise.ContientFiliale(*Filiale("AEBELTOFT")));
}
#else
TEST_F(EntrepriseTest, LeILatinSuitLaLocaleTurque) {
    EXPECT_NE(CleComparaison("ISPARTA", "tr_TR"), CleComparaison("isparta", "tr_TR"));
    EXPECT_EQ(CleComparaison("İSPARTA", "tr_TR"), CleComparaison("isparta", "tr_TR"));
    EXPECT_EQ(CleComparaison("ISPARTA", "fr_FR"), CleComparaison("isparta", "fr_FR"));

    // Keys already compared are folded again when the locale changes.
    TEntreprise entreprise;
    // The same stored key answers to ISPARTA under French, then to İSPARTA under Turkish. The
    // lookup before the change matters, since it uses the forms that must then be replaced.
    entreprise.AjouterFiliale(Filiale("isparta"));
    EXPECT_TRUE(entreprise.ContientFiliale(*Filiale("ISPARTA")));
    DefinirLocaleUtilisateur("tr_TR");
    EXPECT_FALSE(entreprise.ContientFiliale(*Filiale("ISPARTA")));
    EXPECT_TRUE(entreprise.ContientFiliale(*Filiale("İSPARTA")));
}
#endif

TEST_F(EntrepriseTest, InitialiserEtTauxAffiche) {
    // The rate is shown from its value, not from the typed text: 1,50 loses its zero, 1E1 becomes
    // 10 and -0 loses its sign.
    const struct {
        const char* taux;
        const char* affiche;
    } cas[] = {{"1,5", "1,5"}, {"1,50", "1,5"}, {"1E1", "10"}, {"12,50", "12,5"}, {"-0", "0"}};
    for (const auto& c : cas) {
        TFiliale filiale;
        ASSERT_TRUE(filiale.Initialiser("Lyon", c.taux)) << c.taux;
        EXPECT_EQ(filiale.TauxAncienneteTexte(), c.affiche);
    }
    // One object goes through all the attempts, so each answer must replace the one before: 0 for
    // the location, 1 for the rate, -1 after a success.
    TFiliale refusee;
    EXPECT_FALSE(refusee.Initialiser("Lyon", "1.5"));
    EXPECT_EQ(refusee.ArgumentRefuse(), 1);
    EXPECT_FALSE(refusee.Initialiser("", "1,5"));
    EXPECT_EQ(refusee.ArgumentRefuse(), 0);
    EXPECT_FALSE(refusee.Initialiser("", "x")); // the rate is not read
    EXPECT_EQ(refusee.ArgumentRefuse(), 0);
    EXPECT_FALSE(refusee.Initialiser("Lyon", ""));
    EXPECT_EQ(refusee.ArgumentRefuse(), 1);
    // Well formed, but beyond what a double can hold, and refused as the rate.
    EXPECT_FALSE(refusee.Initialiser("Lyon", "1E400"));
    EXPECT_EQ(refusee.ArgumentRefuse(), 1);
    EXPECT_TRUE(refusee.Initialiser("Lyon", "2"));
    EXPECT_EQ(refusee.ArgumentRefuse(), -1);
    TFiliale espaces;
    EXPECT_TRUE(espaces.Initialiser("  ", "0"));

    // The separator is global and serves both for reading and for showing the rate; SetUp puts the
    // comma back for the next test.
    DefinirSeparateurDecimal(".");
    TFiliale anglaise;
    ASSERT_TRUE(anglaise.Initialiser("London", "1.5"));
    EXPECT_EQ(anglaise.TauxAncienneteTexte(), "1.5");
}

TEST_F(EntrepriseTest, IndexDesFiliales) {
    TEntreprise entreprise;
    EXPECT_EQ(entreprise.Nom(), "Talbrec");
    for (const char* ville : {"Lyon", "Nantes", "Paris"}) {
        entreprise.AjouterFiliale(Filiale(ville));
    }
    // Index 3 is one past the last of three entries; like -1, it removes nothing.
    entreprise.SupprimerFiliale(3);
    entreprise.SupprimerFiliale(-1);
    EXPECT_EQ(Localisations(entreprise), (std::vector<std::string>{"Lyon", "Nantes", "Paris"}));
    EXPECT_EQ(entreprise.GetFiliale(3), nullptr);
    EXPECT_EQ(entreprise.GetFiliale(-1), nullptr);
    entreprise.SupprimerFiliale(0);
    EXPECT_EQ(Localisations(entreprise), (std::vector<std::string>{"Nantes", "Paris"}));
    EXPECT_EQ(entreprise.GetFiliale(0)->Localisation(), "Nantes");
    // No duplicate check on adding: the window asks first.
    entreprise.AjouterFiliale(Filiale("nantes"));
    EXPECT_EQ(entreprise.Filiales().Count(), 3);
}

TEST_F(EntrepriseTest, AffichageRemplaceToutEnUneFois) {
    TFiliale lyon;
    ASSERT_TRUE(lyon.Initialiser("Lyon", "12,5"));
    for (const char* nom : {"Martin", "Martin", "Durand"}) { // the same label twice
        auto employe = std::make_unique<TEmployeBureau>();
        ASSERT_TRUE(employe->Initialiser(nom, "2000", "4"));
        // The attachment precedes AjouterEmploye because adding already works out the label, which
        // depends on the subsidiary.
        employe->SetFiliale(&lyon);
        lyon.AjouterEmploye(std::move(employe));
    }
    ListeEnregistree liste;
    // A line left from before shows that the display replaces the content instead of adding to it.
    liste.lignes = {"ancienne ligne"};
    lyon.AfficherEmployes(liste);
    EXPECT_EQ(liste.remplacements, 1);
    EXPECT_EQ(liste.lignes, (std::vector<std::string>{"Martin-Lyon-2050", "Martin-Lyon-2050",
                                                      "Durand-Lyon-2050"}));
    // Removal goes by index, so one of the two identical labels stays.
    lyon.SupprimerEmploye(1);
    lyon.SupprimerEmploye(7);
    lyon.AfficherEmployes(liste);
    EXPECT_EQ(liste.lignes, (std::vector<std::string>{"Martin-Lyon-2050", "Durand-Lyon-2050"}));
    lyon.ViderEmployes();
    // An empty subsidiary must still send its empty list, or the two old lines would remain.
    lyon.AfficherEmployes(liste);
    EXPECT_TRUE(liste.lignes.empty());
}

TEST_F(EntrepriseTest, LaFermetureLibereToutUneFoisDernierAjouteDAbord) {
    {
        // The inner block ends the company's life before the log is read.
        TEntreprise entreprise;
        for (const char* ville : {"Lyon", "Paris"}) {
            auto filiale = std::make_unique<FilialeJournalisee>();
            ASSERT_TRUE(filiale->Initialiser(ville, "1"));
            for (const char* nom : {"A", "B"}) {
                auto employe = std::make_unique<EmployeJournalise>();
                ASSERT_TRUE(employe->Initialiser(std::string(nom) + ville, "1", "1"));
                // The raw pointer stays valid after the moves below: moving a unique_ptr transfers
                // ownership and leaves the object at its address.
                employe->SetFiliale(filiale.get());
                filiale->AjouterEmploye(std::move(employe));
            }
            entreprise.AjouterFiliale(std::move(filiale));
        }
        // Handing objects over must not destroy any of them.
        EXPECT_TRUE(detruits.empty());
    }
    // Subsidiaries go last added first, and so do the employees within each. The subsidiary's line
    // precedes theirs because they are freed in the course of its destruction.
    EXPECT_EQ(detruits,
              (std::vector<std::string>{"debut filiale Paris", "employe BParis", "employe AParis",
                                        "debut filiale Lyon", "employe BLyon", "employe ALyon"}));
}

TEST_F(EntrepriseTest, SupprimerUneFilialeLibereSesEmployes) {
    TEntreprise entreprise;
    for (const char* ville : {"Lyon", "Nantes"}) {
        auto filiale = std::make_unique<FilialeJournalisee>();
        ASSERT_TRUE(filiale->Initialiser(ville, "1"));
        auto employe = std::make_unique<EmployeJournalise>();
        ASSERT_TRUE(employe->Initialiser(std::string("X") + ville, "1", "1"));
        // No SetFiliale here: ownership comes from AjouterEmploye alone, so the employee is freed
        // with the list that holds it.
        filiale->AjouterEmploye(std::move(employe));
        entreprise.AjouterFiliale(std::move(filiale));
    }
    entreprise.SupprimerFiliale(0);
    // Nothing from Nantes may appear yet. Nantes then moves to index 0, which the next call relies
    // on.
    EXPECT_EQ(detruits, (std::vector<std::string>{"debut filiale Lyon", "employe XLyon"}));
    entreprise.GetFiliale(0)->SupprimerEmploye(0);
    EXPECT_EQ(detruits.back(), "employe XNantes");
    // Two lines from Lyon and one from the employee of Nantes, whose subsidiary is still alive.
    EXPECT_EQ(detruits.size(), 3u);
}

TEST_F(EntrepriseTest, LErreurDeSalaireNAjouteRienEtLibereLEmploye) {
    TFiliale chere;
    // 1E15 is accepted as a rate though it is out of range as an amount; the error comes later,
    // when one year of seniority multiplies it.
    ASSERT_TRUE(chere.Initialiser("Paris", "1E15"));
    auto employe = std::make_unique<EmployeJournalise>();
    ASSERT_TRUE(employe->Initialiser("Riche", "0", "1"));
    employe->SetFiliale(&chere);
    // The label is worked out while adding, so the salary error escapes from here. The employee
    // has already been handed over and must be freed exactly once on the way out, with no entry
    // left behind.
    EXPECT_THROW(chere.AjouterEmploye(std::move(employe)), EInvalidOp);
    EXPECT_EQ(chere.Employes().Count(), 0);
    EXPECT_EQ(detruits, (std::vector<std::string>{"employe Riche"}));

    // The subsidiary goes on working afterwards.
    auto suivant = std::make_unique<TEmployeBureau>();
    // Zero seniority cancels the huge rate, so the pay is the base of 1000. Its label at index 0
    // confirms that the failed addition left no trace.
    ASSERT_TRUE(suivant->Initialiser("Modeste", "1000", "0"));
    suivant->SetFiliale(&chere);
    chere.AjouterEmploye(std::move(suivant));
    EXPECT_EQ(chere.Employes().Cle(0), "Modeste-Paris-1000");
}
