// Windows asks a program to end through its windows: a close from the
// taskbar or taskkill reaches the window as the user's own through Qt, and
// the end of the session is WM_ENDSESSION, after which Windows ends the
// process. That one is taken here, so that the windows close as the user
// closes them before Windows ends the process.
#include "SignauxArret.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QSocketNotifier>

#include <windows.h>

#include <atomic>

namespace {
std::atomic<bool> gBoucleEnCours{false};

class TFinDeSession : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        const MSG* msg = static_cast<const MSG*>(message);
        // Every top-level window gets the message: the first one acts.
        if (type == "windows_generic_MSG" && msg->message == WM_ENDSESSION && msg->wParam != 0 &&
            gBoucleEnCours.load() && !FFaite) {
            FFaite = true;
            QApplication::closeAllWindows();
            QCoreApplication::quit();
        }
        return false;
    }

private:
    bool FFaite = false;
};

// Held by the first instance alive, as the signals are on Linux.
TFinDeSession* gFinDeSession = nullptr;
const TSignauxArret* gProprietaire = nullptr;
} // namespace

void TSignauxArret::Installer() {}

void TSignauxArret::BoucleEnCours(bool enCours) {
    gBoucleEnCours.store(enCours);
}

TSignauxArret::TSignauxArret() {
    if (gProprietaire == nullptr && QCoreApplication::instance() != nullptr) {
        gProprietaire = this;
        gFinDeSession = new TFinDeSession;
        QCoreApplication::instance()->installNativeEventFilter(gFinDeSession);
    }
}

TSignauxArret::~TSignauxArret() {
    if (gProprietaire != this) {
        return;
    }
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeNativeEventFilter(gFinDeSession);
    }
    delete gFinDeSession;
    gFinDeSession = nullptr;
    gProprietaire = nullptr;
}
