// Run by test_erreur_fatale, one case a process: raises an error of one kind
// in one place of the event dispatch, prints every error box it is shown on
// the standard output, and quits once the event loop is idle again.
//
//   enfant_erreur_fatale <cas>
//     memoire-qt            memory runs out inside Qt's line-edit code
//     memoire-gestionnaire  memory runs out inside a button's handler
//     faute-gestionnaire    a handler raises std::logic_error
//     invalidop-hors-gestionnaire  EInvalidOp unwinds through Qt's timer code
//     invalidop-gestionnaire       a handler raises EInvalidOp (carried on from)
//     signal                SIGTERM arrives (the window closes, the program ends)
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

#include "Application.h"
#include "Controles.h"
#include "VirguleFlottante.h"

namespace {
// Once set, every allocation through operator new fails, as when the address
// space is exhausted.
std::atomic<bool> gAllocationsRefusees{false};

void* Allouer(std::size_t taille) {
    if (gAllocationsRefusees.load(std::memory_order_relaxed)) {
        return nullptr;
    }
    return std::malloc(taille == 0 ? 1 : taille);
}
} // namespace

void* operator new(std::size_t taille) {
    if (void* p = Allouer(taille)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t taille) {
    return operator new(taille);
}
void* operator new(std::size_t taille, const std::nothrow_t&) noexcept {
    return Allouer(taille);
}
void* operator new[](std::size_t taille, const std::nothrow_t&) noexcept {
    return Allouer(taille);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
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
} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage : enfant_erreur_fatale <cas>\n");
        return 2;
    }
    const std::string cas = argv[1];
    TApplication application(argc, argv);
    application.OuvrirBoiteErreur = [](QMessageBox& boite) {
        std::printf("boîte : %s | %s\n", boite.windowTitle().toUtf8().constData(),
                    boite.text().toUtf8().constData());
        std::fflush(stdout);
    };
    QWidget fenetre;
    auto* edit = new QLineEdit(&fenetre);
    auto* bouton = new TSpeedButton(&fenetre);
    fenetre.show();
    RefusAuClavier refus;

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
        QTimer::singleShot(0, &fenetre, [] { throw EInvalidOp(); });
    } else if (cas == "invalidop-gestionnaire") {
        bouton->OnClick = [](QObject*) { throw EInvalidOp(); };
        QTimer::singleShot(0, bouton, &QToolButton::click);
    } else if (cas == "signal") {
        QTimer::singleShot(0, &fenetre, [] { ::kill(::getpid(), SIGTERM); });
    } else {
        std::fprintf(stderr, "cas inconnu : %s\n", cas.c_str());
        return 2;
    }
    // Reached only when the error was carried on from.
    QTimer::singleShot(50, &application, [] {
        std::printf("la session continue\n");
        QCoreApplication::quit();
    });
    const int statut = application.exec();
    if (!fenetre.isVisible()) {
        std::printf("fenêtre fermée\n");
    }
    return statut;
}
