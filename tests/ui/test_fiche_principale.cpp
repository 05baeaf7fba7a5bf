// The main window driven as a person does: clicks on the buttons, the rows
// and the types, keys typed into the edit boxes and arrows in the lists; the
// outcome read back from what the window shows.
#include <QAccessible>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <memory>

#include "Application.h"
#include "Controles.h"
#include "FenetrePilotee.h"
#include "ParametresRegionaux.h"
#include "UClassesGestionEntreprise.h"
#include "UFichePrincipale.h"

namespace {
// Null if the running application is of another class. main() creates a TApplication, so
// salaireHorsLimites() can reach its error box hook through this.
TApplication* Application() {
    return qobject_cast<TApplication*>(QCoreApplication::instance());
}

// Copies the rows into one list, so that a single QCOMPARE checks their number, their order and
// their texts together.
QStringList Lignes(const TListBox* liste) {
    QStringList lignes;
    for (int i = 0; i < liste->Count(); ++i) {
        lignes << QString::fromStdString(liste->Item(i));
    }
    return lignes;
}

// Whether the row is wholly in the list's view.
bool LigneEnVue(const TListBox* liste, int ligne) {
    // visualRect() answers in the viewport's coordinates, hence the comparison with the viewport's
    // own rectangle. A row that does not exist, as row 0 of an empty list, gives an invalid
    // rectangle and counts as out of view. A row cut by the edge counts as out of view too.
    const QRect zone = liste->visualRect(liste->model()->index(ligne, 0));
    return zone.isValid() && liste->viewport()->rect().contains(zone);
}

// The list shows its top: scrolled to the start, its first row in view.
bool HautEnVue(const TListBox* liste) {
    // Both conditions are needed. In an empty list the scroll bar is at 0 as well, but there is no
    // first row to see.
    return liste->verticalScrollBar()->value() == 0 && LigneEnVue(liste, 0);
}

} // namespace

// Lets a whole typed-in employee be a column of a test table and be read back with QFETCH. It has
// to stand at global scope, outside the unnamed namespace, and before the first
// addColumn<EmployeSaisi>().
Q_DECLARE_METATYPE(EmployeSaisi)

class TestFichePrincipale : public QObject, private FenetrePilotee {
    Q_OBJECT

private:
    // Controls are asked for by object name at the time of use and not kept in members, since
    // init() opens a window for each test function and each data row, and cleanup() closes it.
    TListBox* Liste(const char* nom) const { return Controle<TListBox>(nom); }
    TEdit* Edit(const char* nom) const { return Controle<TEdit>(nom); }
    // fromStdString() reads the bytes as UTF-8, which the accented messages compared in the tests
    // depend on.
    QString Statut() const {
        return QString::fromStdString(Controle<TStatusBar>("StatusApplication")->SimpleText());
    }
    // The index follows the order in which the group holds its buttons: 0 Bureau, 1 Cadre, 2
    // Commercial, as etatDeDepart() checks. Out of range, value() gives a null pointer.
    QRadioButton* Type(int index) const {
        return Controle<TRadioGroup>("RgTypeEmploye")->findChildren<QRadioButton*>().value(index);
    }

    // Types as the driver does, and the box must then hold exactly the text.
    void Saisir(const char* edit, const QString& texte) {
        // The qualified name is required: this method hides the driver's one of the same name, and
        // an unqualified call would call itself without end.
        PiloteFenetre::Saisir(edit, texte);
        // A mismatch marks the running test as failed but returns from this helper alone; the test
        // function that called it goes on.
        QCOMPARE(Edit(edit)->text(), texte);
    }

private slots:
    // Qt Test runs this before each test function and before each row of a data table, so no test
    // sees the subsidiaries or texts of another.
    void init() { QVERIFY(Ouvrir()); }

    // Runs after each test and each data row, also when the test has failed, so a window left open
    // by an early return is closed here.
    void cleanup() {
        Fermer();
        // A company that outlived its window would show here, in the test that left it, and not as
        // a puzzling failure in the next one.
        QVERIFY(Entreprise == nullptr);
    }

    // The state that the other tests start from: an empty company, empty boxes, no message, the
    // focus in the subsidiary list and the type Bureau chosen.
    void etatDeDepart() {
        // Comes first because the next line dereferences the pointer.
        QVERIFY(Entreprise != nullptr);
        QCOMPARE(Entreprise->Filiales().Count(), 0);
        QCOMPARE(Fenetre()->objectName(), QString("frmGestionEntreprise"));
        QCOMPARE(Fenetre()->windowTitle(), QString("Application Gestion Entreprise Talbrec"));
        QCOMPARE(Fenetre()->size(), QSize(819, 420));
        QCOMPARE(Fenetre()->font().pointSize(), 8);
        // The available area leaves out what the desktop reserves for itself, such as a task bar,
        // so the centre can differ from that of the full screen.
        const QRect ecran = Fenetre()->screen()->availableGeometry();
        // Centred up to the window frame, whose size is known only once shown.
        const QPoint ecart = Fenetre()->frameGeometry().center() - ecran.center();
        // Up to 4 pixels off in each direction is accepted; the message gives the measured offset,
        // without which a failure would show just a false condition.
        QVERIFY2(qAbs(ecart.x()) <= 4 && qAbs(ecart.y()) <= 4,
                 qPrintable(QString("off by %1, %2").arg(ecart.x()).arg(ecart.y())));
        QCOMPARE(QApplication::focusWidget(), Liste("ListBoxFiliales"));
        QCOMPARE(Statut(), QString());
        QCOMPARE(Liste("ListBoxFiliales")->Count(), 0);
        QCOMPARE(Liste("ListBoxEmployes")->Count(), 0);
        // findChildren() searches the whole tree and does not look at visibility, so the boxes in
        // the two hidden panels are checked as well.
        for (TEdit* edit : Fenetre()->findChildren<TEdit*>()) {
            QCOMPARE(edit->text(), QString());
        }
        // The chosen type is read twice, from the group's index and from the button itself, as the
        // two could disagree.
        QCOMPARE(Controle<TRadioGroup>("RgTypeEmploye")->ItemIndex(), 0);
        QVERIFY(Type(0)->isChecked());
        QCOMPARE(Type(0)->text(), QString("Bureau"));
        QCOMPARE(Type(1)->text(), QString("Cadre"));
        QCOMPARE(Type(2)->text(), QString("Commercial"));
        // Bureau needs a seniority but neither a bonus nor a turnover, so one panel of the three
        // is shown.
        QVERIFY(Controle<TPanel>("PanelAnciennete")->isVisible());
        QVERIFY(!Controle<TPanel>("PanelPrime")->isVisible());
        QVERIFY(!Controle<TPanel>("PanelCA")->isVisible());
        QVERIFY(Fenetre()->findChildren<QMenuBar*>().isEmpty());
    }

    // Qt Test calls this first and then runs disposition() once for each row. Positions are
    // relative to the parent named in the row, not to the window.
    void disposition_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("geometrie");
        QTest::addColumn<QString>("texte");
        // The control's name is also the row's name, so a failure names the control. Rectangles
        // are given as x, y, width, height. The text is compared for labels, group boxes and
        // buttons; for the other kinds it is left empty and not looked at.
        auto ligne = [](const char* nom, const char* parent, QRect geometrie, const char* texte) {
            QTest::newRow(nom) << nom << parent << geometrie << QString::fromUtf8(texte);
        };
        const char* fenetre = "frmGestionEntreprise";
        // The spaces around a group's title belong to the expected text; the comparison is exact.
        ligne("GrpFiliales", fenetre, {16, 8, 297, 385}, " Gestion des Filiales ");
        ligne("Label1", "GrpFiliales", {24, 32, 37, 13}, "Filiales :");
        ligne("ListBoxFiliales", "GrpFiliales", {24, 48, 253, 173}, "");
        ligne("BtnAjouterFiliale", "GrpFiliales", {24, 240, 97, 22}, "Ajouter filiale");
        ligne("BtnSupprimerFiliale", "GrpFiliales", {24, 264, 97, 22}, "Supprimer filiale");
        ligne("GroupBox1", "GrpFiliales", {128, 234, 153, 143}, " Spécifications ");
        ligne("Label2", "GroupBox1", {16, 32, 62, 13}, "Localisation :");
        ligne("EdLocalisation", "GroupBox1", {16, 48, 121, 21}, "");
        ligne("Label3", "GroupBox1", {16, 88, 86, 13}, "Taux ancienneté :");
        ligne("EdTauxAnciennete", "GroupBox1", {16, 104, 121, 21}, "");
        // The bar closes the window at the bottom: 401 + 19 = 420, the window's height in
        // etatDeDepart(), and it has the full width of 819.
        ligne("StatusApplication", fenetre, {0, 401, 819, 19}, "");
        ligne("GroupBox2", fenetre, {336, 8, 465, 385}, " Gestion des employés ");
        ligne("ListBoxEmployes", "GroupBox2", {12, 24, 209, 321}, "");
        ligne("BtnSuppEmploye", "GroupBox2", {12, 352, 100, 22}, "Suppression");
        ligne("BtnAjoutEmploye", "GroupBox2", {124, 352, 100, 22}, "Ajout");
        ligne("GroupBox3", "GroupBox2", {240, 20, 209, 357}, " Specifications employés ");
        ligne("Label4", "GroupBox3", {14, 16, 28, 13}, "Nom :");
        ligne("EdNomEmploye", "GroupBox3", {14, 32, 185, 21}, "");
        ligne("Label5", "GroupBox3", {14, 56, 64, 13}, "Salaire base :");
        ligne("EdSalaireBase", "GroupBox3", {14, 72, 185, 21}, "");
        // The three panels follow each other without a gap: 112 + 41 = 153 and 153 + 41 = 194.
        // Their places are checked while the last two are hidden, as a hidden widget keeps its
        // geometry.
        ligne("PanelAnciennete", "GroupBox3", {16, 112, 185, 41}, "");
        ligne("Label6", "PanelAnciennete", {8, 2, 60, 13}, "Ancienneté :");
        ligne("EdAnciennete", "PanelAnciennete", {8, 16, 169, 21}, "");
        ligne("PanelPrime", "GroupBox3", {16, 153, 185, 41}, "");
        ligne("Label7", "PanelPrime", {8, 2, 82, 13}, "Prime mensuelle :");
        ligne("EdPrime", "PanelPrime", {8, 16, 169, 21}, "");
        ligne("PanelCA", "GroupBox3", {16, 194, 185, 41}, "");
        ligne("Label8", "PanelCA", {8, 2, 81, 13}, "Chiffre d'affaires :");
        ligne("EdCA", "PanelCA", {8, 16, 169, 21}, "");
        // The group starts below the last panel, which ends at 194 + 41 = 235, so no choice of
        // type can make a panel cover it.
        ligne("RgTypeEmploye", "GroupBox3", {12, 256, 185, 89}, " Type ");
    }

    void disposition() {
        QFETCH(QString, nom);
        QFETCH(QString, parent);
        QFETCH(QRect, geometrie);
        QFETCH(QString, texte);
        // The search goes through all levels, so finding the control does not prove that it sits
        // in the right group; the parent is compared separately.
        auto* controle = Fenetre()->findChild<QWidget*>(nom);
        QVERIFY(controle != nullptr);
        QCOMPARE(controle->parentWidget()->objectName(), parent);
        // Labels leave early, at the return below: their width depends on the font, so the exact
        // comparison of the geometry would fail with another one.
        if (auto* label = qobject_cast<TLabel*>(controle)) {
            // Labels take the width of their text in the font at hand.
            QCOMPARE(label->pos(), geometrie.topLeft());
            QCOMPARE(label->height(), geometrie.height());
            // At least as wide as the text asks for, so that it is not cut.
            QVERIFY(label->width() >= label->sizeHint().width());
            QCOMPARE(label->text(), texte);
            return;
        }
        QCOMPARE(controle->geometry(), geometrie);
        // The cast picks the accessor, since a group has a title and a button a text. A control of
        // neither kind ends the test with its geometry checked.
        if (auto* groupe = qobject_cast<QGroupBox*>(controle)) {
            QCOMPARE(groupe->title(), texte);
        } else if (auto* bouton = qobject_cast<QAbstractButton*>(controle)) {
            QCOMPARE(bouton->text(), texte);
        }
    }

    // The status bar follows the window, being at 600 - 19 = 581 and 1000 wide, while the groups
    // keep their place and size. The geometry is read right after resize(), with no wait in
    // between.
    void fenetreRedimensionnee() {
        Fenetre()->resize(1000, 600);
        QCOMPARE(Controle<TStatusBar>("StatusApplication")->geometry(), QRect(0, 581, 1000, 19));
        QCOMPARE(Controle<TGroupBox>("GroupBox2")->geometry(), QRect(336, 8, 465, 385));
        QVERIFY(Controle<TStatusBar>("StatusApplication")->isSizeGripEnabled());
    }

    // The third column names the label tied to the control; left empty, there is no such label to
    // check, as for the buttons, which carry their own text.
    void accessibilite_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("nomAccessible");
        QTest::addColumn<QString>("etiquette");
        auto ligne = [](const char* nom, const char* accessible, const char* etiquette) {
            QTest::newRow(nom) << nom << QString::fromUtf8(accessible) << etiquette;
        };
        // The accessible names are the label texts without the " :" at the end: Label1 shows
        // "Filiales :" and the list is announced as "Filiales".
        ligne("ListBoxFiliales", "Filiales", "Label1");
        ligne("EdLocalisation", "Localisation", "Label2");
        ligne("EdTauxAnciennete", "Taux ancienneté", "Label3");
        ligne("BtnAjouterFiliale", "Ajouter filiale", "");
        ligne("BtnSupprimerFiliale", "Supprimer filiale", "");
        // This list has no label of its own, only the title of its group, so its name cannot come
        // from a buddy.
        ligne("ListBoxEmployes", "Employés", "");
        ligne("BtnSuppEmploye", "Suppression", "");
        ligne("BtnAjoutEmploye", "Ajout", "");
        ligne("EdNomEmploye", "Nom", "Label4");
        ligne("EdSalaireBase", "Salaire base", "Label5");
        ligne("EdAnciennete", "Ancienneté", "Label6");
        ligne("EdPrime", "Prime mensuelle", "Label7");
        ligne("EdCA", "Chiffre d'affaires", "Label8");
        ligne("RgTypeEmploye", "Type", "");
    }

    void accessibilite() {
        QFETCH(QString, nom);
        QFETCH(QString, nomAccessible);
        QFETCH(QString, etiquette);
        auto* controle = Fenetre()->findChild<QWidget*>(nom);
        QVERIFY(controle != nullptr);
        // Asks through the interface that a screen reader would use, and not through the widget's
        // property, so a name that Qt derives by itself counts too.
        QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(controle);
        QVERIFY(interface != nullptr);
        QCOMPARE(interface->text(QAccessible::Name), nomAccessible);
        if (!etiquette.isEmpty()) {
            // The buddy is what ties a label to its control, for the keyboard and for assistive
            // tools.
            QCOMPARE(Fenetre()->findChild<QLabel*>(etiquette)->buddy(), controle);
        }
    }

    void messageLuParLAccessibilite() {
        auto* barre = Controle<TStatusBar>("StatusApplication");
        // With no message yet the bar has no name, so the name read at the end can come from
        // nothing but the message.
        QCOMPARE(barre->accessibleName(), QString());
        // The shortest way to a message: with nothing selected the deletion is refused and says so
        // in the status line.
        Cliquer("BtnSupprimerFiliale");
        QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(barre);
        QCOMPARE(interface->role(), QAccessible::StatusBar);
        QCOMPARE(interface->text(QAccessible::Name), QString("Pas de filiale sélectionnée"));
    }

    // The order depends on the type because Tab skips a box whose panel is hidden. Each list ends
    // with ListBoxFiliales, where the walk began, which proves that the circle closes. No push
    // button is in it.
    void ordreDeTabulation_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("ordre");
        const QStringList debut = {"EdLocalisation", "EdTauxAnciennete", "ListBoxEmployes",
                                   "RgTypeEmploye",  "EdNomEmploye",     "EdSalaireBase"};
        QTest::newRow("Bureau") << 0 << (debut + QStringList{"EdAnciennete", "ListBoxFiliales"});
        QTest::newRow("Cadre") << 1
                               << (debut +
                                   QStringList{"EdAnciennete", "EdPrime", "ListBoxFiliales"});
        QTest::newRow("Commercial") << 2 << (debut + QStringList{"EdCA", "ListBoxFiliales"});
    }

    void ordreDeTabulation() {
        QFETCH(int, type);
        QFETCH(QStringList, ordre);
        // The type comes first, as it decides which panels are shown and so which boxes Tab can
        // reach.
        ChoisirType(type);
        // Puts the focus back on the starting point, wherever choosing the type has left it.
        Liste("ListBoxFiliales")->setFocus(Qt::MouseFocusReason);
        QStringList visites;
        // One Tab for each expected stop: eight for Bureau and Commercial, nine for Cadre.
        for (int i = 0; i < ordre.size(); ++i) {
            // The key goes to whichever widget has the focus at that moment, so each step starts
            // where the last one ended.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            // In the type selector the focus is on the chosen type's button.
            if (qobject_cast<QRadioButton*>(focus) != nullptr) {
                // Tab has to land on the chosen button and not on the first of the group. The
                // parent is then taken, so that the walk records the group's name whatever the
                // type.
                QVERIFY(static_cast<QRadioButton*>(focus)->isChecked());
                focus = focus->parentWidget();
            }
            visites << focus->objectName();
        }
        QCOMPARE(visites, ordre);
    }

    // The types are chosen one after the other, starting from Bureau, and the three flags tell
    // which panels are visible after the last. The rows with two choices check that leaving a type
    // hides its panels: from Cadre to Commercial two must go and one must appear.
    void selecteurDeType_data() {
        QTest::addColumn<QList<int>>("choix");
        QTest::addColumn<bool>("anciennete");
        QTest::addColumn<bool>("prime");
        QTest::addColumn<bool>("ca");
        QTest::newRow("Cadre") << QList<int>{1} << true << true << false;
        QTest::newRow("Commercial") << QList<int>{2} << false << false << true;
        QTest::newRow("Commercial, Bureau") << QList<int>{2, 0} << true << false << false;
        QTest::newRow("Cadre, Commercial") << QList<int>{1, 2} << false << false << true;
        QTest::newRow("Commercial, Cadre") << QList<int>{2, 1} << true << true << false;
    }

    void selecteurDeType() {
        QFETCH(QList<int>, choix);
        QFETCH(bool, anciennete);
        QFETCH(bool, prime);
        QFETCH(bool, ca);
        for (int type : choix) {
            ChoisirType(type);
        }
        // last() needs a list that is not empty; the rows above have one or two choices.
        QCOMPARE(Controle<TRadioGroup>("RgTypeEmploye")->ItemIndex(), choix.last());
        QCOMPARE(Controle<TPanel>("PanelAnciennete")->isVisible(), anciennete);
        QCOMPARE(Controle<TPanel>("PanelPrime")->isVisible(), prime);
        QCOMPARE(Controle<TPanel>("PanelCA")->isVisible(), ca);
    }

    // Changing the type hides the turnover box but must not empty it: 12500 is still there after a
    // detour through Cadre.
    void texteCacheConserve() {
        ChoisirType(2);
        Saisir("EdCA", "12500");
        ChoisirType(1);
        // The box is hidden through its panel; isVisible() is false for a child as soon as a
        // parent is hidden.
        QVERIFY(!Edit("EdCA")->isVisible());
        ChoisirType(2);
        QVERIFY(Edit("EdCA")->isVisible());
        QCOMPARE(Edit("EdCA")->text(), QString("12500"));
    }

    // The last column is the whole list expected afterwards, in order of addition, starting from
    // the one subsidiary Lyon that ajoutFiliale() puts there first.
    void ajoutFiliale_data() {
        QTest::addColumn<QString>("localisation");
        QTest::addColumn<QString>("taux");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("filiales");
        const QStringList lyon = {"Lyon"};
        QTest::newRow("added") << "Nantes"
                               << "10,5"
                               << "Ajout de filiale avec succès" << QStringList{"Lyon", "Nantes"};
        QTest::newRow("empty location") << ""
                                        << "10"
                                        << "Mauvais paramètres de filiales" << lyon;
        // With both texts wrong there is one message, the same as for either fault alone.
        QTest::newRow("empty location, bad rate") << ""
                                                  << "abc"
                                                  << "Mauvais paramètres de filiales" << lyon;
        // The window is opened here with the comma as decimal separator, so a rate with a point is
        // no number.
        QTest::newRow("point rate") << "Nantes"
                                    << "10.5"
                                    << "Mauvais paramètres de filiales" << lyon;
        QTest::newRow("empty rate") << "Nantes"
                                    << ""
                                    << "Mauvais paramètres de filiales" << lyon;
        // The comparison of names ignores case: "lyon" is taken for the existing "Lyon".
        QTest::newRow("duplicate") << "lyon"
                                   << "5"
                                   << "Doublons parmi les filiales" << lyon;
        // Shows the order of the checks: the name is a duplicate and the rate is wrong, and the
        // message is the one for wrong parameters, so the duplicate is looked for afterwards.
        QTest::newRow("duplicate, bad rate") << "LYON"
                                             << "x"
                                             << "Mauvais paramètres de filiales" << lyon;
        // Names are not trimmed, so "Lyon " with its space is another subsidiary.
        QTest::newRow("trailing space")
            << "Lyon "
            << "5"
            << "Ajout de filiale avec succès" << QStringList{"Lyon", "Lyon "};
        // Ignoring case does not extend to accents: "Lyón" and "Lyon" are two names.
        QTest::newRow("accents count")
            << "Lyón"
            << "5"
            << "Ajout de filiale avec succès" << QStringList{"Lyon", "Lyón"};
    }

    void ajoutFiliale() {
        QFETCH(QString, localisation);
        QFETCH(QString, taux);
        QFETCH(QString, message);
        QFETCH(QStringList, filiales);
        AjouterFiliale("Lyon", "10");
        QCOMPARE(Statut(), QString("Ajout de filiale avec succès"));
        CliquerLigne("ListBoxFiliales", 0);
        // One employee is needed so that the list has something to lose or keep. His salary is the
        // base plus seniority times rate: 2000 + 4 × 10 = 2040.
        AjouterEmploye({0, "Martin", "2000", "4", "", ""});
        QCOMPARE(Lignes(Liste("ListBoxEmployes")), QStringList{"Martin-Lyon-2040"});

        AjouterFiliale(localisation, taux);
        QCOMPARE(Statut(), message);
        QCOMPARE(Lignes(Liste("ListBoxFiliales")), filiales);
        // The company is checked beside the list, as a row shown without its subsidiary, or the
        // reverse, would break the later look-ups by index.
        QCOMPARE(Entreprise->Filiales().Count(), filiales.size());
        // A success empties the employee list; a refusal leaves it.
        const bool ajoutee = filiales.size() == 2;
        // The earlier selection serves as a witness: a success ends with no row selected and no
        // employee shown, a refusal keeps Martin's row and the selection on row 0.
        QCOMPARE(Liste("ListBoxEmployes")->Count(), ajoutee ? 0 : 1);
        QCOMPARE(Liste("ListBoxFiliales")->ItemIndex(), ajoutee ? -1 : 0);
        // Either way the boxes keep what was typed, so the user can correct a refused text.
        QCOMPARE(Edit("EdLocalisation")->text(), localisation);
        QCOMPARE(Edit("EdTauxAnciennete")->text(), taux);
    }

    // Choosing a row refills the boxes and the employee list from the company. The rates are typed
    // in unusual forms on purpose: "12,50" comes back as "12,5" and "1E1" as "10", which shows
    // that the number is stored and not the text.
    void selectionDUneFiliale() {
        AjouterFiliale("Lyon", "12,50");
        AjouterFiliale("Nantes", "1E1");
        QCOMPARE(Liste("ListBoxFiliales")->ItemIndex(), -1);
        CliquerLigne("ListBoxFiliales", 0);
        AjouterEmploye({1, "Durand", "3000", "2", "500", ""});
        AjouterEmploye({0, "Martin", "2000", "4", "", ""});
        // Texts left in the boxes must be replaced by the next selection and must not change the
        // subsidiary that was selected.
        Saisir("EdLocalisation", "autre");
        Saisir("EdTauxAnciennete", "3");
        CliquerLigne("ListBoxFiliales", 1);
        QCOMPARE(Edit("EdLocalisation")->text(), QString("Nantes"));
        QCOMPARE(Edit("EdTauxAnciennete")->text(), QString("10"));
        QCOMPARE(Liste("ListBoxEmployes")->Count(), 0);
        // Back with the arrow key.
        QTest::keyClick(Liste("ListBoxFiliales"), Qt::Key_Up);
        QCOMPARE(Liste("ListBoxFiliales")->ItemIndex(), 0);
        QCOMPARE(Edit("EdLocalisation")->text(), QString("Lyon"));
        QCOMPARE(Edit("EdTauxAnciennete")->text(), QString("12,5"));
        // Durand gets 3000 + 2 × 12.5 + 500 = 3525 and Martin 2000 + 4 × 12.5 = 2050. The rows
        // keep the order of addition and are not sorted by name.
        QCOMPARE(Lignes(Liste("ListBoxEmployes")),
                 (QStringList{"Durand-Lyon-3525", "Martin-Lyon-2050"}));
        QCOMPARE(Liste("ListBoxEmployes")->ItemIndex(), -1);
        // Selecting rows sets no message.
        QCOMPARE(Statut(), QString("Ajout de filiale avec succès"));
        // An employee row is only a selection.
        CliquerLigne("ListBoxEmployes", 1);
        // Selecting an employee must not refill the boxes or write a message, which the two lines
        // below verify.
        QCOMPARE(Liste("ListBoxEmployes")->ItemIndex(), 1);
        QCOMPARE(Edit("EdLocalisation")->text(), QString("Lyon"));
        QCOMPARE(Statut(), QString("Ajout de filiale avec succès"));
    }

    void premiereFlecheChoisitLaPremiereLigne() {
        AjouterFiliale("Lyon", "1");
        AjouterFiliale("Nantes", "2");
        // Walks back from the rate to the location and on to the list, so that the list gets the
        // focus by keyboard, without a click that would select a row.
        QTest::keyClick(Edit("EdTauxAnciennete"), Qt::Key_Backtab);
        QTest::keyClick(Edit("EdLocalisation"), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), Liste("ListBoxFiliales"));
        QTest::keyClick(Liste("ListBoxFiliales"), Qt::Key_Down);
        // With nothing selected, Down has to choose row 0. Moving on from an unselected current
        // row would choose Nantes and make Lyon unreachable by that first key.
        QCOMPARE(Liste("ListBoxFiliales")->ItemIndex(), 0);
        QCOMPARE(Edit("EdLocalisation")->text(), QString("Lyon"));
    }

    // A selected row is not an edit mode. Pressing the add button with a new rate is an attempt to
    // add a second Lyon and is refused.
    void filialeSelectionneeNonModifiee() {
        AjouterFiliale("Lyon", "12,5");
        CliquerLigne("ListBoxFiliales", 0);
        Saisir("EdTauxAnciennete", "20");
        Cliquer("BtnAjouterFiliale");
        QCOMPARE(Statut(), QString("Doublons parmi les filiales"));
        QCOMPARE(Entreprise->GetFiliale(0)->TauxAnciennete(), 12.5);
        // The refusal leaves the selection, so an employee still goes to Lyon.
        AjouterEmploye({0, "Martin", "2000", "4", "", ""});
        // 2000 + 4 × 12.5 = 2050. With the typed rate of 20 it would be 2080, so the salary is
        // computed from the stored rate and not from the box.
        QCOMPARE(Lignes(Liste("ListBoxEmployes")), QStringList{"Martin-Lyon-2050"});
    }

    void suppressionFiliale() {
        // Tried on an empty list, and again below with three rows and none selected; the answer is
        // the same, and nothing is deleted.
        Cliquer("BtnSupprimerFiliale");
        QCOMPARE(Statut(), QString("Pas de filiale sélectionnée"));
        AjouterFiliale("Lyon", "12,5");
        AjouterFiliale("Nantes", "1");
        AjouterFiliale("Paris", "2");
        Cliquer("BtnSupprimerFiliale");
        QCOMPARE(Statut(), QString("Pas de filiale sélectionnée"));
        QCOMPARE(Liste("ListBoxFiliales")->Count(), 3);

        CliquerLigne("ListBoxFiliales", 0);
        AjouterEmploye({0, "Martin", "2000", "4", "", ""});
        // A salesperson gets the base plus 15 % of the turnover: 1500 + 0.15 × 10000 = 3000. The
        // rate of the subsidiary plays no part.
        AjouterEmploye({2, "Dupont", "1500", "", "", "10000"});
        Cliquer("BtnSupprimerFiliale");
        QCOMPARE(Statut(), QString("Suppression effectuée"));
        QCOMPARE(Lignes(Liste("ListBoxFiliales")), (QStringList{"Nantes", "Paris"}));
        QCOMPARE(Liste("ListBoxFiliales")->ItemIndex(), -1);
        // The employee list keeps the deleted subsidiary's labels, and the
        // edit boxes what they held.
        QCOMPARE(Lignes(Liste("ListBoxEmployes")),
                 (QStringList{"Martin-Lyon-2050", "Dupont-Lyon-3000"}));
        QCOMPARE(Edit("EdLocalisation")->text(), QString("Lyon"));
        QCOMPARE(Edit("EdTauxAnciennete")->text(), QString("12,5"));

        // The labels left behind can still be selected, but they belong to no subsidiary any more.
        // The deletion must notice that and must not use the row number on another subsidiary's
        // employees.
        CliquerLigne("ListBoxEmployes", 1);
        Cliquer("BtnSuppEmploye");
        QCOMPARE(Statut(), QString("aucune filiale sélectionnée"));
        QCOMPARE(Liste("ListBoxEmployes")->Count(), 2);
        // The texts are valid, so the refusal comes from the missing subsidiary alone.
        AjouterEmploye({0, "Petit", "1000", "1", "", ""});
        QCOMPARE(Statut(), QString("pas de filiale d'affectation"));

        // Row 0 now means Nantes.
        CliquerLigne("ListBoxFiliales", 0);
        QCOMPARE(Edit("EdLocalisation")->text(), QString("Nantes"));
        // Choosing Nantes replaces the leftover labels with its own employees, of which it has
        // none.
        QCOMPARE(Liste("ListBoxEmployes")->Count(), 0);
    }

    // The columns are what is typed, whether Lyon, with a rate of 12,5, is selected, the status
    // line and the label expected in the list. An empty label stands for a refusal.
    void ajoutEmploye_data() {
        QTest::addColumn<EmployeSaisi>("employe");
        QTest::addColumn<bool>("filialeChoisie");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("libelle");
        // Adding an employee writes no message, so after a success the line still shows the one
        // from adding Lyon.
        const QString avant = "Ajout de filiale avec succès";
        const QString saisie = "mauvaise saisie des paramètres";
        const QString pasDeFiliale = "pas de filiale d'affectation";
        // Base, seniority times rate and bonus: 3000 + 2 × 12.5 + 500 = 3525.
        QTest::newRow("executive") << EmployeSaisi{1, "Durand", "3000", "2", "500", ""} << true
                                   << avant << "Durand-Lyon-3525";
        QTest::newRow("office") << EmployeSaisi{0, "Martin", "2000", "4", "", ""} << true << avant
                                << "Martin-Lyon-2050";
        // A negative base is accepted. In "--10" the first dash separates the parts of the label
        // and the second is the sign.
        QTest::newRow("negative") << EmployeSaisi{0, "Martin", "-10", "0", "", ""} << true << avant
                                  << "Martin-Lyon--10";
        QTest::newRow("salesperson") << EmployeSaisi{2, "Dupont", "1500", "", "", "10000"} << true
                                     << avant << "Dupont-Lyon-3000";
        // 0.15 × 0.01 = 0.0015: the label keeps four decimals, so small parts of a salary are not
        // rounded away to cents.
        QTest::newRow("small turnover") << EmployeSaisi{2, "Dupont", "1500", "", "", "0,01"} << true
                                        << avant << "Dupont-Lyon-1500,0015";
        // The texts of hidden boxes are neither checked nor used: for a salesperson a bad
        // seniority and a bad bonus do not matter. The next row does the same for the office type.
        QTest::newRow("salesperson, hidden fields bad")
            << EmployeSaisi{2, "Dupont", "1500", "abc", "x", "0"} << true << avant
            << "Dupont-Lyon-1500";
        QTest::newRow("office, hidden fields bad")
            << EmployeSaisi{0, "Martin", "2000", "0", "x", "y"} << true << avant
            << "Martin-Lyon-2000";
        QTest::newRow("empty name")
            << EmployeSaisi{1, "", "3000", "2", "500", ""} << true << saisie << "";
        QTest::newRow("bad base") << EmployeSaisi{0, "Martin", "2000.5", "4", "", ""} << true
                                  << saisie << "";
        // The seniority is a whole number; "1,5" would be a valid figure in the other boxes.
        QTest::newRow("bad seniority")
            << EmployeSaisi{0, "Martin", "2000", "1,5", "", ""} << true << saisie << "";
        // The bonus holds two capital letters O in place of zeros.
        QTest::newRow("bad bonus")
            << EmployeSaisi{1, "Durand", "3000", "2", "5OO", ""} << true << saisie << "";
        // An empty figure is refused and not read as zero.
        QTest::newRow("bad turnover")
            << EmployeSaisi{2, "Dupont", "1500", "", "", ""} << true << saisie << "";
        // With bad texts and no subsidiary the message is about the texts, so they are checked
        // first.
        QTest::newRow("bad texts, no subsidiary")
            << EmployeSaisi{0, "", "x", "y", "", ""} << false << saisie << "";
        QTest::newRow("valid, no subsidiary")
            << EmployeSaisi{1, "Durand", "3000", "2", "500", ""} << false << pasDeFiliale << "";
    }

    void ajoutEmploye() {
        QFETCH(EmployeSaisi, employe);
        QFETCH(bool, filialeChoisie);
        QFETCH(QString, message);
        QFETCH(QString, libelle);
        AjouterFiliale("Lyon", "12,5");
        if (filialeChoisie) {
            CliquerLigne("ListBoxFiliales", 0);
        }
        AjouterEmploye(employe);
        QCOMPARE(Statut(), message);
        // An empty label becomes an empty list and not a list with one empty row, which lets the
        // same two lines check successes and refusals.
        const QStringList attendu = libelle.isEmpty() ? QStringList() : QStringList{libelle};
        QCOMPARE(Lignes(Liste("ListBoxEmployes")), attendu);
        // The company must agree with the list shown: one employee after a success, none after a
        // refusal.
        QCOMPARE(Entreprise->GetFiliale(0)->Employes().Count(), attendu.size());
        // A new employee is not selected, so a click on the deletion button right after an
        // addition cannot remove it.
        QCOMPARE(Liste("ListBoxEmployes")->ItemIndex(), -1);
        // The boxes keep their texts for the next one.
        QCOMPARE(Edit("EdNomEmploye")->text(), employe.nom);
    }

    void memeEmployeDeuxFois() {
        AjouterFiliale("Lyon", "12,5");
        CliquerLigne("ListBoxFiliales", 0);
        AjouterEmploye({1, "Durand", "3000", "2", "500", ""});
        // The boxes have kept their texts, so pressing the button again is enough. Unlike
        // subsidiaries, employees may be entered twice with the same data.
        Cliquer("BtnAjoutEmploye");
        QCOMPARE(Lignes(Liste("ListBoxEmployes")),
                 (QStringList{"Durand-Lyon-3525", "Durand-Lyon-3525"}));
    }

    // A refusal marks the boxes whose texts the command's check refused, and
    // no other; the texts, the focus and the selection stay as they were.
    void refusMarqueLesChamps_data() {
        // The first column is the caption of the button to press. The subsidiary and employee
        // texts are used just by the two commands that add; in the other rows they stay empty.
        QTest::addColumn<QString>("commande");
        QTest::addColumn<QString>("localisation");
        QTest::addColumn<QString>("taux");
        QTest::addColumn<EmployeSaisi>("employe");
        QTest::addColumn<bool>("filialeChoisie");
        QTest::addColumn<QStringList>("marques");
        const EmployeSaisi aucun;
        auto filiale = [&](const char* nom, const char* localisation, const char* taux,
                           QStringList marques) {
            QTest::newRow(nom) << "Ajouter filiale" << QString::fromUtf8(localisation)
                               << QString::fromUtf8(taux) << aucun << false << marques;
        };
        filiale("added", "Nantes", "10,5", {});
        filiale("empty location", "", "10", {"EdLocalisation"});
        // Checking stops at the first text refused, so at most one box is marked: with both wrong
        // it is the location.
        filiale("empty location, bad rate", "", "abc", {"EdLocalisation"});
        filiale("point rate", "Nantes", "10.5", {"EdTauxAnciennete"});
        filiale("empty rate", "Nantes", "", {"EdTauxAnciennete"});
        // Well formed but too large: a double ends at about 1.8E308.
        filiale("rate out of range", "Nantes", "1E5000", {"EdTauxAnciennete"});
        // A duplicate is put down to the location, the rate being valid. In the next row the rate
        // is wrong too, and it is the one marked, as it is checked before the duplicates.
        filiale("duplicate", "lyon", "5", {"EdLocalisation"});
        filiale("duplicate, bad rate", "LYON", "x", {"EdTauxAnciennete"});
        auto employe = [&](const char* nom, EmployeSaisi saisi, bool choisie, QStringList marques) {
            QTest::newRow(nom) << "Ajout" << QString() << QString() << saisi << choisie << marques;
        };
        employe("executive added", {1, "Durand", "3000", "2", "500", ""}, true, {});
        // All four texts are wrong and the name alone is marked: the name is checked first, and
        // then the base, as the next row shows.
        employe("empty name", {1, "", "x", "y", "z", ""}, true, {"EdNomEmploye"});
        employe("bad base", {0, "Martin", "2000.5", "x", "", ""}, true, {"EdSalaireBase"});
        // The base has its own limit, far below that of a double: 1E15 is refused here, while
        // salaireHorsLimites() enters a rate of 1E300.
        employe("base out of range", {0, "Martin", "1E15", "4", "", ""}, true, {"EdSalaireBase"});
        employe("bad seniority", {0, "Martin", "2000", "1,5", "", ""}, true, {"EdAnciennete"});
        // 2147483648 is 2^31, one more than a signed 32-bit integer can hold.
        employe("seniority out of range", {1, "Durand", "3000", "2147483648", "5", ""}, true,
                {"EdAnciennete"});
        employe("bad bonus", {1, "Durand", "3000", "2", "5OO", ""}, true, {"EdPrime"});
        // A space between the thousands is not accepted.
        employe("bad turnover", {2, "Dupont", "1500", "", "", "1 000"}, true, {"EdCA"});
        employe("salesperson, hidden fields bad", {2, "Dupont", "1500", "abc", "x", "0"}, true, {});
        employe("bad texts, no subsidiary", {0, "Martin", "x", "y", "", ""}, false,
                {"EdSalaireBase"});
        // No text is at fault when the subsidiary is missing, so the command is refused without a
        // mark. The same holds for the two deletions below.
        employe("valid, no subsidiary", {1, "Durand", "3000", "2", "500", ""}, false, {});
        QTest::newRow("delete, no subsidiary")
            << "Supprimer filiale" << QString() << QString() << aucun << false << QStringList();
        QTest::newRow("delete, no employee")
            << "Suppression" << QString() << QString() << aucun << true << QStringList();
    }

    void refusMarqueLesChamps() {
        QFETCH(QString, commande);
        QFETCH(QString, localisation);
        QFETCH(QString, taux);
        QFETCH(EmployeSaisi, employe);
        QFETCH(bool, filialeChoisie);
        QFETCH(QStringList, marques);
        AjouterFiliale("Lyon", "12,5");
        if (filialeChoisie) {
            CliquerLigne("ListBoxFiliales", 0);
        }
        // The deletion of an employee is the case left over when none of the branches below
        // applies.
        const char* bouton = "BtnSuppEmploye";
        if (commande == "Ajouter filiale") {
            Saisir("EdLocalisation", localisation);
            Saisir("EdTauxAnciennete", taux);
            bouton = "BtnAjouterFiliale";
        } else if (commande == "Ajout") {
            ChoisirType(employe.type);
            Saisir("EdNomEmploye", employe.nom);
            Saisir("EdSalaireBase", employe.salaire);
            // These three are set by the program and not typed, as for a given type at least one
            // of them sits in a hidden panel.
            for (const auto& [champ, texte] :
                 {std::pair{"EdAnciennete", employe.anciennete},
                  std::pair{"EdPrime", employe.prime}, std::pair{"EdCA", employe.ca}}) {
                // Hidden boxes too, as a user may have left them.
                Edit(champ)->SetText(texte.toStdString());
            }
            bouton = "BtnAjoutEmploye";
        } else if (commande == "Supprimer filiale") {
            bouton = "BtnSupprimerFiliale";
        }
        // Taken just before the click, since filling the boxes moves the focus. That it is the
        // same afterwards also means that the button does not take it.
        QWidget* focus = QApplication::focusWidget();
        QStringList textes;
        for (TEdit* edit : Fenetre()->findChildren<TEdit*>()) {
            textes << edit->text();
        }
        Cliquer(bouton);
        QStringList marquees;
        QStringList apres;
        for (TEdit* edit : Fenetre()->findChildren<TEdit*>()) {
            if (edit->Refuse()) {
                marquees << edit->objectName();
            }
            apres << edit->text();
        }
        // The comparison covers all the boxes, so it catches a missing mark as well as one too
        // many.
        QCOMPARE(marquees, marques);
        QCOMPARE(apres, textes);
        QCOMPARE(QApplication::focusWidget(), focus);
        QCOMPARE(Liste("ListBoxFiliales")->ItemIndex(), filialeChoisie ? 0 : -1);
    }

    // A mark lasts until its box's text changes, by the user or the program,
    // or a command of its half succeeds; a refusal that marks nothing, and a
    // command of the other half, leave it.
    void marqueJusquAuChangement() {
        // The steps build on each other. Lyon is the one subsidiary until Paris is added further
        // down, as Nantes is refused for its rate "x".
        AjouterFiliale("Lyon", "12,5");
        AjouterFiliale("Nantes", "x");
        TEdit* taux = Edit("EdTauxAnciennete");
        QVERIFY(taux->Refuse());
        Cliquer("BtnSupprimerFiliale"); // refused, with no box at fault
        QCOMPARE(Statut(), QString("Pas de filiale sélectionnée"));
        QVERIFY(taux->Refuse());
        // A text too long to be taken changes nothing.
        Coller("EdTauxAnciennete", QString(TEdit::kLongueurMax + 1, QChar('1')));
        QCOMPARE(taux->text(), QString("x"));
        QVERIFY(taux->Refuse());
        // Editing another box leaves it; the program's text replaces it.
        Saisir("EdLocalisation", "Paris");
        QVERIFY(taux->Refuse());
        CliquerLigne("ListBoxFiliales", 0);
        QVERIFY(!taux->Refuse()); // the rate of Lyon
        // The selection has put "Lyon" in the location box, so adding with a new valid rate is a
        // duplicate and moves the blame to the location.
        Saisir("EdTauxAnciennete", "20");
        Cliquer("BtnAjouterFiliale");
        QCOMPARE(Statut(), QString("Doublons parmi les filiales"));
        QVERIFY(Edit("EdLocalisation")->Refuse());
        QVERIFY(!taux->Refuse());
        // Nor does a command of the other half.
        AjouterEmploye({0, "Martin", "2000", "4", "", ""});
        QVERIFY(Edit("EdLocalisation")->Refuse());
        // Typed over, the mark goes at the first key.
        QTest::keyClick(Edit("EdLocalisation"), Qt::Key_End);
        QTest::keyClick(Edit("EdLocalisation"), Qt::Key_S);
        QVERIFY(!Edit("EdLocalisation")->Refuse());

        // The employee half: marks go with a success of that half.
        AjouterEmploye({1, "Durand", "3000", "2", "x", ""});
        QVERIFY(Edit("EdPrime")->Refuse());
        ChoisirType(2);
        Saisir("EdCA", "");
        // A second refusal in the same half adds its mark without removing the first one.
        Cliquer("BtnAjoutEmploye");
        QVERIFY(Edit("EdCA")->Refuse());
        QVERIFY(Edit("EdPrime")->Refuse()); // hidden and unchanged, still wrong
        AjouterFiliale("Paris", "1");       // a success of the other half
        QVERIFY(Edit("EdCA")->Refuse());
        // The addition of Paris has ended the selection and emptied the employee list; choosing
        // Lyon brings Martin back, so that there is a row to delete.
        CliquerLigne("ListBoxFiliales", 0);
        QVERIFY(Edit("EdCA")->Refuse());
        CliquerLigne("ListBoxEmployes", 0);
        Cliquer("BtnSuppEmploye");
        QCOMPARE(Liste("ListBoxEmployes")->Count(), 0);
        // A successful deletion clears the marks of its half, including the one in the hidden
        // panel, although neither text has changed.
        QVERIFY(!Edit("EdCA")->Refuse());
        QVERIFY(!Edit("EdPrime")->Refuse());

        // An addition that succeeds clears its half too.
        AjouterFiliale("", "1");
        QVERIFY(Edit("EdLocalisation")->Refuse());
        // Filling the boxes with Lyon's data removes the mark on the location, and the employee
        // additions below need a selected subsidiary.
        CliquerLigne("ListBoxFiliales", 0);
        AjouterEmploye({0, "", "2000", "4", "", ""});
        QVERIFY(Edit("EdNomEmploye")->Refuse());
        // Set by the program, to show that a mark does not go by typing alone.
        Edit("EdNomEmploye")->SetText("Petit");
        QVERIFY(!Edit("EdNomEmploye")->Refuse());
        AjouterEmploye({0, "Petit", "x", "4", "", ""});
        QVERIFY(Edit("EdSalaireBase")->Refuse());
        AjouterEmploye({0, "Petit", "1000", "4", "", ""});
        QVERIFY(!Edit("EdSalaireBase")->Refuse());
        AjouterFiliale("Lille", "1");
        QCOMPARE(Statut(), QString("Ajout de filiale avec succès"));
        for (TEdit* edit : Fenetre()->findChildren<TEdit*>()) {
            QVERIFY2(!edit->Refuse(), qPrintable(edit->objectName()));
        }
    }

    // The keypad's decimal key types the regional separator in a box that
    // takes a figure, whatever the layout gives it; the main keyboard's point
    // and a box that takes a name are left as typed.
    void toucheDecimaleDuPave_data() {
        // The separator in force, whether the key is on the keypad, the key with the text that the
        // layout gives it, the base expected in the box, and the label; an empty label means that
        // the addition is refused.
        QTest::addColumn<QString>("separateur");
        QTest::addColumn<bool>("pave");
        QTest::addColumn<int>("touche");
        QTest::addColumn<QString>("texteTouche");
        QTest::addColumn<QString>("salaire");
        QTest::addColumn<QString>("libelle");
        const int point = Qt::Key_Period;
        const int virgule = Qt::Key_Comma;
        // The keypad's point becomes a comma: "2500", the key and "5" give "2500,5", which is a
        // valid base.
        QTest::newRow("French, keypad point") << "," << true << point << "."
                                              << "2500,5"
                                              << "Martin-Lyon-2500,5";
        QTest::newRow("French, keypad comma") << "," << true << virgule << ","
                                              << "2500,5"
                                              << "Martin-Lyon-2500,5";
        // From the main keyboard the point stays, and "2500.5" is refused where the comma is the
        // separator.
        QTest::newRow("French, main keyboard point") << "," << false << point << "."
                                                     << "2500.5"
                                                     << "";
        QTest::newRow("point, keypad point") << "." << true << point << "."
                                             << "2500.5"
                                             << "Martin-Lyon-2500.5";
        QTest::newRow("point, keypad comma") << "." << true << virgule << ","
                                             << "2500.5"
                                             << "Martin-Lyon-2500.5";
        QTest::newRow("point, main keyboard comma") << "." << false << virgule << ","
                                                    << "2500,5"
                                                    << "";
    }

    void toucheDecimaleDuPave() {
        QFETCH(QString, separateur);
        QFETCH(bool, pave);
        QFETCH(int, touche);
        QFETCH(QString, texteTouche);
        QFETCH(QString, salaire);
        QFETCH(QString, libelle);
        // init() has opened the window with the default settings; here it is opened again with the
        // row's separator and a locale to match.
        QVERIFY(Ouvrir(Attente::Active, separateur.toStdString(),
                       separateur == "," ? "fr_FR" : "en_GB"));
        // Rate and seniority are 0, so the salary equals the base and the label shows the typed
        // figure as it was read. "0" also reads the same with either separator.
        AjouterFiliale("Lyon", "0");
        CliquerLigne("ListBoxFiliales", 0);
        ChoisirType(0);
        Saisir("EdNomEmploye", "Martin");
        Saisir("EdAnciennete", "0");
        Saisir("EdSalaireBase", "2500");
        if (pave) {
            // Test tables hold the key as an int, hence the cast back.
            TaperPave("EdSalaireBase", static_cast<Qt::Key>(touche), texteTouche);
        } else {
            Taper("EdSalaireBase", texteTouche);
        }
        // Added to what the box holds; Saisir() would replace it.
        Taper("EdSalaireBase", "5");
        QCOMPARE(Edit("EdSalaireBase")->text(), salaire);
        Cliquer("BtnAjoutEmploye");
        QCOMPARE(Lignes(Liste("ListBoxEmployes")),
                 libelle.isEmpty() ? QStringList() : QStringList{libelle});
        QCOMPARE(Statut(), QString(libelle.isEmpty() ? "mauvaise saisie des paramètres"
                                                     : "Ajout de filiale avec succès"));

        // Each figure box takes it; the name box keeps the key's own text.
        for (const char* chiffre : {"EdTauxAnciennete", "EdAnciennete", "EdPrime", "EdCA"}) {
            // The box has to be visible to be typed in: the turnover is shown for type 2, while
            // type 1 shows both seniority and bonus. Going through QByteArray compares the
            // characters and not the two pointers.
            ChoisirType(QByteArray(chiffre) == "EdCA" ? 2 : 1);
            Saisir(chiffre, "1");
            TaperPave(chiffre, Qt::Key_Period, ".");
            // The seniority box follows the same rule, although a figure with decimals is refused
            // there when the employee is added.
            QCOMPARE(Edit(chiffre)->text(), QString("1") + separateur);
        }
        Saisir("EdNomEmploye", "M");
        TaperPave("EdNomEmploye", Qt::Key_Comma, ",");
        TaperPave("EdNomEmploye", Qt::Key_Period, ".");
        QCOMPARE(Edit("EdNomEmploye")->text(), QString("M,."));
        // A paste is taken as it comes.
        Coller("EdSalaireBase", "7.5");
        QCOMPARE(Edit("EdSalaireBase")->text(), QString("7.5"));
    }

    // A box the program fills shows the start of its text, the caret before
    // its first character, however long the text.
    void texteRempliMontreSonDebut() {
        const QString longue = "Saint-Rémy-de-Provence, zone artisanale des Molières";
        AjouterFiliale(longue, "12,5");
        AjouterFiliale("Lyon", "1,25");
        // Typed, the caret is at the end; chosen, the box shows the start.
        QCOMPARE(Edit("EdLocalisation")->cursorPosition(), 4);
        CliquerLigne("ListBoxFiliales", 0);
        TEdit* localisation = Edit("EdLocalisation");
        QCOMPARE(localisation->text(), longue);
        // Makes sure that the test means something: a name that fitted the box would show its
        // start in any case.
        QVERIFY(localisation->fontMetrics().horizontalAdvance(longue) >
                localisation->contentsRect().width());
        QCOMPARE(localisation->cursorPosition(), 0);
        QVERIFY(!localisation->hasSelectedText());
        // Its first character is drawn at the box's left edge, in view.
        const QRect premier = localisation->RectangleCaractere(0);
        QVERIFY(localisation->contentsRect().contains(premier));
        // Up to 4 pixels are allowed for the margin between the box's edge and its text.
        QVERIFY2(premier.left() - localisation->contentsRect().left() <= 4,
                 qPrintable(QString::number(premier.left())));
        QCOMPARE(Edit("EdTauxAnciennete")->cursorPosition(), 0);
        // A short text after a long one: the caret is again at 0 and not at 4 as after typing.
        CliquerLigne("ListBoxFiliales", 1);
        QCOMPARE(localisation->text(), QString("Lyon"));
        QCOMPARE(localisation->cursorPosition(), 0);
    }

    // A subsidiary added to more than the list shows is brought into view at
    // the bottom, unselected; a refusal leaves the view as it was, any other
    // refill shows the top.
    void nouvelleFilialeEnVue() {
        TListBox* liste = Liste("ListBoxFiliales");
        int ajoutees = 0;
        // Adds until row 0 has left the view, so the test does not depend on how many rows fit
        // with the font at hand. At least three are added.
        while (ajoutees < 3 || LigneEnVue(liste, 0)) {
            ++ajoutees;
            // Two digits with a leading zero, "Ville 01" and so on, give a new name each time, so
            // no addition is refused as a duplicate.
            AjouterFiliale(QString("Ville %1").arg(ajoutees, 2, 10, QChar('0')), "2");
            QCOMPARE(liste->Count(), ajoutees);
            QVERIFY2(LigneEnVue(liste, ajoutees - 1), qPrintable(QString::number(ajoutees)));
            QCOMPARE(liste->ItemIndex(), -1);
            // Ends the loop if the list never scrolls; row 0 would then stay in view for ever.
            QVERIFY(ajoutees < 100);
        }
        // The row before it is in view too: the new one is at the bottom.
        QVERIFY(LigneEnVue(liste, ajoutees - 2));
        QVERIFY(liste->verticalScrollBar()->value() > 0);
        QCOMPARE(Statut(), QString("Ajout de filiale avec succès"));
        QCOMPARE(Liste("ListBoxEmployes")->Count(), 0);
        // No click raised: the boxes keep the typed texts, not a row's.
        QCOMPARE(Edit("EdLocalisation")->text(),
                 QString("Ville %1").arg(ajoutees, 2, 10, QChar('0')));

        // The boxes still hold the last name added, so pressing the button again is refused as a
        // duplicate.
        Cliquer("BtnAjouterFiliale");
        QCOMPARE(Statut(), QString("Doublons parmi les filiales"));
        QVERIFY(LigneEnVue(liste, ajoutees - 1));
        QVERIFY(!LigneEnVue(liste, 0));

        // The last row is in view and can be clicked. Its deletion refills the list, which must
        // then jump from the bottom to the top.
        CliquerLigne("ListBoxFiliales", ajoutees - 1);
        Cliquer("BtnSupprimerFiliale");
        QCOMPARE(Statut(), QString("Suppression effectuée"));
        QCOMPARE(liste->Count(), ajoutees - 1);
        QVERIFY(HautEnVue(liste));
    }

    // An employee added past the rows the list shows is brought into view,
    // unselected, the status line unchanged; choosing the subsidiary again
    // and deleting an employee show the list's top.
    void nouvelEmployeEnVue() {
        AjouterFiliale("Lyon", "12,5");
        CliquerLigne("ListBoxFiliales", 0);
        TListBox* liste = Liste("ListBoxEmployes");
        AjouterEmploye({1, "Durand", "3000", "2", "500", ""});
        int ajoutes = 1;
        while (ajoutes < 3 || LigneEnVue(liste, 0)) {
            // The button alone adds another Durand, as the boxes keep their texts and the same
            // employee may be entered again.
            Cliquer("BtnAjoutEmploye");
            ++ajoutes;
            QCOMPARE(liste->Count(), ajoutes);
            QVERIFY2(LigneEnVue(liste, ajoutes - 1), qPrintable(QString::number(ajoutes)));
            QCOMPARE(liste->ItemIndex(), -1);
            QVERIFY(ajoutes < 100);
        }
        QVERIFY(LigneEnVue(liste, ajoutes - 2));
        QCOMPARE(Statut(), QString("Ajout de filiale avec succès"));
        QCOMPARE(Liste("ListBoxFiliales")->ItemIndex(), 0);

        // Row 0 is selected already. Clicking it again must still refill the employee list, or the
        // view would stay at the bottom.
        CliquerLigne("ListBoxFiliales", 0);
        QVERIFY(HautEnVue(liste));
        QCOMPARE(liste->Count(), ajoutes);

        Cliquer("BtnAjoutEmploye");
        // One more has just been added, so there are ajoutes + 1 rows and the last has the index
        // ajoutes. Deleting it brings the count back to ajoutes.
        CliquerLigne("ListBoxEmployes", ajoutes);
        Cliquer("BtnSuppEmploye");
        QCOMPARE(liste->Count(), ajoutes);
        QVERIFY(HautEnVue(liste));
    }

    void suppressionEmploye() {
        // Neither a subsidiary nor an employee is selected, and the message asks for the employee:
        // that selection is checked first. suppressionFiliale() covers an employee row selected
        // without a subsidiary.
        Cliquer("BtnSuppEmploye");
        QCOMPARE(Statut(), QString("sélection employé recquise"));
        AjouterFiliale("Lyon", "12,5");
        CliquerLigne("ListBoxFiliales", 0);
        AjouterEmploye({0, "Martin", "2000", "4", "", ""});
        AjouterEmploye({1, "Durand", "3000", "2", "500", ""});
        AjouterEmploye({2, "Dupont", "1500", "", "", "10000"});
        Cliquer("BtnSuppEmploye");
        QCOMPARE(Statut(), QString("sélection employé recquise"));
        QCOMPARE(Liste("ListBoxEmployes")->Count(), 3);

        Saisir("EdLocalisation", "x"); // the status line shows something else
        Cliquer("BtnAjouterFiliale");
        // Going to the new subsidiary and back refills the employee list, so the deletion works on
        // rows rebuilt from the company.
        CliquerLigne("ListBoxFiliales", 1);
        CliquerLigne("ListBoxFiliales", 0);
        CliquerLigne("ListBoxEmployes", 1);
        Cliquer("BtnSuppEmploye");
        QCOMPARE(Lignes(Liste("ListBoxEmployes")),
                 (QStringList{"Martin-Lyon-2050", "Dupont-Lyon-3000"}));
        // Durand must be gone from the company too; otherwise he would come back at the next
        // selection of Lyon.
        QCOMPARE(Entreprise->GetFiliale(0)->Employes().Count(), 2);
        QCOMPARE(Liste("ListBoxEmployes")->ItemIndex(), -1);
        QCOMPARE(Statut(), QString("Ajout de filiale avec succès")); // a success says nothing
        // The deletion has ended the selection, so a second click deletes nobody and asks for one
        // again.
        Cliquer("BtnSuppEmploye");
        QCOMPARE(Statut(), QString("sélection employé recquise"));
    }

    // The salary leaves the amount range: the standard error box, nothing
    // changed, and the program goes on.
    void salaireHorsLimites() {
        QStringList boite;
        // Replaces the function that opens the box, as the real one would wait for a person to
        // press OK. Title and text are kept for the comparison below.
        Application()->OuvrirBoiteErreur = [&](QMessageBox& message) {
            QCOMPARE(message.icon(), QMessageBox::Critical);
            QCOMPARE(message.standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
            boite << message.windowTitle() << message.text();
        };
        // Accepted as a rate, since 1E300 still fits a double; the trouble starts when it enters a
        // salary.
        AjouterFiliale("Lyon", "1E300");
        CliquerLigne("ListBoxFiliales", 0);
        // 2000 + 0 × 1E300 = 2000, so this one goes through. He is there, and selected, to show
        // that the failed addition changes neither the list nor the selection.
        AjouterEmploye({0, "Martin", "2000", "0", "", ""});
        QCOMPARE(Lignes(Liste("ListBoxEmployes")), QStringList{"Martin-Lyon-2000"});
        CliquerLigne("ListBoxEmployes", 0);

        // 0 + 1 × 1E300 is beyond the range of an amount, although each text is valid by itself.
        AjouterEmploye({0, "Durand", "0", "1", "", ""});
        // Put back at once: the replacement refers to boite, which ends with this function, while
        // the application lives on for the other tests.
        Application()->OuvrirBoiteErreur = [](QMessageBox& message) { message.exec(); };
        // Exactly two entries, so the box was opened once. Its title is the program's file name
        // without the extension.
        QCOMPARE(boite,
                 (QStringList{QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(),
                              "Opération en virgule flottante incorrecte."}));
        QCOMPARE(Statut(), QString("Ajout de filiale avec succès"));
        QCOMPARE(Lignes(Liste("ListBoxFiliales")), QStringList{"Lyon"});
        QCOMPARE(Liste("ListBoxFiliales")->ItemIndex(), 0);
        QCOMPARE(Lignes(Liste("ListBoxEmployes")), QStringList{"Martin-Lyon-2000"});
        QCOMPARE(Liste("ListBoxEmployes")->ItemIndex(), 0);
        // The employee must not stay in the company either, where a later refill of the list would
        // compute his salary again.
        QCOMPARE(Entreprise->GetFiliale(0)->Employes().Count(), 1);

        // Shows that the program still works after the error: the next valid addition is made as
        // usual.
        AjouterEmploye({0, "Petit", "1000", "0", "", ""});
        QCOMPARE(Lignes(Liste("ListBoxEmployes")),
                 (QStringList{"Martin-Lyon-2000", "Petit-Lyon-1000"}));
    }

    // Unsaved data, here two subsidiaries and an employee, must not hold up the closing.
    void fermetureSansQuestion() {
        AjouterFiliale("Lyon", "12,5");
        AjouterFiliale("Nantes", "3");
        CliquerLigne("ListBoxFiliales", 1);
        AjouterEmploye({1, "Durand", "3000", "2", "500", ""});
        // close() returns false if the window refuses to close.
        QVERIFY(Fenetre()->close());
        QVERIFY(!Fenetre()->isVisible());
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        // cleanup() checks that destroying the window freed the company.
    }
};

int main(int argc, char** argv) {
    // Written out and not left to QTEST_MAIN, which would create a plain QApplication:
    // Application() needs a TApplication. It must exist before the first window is opened.
    TApplication application(argc, argv);
    TestFichePrincipale test;
    // The result is zero when no test has failed, which makes it fit for the program's exit code.
    return QTest::qExec(&test, argc, argv);
}

#include "test_fiche_principale.moc"
