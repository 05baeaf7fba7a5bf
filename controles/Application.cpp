// The application object: dispatch, error box, fatal end, translations.
#include "Application.h"

#include <QEvent>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>
#include <QWidget>

#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>

#include "Accessibilite.h"
#include "Evenements.h"
#include "Form.h"
#include "ParametresRegionaux.h"
#include "ReglagesSysteme.h"
#include "SignauxArret.h"
#include "VirguleFlottante.h"

namespace {

// The program file's name, kept where a fatal error can read it without
// allocating.
char gNomProgramme[256] = "gestion-entreprise";

void NoterNomProgramme(int argc, char** argv) {
    const char* nom = argc > 0 && argv[0] != nullptr ? argv[0] : "gestion-entreprise";
    if (const char* barre = std::strrchr(nom, '/')) {
        nom = barre + 1;
    }
#if defined(Q_OS_WIN)
    if (const char* barre = std::strrchr(nom, '\\')) {
        nom = barre + 1;
    }
#endif
    std::snprintf(gNomProgramme, sizeof gNomProgramme, "%s", nom);
#if defined(Q_OS_WIN)
    // Every Windows program file ends in .exe, which is not its name.
    const std::size_t longueur = std::strlen(gNomProgramme);
    if (longueur > 4 && _stricmp(gNomProgramme + longueur - 4, ".exe") == 0) {
        gNomProgramme[longueur - 4] = '\0';
    }
#endif
}

// Where the program stands, for the fatal end that std::terminate reaches.
enum class Etape { Demarrage, Session, Fermeture };
std::atomic<Etape> gEtape{Etape::Demarrage};

const char* LieuDe(Etape etape) {
    switch (etape) {
    case Etape::Demarrage:
        return "au démarrage";
    case Etape::Session:
        return "à travers le code de Qt";
    case Etape::Fermeture:
        return "à la fermeture";
    }
    return "";
}

// The one line every fatal end writes, without allocating: memory may be
// what ran out. Returns whether memory ran out.
bool EcrireErreurFatale(const std::exception_ptr& exception, const char* lieu) {
    const char* message = "exception d'un type inconnu";
    bool memoireEpuisee = false;
    if (!exception) {
        message = "arrêt sans exception";
    } else {
        try {
            std::rethrow_exception(exception);
        } catch (const std::bad_alloc& erreur) {
            message = erreur.what();
            memoireEpuisee = true;
        } catch (const std::exception& erreur) {
            message = erreur.what();
        } catch (...) {
        }
    }
    char texte[1024];
    const int longueur =
        std::snprintf(texte, sizeof texte, "%s : erreur fatale %s : %s. Le programme s'arrête.\n",
                      gNomProgramme, lieu, message);
    if (longueur > 0) {
        const auto taille = std::min(static_cast<std::size_t>(longueur), sizeof texte - 1);
        [[maybe_unused]] const ssize_t ecrits = ::write(STDERR_FILENO, texte, taille);
    }
    return memoireEpuisee;
}

// Whatever std::terminate is reached by: an exception out of a destructor or
// a noexcept function, out of another thread, or none.
[[noreturn]] void TerminerFatalement() {
    EcrireErreurFatale(std::current_exception(), LieuDe(gEtape.load()));
    std::_Exit(TApplication::kStatutErreurFatale);
}

} // namespace

int TApplication::Lancer(int& argc, char** argv,
                         const std::function<std::unique_ptr<QWidget>()>& creerFenetre) {
    NoterNomProgramme(argc, argv);
    std::set_terminate(TerminerFatalement);
    RendreLesGrandsBlocsAussitot();
    TSignauxArret::Installer();
    int statut = 0;
    try {
        TApplication application(argc, argv);
        std::unique_ptr<QWidget> fenetre = creerFenetre();
        fenetre->show();
        gEtape = Etape::Session;
        statut = application.Boucler();
        gEtape = Etape::Fermeture;
        // Closing the window ended the loop; the window, and with it the
        // company, is freed on the way out.
        fenetre.reset();
    } catch (...) {
        EcrireErreurFatale(std::current_exception(), LieuDe(gEtape.load()));
        std::_Exit(kStatutErreurFatale);
    }
    return statut;
}

void TApplication::RendreLesGrandsBlocsAussitot() {
#if defined(__GLIBC__)
    // Setting them fixes both thresholds: no more raising after a large free.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 20);
#endif
}

int TApplication::Boucler() {
    struct BoucleEnCours {
        BoucleEnCours() { TSignauxArret::BoucleEnCours(true); }
        ~BoucleEnCours() { TSignauxArret::BoucleEnCours(false); }
    } enCours;
    return exec();
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // After QApplication's own widget interfaces, so that ours are asked first.
    InstallerRolesAccessibles();
    OuvrirBoiteErreur = [](QMessageBox& boite) { boite.exec(); };
    // The windows' face for everything the program shows, its boxes and tips
    // too: Qt's line edit lays its text out once in the default font before
    // taking its own, which would load a font the window never shows.
    setFont(PoliceDessinee());
    NoterNomProgramme(argc, argv);
    // Ties the window to its menu entry, so that Wayland docks show its icon.
    setDesktopFileName(QStringLiteral("fr.talbrec.GestionEntreprise"));
    LireParametresRegionaux();
    SuivreReglagesSysteme(*this);
    ChargerTraductions();
    FSignauxArret = std::make_unique<TSignauxArret>();
}

TApplication::~TApplication() = default;

QString TApplication::Title() const {
    const QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty() && !arguments.first().isEmpty()) {
        QString nom = QFileInfo(arguments.first()).fileName();
#if defined(Q_OS_WIN)
        if (nom.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) {
            nom.chop(4);
        }
#endif
        return nom;
    }
    return QCoreApplication::applicationName();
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

void TApplication::ShowException(const std::exception& erreur) {
    QMessageBox boite(QMessageBox::Critical, Title(),
                      QString::fromUtf8(erreur.what()) + QLatin1Char('.'), QMessageBox::Ok,
                      activeWindow());
    boite.setWindowModality(Qt::ApplicationModal);
    OuvrirBoiteErreur(boite);
}

bool TApplication::event(QEvent* evenement) {
    if (evenement->type() == QEvent::LocaleChange) {
        LireParametresRegionaux();
    }
    return QApplication::event(evenement);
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

void TApplication::ArreterSurErreurFatale(const std::exception_ptr& exception, bool qtIntact) {
    const bool memoireEpuisee = EcrireErreurFatale(
        exception, qtIntact ? "dans un gestionnaire d'événement" : "à travers le code de Qt");
    const char* message = "exception d'un type inconnu";
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& erreur) {
        message = erreur.what();
    } catch (...) {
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

void DeclencherEvenement(const TNotifyEvent& evenement, QObject* Sender) {
    if (evenement) {
        TApplication::Executer([&] { evenement(Sender); });
    }
}
