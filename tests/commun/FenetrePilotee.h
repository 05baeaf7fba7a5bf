// The main window opened for one test and driven as a person would: the
// regional settings the test types for, a new window shown and waited for,
// closed again at the test's end.
#pragma once

#include <memory>
#include <string>

#include "PiloteFenetre.h"

class TfrmGestionEntreprise;

class FenetrePilotee : public PiloteFenetre {
public:
    // What the window must have become before a test drives it: active (the
    // offscreen platform and a virtual display make it so on request), or
    // only exposed where the platform activates nothing.
    enum class Attente { Active, Exposee };

    FenetrePilotee();
    ~FenetrePilotee();

    // Closes the window before, if any, sets the decimal separator and the
    // comparison locale, then shows a new window; false when it did not
    // reach the state awaited.
    [[nodiscard]] bool Ouvrir(Attente attente = Attente::Active,
                              const std::string& separateur = ",",
                              const std::string& locale = "fr_FR");
    void Fermer();
    TfrmGestionEntreprise* Fenetre() const { return FFenetre.get(); }

private:
    std::unique_ptr<TfrmGestionEntreprise> FFenetre;
};
