// Run by test_erreur_fatale, one case a process, through the program's own
// start (TApplication::Lancer): raises an error of one kind in one place
// (the window's construction, the event dispatch, the teardown), or holds
// the program where no event loop can take a signal; prints every error box
// it is shown on the standard output, and quits once the event loop is idle
// again.
//
//   enfant_erreur_fatale <cas>
//     memoire-qt            memory runs out inside Qt's line-edit code
//     memoire-gestionnaire  memory runs out inside a button's handler
//     faute-gestionnaire    a handler raises std::logic_error
//     invalidop-hors-gestionnaire  EInvalidOp unwinds through Qt's timer code
//     invalidop-gestionnaire       a handler raises EInvalidOp (carried on from)
//     signal                SIGTERM arrives, on Windows the end of the session
//                           (the window closes, the program ends)
//     memoire-construction  memory runs out while the window is being built
//     faute-fermeture       the window's destructor raises std::logic_error
//     blocage-demarrage     the window's construction never returns
//     blocage-session       an event handler never returns
//     blocage-fermeture     the window's destructor never returns
//   (each blocking case prints "bloqué" once it holds)
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#if defined(Q_OS_WIN)
#include <QAbstractEventDispatcher>

#include <windows.h>
#else
#include <signal.h>
#include <unistd.h>
#endif

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

#include "AllocateurRemplace.h"
#include "Application.h"
#include "Controles.h"
#include "VirguleFlottante.h"

namespace {
// What a session that ends sends the program: SIGTERM on Linux; on Windows
// WM_ENDSESSION, handed to the native filters as Qt hands them each message.
void FinirLaSession() {
#if defined(Q_OS_WIN)
    MSG message{};
    message.message = WM_ENDSESSION;
    message.wParam = TRUE;
    qintptr resultat = 0;
    QAbstractEventDispatcher::instance()->filterNativeEvent("windows_generic_MSG", &message,
                                                            &resultat);
#else
    ::kill(::getpid(), SIGTERM);
#endif
}

// Once set, every allocation through operator new fails, as when the address
// space is exhausted.
std::atomic<bool> gAllocationsRefusees{false};
} // namespace

bool AllocationRefusee(std::size_t) {
    return gAllocationsRefusees.load(std::memory_order_relaxed);
}

namespace {
// Refuses every allocation from the moment the line edit receives a key.
class RefusAuClavier : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* evenement) override {
        if (evenement->type() == QEvent::KeyPress) {
            gAllocationsRefusees = true;
        }
        return false;
    }
};

// Holds the thread for good, as a wait for a thread that never starts does;
// a handled signal only wakes it for a moment.
[[noreturn]] void Bloquer() {
    std::printf("bloqué\n");
    std::fflush(stdout);
    for (;;) {
#if defined(Q_OS_WIN)
        ::Sleep(INFINITE);
#else
        ::pause();
#endif
    }
}

[[noreturn]] void LeverFaute(const char* message) {
    throw std::logic_error(message);
}

// The window: says at its end whether it was closed, and may hold or fail there.
class FenetreEnfant : public QWidget {
public:
    ~FenetreEnfant() override {
        if (montree && !isVisible()) {
            std::printf("fenêtre fermée\n");
            std::fflush(stdout);
        }
        if (fin == "blocage-fermeture") {
            Bloquer();
        } else if (fin == "faute-fermeture") {
            LeverFaute("état incohérent à la fermeture");
        }
    }
    std::string fin;

protected:
    void showEvent(QShowEvent* evenement) override {
        montree = true;
        QWidget::showEvent(evenement);
    }

private:
    bool montree = false;
};

RefusAuClavier refus;

std::unique_ptr<QWidget> CreerFenetre(const std::string& cas) {
    auto& application = *qobject_cast<TApplication*>(QCoreApplication::instance());
    application.OuvrirBoiteErreur = [](QMessageBox& boite) {
        std::printf("boîte : %s | %s\n", boite.windowTitle().toUtf8().constData(),
                    boite.text().toUtf8().constData());
        std::fflush(stdout);
    };
    auto fenetre = std::make_unique<FenetreEnfant>();
    auto* edit = new QLineEdit(fenetre.get());
    auto* bouton = new TSpeedButton(fenetre.get());
    QWidget* cible = fenetre.get();

    if (cas == "memoire-qt") {
        edit->installEventFilter(&refus);
        QCoreApplication::postEvent(
            edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
    } else if (cas == "memoire-gestionnaire") {
        bouton->OnClick = [](QObject*) {
            gAllocationsRefusees = true;
            // A call, not a new-expression, which the compiler could elide.
            ::operator delete(::operator new(4000));
        };
        QTimer::singleShot(0, bouton, &QToolButton::click);
    } else if (cas == "faute-gestionnaire") {
        bouton->OnClick = [](QObject*) { throw std::logic_error("indice hors de la liste"); };
        QTimer::singleShot(0, bouton, &QToolButton::click);
    } else if (cas == "invalidop-hors-gestionnaire") {
        QTimer::singleShot(0, cible, [] { throw EInvalidOp(); });
    } else if (cas == "invalidop-gestionnaire") {
        bouton->OnClick = [](QObject*) { throw EInvalidOp(); };
        QTimer::singleShot(0, bouton, &QToolButton::click);
    } else if (cas == "signal") {
        QTimer::singleShot(0, cible, [] { FinirLaSession(); });
    } else if (cas == "memoire-construction") {
        // As the theme's icon did, when the address space was short.
        gAllocationsRefusees = true;
        fenetre->setWindowIcon(QIcon::fromTheme(QStringLiteral("fr.talbrec.GestionEntreprise")));
        new QLineEdit(fenetre.get());
    } else if (cas == "blocage-demarrage") {
        Bloquer();
    } else if (cas == "blocage-session") {
        QTimer::singleShot(0, cible, [] { Bloquer(); });
    } else if (cas == "blocage-fermeture" || cas == "faute-fermeture") {
        fenetre->fin = cas;
        QTimer::singleShot(0, cible, [cible] { cible->close(); });
    } else {
        std::fprintf(stderr, "cas inconnu : %s\n", cas.c_str());
        std::_Exit(2);
    }
    // Reached only when the error was carried on from. The wait starts once
    // the case's own first event has run, not when the window is made, and
    // ends one turn of the event loop after its time, so that what the error
    // left pending (a signal's byte) is handled first: under an emulator, the
    // loop's first turns alone outlast the wait.
    QTimer::singleShot(0, &application, [&application] {
        QTimer::singleShot(50, &application, [&application] {
            QTimer::singleShot(0, &application, [] {
                std::printf("la session continue\n");
                QCoreApplication::quit();
            });
        });
    });
    return fenetre;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage : enfant_erreur_fatale <cas>\n");
        return 2;
    }
    const std::string cas = argv[1];
    return TApplication::Lancer(argc, argv, [&cas] { return CreerFenetre(cas); });
}
