// The application object: its standard error box, its title, the decimal
// separator read again when the locale changes, and Qt's texts in French.
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "Application.h"
#include "Controles.h"
#include "ParametresRegionaux.h"
#include "PiloteFenetre.h"
#include "VirguleFlottante.h"

namespace {
TApplication* Application() {
    return qobject_cast<TApplication*>(QCoreApplication::instance());
}
} // namespace

class TestApplication : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QWidget> FFenetre;

private slots:
    void init() {
        pilote::ControleSeul<TListBox>(FFenetre, QSize(300, 300), QRect(10, 10, 200, 200));
        QVERIFY(QTest::qWaitForWindowExposed(FFenetre.get()));
    }

    void cleanup() { FFenetre.reset(); }

    // An exception out of a handler: reported once through the box, and the
    // next click works again.
    void boiteErreurStandard() {
        TSpeedButton bouton(FFenetre.get());
        bouton.show();
        int clics = 0;
        bouton.OnClick = [&](QObject*) {
            ++clics;
            if (clics == 1) {
                throw EInvalidOp();
            }
        };
        QStringList vues;
        Application()->OuvrirBoiteErreur = [&](QMessageBox& boite) {
            QCOMPARE(boite.icon(), QMessageBox::Critical);
            QCOMPARE(boite.standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
            QCOMPARE(boite.windowModality(), Qt::ApplicationModal);
            vues << boite.windowTitle() << boite.text();
        };
        pilote::Cliquer(&bouton);
        QCOMPARE(vues,
                 QStringList({QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(),
                              "Opération en virgule flottante incorrecte."}));
        pilote::Cliquer(&bouton);
        QCOMPARE(clics, 2);
        QCOMPARE(vues.size(), 2);
        Application()->OuvrirBoiteErreur = nullptr;
    }

    void titreDeLApplication() { QCOMPARE(Application()->Title(), QString("tests_application")); }

#if !defined(Q_OS_WIN)
    // The locale variables are the user's settings on Linux only: Windows'
    // own change of settings has a test of its own.
    void separateurReluAuChangementDeLocale() {
        DefinirSeparateurDecimal(".");
        qputenv("LC_ALL", "fr_FR.UTF-8");
        QEvent changement(QEvent::LocaleChange);
        QCoreApplication::sendEvent(Application(), &changement);
        QCOMPARE(SeparateurDecimal(), std::string(","));
        qputenv("LC_ALL", "C.UTF-8");
        QCoreApplication::sendEvent(Application(), &changement);
        QCOMPARE(SeparateurDecimal(), std::string("."));
    }
#endif

    // Run by CTest under French, English and German environments: Qt's own
    // texts are French under each, the decimal separator the user's.
    void traductionsEnFrancais() {
        TEdit edit(FFenetre.get());
        std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QStringList textes;
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator()) {
                textes << action->text().section(QLatin1Char('\t'), 0, 0);
            }
        }
        QCOMPARE(textes, (QStringList{"&Annuler", "&Rétablir", "Co&uper", "Cop&ier", "Co&ller",
                                      "Supprimer", "Tout sélectionner"}));
        QDialogButtonBox boutons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QCOMPARE(boutons.button(QDialogButtonBox::Cancel)->text(), QString("Annuler"));
        if (qEnvironmentVariableIsSet("GE_SEPARATEUR_ATTENDU")) {
            QCOMPARE(SeparateurDecimal(),
                     qEnvironmentVariable("GE_SEPARATEUR_ATTENDU").toStdString());
        }
    }
};

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_application.moc"
