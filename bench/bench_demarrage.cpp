// Start-up: from the moment the process is spawned to its first painted
// window, for the program and for a bare Qt window built alongside, started
// alternately under the same environment. The probe plugin (see
// sonde_affichage.cpp) reports the instant of the first frame through a pipe.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

extern char** environ;

namespace {

long long Maintenant() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// Nanoseconds from spawn to the first painted frame; -1 when the program
// ended or failed without showing one.
long long Mesurer(const char* programme) {
    int tube[2];
    // Close-on-exec on both ends; the child's copy on descriptor 3 is not.
    if (pipe2(tube, O_CLOEXEC) != 0 || tube[1] == 3) {
        return -1;
    }
    std::vector<std::string> variables;
    for (char** v = environ; *v != nullptr; ++v) {
        const std::string variable = *v;
        if (variable.rfind("GE_SONDE_FD=", 0) != 0 && variable.rfind("QT_PLUGIN_PATH=", 0) != 0 &&
            variable.rfind("QT_QPA_GENERIC_PLUGINS=", 0) != 0) {
            variables.push_back(variable);
        }
    }
    variables.push_back("GE_SONDE_FD=3");
    variables.push_back(std::string("QT_PLUGIN_PATH=") + GE_DOSSIER_PLUGINS);
    variables.push_back("QT_QPA_GENERIC_PLUGINS=sondeaffichage");
    std::vector<char*> envp;
    for (std::string& variable : variables) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, tube[1], 3);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(programme), nullptr};

    pid_t pid = 0;
    const long long debut = Maintenant();
    const int erreur = posix_spawn(&pid, programme, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(tube[1]);
    if (erreur != 0) {
        close(tube[0]);
        return -1;
    }
    char ligne[64] = {};
    std::size_t lu = 0;
    while (lu < sizeof ligne - 1) {
        const ssize_t n = read(tube[0], ligne + lu, sizeof ligne - 1 - lu);
        if (n <= 0) {
            break;
        }
        lu += static_cast<std::size_t>(n);
    }
    close(tube[0]);
    int statut = 0;
    waitpid(pid, &statut, 0);
    if (lu == 0) {
        return -1;
    }
    return std::atoll(ligne) - debut;
}

double Mediane(std::vector<long long> valeurs) {
    std::sort(valeurs.begin(), valeurs.end());
    const std::size_t n = valeurs.size();
    return n % 2 == 1 ? static_cast<double>(valeurs[n / 2])
                      : (static_cast<double>(valeurs[n / 2 - 1]) + valeurs[n / 2]) / 2.0;
}

const char* Base(const char* chemin) {
    const char* barre = std::strrchr(chemin, '/');
    return barre != nullptr ? barre + 1 : chemin;
}

} // namespace

int main(int argc, char** argv) {
    // bench_demarrage [launches [program reference]]: by default the program
    // against the bare window.
    const int tours = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    const char* const cheminProgramme = argc > 3 ? argv[2] : GE_PROGRAMME;
    const char* const cheminReference = argc > 3 ? argv[3] : GE_FENETRE_NUE;
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    // Warm the page cache and fontconfig's cache for both, untimed.
    for (int i = 0; i < 3; ++i) {
        if (Mesurer(cheminProgramme) < 0 || Mesurer(cheminReference) < 0) {
            std::fprintf(stderr, "le programme n'a montré aucune fenêtre\n");
            return 1;
        }
    }
    std::vector<long long> programme;
    std::vector<long long> nue;
    for (int i = 0; i < tours; ++i) {
        // Alternate the order so that neither always runs just after the other.
        if (i % 2 == 0) {
            programme.push_back(Mesurer(cheminProgramme));
            nue.push_back(Mesurer(cheminReference));
        } else {
            nue.push_back(Mesurer(cheminReference));
            programme.push_back(Mesurer(cheminProgramme));
        }
    }
    if (std::count(programme.begin(), programme.end(), -1) != 0 ||
        std::count(nue.begin(), nue.end(), -1) != 0) {
        std::fprintf(stderr, "un lancement n'a montré aucune fenêtre\n");
        return 1;
    }
    const double mesure = Mediane(programme);
    const double reference = Mediane(nue);
    std::printf("\nDémarrage jusqu'à la fenêtre peinte (médiane de %d lancements alternés, "
                "QT_QPA_PLATFORM=%s)\n",
                tours, std::getenv("QT_QPA_PLATFORM"));
    std::printf("  %-46s %11s   %-46s %11s %8s\n", "cas", "mediane", "reference", "mediane",
                "rapport");
    std::printf("  %-46s %8.2f ms   %-46s %8.2f ms %8.3f\n", Base(cheminProgramme), mesure / 1e6,
                Base(cheminReference), reference / 1e6, mesure / reference);
    return 0;
}
