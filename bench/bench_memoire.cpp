// Memory with many employees: the heap the model takes per employee and what
// the list box adds per row, each beyond the label's own text, against a raw
// QListWidget holding the same rows; and the process's resident memory.

#include <QApplication>
#include <QEvent>
#include <QListWidget>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "Controles.h"
#include "Effectifs.h"
#include "Memoire.h"
#include "Outils.h"
#include "ParametresRegionaux.h"

namespace {

// Called on a widget while it is empty, so that what a first show allocates falls before the first
// heap reading, and again once it is filled, so that laying out and painting the rows counts in
// the difference.
void Peindre(QWidget& widget) {
    widget.resize(320, 480);
    widget.show();
    LaisserPeindre<QCoreApplication>();
}

} // namespace

int main(int argc, char** argv) {
    PlateformeHorsEcranParDefaut();
    // The count must be positive, since n divides the averages below.
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
    QApplication application(argc, argv);
    DefinirSeparateurDecimal(".");

    // Both widgets are shown empty before the starting resident figure, which thus already
    // includes the two windows.
    TListBox listBox;
    Peindre(listBox);
    QListWidget listWidget;
    Peindre(listWidget);
    const double residentDepart = ResidentMo();

    const double tasAvantModele = TasUtilise();
    std::unique_ptr<TFiliale> filiale = FilialeAvecEmployes(n);
    const double tasModele = TasUtilise() - tasAvantModele;
    const double residentModele = ResidentMo();

    double texte = 0;
    for (int i = 0; i < n; ++i) {
        // size() counts UTF-8 bytes, not characters: an "é" weighs two.
        texte += static_cast<double>(filiale->Employes().Cle(i).size());
    }
    texte /= n;

    const double tasAvantListe = TasUtilise();
    filiale->AfficherEmployes(listBox);
    Peindre(listBox);
    const double tasListe = TasUtilise() - tasAvantListe;
    const double residentListe = ResidentMo();

    const double tasAvantReference = TasUtilise();
    {
        // This scope destroys the temporary list before the second heap reading. The texts stay
        // counted, because the items share the strings' data.
        QStringList textes;
        textes.reserve(n);
        for (int i = 0; i < n; ++i) {
            textes.append(QString::fromStdString(filiale->Employes().Cle(i)));
        }
        listWidget.setUpdatesEnabled(false);
        listWidget.addItems(textes);
        // Updates must be back on before Peindre, or the filled rows would not be painted within
        // the measurement.
        listWidget.setUpdatesEnabled(true);
    }
    Peindre(listWidget);
    const double tasReference = TasUtilise() - tasAvantReference;

    std::printf("\nMémoire avec %d employés (libellé moyen : %.1f octets UTF-8)\n", n, texte);
    std::printf("  %-58s %10.1f Mo\n", "résident, fenêtres vides", residentDepart);
    std::printf("  %-58s %10.1f Mo\n", "résident, employés dans le modèle", residentModele);
    std::printf("  %-58s %10.1f Mo\n", "résident, et dans la liste", residentListe);
    std::printf("  %-58s %10.1f octets\n", "tas du modèle par employé", tasModele / n);
    // For example, 12 000 000 bytes for 100 000 employees with labels of 25 bytes give 120 per
    // employee, 95 of them beyond the text.
    std::printf("  %-58s %10.1f octets\n", "  au-delà du texte du libellé", tasModele / n - texte);
    std::printf("  %-58s %10.1f octets\n", "tas de TListBox par ligne", tasListe / n);
    std::printf("  %-58s %10.1f octets\n", "  au-delà du texte du libellé", tasListe / n - texte);
    std::printf("  %-58s %10.1f octets\n", "référence : tas de QListWidget par ligne",
                tasReference / n);
    // Below 1, TListBox takes less heap per row than QListWidget.
    std::printf("  %-58s %10.3f\n", "rapport TListBox / QListWidget", tasListe / tasReference);
    return 0;
}
