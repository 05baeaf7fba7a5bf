// A list box as assistive technology reads it: a list whose children are its
// rows, named by their whole labels, with the states a screen reader reviews;
// nothing of a table, no help text repeating its name; its row objects kept
// true across refills.
#include <QAccessible>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "Accessibilite.h"
#include "AccessibleListe.h"
#include "Application.h"
#include "ListBox.h"
#include "PiloteFenetre.h"

class TestListeAccessible : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QWidget> FFenetre;
    TListBox* FListe = nullptr;

    void Remplir(const std::vector<std::string>& lignes) {
        FListe->RemplacerLignes(std::vector<std::string_view>(lignes.begin(), lignes.end()));
    }
    QAccessibleInterface* Interface() const {
        return QAccessible::queryAccessibleInterface(FListe);
    }

private slots:
    void initTestCase() { InstallerRolesAccessibles(); }

    void init() {
        FListe = pilote::ControleSeul<TListBox>(FFenetre, QSize(300, 300), QRect(10, 10, 200, 130));
        FListe->setAccessibleName(QStringLiteral("Employés"));
        FListe->SetFinGardee(QStringLiteral("-"));
        QVERIFY(QTest::qWaitForWindowExposed(FFenetre.get()));
    }

    void cleanup() { FFenetre.reset(); }

    // A list, heard by its name once: no table, no help text, no description.
    void uneListeDeLignes() {
        const std::string longue = "Marie-Christine Beaumont-Delacroix-Lyon-2437,5";
        Remplir({"Durand-Lyon-3525", longue, "Petit-Nice-1800"});
        QAccessibleInterface* liste = Interface();
        QVERIFY(liste != nullptr);
        QCOMPARE(liste->role(), QAccessible::List);
        QCOMPARE(liste->text(QAccessible::Name), QStringLiteral("Employés"));
        QVERIFY(liste->tableInterface() == nullptr);
        QVERIFY(liste->text(QAccessible::Help).isEmpty());
        QVERIFY(liste->text(QAccessible::Description).isEmpty());
        QCOMPARE(liste->childCount(), 3);
        const QStringList noms{"Durand-Lyon-3525", QString::fromStdString(longue),
                               "Petit-Nice-1800"};
        for (int i = 0; i < 3; ++i) {
            QAccessibleInterface* ligne = liste->child(i);
            QVERIFY(ligne != nullptr);
            QCOMPARE(ligne->role(), QAccessible::ListItem);
            // The whole label, also where the row is shortened on screen.
            QCOMPARE(ligne->text(QAccessible::Name), noms[i]);
            QCOMPARE(ligne->parent(), liste);
            QCOMPARE(liste->indexOfChild(ligne), i);
            QCOMPARE(liste->child(i), ligne);
        }
        QVERIFY(FListe->TexteAffiche(1) != noms[1]);
        QVERIFY(liste->child(3) == nullptr);
        QVERIFY(liste->child(-1) == nullptr);
    }

    // The selected, current row and the rows scrolled out of sight, as flat
    // review and the arrow keys find them; a point of the screen gives the
    // row drawn there.
    void etatsEtPlaces() {
        std::vector<std::string> lignes;
        for (int i = 0; i < 40; ++i) {
            lignes.push_back("Ligne " + std::to_string(i));
        }
        Remplir(lignes);
        FListe->setFocus();
        QTest::keyClick(FListe, Qt::Key_Down);
        QTest::keyClick(FListe, Qt::Key_Down);
        QCOMPARE(FListe->ItemIndex(), 1);
        QAccessibleInterface* liste = Interface();
        const QAccessible::State premiere = liste->child(0)->state();
        const QAccessible::State choisie = liste->child(1)->state();
        const QAccessible::State derniere = liste->child(39)->state();
        QVERIFY(premiere.selectable && !premiere.selected && !premiere.focused);
        QVERIFY(choisie.selected && choisie.focused);
        QVERIFY(!premiere.offscreen && !premiere.invisible);
        QVERIFY(derniere.offscreen);
        QCOMPARE(liste->focusChild(), liste->child(1));
        const QRect zone = liste->child(2)->rect();
        QVERIFY(zone.isValid());
        QVERIFY(liste->rect().contains(zone));
        QCOMPARE(liste->childAt(zone.center().x(), zone.center().y()), liste->child(2));
        FFenetre->hide();
        QVERIFY(liste->child(1)->state().invisible);
    }

    // After a refill the objects of the rows still there stay, those past the
    // end go, and each kept one reads its new label.
    void apresUnRemplissage() {
        Remplir({"Lyon", "Paris", "Nice"});
        QAccessibleInterface* liste = Interface();
        std::vector<QAccessible::Id> ids;
        for (int i = 0; i < 3; ++i) {
            QVERIFY(!liste->child(i)->text(QAccessible::Name).isEmpty());
            ids.push_back(QAccessible::uniqueId(liste->child(i)));
        }
        Remplir({"Lyon", "Rome"});
        // Where no assistive technology listens (offscreen), the list box
        // does not tell the list: it is told here as it would be.
        if (!QAccessible::isActive()) {
            static_cast<AccessibleListe*>(liste)->LignesRemplacees();
        }
        QCOMPARE(liste->childCount(), 2);
        QCOMPARE(QAccessible::uniqueId(liste->child(0)), ids[0]);
        QCOMPARE(QAccessible::uniqueId(liste->child(1)), ids[1]);
        QVERIFY(QAccessible::accessibleInterface(ids[2]) == nullptr);
        QCOMPARE(liste->child(1)->text(QAccessible::Name), QStringLiteral("Rome"));
        // Emptied, the list has no rows left to name.
        Remplir({});
        if (!QAccessible::isActive()) {
            static_cast<AccessibleListe*>(liste)->LignesRemplacees();
        }
        QCOMPARE(liste->childCount(), 0);
        QVERIFY(QAccessible::accessibleInterface(ids[0]) == nullptr);
    }
};

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    TestListeAccessible test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_liste_accessible.moc"
