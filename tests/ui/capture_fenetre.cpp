// Makes the README's pictures of the window: starts the window on the display
// at hand, fills it through its widgets as a user would, and saves it as PNG.
// With --sombre, under a dark theme's palette; the scale is Qt's own
// (QT_SCALE_FACTOR, or the screen's). With --icone, the program's icon at its
// sizes over light and dark panels, each with its outline's contrast. With
// --refus, after a refused subsidiary and a refused employee, their boxes
// at fault marked.
#include <QTest>

#include <cstdio>

#include "Application.h"
#include "FenetrePilotee.h"
#include "PaletteSombre.h"
#include "PlancheIcone.h"
#include "UFichePrincipale.h"

int main(int argc, char** argv) {
    bool sombre = false;
    bool icone = false;
    bool refus = false;
    bool inconnue = argc < 2;
    for (int i = 1; i + 1 < argc; ++i) {
        const QByteArray option(argv[i]);
        sombre = sombre || option == "--sombre";
        icone = icone || option == "--icone";
        refus = refus || option == "--refus";
        inconnue = inconnue || (option != "--sombre" && option != "--icone" && option != "--refus");
    }
    if (inconnue || (icone && (sombre || refus))) {
        std::fprintf(stderr, "usage: %s [--sombre] [--refus] | --icone picture.png\n", argv[0]);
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
    // The window as a user would fill it, under French figures as it types.
    FenetrePilotee pilote;
    if (!pilote.Ouvrir()) {
        std::fprintf(stderr, "the window was not shown, or did not become active\n");
        return 1;
    }
    pilote.AjouterFiliale("Lyon", "12,5");
    pilote.AjouterFiliale("Nantes", "3");
    pilote.AjouterFiliale("Paris", "8,25");
    pilote.CliquerLigne("ListBoxFiliales", 2);
    pilote.AjouterEmploye({2, "Bernard", "1800", "", "", "24000"});
    pilote.CliquerLigne("ListBoxFiliales", 0);
    pilote.AjouterEmploye({0, "Martin", "2000", "4", "", ""});
    // A name too long for the list: the row keeps its salary in view.
    pilote.AjouterEmploye({0, "Marie-Christine Delacroix-Beaumont", "2400", "3", "", ""});
    pilote.AjouterEmploye({2, "Dupont", "1500", "", "", "10000"});
    pilote.AjouterEmploye({1, "Durand", "3000", "2", "500", ""});
    pilote.CliquerLigne("ListBoxEmployes", 3);
    if (refus) {
        // A refusal on each side: a rate typed with a point, then a bonus
        // typed with letters O; the boxes at fault are marked.
        pilote.AjouterFiliale("Lille", "2.5");
        pilote.AjouterEmploye({1, "Lefèvre", "2800", "3", "5OO", ""});
    }
    QTest::qWait(50); // let the last repaints through
    if (!pilote.Fenetre()->grab().save(image, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(image));
        return 1;
    }
    return 0;
}
