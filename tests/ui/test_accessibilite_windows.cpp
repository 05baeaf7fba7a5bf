// Accessibility on Windows, in the program's own process and on the windows
// platform, whose UI Automation provider serves Qt's accessibility
// interfaces to screen readers: each control's role and name as they get
// them, and each status message raised once per command as Qt's
// announcement, which Qt 6.8 hands to UI Automation as a notification.
#include <QAccessible>
#include <QTest>

#include <vector>

#include "Application.h"
#include "Controles.h"
#include "FenetrePilotee.h"
#include "UFichePrincipale.h"

namespace {

// The announcements raised, read on their way to the platform's own
// handler, which still gets them.
std::vector<QString> gAnnonces;
QAccessible::UpdateHandler gSuivant = nullptr;

void Relever(QAccessibleEvent* evenement) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (evenement->type() == QAccessible::Announcement) {
        gAnnonces.push_back(static_cast<QAccessibleAnnouncementEvent*>(evenement)->message());
    }
#else
    // Before 6.8, the hidden notification shown again with the message as
    // its name.
    if (evenement->type() == QAccessible::ObjectShow &&
        evenement->accessibleInterface()->role() == QAccessible::Notification) {
        gAnnonces.push_back(evenement->accessibleInterface()->text(QAccessible::Name));
    }
#endif
    if (gSuivant != nullptr) {
        gSuivant(evenement);
    }
}

} // namespace

class TestAccessibiliteWindows : public QObject, private FenetrePilotee {
    Q_OBJECT

private slots:
    void initTestCase() {
        QAccessible::setActive(true);
        gSuivant = QAccessible::installUpdateHandler(&Relever);
    }
    void cleanupTestCase() { QAccessible::installUpdateHandler(gSuivant); }
    void init() {
        QVERIFY(Ouvrir());
        gAnnonces.clear();
    }
    void cleanup() { Fermer(); }

    void rolesEtNoms_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("nomAccessible");
        auto ligne = [](const char* nom, QAccessible::Role role, const char* accessible) {
            QTest::newRow(nom) << nom << static_cast<int>(role) << QString::fromUtf8(accessible);
        };
        ligne("ListBoxFiliales", QAccessible::List, "Filiales");
        ligne("EdLocalisation", QAccessible::EditableText, "Localisation");
        ligne("EdTauxAnciennete", QAccessible::EditableText, "Taux ancienneté");
        ligne("BtnAjouterFiliale", QAccessible::Button, "Ajouter filiale");
        ligne("BtnSupprimerFiliale", QAccessible::Button, "Supprimer filiale");
        ligne("ListBoxEmployes", QAccessible::List, "Employés");
        ligne("BtnAjoutEmploye", QAccessible::Button, "Ajout");
        ligne("EdNomEmploye", QAccessible::EditableText, "Nom");
        ligne("StatusApplication", QAccessible::StatusBar, "");
    }

    void rolesEtNoms() {
        QFETCH(QString, nom);
        QFETCH(int, role);
        QFETCH(QString, nomAccessible);
        auto* controle = Fenetre()->findChild<QWidget*>(nom);
        QVERIFY(controle != nullptr);
        QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(controle);
        QVERIFY(interface != nullptr);
        QCOMPARE(static_cast<int>(interface->role()), role);
        QCOMPARE(interface->text(QAccessible::Name), nomAccessible);
        // Reachable from the window, as UI Automation walks it.
        QAccessibleInterface* racine = QAccessible::queryAccessibleInterface(Fenetre());
        QCOMPARE(static_cast<int>(racine->role()), static_cast<int>(QAccessible::Window));
        QAccessibleInterface* parent = interface;
        while (parent != nullptr && parent->object() != Fenetre()) {
            parent = parent->parent();
        }
        QVERIFY(parent != nullptr);
    }

    // Each command's message once, a repeated one again, and nothing for a
    // successful employee command, which sets no message.
    void unMessageParCommande() {
        Cliquer("BtnSupprimerFiliale");
        QCOMPARE(gAnnonces, std::vector<QString>{"Pas de filiale sélectionnée"});
        Cliquer("BtnSupprimerFiliale");
        QCOMPARE(gAnnonces, (std::vector<QString>{"Pas de filiale sélectionnée",
                                                  "Pas de filiale sélectionnée"}));
        gAnnonces.clear();
        AjouterFiliale("Lyon", "10");
        QCOMPARE(gAnnonces, std::vector<QString>{"Ajout de filiale avec succès"});
        gAnnonces.clear();
        CliquerLigne("ListBoxFiliales", 0);
        AjouterEmploye({0, "Martin", "2000", "4", "", ""});
        QCOMPARE(gAnnonces, std::vector<QString>{});
    }
};

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    TestAccessibiliteWindows test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_accessibilite_windows.moc"
