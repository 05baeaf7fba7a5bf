// The edit boxes under hostile typing, pasting and undoing: the resident
// memory after five pastes of 1 MB into one box, and after many pastes of a
// full box (the undo history); and how long each single action keeps the
// window busy, handled and painted, at the longest text a box accepts.
// Every figure is set beside a QLineEdit measured the same way: the box as
// it was before its bound (no length limit), or Qt's own box with the same
// length limit (which cuts a longer paste, and keeps all of its history).
//
//   bench_saisie [repetitions]             everything; each memory case runs
//                                          in a process of its own
//   bench_saisie memoire <boite> <cas>     one memory case (boite: tedit,
//                                          illimitee, qt; cas: mega, historique)
//   bench_saisie collage-x [Mo]            under X (QT_QPA_PLATFORM=xcb): a
//                                          clipboard of Mo MB (50) owned by
//                                          another process, pasted into each
//                                          box in a process of its own: the
//                                          resident memory left and the time

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QSocketNotifier>
#include <QTest>
#include <QToolTip>

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Application.h"
#include "Controles.h"
#include "Memoire.h"
#include "Outils.h"

namespace {

constexpr int kLongueur = TEdit::kLongueurMax;

// A box in a shown window, at the size of the employee's name box.
struct Banc {
    QWidget fenetre;
    QLineEdit* boite;

    explicit Banc(const std::string& genre) {
        fenetre.resize(220, 60);
        if (genre == "tedit") {
            boite = new TEdit(&fenetre);
        } else {
            boite = new QLineEdit(&fenetre);
            boite->setMaxLength(genre == "illimitee" ? INT_MAX : kLongueur);
        }
        boite->setGeometry(14, 20, 185, 21);
        fenetre.show();
        if (!QTest::qWaitForWindowExposed(&fenetre)) {
            std::fprintf(stderr, "la fenêtre ne s'est pas affichée\n");
            std::exit(1);
        }
        boite->setFocus();
        Attendre();
    }

    void Attendre() {
        QCoreApplication::processEvents();
        boite->repaint();
    }

    // Milliseconds until the action is handled and the box painted again.
    double Chronometrer(const std::function<void()>& action) {
        QElapsedTimer chrono;
        chrono.start();
        action();
        Attendre();
        return static_cast<double>(chrono.nsecsElapsed()) / 1e6;
    }

    void Touche(Qt::Key touche, Qt::KeyboardModifiers modificateurs = {}) {
        QTest::keyClick(boite, touche, modificateurs);
    }
};

void Coller(const QString& texte) {
    QGuiApplication::clipboard()->setText(texte);
}

// Five times: select all, paste 1 MB of digits. Or a full box pasted over
// again and again, each paste kept in the undo history.
int MesurerMemoire(const std::string& genre, const std::string& cas) {
    Banc banc(genre);
    const bool mega = cas == "mega";
    const int collages = mega ? 5 : 400;
    const qsizetype taille = mega ? 1 << 20 : kLongueur;
    Coller(QString(taille, QLatin1Char('0')));
    banc.Attendre();
    const double avant = ResidentMo();
    QElapsedTimer chrono;
    chrono.start();
    for (int i = 0; i < collages; ++i) {
        Coller(QString(taille, QLatin1Char(static_cast<char>('1' + i % 9))));
        banc.Touche(Qt::Key_A, Qt::ControlModifier);
        banc.Touche(Qt::Key_V, Qt::ControlModifier);
        banc.Attendre();
    }
    const double secondes = static_cast<double>(chrono.nsecsElapsed()) / 1e9;
    std::printf("%.1f %.1f %.1f %lld %.2f\n", avant, ResidentMo(), PicMo(),
                static_cast<long long>(banc.boite->text().size()), secondes);
    return 0;
}

struct Memoire {
    double avant = 0, apres = 0, pic = 0, secondes = 0;
    long long longueur = 0;
};

Memoire LancerMemoire(const char* programme, const char* genre, const char* cas) {
    QProcess processus;
    processus.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    processus.start(
        QString::fromLocal8Bit(programme),
        {QStringLiteral("memoire"), QString::fromLatin1(genre), QString::fromLatin1(cas)});
    Memoire m;
    if (!processus.waitForFinished(-1) || processus.exitCode() != 0 ||
        std::sscanf(processus.readAllStandardOutput().constData(), "%lf %lf %lf %lld %lf", &m.avant,
                    &m.apres, &m.pic, &m.longueur, &m.secondes) != 5) {
        std::fprintf(stderr, "la mesure %s %s a échoué\n", genre, cas);
        std::exit(1);
    }
    return m;
}

void ImprimerMemoire(const char* programme) {
    struct Ligne {
        const char* titre;
        const char* genre;
        const char* cas;
    };
    const Ligne lignes[] = {
        {"TEdit, 5 collages de 1 Mo (refusés)", "tedit", "mega"},
        {"référence : QLineEdit sans limite (avant)", "illimitee", "mega"},
        {"TEdit, 400 collages de 4 096 sur 4 096", "tedit", "historique"},
        {"référence : QLineEdit limité à 4 096", "qt", "historique"},
    };
    std::printf("\nMémoire résidente d'une zone (Mo ; chaque cas dans son processus)\n");
    // Widths in bytes: "après" and "durée" take one more than they show.
    std::printf("  %s %8s %9s %8s %8s %10s\n", Colonne("", 44).c_str(), "avant", "+ après", "+ pic",
                "longueur", "durée");
    for (const Ligne& ligne : lignes) {
        const Memoire m = LancerMemoire(programme, ligne.genre, ligne.cas);
        std::printf("  %s %8.1f %8.1f %8.1f %8lld %8.2fs\n", Colonne(ligne.titre, 44).c_str(),
                    m.avant, m.apres - m.avant, m.pic - m.avant, m.longueur, m.secondes);
    }
}

// A text of `n` units made of `motif` repeated.
QString Repeter(const QString& motif, qsizetype n) {
    QString texte;
    texte.reserve(n);
    while (texte.size() + motif.size() <= n) {
        texte += motif;
    }
    while (texte.size() < n) {
        texte += QLatin1Char('0');
    }
    return texte;
}

struct Action {
    const char* titre;
    // Puts the box in the state the action starts from (not timed), then
    // performs it (timed).
    std::function<void(Banc&, const QString& plein)> preparer;
    std::function<void(Banc&)> agir;
};

std::vector<Action> Actions() {
    return {
        {"touche tapée au milieu (zone presque pleine)",
         [](Banc& b, const QString& plein) {
             b.boite->setText(plein.left(kLongueur - 1));
             b.boite->setCursorPosition(kLongueur / 2);
         },
         [](Banc& b) { b.Touche(Qt::Key_X); }},
        {"retour arrière au milieu",
         [](Banc& b, const QString& plein) {
             b.boite->setText(plein);
             b.boite->setCursorPosition(kLongueur / 2);
         },
         [](Banc& b) { b.Touche(Qt::Key_Backspace); }},
        {"flèche droite au milieu",
         [](Banc& b, const QString& plein) {
             b.boite->setText(plein);
             b.boite->setCursorPosition(kLongueur / 2);
         },
         [](Banc& b) { b.Touche(Qt::Key_Right); }},
        {"Ctrl+V : zone pleine sur zone pleine",
         [](Banc& b, const QString& plein) {
             b.boite->setText(plein);
             b.boite->selectAll();
             Coller(QString(plein).replace(QLatin1Char('1'), QLatin1Char('2')));
         },
         [](Banc& b) { b.Touche(Qt::Key_V, Qt::ControlModifier); }},
        {"Ctrl+Z de ce collage",
         [](Banc& b, const QString& plein) {
             b.boite->setText(plein);
             b.boite->selectAll();
             Coller(QString(plein).replace(QLatin1Char('1'), QLatin1Char('2')));
             b.Touche(Qt::Key_V, Qt::ControlModifier);
             b.Attendre();
         },
         [](Banc& b) { b.Touche(Qt::Key_Z, Qt::ControlModifier); }},
        {"Ctrl+Maj+Z de ce collage",
         [](Banc& b, const QString& plein) {
             b.boite->setText(plein);
             b.boite->selectAll();
             Coller(QString(plein).replace(QLatin1Char('1'), QLatin1Char('2')));
             b.Touche(Qt::Key_V, Qt::ControlModifier);
             b.Touche(Qt::Key_Z, Qt::ControlModifier);
             b.Attendre();
         },
         [](Banc& b) { b.Touche(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }},
        {"Ctrl+V d'une moitié en tête de l'autre",
         [](Banc& b, const QString& plein) {
             b.boite->setText(plein.left(kLongueur / 2));
             b.boite->setCursorPosition(0);
             Coller(plein.right(kLongueur / 2));
         },
         [](Banc& b) { b.Touche(Qt::Key_V, Qt::ControlModifier); }},
        {"Ctrl+Z de ce collage en tête",
         [](Banc& b, const QString& plein) {
             b.boite->setText(plein.left(kLongueur / 2));
             b.boite->setCursorPosition(0);
             Coller(plein.right(kLongueur / 2));
             b.Touche(Qt::Key_V, Qt::ControlModifier);
             b.Attendre();
         },
         [](Banc& b) { b.Touche(Qt::Key_Z, Qt::ControlModifier); }},
        {"touche de trop (zone pleine)",
         [](Banc& b, const QString& plein) {
             b.boite->setText(plein);
             b.boite->setCursorPosition(kLongueur / 2);
         },
         [](Banc& b) { b.Touche(Qt::Key_X); }},
        {"Ctrl+V de 1 Mo sur zone pleine",
         [](Banc& b, const QString& plein) {
             b.boite->setText(plein);
             b.boite->selectAll();
             Coller(Repeter(plein, 1 << 20));
         },
         [](Banc& b) { b.Touche(Qt::Key_V, Qt::ControlModifier); }},
    };
}

// Median milliseconds of each action for TEdit and for Qt's box with the same
// limit; returns the slowest TEdit median.
double ImprimerDurees(const char* titre, const QString& motif, int repetitions) {
    const QString plein = Repeter(motif, kLongueur);
    Banc tedit("tedit");
    Banc qt("qt");
    std::printf("\n%s, à %d unités (médianes de %d, en ms)\n", titre, kLongueur, repetitions);
    std::printf("  %s %9s %9s %8s\n", Colonne("", 46).c_str(), "TEdit", "QLineEdit", "rapport");
    double pire = 0;
    for (const Action& action : Actions()) {
        std::vector<double> mesures[2];
        for (int r = 0; r < repetitions; ++r) {
            // Alternated, so that a noisy neighbour hits both alike.
            for (int i = 0; i < 2; ++i) {
                Banc& banc = i == 0 ? tedit : qt;
                action.preparer(banc, plein);
                banc.Attendre();
                mesures[i].push_back(banc.Chronometrer([&] { action.agir(banc); }));
                QToolTip::hideText();
            }
        }
        const double a = Mediane(mesures[0]);
        const double b = Mediane(mesures[1]);
        pire = std::max(pire, a);
        std::printf("  %s %9.2f %9.2f %8.2f\n", Colonne(action.titre, 46).c_str(), a, b, a / b);
    }
    std::printf("  %s %9.2f\n", Colonne("pire action de TEdit", 46).c_str(), pire);
    return pire;
}

// ---------------------------------------------------------------------------
// A clipboard owned by another X client

// The box as it was before a refused paste cost nothing: it fetched the
// clipboard to count it, refused it, and kept what the allocator held.
class BoiteAvant : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent* evenement) override {
        if (evenement->matches(QKeySequence::Paste) &&
            QGuiApplication::clipboard()->text().size() > kLongueur) {
            QApplication::beep();
            return;
        }
        QLineEdit::keyPressEvent(evenement);
    }
};

// Owns the clipboard with `mega` MB of text until its input closes.
int ProprietairePressePapiers(int mega) {
    QGuiApplication::clipboard()->setText(QString(qsizetype{mega} << 20, QLatin1Char('x')));
    QCoreApplication::processEvents();
    std::printf("prêt\n");
    std::fflush(stdout);
    QSocketNotifier entree(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&entree, &QSocketNotifier::activated, [] { QCoreApplication::quit(); });
    return QCoreApplication::exec();
}

// One paste with Ctrl+V into an empty box: the resident memory before,
// right after, and the seconds it took, on the standard output.
int MesurerCollageX(const std::string& genre) {
    QWidget fenetre;
    fenetre.resize(220, 60);
    QLineEdit* boite = nullptr;
    if (genre == "tedit" || genre == "tedit-sans-annonce") {
        // As the program starts.
        TApplication::RendreLesGrandsBlocsAussitot();
        boite = new TEdit(&fenetre);
        if (genre == "tedit-sans-annonce") {
            // The box's own X connection cannot open: Qt fetches the
            // text whole, as under Wayland.
            unsetenv("DISPLAY");
        }
    } else if (genre == "avant") {
        boite = new BoiteAvant(&fenetre);
    } else {
        boite = new QLineEdit(&fenetre);
        boite->setMaxLength(kLongueur);
    }
    boite->setGeometry(14, 20, 185, 21);
    fenetre.show();
    if (!QTest::qWaitForWindowExposed(&fenetre)) {
        return 1;
    }
    boite->setFocus();
    QCoreApplication::processEvents();
    const double avant = ResidentMo();
    QElapsedTimer chrono;
    chrono.start();
    QTest::keyClick(boite, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
    const double secondes = static_cast<double>(chrono.nsecsElapsed()) / 1e9;
    QToolTip::hideText();
    QCoreApplication::processEvents();
    std::printf("%.1f %.1f %.1f %lld %.3f\n", avant, ResidentMo(), PicMo(),
                static_cast<long long>(boite->text().size()), secondes);
    return 0;
}

int ImprimerCollageX(const char* programme, int mega) {
    QProcess proprietaire;
    proprietaire.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    proprietaire.start(QString::fromLocal8Bit(programme),
                       {QStringLiteral("proprietaire"), QString::number(mega)});
    if (!proprietaire.waitForReadyRead(60000)) {
        std::fprintf(stderr, "le propriétaire du presse-papiers n'a pas démarré\n");
        return 1;
    }
    struct Ligne {
        const char* titre;
        const char* genre;
    };
    const Ligne lignes[] = {
        {"TEdit (lu en tranches, compté, refusé)", "tedit"},
        {"TEdit, lu par Qt (rapatrié, rendu)", "tedit-sans-annonce"},
        {"avant : TEdit qui comptait puis refusait", "avant"},
        {"référence : QLineEdit limité à 4 096", "qt"},
    };
    std::printf("\nCollage d'un presse-papiers X de %d Mo tenu par un autre client (Mo ; "
                "chaque cas dans son processus)\n",
                mega);
    std::printf("  %s %8s %9s %8s %8s %10s\n", Colonne("", 44).c_str(), "avant", "+ après", "+ pic",
                "longueur", "durée");
    for (const Ligne& ligne : lignes) {
        QProcess mesure;
        mesure.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        mesure.start(QString::fromLocal8Bit(programme),
                     {QStringLiteral("collage-x-mesure"), QString::fromLatin1(ligne.genre)});
        Memoire m;
        if (!mesure.waitForFinished(-1) || mesure.exitCode() != 0 ||
            std::sscanf(mesure.readAllStandardOutput().constData(), "%lf %lf %lf %lld %lf",
                        &m.avant, &m.apres, &m.pic, &m.longueur, &m.secondes) != 5) {
            std::fprintf(stderr, "la mesure %s a échoué\n", ligne.genre);
            return 1;
        }
        std::printf("  %s %8.1f %8.1f %8.1f %8lld %8.3fs\n", Colonne(ligne.titre, 44).c_str(),
                    m.avant, m.apres - m.avant, m.pic - m.avant, m.longueur, m.secondes);
    }
    proprietaire.closeWriteChannel();
    proprietaire.waitForFinished(10000);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    PlateformeHorsEcranParDefaut();
    QApplication application(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "memoire") == 0) {
        return MesurerMemoire(argv[2], argv[3]);
    }
    if (argc == 3 && std::strcmp(argv[1], "proprietaire") == 0) {
        return ProprietairePressePapiers(std::atoi(argv[2]));
    }
    if (argc == 3 && std::strcmp(argv[1], "collage-x-mesure") == 0) {
        return MesurerCollageX(argv[2]);
    }
    if (argc >= 2 && std::strcmp(argv[1], "collage-x") == 0) {
        return ImprimerCollageX(argv[0], argc > 2 ? std::max(1, std::atoi(argv[2])) : 50);
    }
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    ImprimerMemoire(argv[0]);
    // Digits as a figure is typed; then the slowest text found to lay out:
    // Latin, Hebrew, Cyrillic, Greek, Chinese and Arabic letters in turn,
    // one bidirectional run each.
    const double chiffres = ImprimerDurees("Chiffres", QStringLiteral("0123456789"), repetitions);
    const double melees =
        ImprimerDurees("Écritures et sens mêlés",
                       QString::fromUtf8("a\u05d0\u0430\u03b1\u05d0\u4e2d\u0642"), repetitions);
    std::printf("\nPire action d'une zone à %d unités : %.1f ms (chiffres : %.1f ms)\n", kLongueur,
                std::max(chiffres, melees), chiffres);
    return 0;
}
