// The signal-to-close pipe: a signal becomes a close of every window, or the
// end of the process when no event loop can take it.
#include "SignauxArret.h"

#include <QApplication>
#include <QSocketNotifier>

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>

namespace {
// Where the signal handler writes, the one thing it may safely do.
std::atomic<int> gSignalArret{-1};
std::atomic<bool> gBoucleEnCours{false};
// Signals already handed to the loop: a second one means it did not act.
std::atomic<int> gSignauxTransmis{0};
std::atomic<bool> gInstalle{false};

constexpr int kSignaux[] = {SIGTERM, SIGINT, SIGHUP};

// As if the program had never handled it: the default action (the process
// ends, its status telling the signal), taken at once.
void FinirCommeSansGestionnaire(int signal) {
    struct sigaction defaut {};
    defaut.sa_handler = SIG_DFL;
    sigemptyset(&defaut.sa_mask);
    sigaction(signal, &defaut, nullptr);
    sigset_t masque;
    sigemptyset(&masque);
    sigaddset(&masque, signal);
    pthread_sigmask(SIG_UNBLOCK, &masque, nullptr);
    raise(signal);
}

void NoterSignalArret(int signal) {
    const int erreur = errno;
    const int tube = gSignalArret.load();
    if (gBoucleEnCours.load() && tube >= 0 && gSignauxTransmis.fetch_add(1) == 0) {
        const char octet = 1;
        if (::write(tube, &octet, 1) == 1) {
            errno = erreur;
            return;
        }
    }
    FinirCommeSansGestionnaire(signal);
}
} // namespace

void TSignauxArret::Installer() {
    if (gInstalle.exchange(true)) {
        return;
    }
    struct sigaction action {};
    action.sa_handler = NoterSignalArret;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kSignaux) {
        struct sigaction avant {};
        sigaction(signal, &action, &avant);
        if (avant.sa_handler == SIG_IGN) {
            sigaction(signal, &avant, nullptr);
        }
    }
}

void TSignauxArret::BoucleEnCours(bool enCours) {
    gBoucleEnCours.store(enCours);
}

TSignauxArret::TSignauxArret() {
    Installer();
    int paire[2];
    if (gSignalArret.load() >= 0 ||
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, paire) != 0) {
        return;
    }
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
    gSignalArret.store(paire[0]);
}

TSignauxArret::~TSignauxArret() {
    if (FLecture >= 0) {
        // No loop reads the pipe any more: from here a signal ends the process.
        gBoucleEnCours.store(false);
        const int ecriture = gSignalArret.exchange(-1);
        FNotificateur.reset();
        ::close(FLecture);
        ::close(ecriture);
    }
}
