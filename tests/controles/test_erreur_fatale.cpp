// What the program does with an error it cannot carry on from, and with a
// request to end from outside: each case runs in a child process
// (enfant_erreur_fatale.cpp), whose exit status, standard error and error
// boxes are read back.
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <csignal>
#include <utility>

#include "Application.h"
#include "ProgrammeEnfant.h"

namespace {
QProcessEnvironment EnvironnementEnfant() {
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert("QT_QPA_PLATFORM", "offscreen");
    environnement.insert("QT_LOGGING_RULES", "*=false");
    return environnement;
}
} // namespace

class TestErreurFatale : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
#if !defined(Q_OS_WIN)
        // A child inherits ignored signals (nohup, some CI runners): these
        // cases need the three signals as a session sends them.
        for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
            std::signal(signal, SIG_DFL);
        }
#endif
    }

    void issueDeLErreur_data() {
        QTest::addColumn<QString>("cas");
        QTest::addColumn<int>("statut");
        QTest::addColumn<QString>("erreur");
        QTest::addColumn<QString>("sortie");
        const int fatale = TApplication::kStatutErreurFatale;
        // No box: Qt's state is not whole, or memory ran out.
        QTest::newRow("memory exhausted inside Qt's line edit")
            << "memoire-qt" << fatale
            << "enfant_erreur_fatale : erreur fatale à travers le code de Qt : std::bad_alloc. "
               "Le programme s'arrête.\n"
            << "";
        QTest::newRow("memory exhausted inside a handler")
            << "memoire-gestionnaire" << fatale
            << "enfant_erreur_fatale : erreur fatale dans un gestionnaire d'événement : "
               "std::bad_alloc. Le programme s'arrête.\n"
            << "";
        QTest::newRow("the floating-point error outside a handler")
            << "invalidop-hors-gestionnaire" << fatale
            << "enfant_erreur_fatale : erreur fatale à travers le code de Qt : Opération en "
               "virgule flottante incorrecte. Le programme s'arrête.\n"
            << "";
        // Qt is whole: a last box says why the program stops.
        QTest::newRow("a fault inside a handler")
            << "faute-gestionnaire" << fatale
            << "enfant_erreur_fatale : erreur fatale dans un gestionnaire d'événement : indice "
               "hors de la liste. Le programme s'arrête.\n"
            << "boîte : enfant_erreur_fatale | indice hors de la liste.\n\nLe programme doit "
               "s'arrêter.\n";
        // The program's own error, raised with the model unchanged.
        QTest::newRow("the floating-point error inside a handler")
            << "invalidop-gestionnaire" << 0 << ""
            << "boîte : enfant_erreur_fatale | Opération en virgule flottante incorrecte.\n"
               "la session continue\nfenêtre fermée\n";
        // Not an error: a session that ends (SIGTERM, on Windows WM_ENDSESSION)
        // closes the window as a user does.
        QTest::newRow("SIGTERM") << "signal" << 0 << ""
                                 << "fenêtre fermée\n";
        // Before the loop and after it, the same fatal end.
        QTest::newRow("memory exhausted while the window is built")
            << "memoire-construction" << fatale
            << "enfant_erreur_fatale : erreur fatale au démarrage : std::bad_alloc. Le programme "
               "s'arrête.\n"
            << "";
        QTest::newRow("a fault in the window's destructor")
            << "faute-fermeture" << fatale
            << "enfant_erreur_fatale : erreur fatale à la fermeture : état incohérent à la "
               "fermeture. Le programme s'arrête.\n"
            << "fenêtre fermée\n";
    }

    void issueDeLErreur() {
        QFETCH(QString, cas);
        QFETCH(int, statut);
        QFETCH(QString, erreur);
        QFETCH(QString, sortie);
        QProcess enfant;
        enfant.setProcessEnvironment(EnvironnementEnfant());
        DemarrerProgrammeEnfant(enfant, GE_ENFANT_ERREUR_FATALE, {cas});
        QVERIFY(enfant.waitForFinished(60000));
        QCOMPARE(enfant.exitStatus(), QProcess::NormalExit);
        QString ecrit = QString::fromUtf8(enfant.readAllStandardOutput());
        QString messages = QString::fromUtf8(enfant.readAllStandardError());
#if defined(Q_OS_WIN)
        // Windows' C library ends each line it writes with CR LF.
        ecrit.remove(QLatin1Char('\r'));
        messages.remove(QLatin1Char('\r'));
#endif
        QCOMPARE(ecrit, sortie);
        // Qt's own notices about the offscreen platform are not ours.
        messages.remove(QRegularExpression("^(QStandardPaths|This plugin)[^\n]*\n",
                                           QRegularExpression::MultilineOption));
        QCOMPARE(messages, erreur);
        QCOMPARE(enfant.exitCode(), statut);
    }

    // Windows has no such signals: a program is asked to end through its
    // windows there.
#if !defined(Q_OS_WIN)
    // Where no event loop can take a termination signal, the process still
    // ends at once, killed by the signal as if it had no handler (a shell
    // reports 128 + the signal): held in the window's construction (the first
    // signal), in an event handler (the second: the first was handed to a
    // loop that could not act), or in the window's destructor (the first).
    void signalQuandLaBouclePeutPasLePrendre_data() {
        QTest::addColumn<QString>("cas");
        QTest::addColumn<int>("signal");
        QTest::addColumn<int>("envois");
        for (const auto& [nom, signal] :
             {std::pair{"SIGTERM", SIGTERM}, std::pair{"SIGINT", SIGINT},
              std::pair{"SIGHUP", SIGHUP}}) {
            QTest::addRow("%s before the loop", nom) << "blocage-demarrage" << signal << 1;
        }
        QTest::newRow("SIGTERM twice while the loop is held") << "blocage-session" << SIGTERM << 2;
        QTest::newRow("SIGINT twice while the loop is held") << "blocage-session" << SIGINT << 2;
        QTest::newRow("SIGTERM after the loop") << "blocage-fermeture" << SIGTERM << 1;
    }

    void signalQuandLaBouclePeutPasLePrendre() {
        QFETCH(QString, cas);
        QFETCH(int, signal);
        QFETCH(int, envois);
        QProcess enfant;
        enfant.setProcessEnvironment(EnvironnementEnfant());
        DemarrerProgrammeEnfant(enfant, GE_ENFANT_ERREUR_FATALE, {cas});
        QVERIFY(enfant.waitForStarted(60000));
        QByteArray sortie;
        while (!sortie.contains("bloqué\n") && enfant.waitForReadyRead(60000)) {
            sortie += enfant.readAllStandardOutput();
        }
        QVERIFY2(sortie.contains("bloqué\n"), sortie.constData());
        for (int i = 1; i < envois; ++i) {
            // Handed to the loop, which cannot act: the process waits. A pause
            // between the two, as two signals of one kind pending at once are one.
            QCOMPARE(::kill(static_cast<pid_t>(enfant.processId()), signal), 0);
            QVERIFY(!enfant.waitForFinished(500));
        }
        QCOMPARE(::kill(static_cast<pid_t>(enfant.processId()), signal), 0);
        // Any bound well above a prompt end: only a process that ignores the
        // signal reaches it.
        QVERIFY(enfant.waitForFinished(30000));
        QCOMPARE(enfant.exitStatus(), QProcess::CrashExit);
        QCOMPARE(enfant.exitCode(), signal);
    }
#endif
};

QTEST_GUILESS_MAIN(TestErreurFatale)
#include "test_erreur_fatale.moc"
