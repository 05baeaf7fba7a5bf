// A subsidiary staffed with n employees of the three kinds, labelled by the
// model, as the benchmarks fill their lists with.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "UClassesGestionEntreprise.h"

// The kinds rotate with i % 3, so n = 7 adds three TEmployeBureau, two TCadre and two TCommercial;
// a zero or negative n adds nobody.
inline std::unique_ptr<TFiliale> FilialeAvecEmployes(int n) {
    auto filiale = std::make_unique<TFiliale>();
    filiale->Initialiser("Saint-Étienne", "12.5");
    for (int i = 0; i < n; ++i) {
        char nom[32];
        std::snprintf(nom, sizeof nom, "Employé %06d", i);
        // The base repeats every 1000 employees: i = 1234 gives "1734.25".
        const std::string base = std::to_string(1500 + i % 1000) + ".25";
        std::unique_ptr<TEmploye> employe;
        if (i % 3 == 0) {
            auto bureau = std::make_unique<TEmployeBureau>();
            bureau->Initialiser(nom, base, std::to_string(i % 40));
            employe = std::move(bureau);
        } else if (i % 3 == 1) {
            auto cadre = std::make_unique<TCadre>();
            cadre->Initialiser(nom, base, std::to_string(i % 40), "500");
            employe = std::move(cadre);
        } else {
            auto commercial = std::make_unique<TCommercial>();
            commercial->Initialiser(nom, base, std::to_string(i * 7));
            employe = std::move(commercial);
        }
        // This must come before the move, which leaves employe null. The raw pointer stays good
        // once the unique_ptr is returned, since the TFiliale itself does not move.
        employe->SetFiliale(filiale.get());
        filiale->AjouterEmploye(std::move(employe));
    }
    return filiale;
}
