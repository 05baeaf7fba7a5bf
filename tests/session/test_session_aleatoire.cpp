// A long random session: thousands of user actions (texts typed or pasted
// into every edit box, every button clicked, rows chosen with the mouse and
// the keys, the type switched) played on the real window, and after each one
// the window compared with a shadow: a plain description of what the two
// lists, the edit boxes, the panels and the status line must show, kept by
// the rules of the commands and computed with the exact number reference.
//
// GE_ACTIONS=<n> plays n actions (default 10 000), GE_GRAINE=<n> replays a
// seed, GE_REGLAGES=<locale> gives the program the regional settings of that
// POSIX locale name (default fr_FR.UTF-8: a comma, French case rules), set
// through its own regional-settings layer, so that tr_TR.UTF-8 or ar_EG.UTF-8
// need no locale generated on the machine (on Windows, the three the session
// runs, from a table of their own). A failure prints the seed and the
// shortest action list found that still reproduces it.

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Application.h"
#include "Controles.h"
#include "FenetrePilotee.h"
#include "ParametresRegionaux.h"
#include "ReferenceExacte.h"
#include "ReferenceReglages.h"
#include "UClassesGestionEntreprise.h"
#include "UFichePrincipale.h"

namespace {

// The names under which the window's edit boxes are looked up. The order must stay that of the
// enumeration below, since one index serves this table, Action::cible and Ombre::edits.
const char* const kEdits[] = {"EdLocalisation", "EdTauxAnciennete", "EdNomEmploye", "EdSalaireBase",
                              "EdAnciennete",   "EdPrime",          "EdCA"};
// NombreEdits comes last and so equals the number of boxes, 7: it sizes Ombre::edits and bounds
// both the generator's draw and the comparison loop.
enum Edit { Localisation, Taux, Nom, Salaire, Anciennete, Prime, CA, NombreEdits };

// Same pairing as for the boxes: a button's position here is its value in Bouton. Suivante draws
// it with Entier(4), so a fifth button would need that figure changed too.
const char* const kBoutons[] = {"BtnAjouterFiliale", "BtnSupprimerFiliale", "BtnAjoutEmploye",
                                "BtnSuppEmploye"};
enum Bouton { AjouterFiliale, SupprimerFiliale, AjoutEmploye, SuppEmploye };

// The regional settings the session runs under: the decimal separator (one
// or two bytes) and the locale that locations are compared under.
using reference::Reglages;

// Read once and kept for the whole run, so the generator, the shadow and every window opened by a
// replay work under the same settings. A variable set to an empty text counts as not set.
const Reglages& ReglagesSession() {
    static const Reglages reglages = [] {
        const char* nom = std::getenv("GE_REGLAGES");
        return reference::ReglagesDepuisNom(nom != nullptr && *nom != '\0' ? nom : "fr_FR.UTF-8");
    }();
    return reglages;
}

// ---------------------------------------------------------------------------
// Actions

struct Action {
    // The kind decides which fields count: the three text kinds use cible and texte, the two row
    // kinds cible and valeur, and Cliquer and Type use cible alone.
    enum Genre { Saisir, Coller, CollerOctets, Cliquer, LigneSouris, LigneTouche, Type } genre;
    int cible = 0;     // edit, button, list (0 subsidiaries, 1 employees) or type
    int valeur = 0;    // row, or key
    std::string texte; // UTF-8, or raw bytes for CollerOctets

    std::string Decrire() const {
        std::ostringstream s;
        // Shortens a text for the failure report: past 40 bytes it shows the first 40 and the
        // total size, so a pasted text of 100,000 digits still fits on a line.
        auto apercu = [this] {
            std::string t = texte.size() > 40 ? texte.substr(0, 40) + "…(" +
                                                    std::to_string(texte.size()) + " octets)"
                                              : texte;
            std::string sortie;
            // Read as unsigned, because with a signed char the bytes of an accented letter would
            // be negative and pass for control characters. A tab (9) comes out as \x09: high half
            // first, then low half.
            for (unsigned char c : t) {
                if (c < 0x20) {
                    sortie += "\\x" + std::string(1, "0123456789ABCDEF"[c >> 4]) +
                              "0123456789ABCDEF"[c & 15];
                } else {
                    sortie += static_cast<char>(c);
                }
            }
            return sortie;
        };
        switch (genre) {
        case Saisir:
            s << "taper '" << apercu() << "' dans " << kEdits[cible];
            break;
        case Coller:
            s << "coller '" << apercu() << "' dans " << kEdits[cible];
            break;
        case CollerOctets:
            s << "coller les octets '" << apercu() << "' dans " << kEdits[cible];
            break;
        case Cliquer:
            s << "cliquer " << kBoutons[cible];
            break;
        case LigneSouris:
            s << "cliquer la ligne " << valeur << " de "
              << (cible ? "ListBoxEmployes" : "ListBoxFiliales");
            break;
        case LigneTouche:
            s << "touche " << QTest::toString(static_cast<Qt::Key>(valeur)) << " dans "
              << (cible ? "ListBoxEmployes" : "ListBoxFiliales");
            break;
        case Type:
            s << "choisir le type " << cible;
            break;
        }
        return s.str();
    }
};

// Texts a user might type: good figures, bad ones, and hostile ones.
class Generateur {
public:
    // The seed fixes the whole sequence of draws, and each draw moves the generator on. Adding an
    // entry to a table or one more call to Chance therefore changes the actions an older seed
    // gives.
    Generateur(std::uint64_t graine, std::string separateur)
        : FHasard(graine), FSeparateur(std::move(separateur)) {}

    // Draws from 0 to n - 1, both included; n must be at least 1, or the distribution has no valid
    // range.
    int Entier(int n) { return std::uniform_int_distribution<int>(0, n - 1)(FHasard); }
    // The odds are in thousandths: Entier(1000) gives 0 to 999, so Chance(550) holds for 550
    // values out of 1000, or 55%.
    bool Chance(int pourMille) { return Entier(1000) < pourMille; }
    // Takes the array by reference so that its size is deduced: a table can grow without a count
    // to keep in step.
    template <typename T, std::size_t N> const T& Parmi(const T (&tableau)[N]) {
        return tableau[Entier(static_cast<int>(N))];
    }

    std::string Localisation() {
        // Many entries differ only in case, accents or spaces, so that additions often meet a near
        // or true duplicate. The empty text leads to the refusal of the parameters, and the one
        // with a tab has to be pasted.
        static const char* const villes[] = {
            "Lyon",          "LYON",          "lyon",          "Lyon ",  " Lyon",
            "Orléans",       "ORLÉANS",       "Orleans",       "Paris",  "paris",
            "Saint-Étienne", "SAINT-ÉTIENNE", "Saint Étienne", "Nantes", "   ",
            "Ærø",           "Straße",        "STRASSE",       "",       "Lille\tNord",
            "東京"};
        // Where the locales part: the Turkish dotted and dotless I (composed
        // and decomposed), the Greek iota subscript in every composition,
        // Arabic with and without hamza and its final letter.
        static const char* const ailleurs[] = {"İstanbul",
                                               "istanbul",
                                               "ISTANBUL",
                                               "Istanbul",
                                               "I\u0307stanbul",
                                               "ısparta",
                                               "ISPARTA",
                                               "Isparta",
                                               "Iğdır",
                                               "IĞDIR",
                                               "ığdır",
                                               "\u1FB7",
                                               "\u0391\u0342\u0345",
                                               "\u1FB6\u0399",
                                               "\u1F84\u1DD1",
                                               "\u1F0C\u0399\u1DD1",
                                               "Αθήνα",
                                               "ΑΘΉΝΑ",
                                               "ΑΘΗΝΑ",
                                               "القاهرة",
                                               "القاهره",
                                               "الإسكندرية",
                                               "الاسكندرية",
                                               "ٱلقاهرة"};
        return Chance(500) ? Parmi(villes) : Parmi(ailleurs);
    }
    // Figures come from three sources: 55% from the ordinary ones, which let commands succeed,
    // about 16% made up digit by digit (35% of the rest), and the remainder from the table of
    // limits and malformed texts. All are written with a comma, which AvecSeparateur then turns
    // into the session's separator.
    std::string Nombre() {
        static const char* const nombres[] = {"2500",
                                              "2500,5",
                                              "12,5",
                                              "12.5",
                                              "0",
                                              "-10",
                                              "+7",
                                              ",",
                                              "-",
                                              "1E3",
                                              "1e-0500",
                                              "0,03125",
                                              "0,63865",
                                              "2,85355",
                                              "922337203685477",
                                              "922337203685477,5807",
                                              "-922337203685477,5808",
                                              "1E15",
                                              "9E20",
                                              "1E300",
                                              "1E5000",
                                              "   42   ",
                                              "2 500",
                                              "abc",
                                              "",
                                              "$FF",
                                              "0x1F",
                                              "3",
                                              "2",
                                              "-4",
                                              "2147483648",
                                              "10000",
                                              "0,01",
                                              "1,5E-7",
                                              "٣",
                                              "１２",
                                              "5,",
                                              ",5",
                                              "+,",
                                              "1E",
                                              "--1",
                                              "1,2,3"};
        static const char* const courants[] = {"2500", "1500", "3000", "12,5", "0",   "2",
                                               "10",   "0,01", "1E3",  "-10",  "1,5", "100000"};
        if (Chance(550)) {
            return AvecSeparateur(Parmi(courants));
        }
        if (Chance(350)) {
            std::string chiffres;
            const int n = 1 + Entier(40);
            for (int i = 0; i < n; ++i) {
                chiffres += static_cast<char>('0' + Entier(10));
                // One chance in n after each of the n digits gives one comma on average. Some
                // figures thus have none and others several, which makes them malformed; a single
                // digit always gets one, as in "7,".
                if (Entier(n) == 0) {
                    chiffres += ',';
                }
            }
            if (Chance(200)) {
                // The exponent runs from -600 to 599, wide enough to leave the range of an
                // ordinary double at both ends.
                chiffres += "E" + std::to_string(Entier(1200) - 600);
            }
            return AvecSeparateur(Chance(200) ? "-" + chiffres : chiffres);
        }
        return AvecSeparateur(Parmi(nombres));
    }
    // Seniority is a whole number, so its texts do not go through AvecSeparateur: "1,5" stays as
    // it is under every setting, as a text that is not an integer.
    std::string Anciennete() {
        static const char* const courantes[] = {"0", "1", "2", "4", "12"};
        if (Chance(600)) {
            return Parmi(courantes);
        }
        static const char* const anciennetes[] = {"0",   "1",   "2",   "4",          "-3",
                                                  "12",  " 12", "12 ", "$FFFFFFFF",  "x10",
                                                  "1,5", "",    "-",   "2147483647", "-2147483648"};
        return Parmi(anciennetes);
    }
    std::string Nom() {
        // Names with a hyphen matter because the employee's label joins name, location and salary
        // with hyphens. The empty name is one the shadow refuses, while a single space is not
        // empty and passes.
        static const char* const noms[] = {"Martin", "Durand", "Petit",   "",
                                           " ",      "Zoé",    "O'Brien", "Dupont-Durand",
                                           "-",      "Martin", "Yılmaz",  "محمد"};
        return Parmi(noms);
    }
    std::string Hostile() {
        switch (Entier(7)) {
        case 0:
            return std::string(100000, '9');
        case 6:
            // Exactly the limit: Jouer expects this text to be accepted, since only a longer one
            // is refused.
            return std::string(TEdit::kLongueurMax, '7'); // as long as a box holds
        case 1:
            // The code runs from 1 to 31, so the null character is never drawn.
            return std::string(1, static_cast<char>(1 + Entier(31))) + "12";
        case 2:
            // The literal is cut in two because a hexadecimal escape takes every hexadecimal digit
            // that follows: written in one piece, the zeros would be read as part of \xA0.
            return "1\xC2\xA0"
                   "000"; // no-break space
        case 3:
            return std::string(20000, 'A') + "é";
        case 4:
            return "\xE2\x80\xAE"
                   "Lyon"; // right-to-left override
        default:
            return "Lyon\r\nParis";
        }
    }
    std::string OctetsInvalides() {
        // The "5" stands in a literal of its own for the same reason as in Hostile: joined to
        // \xE9, it would be taken as one more digit of the escape.
        static const char* const octets[] = {"\xFF\xFE", "Ly\xC3on", "\xC0\xAF",
                                             "12\xE9"
                                             "5",
                                             "\xED\xA0\x80"};
        return Parmi(octets);
    }

    // Out of 100 draws, 45 fill a box, 30 click a button, 13 click a row, 6 press a key in a list
    // and 6 switch the type. The action is drawn without looking at the window, so it may aim at a
    // hidden box or a missing row; Jouer skips those.
    Action Suivante() {
        Action a{};
        const int tirage = Entier(100);
        if (tirage < 45) {
            a.cible = Entier(NombreEdits);
            a.genre = Action::Saisir;
            switch (a.cible) {
            // The leading :: is needed: inside this class Localisation, Nom and Anciennete are the
            // member functions, which hide the enumerators of the same name.
            case ::Localisation:
                a.texte = Localisation();
                break;
            case ::Nom:
                a.texte = Nom();
                break;
            case ::Anciennete:
                a.texte = Anciennete();
                break;
            // The rate, the base salary, the bonus and the CA box all take figures with a decimal
            // separator.
            default:
                a.texte = Nombre();
            }
            // Control characters cannot be typed (Tab leaves the box): they come
            // from the clipboard.
            const bool controle = std::any_of(a.texte.begin(), a.texte.end(), [](char c) {
                // Without the cast, a signed char would make every byte of an accented or Arabic
                // letter negative, and all such texts would be pasted instead of typed.
                return static_cast<unsigned char>(c) < 0x20;
            });
            // The branches exclude each other, so their odds apply in turn: 2% of the remaining
            // texts are replaced by a hostile one, then 1.5% by raw bytes, then 10% are kept but
            // pasted. The others are typed. Hostile texts are set to be pasted here, as some hold
            // control characters.
            if (controle) {
                a.genre = Action::Coller;
            } else if (Chance(20)) {
                a.genre = Action::Coller;
                a.texte = Hostile();
            } else if (Chance(15)) {
                a.genre = Action::CollerOctets;
                a.texte = OctetsInvalides();
            } else if (Chance(100)) {
                a.genre = Action::Coller;
            }
        } else if (tirage < 75) {
            a.genre = Action::Cliquer;
            a.cible = Entier(4);
        } else if (tirage < 88) {
            a.genre = Action::LigneSouris;
            a.cible = Entier(2);
            // Nine times in ten one of the first four rows, which short lists are likely to have;
            // otherwise any row up to 39, to reach further into long ones.
            a.valeur = Chance(900) ? Entier(4) : Entier(40);
        } else if (tirage < 94) {
            static const Qt::Key touches[] = {Qt::Key_Up,  Qt::Key_Down,   Qt::Key_Home,
                                              Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown};
            a.genre = Action::LigneTouche;
            a.cible = Entier(2);
            a.valeur = Parmi(touches);
        } else {
            a.genre = Action::Type;
            a.cible = Entier(3);
        }
        return a;
    }

private:
    // The figures are written with the session's separator, but now and then
    // with a comma whatever it is.
    std::string AvecSeparateur(std::string texte) {
        // With a comma as separator the second test is not evaluated and draws nothing, whereas
        // any other separator uses up one draw here. The same seed thus gives another session
        // under other settings, so a replay needs both GE_GRAINE and GE_REGLAGES.
        if (FSeparateur == "," || Chance(100)) {
            return texte;
        }
        // The search resumes after the separator just written, which may take two bytes. In
        // "1,2,3" the first comma is at 1; with a two-byte separator the search goes on from 3,
        // the position of the "2".
        for (std::size_t i = texte.find(','); i != std::string::npos;
             i = texte.find(',', i + FSeparateur.size())) {
            texte.replace(i, 1, FSeparateur);
        }
        return texte;
    }

    std::mt19937_64 FHasard;
    std::string FSeparateur;
};

// ---------------------------------------------------------------------------
// The shadow: what the window must show, by the rules of the commands.

struct FilialeOmbre {
    std::string localisation;
    // The number itself, not the text typed: choosing the row writes it back into the rate box
    // through EcrireNombre, and the salaries are computed from it.
    reference::Flottant taux;
    // The finished labels, salary included, in the order of addition. A salary is computed once,
    // when the employee is added, and not again.
    std::vector<std::string> libelles;
};

// The same location by the platform's rule for the session's locale: on
// Linux canonical equivalence with letter case ignored, by ICU's rules.
bool MemeLocalisation(const std::string& a, const std::string& b) {
    return reference::MemeLocalisation(a, b, ReglagesSession().locale);
}

// The expected state of the window. Each command method reads edits, type and the two selections
// as they stand, then changes only what the real command should change; whatever it leaves alone,
// the status line included, must stay as it was on the window too. Session calls these methods
// beside the real clicks and compares the fields afterwards.
struct Ombre {
    static const std::string& Separateur() { return ReglagesSession().separateur; }

    std::vector<FilialeOmbre> filiales;
    // Kept apart from the labels of the chosen subsidiary, because the list of employees stays on
    // display after that subsidiary is deleted, when there is no subsidiary left to take it from.
    std::vector<std::string> lignesEmployes;
    // Row numbers start at 0; -1 stands for no selection, in both lists.
    int filialeChoisie = -1;
    int employeChoisi = -1;
    std::string statut;
    // 0 is the office employee, 1 the manager and 2 the sales employee, as the choice of salary
    // function in AjoutEmploye shows. The value is also the row of the panel table in Comparer.
    int type = 0;
    // Indexed by Edit. Filled from the box itself after each entry, and by ChoisirFiliale for the
    // location and the rate.
    std::string edits[NombreEdits];
    std::vector<QString> boites;      // error boxes expected so far
    std::map<std::string, int> bilan; // how often each outcome was seen

    std::vector<std::string> LignesFiliales() const {
        std::vector<std::string> lignes;
        for (const FilialeOmbre& f : filiales) {
            lignes.push_back(f.localisation);
        }
        return lignes;
    }

    // The row must exist: it is used as an index without a check. Choosing a row overwrites
    // whatever was typed in the location and rate boxes and drops the employee selection, even
    // when the row was already the chosen one.
    void ChoisirFiliale(int ligne) {
        filialeChoisie = ligne;
        const FilialeOmbre& f = filiales[static_cast<std::size_t>(ligne)];
        edits[Localisation] = f.localisation;
        edits[Taux] = reference::EcrireNombre(f.taux, Separateur());
        lignesEmployes = f.libelles;
        employeChoisi = -1;
    }

    void AjouterFiliale() {
        const std::string& localisation = edits[Localisation];
        std::optional<reference::Flottant> taux;
        // With an empty location the rate is not even read; taux stays empty, and both faults end
        // in the same message.
        if (!localisation.empty()) {
            taux = reference::LireTaux(edits[Taux], Separateur());
        }
        if (!taux) {
            statut = "Mauvais paramètres de filiales";
            return;
        }
        // Comes after the check of the rate: a known location with a bad rate is reported as bad
        // parameters, not as a duplicate.
        for (const FilialeOmbre& f : filiales) {
            if (MemeLocalisation(f.localisation, localisation)) {
                statut = "Doublons parmi les filiales";
                return;
            }
        }
        filiales.push_back({localisation, *taux, {}});
        // The new subsidiary goes to the end of the list without being selected, so an employee
        // cannot be added until the user picks a row. The boxes keep their texts.
        filialeChoisie = -1;
        statut = "Ajout de filiale avec succès";
        lignesEmployes.clear();
        employeChoisi = -1;
    }

    void SupprimerFiliale() {
        if (filialeChoisie < 0) {
            statut = "Pas de filiale sélectionnée";
            return;
        }
        // The rows after the deleted one move up by one. The list of employees, its selection and
        // the edit boxes are left as they were, which is how an employee can be selected with no
        // subsidiary chosen.
        filiales.erase(filiales.begin() + filialeChoisie);
        filialeChoisie = -1;
        statut = "Suppression effectuée";
    }

    // The checks run in a fixed order, each with its own outcome: first the boxes, then the
    // selected subsidiary, then the computation. The title is needed only for the error box
    // expected when the computation fails.
    void AjoutEmploye(const QString& titre) {
        const std::string& nom = edits[Nom];
        std::optional<std::int64_t> base, prime, ca;
        std::optional<std::int32_t> anciennete;
        // The test is whether a number could be read, not its value: a salary of 0 fills the
        // optional and is valid. Each && also stops the reading at the first fault.
        bool valide = !nom.empty() && (base = reference::LireMontant(edits[Salaire], Separateur()));
        // Only the boxes shown for the type are read: seniority for 0 and 1, the bonus for 1, the
        // CA box for 2. A bad text left in a hidden box must not block the addition.
        if (valide && type != 2) {
            valide = (anciennete = reference::LireEntier(edits[Anciennete])).has_value();
        }
        if (valide && type == 1) {
            valide = (prime = reference::LireMontant(edits[Prime], Separateur())).has_value();
        }
        if (valide && type == 2) {
            valide = (ca = reference::LireMontant(edits[CA], Separateur())).has_value();
        }
        if (!valide) {
            statut = "mauvaise saisie des paramètres";
            return;
        }
        if (filialeChoisie < 0) {
            statut = "pas de filiale d'affectation";
            return;
        }
        FilialeOmbre& f = filiales[static_cast<std::size_t>(filialeChoisie)];
        std::optional<std::int64_t> salaire;
        // Each branch dereferences only the values that the checks above required for its type.
        // Type 2 uses neither the seniority nor the subsidiary's rate.
        switch (type) {
        case 0:
            salaire = reference::SalaireBureau(*base, *anciennete, &f.taux);
            break;
        case 1:
            salaire = reference::SalaireCadre(*base, *anciennete, &f.taux, *prime);
            break;
        default:
            salaire = reference::SalaireCommercial(*base, *ca);
        }
        // No salary means the computation has no valid result: an error box is expected, nobody is
        // added, and the status line, the list and its selection keep their state.
        if (!salaire) {
            boites.push_back(titre + " | Opération en virgule flottante incorrecte.");
            return;
        }
        f.libelles.push_back(nom + "-" + f.localisation + "-" +
                             reference::TexteSalaire(*salaire, Separateur()));
        // The list is filled again from the subsidiary, so the row selected before the addition is
        // lost.
        lignesEmployes = f.libelles;
        employeChoisi = -1;
    }

    // The employee is checked before the subsidiary, so with neither selected the message is the
    // one about the employee. A successful deletion leaves the status line alone.
    void SuppEmploye() {
        if (employeChoisi < 0) {
            statut = "sélection employé recquise";
            return;
        }
        // Reached after SupprimerFiliale, which leaves the employees' rows and their selection on
        // display.
        if (filialeChoisie < 0) {
            statut = "aucune filiale sélectionnée";
            return;
        }
        FilialeOmbre& f = filiales[static_cast<std::size_t>(filialeChoisie)];
        // The row of the list box can index the labels directly: as long as a subsidiary is
        // chosen, lignesEmployes is a copy of its labels.
        f.libelles.erase(f.libelles.begin() + employeChoisi);
        lignesEmployes = f.libelles;
        employeChoisi = -1;
    }
};

// ---------------------------------------------------------------------------
// Playing a session on a fresh window

std::vector<std::string> Lignes(const TListBox* liste) {
    std::vector<std::string> lignes;
    for (int i = 0; i < liste->Count(); ++i) {
        lignes.push_back(liste->Item(i));
    }
    return lignes;
}

std::string Joindre(const std::vector<std::string>& lignes) {
    std::string texte = "[";
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        // Each row is quoted and cut to 60 bytes, which gives ['Lyon', 'Paris'] for two
        // subsidiaries and keeps long names from filling the report.
        texte += (i ? ", '" : "'") + lignes[i].substr(0, 60) + "'";
    }
    return texte + "]";
}

// One window and its shadow, from opening to closing. The constructor hooks the application's
// error boxes and the destructor unhooks them, so only one Session may exist at a time: a second
// would take over the hook, and the end of either would clear it. Jouer does the action on both
// sides, and Comparer then looks for a difference.
class Session {
public:
    Session() {
        // Relies on main having created a TApplication; with any other application object the cast
        // gives null and the next line fails.
        FApplication = qobject_cast<TApplication*>(QCoreApplication::instance());
        FApplication->OuvrirBoiteErreur = [this](QMessageBox& boite) {
            // The same "title | text" form that Ombre::AjoutEmploye builds, so that the two lists
            // can be compared as they are.
            FBoites.push_back(boite.windowTitle() + " | " + boite.text());
        };
        if (!FPilote.Ouvrir(FenetrePilotee::Attente::Exposee, ReglagesSession().separateur,
                            ReglagesSession().locale)) {
            qFatal("the window was never shown");
        }
        // The expected title of the error boxes is the program's file name without its last
        // extension.
        FTitre = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    }
    const std::map<std::string, int>& Bilan() const { return FOmbre.bilan; }

    ~Session() {
        FPilote.Fermer();
        // The hook holds a pointer to this object. It is cleared once the window is closed: boxes
        // raised during closing are still received, and none can reach a destroyed Session.
        FApplication->OuvrirBoiteErreur = nullptr;
    }

    // Plays one action on the window and on the shadow; returns a description
    // of the first difference, or an empty text.
    std::string Jouer(const Action& a) {
        switch (a.genre) {
        case Action::Saisir:
        case Action::Coller:
        case Action::CollerOctets: {
            // Visibility is asked of the window, not of the shadow, and the action ends without a
            // comparison: neither side has changed.
            if (!Edit(a.cible)->isVisible()) {
                return {}; // a hidden box cannot be typed into
            }
            const std::string avant = Edit(a.cible)->Text();
            Remplir(a);
            // The shadow takes the text the box really holds, and the check below compares it with
            // the expected one. For raw bytes that check is skipped: whatever the box made of them
            // becomes the input of the next commands.
            FOmbre.edits[a.cible] = Edit(a.cible)->Text();
            // Control characters go (the rule itself is held to its cases in
            // the edit box's tests); a text longer than a box holds is then
            // refused whole: the box keeps its own.
            const QString admis = TexteAdmis(QString::fromStdString(a.texte));
            // Measured on the admitted text, once the control characters are gone, and in QString
            // units rather than UTF-8 bytes. A text exactly at the limit is accepted.
            const bool refuse = admis.size() > TEdit::kLongueurMax;
            const std::string attendu = refuse ? avant : admis.toStdString();
            if (a.genre != Action::CollerOctets && FOmbre.edits[a.cible] != attendu) {
                return "la boîte tient " + std::to_string(FOmbre.edits[a.cible].size()) +
                       " octets au lieu des " + std::to_string(attendu.size()) +
                       (refuse ? " qu'elle avait (texte trop long)" : " saisis") + " : '" +
                       FOmbre.edits[a.cible].substr(0, 60) + "'";
            }
            break;
        }
        case Action::Cliquer:
            FPilote.Cliquer(kBoutons[a.cible]);
            switch (a.cible) {
            case AjouterFiliale:
                FOmbre.AjouterFiliale();
                break;
            case SupprimerFiliale:
                FOmbre.SupprimerFiliale();
                break;
            case AjoutEmploye:
                FOmbre.AjoutEmploye(FTitre);
                break;
            default:
                FOmbre.SuppEmploye();
            }
            // Tallies each button with the status shown after it and the number of error boxes so
            // far. That number is the session's running total, so the same status gets a new entry
            // after each further box.
            ++FOmbre.bilan[std::string(kBoutons[a.cible]) + " -> " + FOmbre.statut + " (" +
                           std::to_string(FOmbre.boites.size()) + " boîtes)"];
            break;
        case Action::LigneSouris: {
            TListBox* liste = Liste(a.cible);
            if (a.valeur >= liste->Count()) {
                break; // the row is not there: nothing to click
            }
            pilote::CliquerLigne(liste, a.valeur);
            // A click counts as a choice even on the row already selected: the shadow fills the
            // boxes again. The keyboard case below differs on this point.
            if (a.cible == 0) {
                FOmbre.ChoisirFiliale(a.valeur);
            } else {
                FOmbre.employeChoisi = a.valeur;
            }
            break;
        }
        case Action::LigneTouche: {
            TListBox* liste = Liste(a.cible);
            liste->setFocus(Qt::TabFocusReason);
            // Taken from the shadow, so that the expected row follows from the rules and not from
            // what the list box reports.
            const int avant = a.cible == 0 ? FOmbre.filialeChoisie : FOmbre.employeChoisi;
            QTest::keyClick(liste, static_cast<Qt::Key>(a.valeur));
            const int n = liste->Count();
            int apres = avant;
            // In an empty list a key selects nothing, and the selection stays as it was.
            if (n > 0) {
                if (avant < 0) {
                    // With no row selected, the first key selects one: the
                    // row it lands on is the user's choice.
                    apres = liste->ItemIndex();
                    if (apres < 0 || apres >= n) {
                        return "aucune ligne choisie au clavier";
                    }
                } else {
                    // The rows that fit in the view, less one, and at least 1. With a view of 100
                    // pixels and rows of 16, 6 rows fit and the page is 5; the check below then
                    // allows a move of up to 6 rows.
                    const int page =
                        std::max(1, liste->viewport()->height() / liste->ItemHeight() - 1);
                    switch (a.valeur) {
                    case Qt::Key_Up:
                        // Stops at the first row, as Down stops at the last: the selection does
                        // not wrap around.
                        apres = std::max(avant - 1, 0);
                        break;
                    case Qt::Key_Down:
                        apres = std::min(avant + 1, n - 1);
                        break;
                    case Qt::Key_Home:
                        apres = 0;
                        break;
                    case Qt::Key_End:
                        apres = n - 1;
                        break;
                    default:
                        // The row itself is taken from the list box, so only the length of the
                        // jump is checked here, not its direction.
                        apres = liste->ItemIndex(); // a page: depends on the font
                        if (std::abs(apres - avant) > page + 1) {
                            return "une page a sauté trop loin";
                        }
                    }
                }
            }
            // A key that leaves the selection in place, such as Up on the first row, is no new
            // choice: text typed since in the location and rate boxes must survive it.
            if (apres != avant) {
                if (a.cible == 0) {
                    FOmbre.ChoisirFiliale(apres);
                } else {
                    FOmbre.employeChoisi = apres;
                }
            }
            break;
        }
        case Action::Type:
            FPilote.ChoisirType(a.cible);
            // Switching the type changes only which panels show; the texts of all the boxes,
            // hidden ones included, and both lists must stay.
            FOmbre.type = a.cible;
            break;
        }
        // The whole window is compared after each action, not only the part it touched, so a side
        // effect shows at the action that caused it.
        return Comparer();
    }

private:
    TEdit* Edit(int i) const { return FPilote.Controle<TEdit>(kEdits[i]); }
    TListBox* Liste(int i) const {
        return FPilote.Controle<TListBox>(i ? "ListBoxEmployes" : "ListBoxFiliales");
    }

    // Only the three text kinds come here. The raw bytes are handed over as a QByteArray, because
    // a QString would already have decoded them.
    void Remplir(const Action& a) {
        switch (a.genre) {
        case Action::Saisir:
            FPilote.Saisir(kEdits[a.cible], QString::fromStdString(a.texte));
            break;
        case Action::Coller:
            FPilote.Coller(kEdits[a.cible], QString::fromStdString(a.texte));
            break;
        default:
            FPilote.CollerOctets(kEdits[a.cible], QByteArray::fromStdString(a.texte));
        }
    }

    // Gathers every difference instead of stopping at the first, since several together often show
    // which step went wrong. An empty text means that window, model and shadow agree.
    std::string Comparer() const {
        std::ostringstream ecart;
        const std::vector<std::string> filiales = Lignes(Liste(0));
        if (filiales != FOmbre.LignesFiliales()) {
            ecart << "ListBoxFiliales " << Joindre(filiales) << " au lieu de "
                  << Joindre(FOmbre.LignesFiliales()) << "; ";
        }
        if (Liste(0)->ItemIndex() != FOmbre.filialeChoisie) {
            ecart << "ligne de filiale " << Liste(0)->ItemIndex() << " au lieu de "
                  << FOmbre.filialeChoisie << "; ";
        }
        const std::vector<std::string> employes = Lignes(Liste(1));
        if (employes != FOmbre.lignesEmployes) {
            ecart << "ListBoxEmployes " << Joindre(employes) << " au lieu de "
                  << Joindre(FOmbre.lignesEmployes) << "; ";
        }
        if (Liste(1)->ItemIndex() != FOmbre.employeChoisi) {
            ecart << "ligne d'employé " << Liste(1)->ItemIndex() << " au lieu de "
                  << FOmbre.employeChoisi << "; ";
        }
        const std::string statut = FPilote.Controle<TStatusBar>("StatusApplication")->SimpleText();
        if (statut != FOmbre.statut) {
            ecart << "statut '" << statut << "' au lieu de '" << FOmbre.statut << "'; ";
        }
        for (int i = 0; i < NombreEdits; ++i) {
            if (Edit(i)->Text() != FOmbre.edits[i]) {
                ecart << kEdits[i] << " '" << Edit(i)->Text().substr(0, 60) << "' au lieu de '"
                      << FOmbre.edits[i].substr(0, 60) << "'; ";
            }
        }
        // One row per type, one column per panel in the order of panneaux: type 1 shows seniority
        // and bonus but not the CA panel.
        const bool visibles[3][3] = {
            {true, false, false}, {true, true, false}, {false, false, true}};
        const char* const panneaux[] = {"PanelAnciennete", "PanelPrime", "PanelCA"};
        for (int i = 0; i < 3; ++i) {
            // In Qt isVisible is true only if the parents are shown as well, so this check needs
            // the window to be on display.
            if (FPilote.Controle<TPanel>(panneaux[i])->isVisible() != visibles[FOmbre.type][i]) {
                ecart << panneaux[i] << " mal affiché; ";
            }
        }
        // The full lists are compared, in order and with their titles, though the message gives
        // only the counts and the last box.
        if (FBoites != FOmbre.boites) {
            ecart << FBoites.size() << " boîtes d'erreur au lieu de " << FOmbre.boites.size()
                  << (FBoites.empty() ? "" : " (dernière : " + FBoites.back().toStdString() + ")")
                  << "; ";
        }
        // The model behind the window holds exactly what the shadow holds.
        if (Entreprise->Filiales().Count() != static_cast<int>(FOmbre.filiales.size())) {
            ecart << "le modèle tient " << Entreprise->Filiales().Count() << " filiales; ";
        } else {
            for (std::size_t i = 0; i < FOmbre.filiales.size(); ++i) {
                const TFiliale* f = Entreprise->GetFiliale(static_cast<int>(i));
                // Compares the labels' contents and order for every subsidiary, whereas the window
                // shows the employees of one at a time. The views point into the shadow's strings,
                // which outlive the comparison.
                if (f->Employes().Cles() !=
                    std::vector<std::string_view>(FOmbre.filiales[i].libelles.begin(),
                                                  FOmbre.filiales[i].libelles.end())) {
                    ecart << "employés du modèle différents pour la filiale " << i << "; ";
                }
            }
        }
        return ecart.str();
    }

    TApplication* FApplication = nullptr;
    FenetrePilotee FPilote;
    Ombre FOmbre;
    // Grows through the whole session, like Ombre::boites, and is never emptied, so a box too many
    // is reported at the action that raised it.
    std::vector<QString> FBoites;
    QString FTitre;
};

// Plays the actions on a fresh window; the index of the first action after
// which the window and the shadow differ, with the difference, or -1.
std::pair<int, std::string> Rejouer(const std::vector<Action>& actions) {
    Session session;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        std::string ecart = session.Jouer(actions[i]);
        if (!ecart.empty()) {
            return {static_cast<int>(i), ecart};
        }
    }
    return {-1, {}};
}

// Removes chunks of actions, larger ones first, as long as the session still
// fails: what remains is a short list that shows the fault.
std::vector<Action> Reduire(std::vector<Action> actions) {
    // Chunks start at half the list and are halved each time: 8 actions are tried by 4, 2 and 1. A
    // list of one action gives a size of 0 and comes back unchanged.
    for (std::size_t taille = actions.size() / 2; taille >= 1; taille /= 2) {
        for (std::size_t debut = 0; debut + taille <= actions.size();) {
            std::vector<Action> essai;
            // The attempt is the list without the actions from debut to debut + taille - 1. Each
            // attempt opens a new window and replays from the start, so a long list takes time.
            essai.insert(essai.end(), actions.begin(), actions.begin() + static_cast<long>(debut));
            essai.insert(essai.end(), actions.begin() + static_cast<long>(debut + taille),
                         actions.end());
            const auto [indice, ecart] = Rejouer(essai);
            if (indice >= 0) {
                // Any difference counts as a failure, even another one than the first. What
                // follows the failing action is dropped, and debut stays put because the next
                // chunk has moved into its place.
                essai.resize(static_cast<std::size_t>(indice) + 1);
                actions = essai;
            } else {
                // Without this chunk the session passes, so it is kept and stepped over. Each turn
                // either shortens the list or moves on, so the loop ends.
                debut += taille;
            }
        }
    }
    return actions;
}

// An empty variable counts as not set. The text is read in base 10, and one with no number at its
// start gives 0.
std::uint64_t LireVariable(const char* nom, std::uint64_t defaut) {
    const char* valeur = std::getenv(nom);
    return valeur != nullptr && *valeur != '\0' ? std::strtoull(valeur, nullptr, 10) : defaut;
}

} // namespace

class TestSessionAleatoire : public QObject {
    Q_OBJECT

private slots:
    // Actions are drawn and played one at a time until one shows a difference or the number asked
    // for is reached. On a difference the recorded list is reduced, described and replayed once
    // more for the report.
    void sessionContreLOmbre() {
        const std::uint64_t graine = LireVariable("GE_GRAINE", std::random_device{}());
        const std::uint64_t nombre = LireVariable("GE_ACTIONS", 10000);
        const Reglages& reglages = ReglagesSession();
        // Printed and flushed before the first action, so the seed is known even if the program
        // crashes during the session.
        std::cout << "graine " << graine << ", " << nombre << " actions, réglages " << reglages.nom
                  << " (séparateur '" << reglages.separateur << "', locale '" << reglages.locale
                  << "')" << std::endl;

        Generateur generateur(graine, reglages.separateur);
        // Every action is recorded before it is played, so on a difference the last entry is the
        // one that caused it, and the reduction starts from a list that ends there.
        std::vector<Action> actions;
        std::string ecart;
        int indice = -1;
        {
            // The block closes this session before Reduire opens its own: they would share the
            // application's error-box hook.
            Session session;
            for (std::uint64_t i = 0; i < nombre && indice < 0; ++i) {
                actions.push_back(generateur.Suivante());
                ecart = session.Jouer(actions.back());
                if (!ecart.empty()) {
                    indice = static_cast<int>(i);
                }
            }
            // Any value turns the tally on, even an empty one. It is printed inside the block
            // because Bilan returns a reference into the session's shadow.
            if (std::getenv("GE_BILAN") != nullptr) {
                for (const auto& [issue, fois] : session.Bilan()) {
                    std::cout << "  " << fois << " x " << issue << "\n";
                }
            }
        }
        if (indice < 0) {
            return;
        }
        std::cout << "Écart après l'action " << indice << " (graine " << graine << ") : " << ecart
                  << "\nRéduction de la liste d'actions…" << std::endl;
        const std::vector<Action> courte = Reduire(actions);
        std::ostringstream liste;
        for (std::size_t i = 0; i < courte.size(); ++i) {
            liste << "  " << i + 1 << ". " << courte[i].Decrire() << "\n";
        }
        // Reduire returns only the actions, so the short list is replayed for its own difference,
        // which may be worded otherwise than the first one.
        const auto [dernier, ecartCourt] = Rejouer(courte);
        QFAIL(qPrintable(QString::fromStdString(
            "graine " + std::to_string(graine) + " (GE_REGLAGES=" + reglages.nom +
            "): " + std::to_string(courte.size()) + " actions reproduisent l'écart :\n" +
            liste.str() + "écart : " + ecartCourt)));
        Q_UNUSED(dernier);
    }
};

int main(int argc, char** argv) {
    // Must exist before the test runs, since each Session looks up the running application and
    // expects this type. The exit code is the number of failed tests, so 0 means success.
    TApplication application(argc, argv);
    TestSessionAleatoire test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_session_aleatoire.moc"
