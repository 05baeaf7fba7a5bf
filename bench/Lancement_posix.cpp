// The probe's instant comes back through a pipe, on the descriptor that
// GE_SONDE_FD names in the started program.
#include "Lancement.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

long long MesurerPremiereImage(const char* programme, const char* dossierPlugins) {
    int tube[2];
    // Close-on-exec on both ends; the child's copy on descriptor 3 is not.
    if (pipe2(tube, O_CLOEXEC) != 0 || tube[1] == 3) {
        // Duplicating a descriptor onto itself may leave its close-on-exec flag set, so a write
        // end already numbered 3 is refused.
        return -1;
    }
    std::vector<std::string> variables;
    // Inherited values of the three variables are dropped, so that each name appears once, with
    // the value set below.
    for (char** v = environ; *v != nullptr; ++v) {
        const std::string variable = *v;
        if (variable.rfind("GE_SONDE_FD=", 0) != 0 && variable.rfind("QT_PLUGIN_PATH=", 0) != 0 &&
            variable.rfind("QT_QPA_GENERIC_PLUGINS=", 0) != 0) {
            variables.push_back(variable);
        }
    }
    variables.push_back("GE_SONDE_FD=3");
    variables.push_back(std::string("QT_PLUGIN_PATH=") + dossierPlugins);
    variables.push_back("QT_QPA_GENERIC_PLUGINS=sondeaffichage");
    std::vector<char*> envp;
    // envp points into the strings themselves: variables must neither grow nor go away before the
    // spawn.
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
    const long long debut = InstantNs();
    const int erreur = posix_spawn(&pid, programme, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must go before the reading starts, or read would never see the end of
    // the pipe.
    close(tube[1]);
    if (erreur != 0) {
        close(tube[0]);
        return -1;
    }
    char ligne[64] = {};
    std::size_t lu = 0;
    // The text may come in pieces; at most 63 bytes are read, which leaves a final zero for atoll.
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
    // Both instants come from the same clock: a start at 5000000000 and a line "5120000000" give
    // 120000000 ns, or 120 ms.
    return std::atoll(ligne) - debut;
}

void DefinirVariable(const char* nom, const char* valeur) {
    setenv(nom, valeur, 1);
}
