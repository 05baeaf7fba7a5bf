/*
 * Sets the regional settings, then builds, shows and awaits a fresh main window; a failed wait
 * leaves it open until Fermer, the next Ouvrir or destruction.
 */
#include "FenetrePilotee.h"

#include <QTest>

#include "ParametresRegionaux.h"
#include "UFichePrincipale.h"

// Defined here, where TfrmGestionEntreprise is complete, because unique_ptr's deleter needs the
// full type.
FenetrePilotee::FenetrePilotee() = default;
FenetrePilotee::~FenetrePilotee() = default;

bool FenetrePilotee::Ouvrir(Attente attente, const std::string& separateur,
                            const std::string& locale) {
    Fermer();
    DefinirSeparateurDecimal(separateur);
    DefinirLocaleUtilisateur(locale);
    FFenetre = std::make_unique<TfrmGestionEntreprise>();
    Piloter(*FFenetre);
    FFenetre->show();
    if (!QTest::qWaitForWindowExposed(FFenetre.get())) {
        return false;
    }
    if (attente == Attente::Exposee) {
        return true;
    }
    // A virtual display has no window manager to give the window the focus.
    FFenetre->activateWindow();
    return QTest::qWaitForWindowActive(FFenetre.get());
}

void FenetrePilotee::Fermer() {
    FFenetre.reset();
}
