// Starts a program with the first-frame probe loaded into it (see
// sonde_affichage.cpp), one way on POSIX systems and another on Windows.
#pragma once

#include <chrono>

// The instant both this process and the probe in the started one read: the
// steady clock, in nanoseconds.
inline long long InstantNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Starts the program, the probe found in the folder of Qt plugins named, and
// waits for it to end: the nanoseconds from the start to its first painted
// frame, or -1 when it ended or failed without showing one.
long long MesurerPremiereImage(const char* programme, const char* dossierPlugins);

// Sets an environment variable of this process, which the programs it starts
// inherit.
void DefinirVariable(const char* nom, const char* valeur);
