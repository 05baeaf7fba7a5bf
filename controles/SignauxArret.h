// SIGTERM, SIGINT and SIGHUP (a session that ends, kill, Ctrl+C) close the
// windows as the user does, so that the program ends its own way.
#pragma once

#include <memory>

class QSocketNotifier;

// While it lives, the three signals write to a pipe that the event loop reads:
// writing is the one thing a signal handler may safely do. Only the first
// instance of a process takes the signals.
class TSignauxArret {
public:
    TSignauxArret();
    ~TSignauxArret();
    TSignauxArret(const TSignauxArret&) = delete;
    TSignauxArret& operator=(const TSignauxArret&) = delete;

private:
    int FLecture = -1;
    std::unique_ptr<QSocketNotifier> FNotificateur;
};
