// Makes the README's picture of the window: starts the window on the display
// at hand, fills it through its widgets as a user would, and saves it as PNG.
#include <QTest>

#include <cstdio>

#include "Application.h"
#include "PiloteFenetre.h"
#include "UFichePrincipale.h"

namespace {
void AjouterFiliale(PiloteFenetre& pilote, const QString& localisation, const QString& taux) {
    pilote.Saisir("EdLocalisation", localisation);
    pilote.Saisir("EdTauxAnciennete", taux);
    pilote.Cliquer("BtnAjouterFiliale");
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s picture.png\n", argv[0]);
        return 2;
    }
    TApplication application(argc, argv);
    TfrmGestionEntreprise fenetre;
    fenetre.show();
    if (!QTest::qWaitForWindowExposed(&fenetre)) {
        std::fprintf(stderr, "the window was not shown\n");
        return 1;
    }
    PiloteFenetre pilote(fenetre);
    AjouterFiliale(pilote, "Lyon", "12,5");
    AjouterFiliale(pilote, "Nantes", "3");
    AjouterFiliale(pilote, "Paris", "8,25");
    pilote.CliquerLigne("ListBoxFiliales", 2);
    pilote.ChoisirType(2);
    pilote.Saisir("EdNomEmploye", "Bernard");
    pilote.Saisir("EdSalaireBase", "1800");
    pilote.Saisir("EdCA", "24000");
    pilote.Cliquer("BtnAjoutEmploye");
    pilote.CliquerLigne("ListBoxFiliales", 0);
    pilote.ChoisirType(0);
    pilote.Saisir("EdNomEmploye", "Martin");
    pilote.Saisir("EdSalaireBase", "2000");
    pilote.Saisir("EdAnciennete", "4");
    pilote.Cliquer("BtnAjoutEmploye");
    pilote.ChoisirType(2);
    pilote.Saisir("EdNomEmploye", "Dupont");
    pilote.Saisir("EdSalaireBase", "1500");
    pilote.Saisir("EdCA", "10000");
    pilote.Cliquer("BtnAjoutEmploye");
    pilote.ChoisirType(1);
    pilote.Saisir("EdNomEmploye", "Durand");
    pilote.Saisir("EdSalaireBase", "3000");
    pilote.Saisir("EdAnciennete", "2");
    pilote.Saisir("EdPrime", "500");
    pilote.Cliquer("BtnAjoutEmploye");
    pilote.CliquerLigne("ListBoxEmployes", 2);
    QTest::qWait(50); // let the last repaints through
    if (!fenetre.grab().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
