// What the program does with an error it cannot carry on from, and with a
// request to end from outside: each case runs in a child process
// (enfant_erreur_fatale.cpp), whose exit status, standard error and error
// boxes are read back.
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include "Application.h"

class TestErreurFatale : public QObject {
    Q_OBJECT

private slots:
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
        // Not an error: a session that ends closes the window as a user does.
        QTest::newRow("SIGTERM") << "signal" << 0 << ""
                                 << "fenêtre fermée\n";
    }

    void issueDeLErreur() {
        QFETCH(QString, cas);
        QFETCH(int, statut);
        QFETCH(QString, erreur);
        QFETCH(QString, sortie);
        QProcess enfant;
        QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
        environnement.insert("QT_QPA_PLATFORM", "offscreen");
        environnement.insert("QT_LOGGING_RULES", "*=false");
        enfant.setProcessEnvironment(environnement);
        enfant.start(GE_ENFANT_ERREUR_FATALE, {cas});
        QVERIFY(enfant.waitForFinished(60000));
        QCOMPARE(enfant.exitStatus(), QProcess::NormalExit);
        QCOMPARE(QString::fromUtf8(enfant.readAllStandardOutput()), sortie);
        QString messages = QString::fromUtf8(enfant.readAllStandardError());
        // Qt's own notices about the offscreen platform are not ours.
        messages.remove(QRegularExpression("^(QStandardPaths|This plugin)[^\n]*\n",
                                           QRegularExpression::MultilineOption));
        QCOMPARE(messages, erreur);
        QCOMPARE(enfant.exitCode(), statut);
    }
};

QTEST_GUILESS_MAIN(TestErreurFatale)
#include "test_erreur_fatale.moc"
