#include "Application.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFileInfo>
#include <QFont>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>
#include <QSocketNotifier>
#include <QStatusBar>
#include <QStyle>
#include <QTranslator>

#include <sys/socket.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "ParametresRegionaux.h"
#include "VirguleFlottante.h"

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    OuvrirBoiteErreur = [](QMessageBox& boite) { boite.exec(); };
    const char* nom = argc > 0 && argv[0] != nullptr ? argv[0] : "gestion-entreprise";
    if (const char* barre = std::strrchr(nom, '/')) {
        nom = barre + 1;
    }
    std::snprintf(FNomProgramme, sizeof FNomProgramme, "%s", nom);
    // Ties the window to its menu entry, so that Wayland docks show its icon.
    setDesktopFileName(QStringLiteral("fr.talbrec.GestionEntreprise"));
    LireParametresRegionaux();
    ChargerTraductions();
    FermerSurSignal();
}

namespace {
// Where the signal handler writes, the one thing it may safely do.
int gSignalArret = -1;

void NoterSignalArret(int) {
    const char octet = 1;
    [[maybe_unused]] const ssize_t ecrits = ::write(gSignalArret, &octet, 1);
}
} // namespace

void TApplication::FermerSurSignal() {
    int paire[2];
    if (gSignalArret >= 0 ||
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, paire) != 0) {
        return;
    }
    gSignalArret = paire[0];
    FLectureSignal = paire[1];
    auto* notificateur = new QSocketNotifier(paire[1], QSocketNotifier::Read, this);
    connect(notificateur, &QSocketNotifier::activated, this, [this] {
        char octet = 0;
        while (::read(FLectureSignal, &octet, 1) > 0) {
        }
        // As if the user closed the window: it and the company are freed.
        closeAllWindows();
        quit();
    });
    struct sigaction action {};
    action.sa_handler = NoterSignalArret;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        sigaction(signal, &action, nullptr);
    }
}

TApplication::~TApplication() {
    if (FLectureSignal >= 0) {
        for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
            std::signal(signal, SIG_DFL);
        }
        ::close(FLectureSignal);
        ::close(gSignalArret);
        gSignalArret = -1;
    }
}

QString TApplication::Title() const {
    const QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty() && !arguments.first().isEmpty()) {
        return QFileInfo(arguments.first()).fileName();
    }
    return QCoreApplication::applicationName();
}

void TApplication::ChargerTraductions() {
    // Every text of the window is French, so Qt's own (the edit boxes' menu,
    // the standard buttons) are too, whatever the language of the session;
    // numbers and comparisons still follow the regional settings.
    auto* traduction = new QTranslator(this);
    if (traduction->load(QStringLiteral("qtbase_fr"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        installTranslator(traduction);
    } else {
        delete traduction;
    }
}

bool TApplication::event(QEvent* evenement) {
    if (evenement->type() == QEvent::LocaleChange) {
        LireParametresRegionaux();
    }
    return QApplication::event(evenement);
}

bool TApplication::notify(QObject* destinataire, QEvent* evenement) {
    bool traite = false;
    struct Profondeur {
        int& niveau;
        explicit Profondeur(int& n) : niveau(n) { ++niveau; }
        ~Profondeur() { --niveau; }
    } profondeur(FProfondeurDistribution);
    try {
        traite = QApplication::notify(destinataire, evenement);
    } catch (...) {
        ArreterSurErreurFatale(std::current_exception(), false);
    }
    SignalerExceptionEnAttente();
    return traite;
}

void TApplication::Executer(const std::function<void()>& gestionnaire) {
    auto* application = qobject_cast<TApplication*>(QCoreApplication::instance());
    // Outside any dispatch there is no one to report to: let it propagate.
    if (application == nullptr || application->FProfondeurDistribution == 0) {
        gestionnaire();
        return;
    }
    try {
        gestionnaire();
    } catch (const EInvalidOp&) {
        // Only the first one is kept: the handler that raised it has ended.
        if (!application->FExceptionEnAttente) {
            application->FExceptionEnAttente = std::current_exception();
        }
    } catch (...) {
        // Stopped before it reached Qt's code: Qt's state is whole.
        application->ArreterSurErreurFatale(std::current_exception(), true);
    }
}

void TApplication::ArreterSurErreurFatale(const std::exception_ptr& exception, bool qtIntact) {
    const char* message = "exception d'un type inconnu";
    bool memoireEpuisee = false;
    try {
        std::rethrow_exception(exception);
    } catch (const std::bad_alloc& erreur) {
        message = erreur.what();
        memoireEpuisee = true;
    } catch (const std::exception& erreur) {
        message = erreur.what();
    } catch (...) {
    }
    // Written without allocating: memory may be what ran out.
    char texte[1024];
    const int longueur = std::snprintf(
        texte, sizeof texte, "%s : erreur fatale %s : %s. Le programme s'arrête.\n", FNomProgramme,
        qtIntact ? "dans un gestionnaire d'événement" : "à travers le code de Qt", message);
    if (longueur > 0) {
        const auto taille = std::min(static_cast<std::size_t>(longueur), sizeof texte - 1);
        [[maybe_unused]] const ssize_t ecrits = ::write(STDERR_FILENO, texte, taille);
    }
    // A box needs Qt whole and memory to spare; a second fatal error while it
    // shows ends the process at once.
    if (qtIntact && !memoireEpuisee && !FArretEnCours && OuvrirBoiteErreur) {
        FArretEnCours = true;
        QMessageBox boite(QMessageBox::Critical, Title(),
                          QString::fromUtf8(message) +
                              QStringLiteral(".\n\nLe programme doit s'arrêter."),
                          QMessageBox::Ok, activeWindow());
        boite.setWindowModality(Qt::ApplicationModal);
        OuvrirBoiteErreur(boite);
    }
    // Nothing of Qt's or of the model may be trusted to tear down.
    std::_Exit(kStatutErreurFatale);
}

void TApplication::SignalerExceptionEnAttente() {
    if (!FExceptionEnAttente) {
        return;
    }
    std::exception_ptr exception = nullptr;
    std::swap(exception, FExceptionEnAttente);
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& erreur) {
        ShowException(erreur);
    }
}

void TApplication::ShowException(const std::exception& erreur) {
    QMessageBox boite(QMessageBox::Critical, Title(),
                      QString::fromUtf8(erreur.what()) + QLatin1Char('.'), QMessageBox::Ok,
                      activeWindow());
    boite.setWindowModality(Qt::ApplicationModal);
    OuvrirBoiteErreur(boite);
}

void DeclencherEvenement(const TNotifyEvent& evenement, QObject* Sender) {
    if (evenement) {
        TApplication::Executer([&] { evenement(Sender); });
    }
}

namespace {

// Qt names a widget inside a group box after that box, also a group box or a
// panel: these are named by their own caption, or by none.
class AccessibleCadre : public QAccessibleWidget {
public:
    AccessibleCadre(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    QString text(QAccessible::Text genre) const override {
        if (genre != QAccessible::Name) {
            return QAccessibleWidget::text(genre);
        }
        if (!widget()->accessibleName().isEmpty()) {
            return widget()->accessibleName();
        }
        const auto* boite = qobject_cast<const QGroupBox*>(widget());
        // The caption's framing spaces are for the eye only.
        return boite != nullptr ? boite->title().trimmed() : QString();
    }
};

QAccessibleInterface* InterfaceAccessible(const QString& classe, QObject* objet) {
    auto* widget = qobject_cast<QWidget*>(objet);
    if (widget == nullptr) {
        return nullptr;
    }
    // A plain widget is a filler to the accessibility bus; a window is a frame.
    if (classe == QLatin1String("TForm") && widget->isWindow()) {
        return new QAccessibleWidget(widget, QAccessible::Window);
    }
    if (classe == QLatin1String("TAnnonceStatut")) {
        return new QAccessibleWidget(widget, QAccessible::Notification);
    }
    if (classe == QLatin1String("TGroupBox")) {
        return new AccessibleCadre(widget, QAccessible::Grouping);
    }
    if (classe == QLatin1String("TPanel")) {
        return new AccessibleCadre(widget, QAccessible::Pane);
    }
    return nullptr;
}

} // namespace

void InstallerRolesAccessibles() {
    static const bool installe = [] {
        QAccessible::installFactory(InterfaceAccessible);
        return true;
    }();
    static_cast<void>(installe);
}

TForm::TForm(QWidget* parent) : QWidget(parent) {
    InstallerRolesAccessibles();
    // The designed face where it is installed; otherwise fontconfig gives the
    // nearest sans-serif.
    QFont police(QStringLiteral("MS Sans Serif"));
    police.setStyleHint(QFont::SansSerif);
    police.setPointSize(8);
    setFont(police);
}

void TForm::FixerTailleMinimale() {
    QRect controles;
    int barresEnBas = 0;
    for (QWidget* enfant : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (enfant->isWindow()) {
            continue;
        }
        if (qobject_cast<QStatusBar*>(enfant) != nullptr) {
            barresEnBas += enfant->height();
        } else {
            controles |= enfant->geometry();
        }
    }
    if (controles.isEmpty()) {
        return;
    }
    // The margins the layout leaves at the top and left, again at the right
    // and above the status bar.
    setMinimumSize(controles.right() + 1 + controles.left(),
                   controles.bottom() + 1 + controles.top() + barresEnBas);
}

void TForm::showEvent(QShowEvent* evenement) {
    // A spontaneous show (restoring from the task bar) is not a new showing.
    if (!evenement->spontaneous()) {
        if (!FDejaMontree && isWindow()) {
            FDejaMontree = true;
            if (QScreen* ecran = screen()) {
                move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, frameSize(),
                                         ecran->availableGeometry())
                         .topLeft());
            }
        }
        DeclencherEvenement(OnShow, this);
    }
    QWidget::showEvent(evenement);
}
