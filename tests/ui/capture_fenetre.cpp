// Makes the README's pictures of the window: starts the window on the display
// at hand, fills it through its widgets as a user would, and saves it as PNG.
// With --sombre, under a dark theme's palette; the scale is Qt's own
// (QT_SCALE_FACTOR, or the screen's). With --icone, the program's icon at its
// sizes over light and dark panels, each with its outline's contrast.
#include <QTest>

#include <cstdio>

#include "Application.h"
#include "PaletteSombre.h"
#include "PiloteFenetre.h"
#include "PlancheIcone.h"
#include "UFichePrincipale.h"

namespace {
void AjouterFiliale(PiloteFenetre& pilote, const QString& localisation, const QString& taux) {
    pilote.Saisir("EdLocalisation", localisation);
    pilote.Saisir("EdTauxAnciennete", taux);
    pilote.Cliquer("BtnAjouterFiliale");
}
} // namespace

int main(int argc, char** argv) {
    const bool sombre = argc == 3 && QByteArray(argv[1]) == "--sombre";
    const bool icone = argc == 3 && QByteArray(argv[1]) == "--icone";
    if (argc != 2 && !sombre && !icone) {
        std::fprintf(stderr, "usage: %s [--sombre | --icone] picture.png\n", argv[0]);
        return 2;
    }
    const QString image = QString::fromLocal8Bit(argv[argc - 1]);
    TApplication application(argc, argv);
    if (icone) {
        if (!PlancheIcone().save(image, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(image));
            return 1;
        }
        return 0;
    }
    if (sombre) {
        QApplication::setPalette(PaletteSombre());
    }
    TfrmGestionEntreprise fenetre;
    fenetre.show();
    if (!QTest::qWaitForWindowExposed(&fenetre)) {
        std::fprintf(stderr, "the window was not shown\n");
        return 1;
    }
    // A virtual display has no window manager to give the window the focus,
    // which the picture shows on the employee list.
    fenetre.activateWindow();
    if (!QTest::qWaitForWindowActive(&fenetre)) {
        std::fprintf(stderr, "the window did not become active\n");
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
    // A name too long for the list: the row keeps its salary in view.
    pilote.Saisir("EdNomEmploye", "Marie-Christine Delacroix-Beaumont");
    pilote.Saisir("EdSalaireBase", "2400");
    pilote.Saisir("EdAnciennete", "3");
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
    pilote.CliquerLigne("ListBoxEmployes", 3);
    QTest::qWait(50); // let the last repaints through
    if (!fenetre.grab().save(image, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(image));
        return 1;
    }
    return 0;
}
