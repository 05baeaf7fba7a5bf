// Memory of the real program: its one window, as the program starts it, then
// holding one subsidiary of n employees (100 000 by default) that the user
// has chosen, so that the window shows them all. Resident memory of the
// process at each step, and the heap the employees' display adds.

#include <QTest>

#include <cstdio>
#include <cstdlib>

#include "Application.h"
#include "Effectifs.h"
#include "Memoire.h"
#include "Outils.h"
#include "ParametresRegionaux.h"
#include "UClassesGestionEntreprise.h"
#include "UFichePrincipale.h"

int main(int argc, char** argv) {
    PlateformeHorsEcranParDefaut();
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
    TApplication application(argc, argv);
    TfrmGestionEntreprise fenetre;
    fenetre.show();
    if (!QTest::qWaitForWindowExposed(&fenetre)) {
        std::fprintf(stderr, "la fenêtre n'a pas été montrée\n");
        return 1;
    }
    LaisserPeindre<QCoreApplication>();
    const double residentVide = ResidentMo();

    // The staff's texts are written with a point, whatever the user's setting.
    const std::string separateur = SeparateurDecimal();
    DefinirSeparateurDecimal(".");
    const double tasAvantModele = TasUtilise();
    Entreprise->AjouterFiliale(FilialeAvecEmployes(n));
    const double tasModele = TasUtilise() - tasAvantModele;
    DefinirSeparateurDecimal(separateur);
    const double residentModele = ResidentMo();

    // The user picks the subsidiary: the window fills its employee list.
    auto* filiales = fenetre.findChild<TListBox*>("ListBoxFiliales");
    auto* employes = fenetre.findChild<TListBox*>("ListBoxEmployes");
    Entreprise->AfficherFiliales(*filiales);
    LaisserPeindre<QCoreApplication>();
    const double tasAvantListe = TasUtilise();
    const QRect ligne = filiales->visualRect(filiales->model()->index(0, 0));
    QTest::mouseClick(filiales->viewport(), Qt::LeftButton, {}, ligne.center());
    LaisserPeindre<QCoreApplication>();
    const double tasListe = TasUtilise() - tasAvantListe;
    const double residentListe = ResidentMo();
    if (employes->Count() != n) {
        std::fprintf(stderr, "la fenêtre montre %d employés au lieu de %d\n", employes->Count(), n);
        return 1;
    }

    std::printf("\nMémoire de la fenêtre du programme avec %d employés d'une filiale choisie\n", n);
    std::printf("  %-58s %10.1f Mo\n", "résident, fenêtre vide", residentVide);
    std::printf("  %-58s %10.1f Mo\n", "résident, employés dans le modèle", residentModele);
    std::printf("  %-58s %10.1f Mo\n", "résident, et montrés dans la fenêtre", residentListe);
    std::printf("  %-58s %10.1f octets\n", "tas du modèle par employé", tasModele / n);
    std::printf("  %-58s %10.1f octets\n", "tas de la liste de la fenêtre par ligne", tasListe / n);
    return 0;
}
