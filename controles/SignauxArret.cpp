// The signal-to-close pipe: a signal becomes a close of every window.
#include "SignauxArret.h"

#include <QApplication>
#include <QSocketNotifier>

#include <sys/socket.h>
#include <unistd.h>

#include <csignal>

namespace {
// Where the signal handler writes, the one thing it may safely do.
int gSignalArret = -1;

void NoterSignalArret(int) {
    const char octet = 1;
    [[maybe_unused]] const ssize_t ecrits = ::write(gSignalArret, &octet, 1);
}
} // namespace

TSignauxArret::TSignauxArret() {
    int paire[2];
    if (gSignalArret >= 0 ||
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, paire) != 0) {
        return;
    }
    gSignalArret = paire[0];
    FLecture = paire[1];
    FNotificateur = std::make_unique<QSocketNotifier>(paire[1], QSocketNotifier::Read);
    QObject::connect(FNotificateur.get(), &QSocketNotifier::activated, FNotificateur.get(), [this] {
        char octet = 0;
        while (::read(FLecture, &octet, 1) > 0) {
        }
        // As if the user closed the window: it and the company are freed.
        QApplication::closeAllWindows();
        QCoreApplication::quit();
    });
    struct sigaction action {};
    action.sa_handler = NoterSignalArret;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        sigaction(signal, &action, nullptr);
    }
}

TSignauxArret::~TSignauxArret() {
    if (FLecture >= 0) {
        for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
            std::signal(signal, SIG_DFL);
        }
        FNotificateur.reset();
        ::close(FLecture);
        ::close(gSignalArret);
        gSignalArret = -1;
    }
}
