// Start-up: from the moment the process is spawned to its first painted
// window, for the program, for a bare Qt window and for a Qt window with one
// label built alongside, started in turn under the same environment. The probe plugin (see
// sonde_affichage.cpp) reports the instant of the first frame through a pipe.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Lancement.h"
#include "Outils.h"
#include "Rapport.h"

namespace {

std::string Variable(const char* nom) {
    const char* valeur = std::getenv(nom);
    return valeur != nullptr ? valeur : "";
}

std::string Base(const char* chemin) {
    const char* barre = std::strrchr(chemin, '/');
    if (const char* oblique = std::strrchr(chemin, '\\');
        oblique != nullptr && (barre == nullptr || oblique > barre)) {
        barre = oblique;
    }
    return barre != nullptr ? barre + 1 : chemin;
}

} // namespace

int main(int argc, char** argv) {
    // bench_demarrage [launches [program reference...]]: by default the
    // program against the bare window and against a window showing one text.
    // 61 rounds: over 8 runs on a shared machine the per-round ratio's spread
    // from run to run was 0.029 (standard deviation) at 21, 0.013 at 61, for 3 s.
    const int tours = argc > 1 ? std::max(1, std::atoi(argv[1])) : 61;
    std::vector<const char*> chemins;
    for (int i = 2; i < argc; ++i) {
        chemins.push_back(argv[i]);
    }
    if (chemins.size() < 2) {
        chemins = {GE_PROGRAMME, GE_FENETRE_NUE, GE_FENETRE_TEXTE};
    }
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        DefinirVariable("QT_QPA_PLATFORM", "offscreen");
    }
    // Warm the page cache and fontconfig's cache for each, untimed.
    for (int i = 0; i < 3; ++i) {
        for (const char* chemin : chemins) {
            if (MesurerPremiereImage(chemin, GE_DOSSIER_PLUGINS) < 0) {
                std::fprintf(stderr, "%s n'a montré aucune fenêtre\n", chemin);
                return 1;
            }
        }
    }
    std::vector<std::vector<long long>> durees(chemins.size());
    for (int i = 0; i < tours; ++i) {
        // Each round starts with the next one, so that none always runs
        // just after another.
        for (std::size_t k = 0; k < chemins.size(); ++k) {
            const std::size_t j = (k + static_cast<std::size_t>(i)) % chemins.size();
            const long long duree = MesurerPremiereImage(chemins[j], GE_DOSSIER_PLUGINS);
            if (duree < 0) {
                std::fprintf(stderr, "%s n'a montré aucune fenêtre\n", chemins[j]);
                return 1;
            }
            durees[j].push_back(duree);
        }
    }
    // The conditions the figures were taken under.
    std::string conditions = "QT_QPA_PLATFORM=" + Variable("QT_QPA_PLATFORM");
    if (Variable("QT_QPA_PLATFORM") == "xcb") {
        conditions += ", DISPLAY=" + Variable("DISPLAY");
    }
    conditions += ", LANG=" + Variable("LANG");
    std::printf("\nDémarrage jusqu'à la fenêtre peinte (%d tours de lancements alternés, %s)\n",
                tours, conditions.c_str());
    std::printf("  %s %s   %s %s %s %s\n", Colonne("cas", 20).c_str(),
                Colonne("médiane", 11, true).c_str(), Colonne("référence", 20).c_str(),
                Colonne("médiane", 11, true).c_str(), Colonne("rapport", 8, true).c_str(),
                Colonne("par tour [quartiles]", 24, true).c_str());
    // The launches of one round are adjacent in time: the ratio within each
    // round cancels most of the drift of a shared machine's load, which the
    // ratio of the two medians, taken over the whole run, does not.
    std::vector<double> parTour(chemins.size());
    for (std::size_t j = 1; j < chemins.size(); ++j) {
        std::vector<double> rapports;
        for (int i = 0; i < tours; ++i) {
            rapports.push_back(static_cast<double>(durees[0][static_cast<std::size_t>(i)]) /
                               static_cast<double>(durees[j][static_cast<std::size_t>(i)]));
        }
        parTour[j] = Mediane(rapports);
        char rapport[32];
        char tour[64];
        std::snprintf(rapport, sizeof rapport, "%.3f", Mediane(durees[0]) / Mediane(durees[j]));
        std::snprintf(tour, sizeof tour, "%.3f [%.3f–%.3f]", parTour[j], Quantile(rapports, 0.25),
                      Quantile(rapports, 0.75));
        std::printf("  %s %8.2f ms   %s %8.2f ms %s %s\n", Colonne(Base(chemins[0]), 20).c_str(),
                    Mediane(durees[0]) / 1e6, Colonne(Base(chemins[j]), 20).c_str(),
                    Mediane(durees[j]) / 1e6, Colonne(rapport, 8, true).c_str(),
                    Colonne(tour, 24, true).c_str());
    }
    // The program within a fifth of the least window that shows text, by the
    // median of the rounds' ratios.
    for (std::size_t j = 1; j < chemins.size(); ++j) {
        if (std::strcmp(chemins[0], GE_PROGRAMME) == 0 &&
            std::strcmp(chemins[j], GE_FENETRE_TEXTE) == 0) {
            std::printf("\nObjectifs (rapport, plafond, verdict, figure)\n");
            NoterObjectif("démarrage " + Base(chemins[0]) + " / " + Base(chemins[j]) + ", " +
                              "QT_QPA_PLATFORM=" + Variable("QT_QPA_PLATFORM") +
                              ", médiane des rapports par tour",
                          parTour[j], 1.2);
        }
    }
    return 0;
}
