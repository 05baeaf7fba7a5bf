// SIGTERM, SIGINT and SIGHUP (a session that ends, kill, Ctrl+C) close the
// windows as the user does, so that the program ends its own way, whenever
// the event loop can take them; when it cannot (before it runs, after it,
// or while it is held), they end the process at once, as if unhandled.
#pragma once

#include <memory>

class QSocketNotifier;

// While it lives, the first of the three signals that arrives while the
// event loop runs writes to a pipe that the loop reads: writing is the one
// thing a signal handler may safely do. Only the first instance of a process
// takes the signals.
class TSignauxArret {
public:
    TSignauxArret();
    ~TSignauxArret();
    TSignauxArret(const TSignauxArret&) = delete;
    TSignauxArret& operator=(const TSignauxArret&) = delete;

    // Takes the three signals from here on; until a loop runs, each ends the
    // process with the signal's own status. A signal the process was started
    // ignoring (nohup) stays ignored. Called first thing; idempotent.
    static void Installer();

    // Whether the event loop is running and reads the pipe: set around it.
    static void BoucleEnCours(bool enCours);

private:
    int FLecture = -1;
    std::unique_ptr<QSocketNotifier> FNotificateur;
};
