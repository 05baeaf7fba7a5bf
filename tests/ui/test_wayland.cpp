// The window as a native Wayland client, in a compositor of its own
// (tests/ui/wayland.sh starts it): it appears on the compositor's screen, a
// command typed and clicked into it works, and the compositor's own picture
// of its output shows the outcome.
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <memory>

#include "Application.h"
#include "Controles.h"
#include "FenetrePilotee.h"
#include "ParametresRegionaux.h"
#include "UFichePrincipale.h"

namespace {
// Where the picture motif appears, pixel for pixel, in the picture ecran.
bool Contient(const QImage& ecran, const QImage& motif) {
    const QImage grand = ecran.convertToFormat(QImage::Format_RGB32);
    const QImage petit = motif.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y + petit.height() <= grand.height(); ++y) {
        const auto* ligne = reinterpret_cast<const QRgb*>(grand.constScanLine(y));
        const auto* premiere = reinterpret_cast<const QRgb*>(petit.constScanLine(0));
        for (int x = 0; x + petit.width() <= grand.width(); ++x) {
            if (std::equal(premiere, premiere + petit.width(), ligne + x)) {
                bool partout = true;
                for (int dy = 1; dy < petit.height() && partout; ++dy) {
                    const auto* a = reinterpret_cast<const QRgb*>(grand.constScanLine(y + dy)) + x;
                    const auto* b = reinterpret_cast<const QRgb*>(petit.constScanLine(dy));
                    partout = std::equal(b, b + petit.width(), a);
                }
                if (partout) {
                    return true;
                }
            }
        }
    }
    return false;
}

// The compositor's picture of its output, taken by weston-screenshooter.
QImage EcranDuCompositeur() {
    QTemporaryDir dossier;
    QProcess capture;
    capture.setWorkingDirectory(dossier.path());
    capture.start(QStringLiteral("weston-screenshooter"), {});
    if (!capture.waitForFinished(10000) || capture.exitCode() != 0) {
        return {};
    }
    const QStringList images = QDir(dossier.path()).entryList({QStringLiteral("*.png")});
    return images.isEmpty() ? QImage() : QImage(dossier.filePath(images.first()));
}
} // namespace

class TestWayland : public QObject, private FenetrePilotee {
    Q_OBJECT

private:
    // Waits until the compositor shows the control as the program draws it.
    bool VuSurLEcran(QWidget* controle) {
        QElapsedTimer attente;
        attente.start();
        while (attente.elapsed() < 10000) {
            const QImage dessin = controle->grab().toImage();
            const QImage ecran = EcranDuCompositeur();
            if (!ecran.isNull() && Contient(ecran, dessin)) {
                return true;
            }
            QTest::qWait(200);
        }
        return false;
    }

private slots:
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), QString("wayland"));
        QVERIFY(Ouvrir(Attente::Exposee));
    }

    void cleanupTestCase() { Fermer(); }

    // The surface has the window's size and the output's scale; its app id
    // is the desktop entry's (the compositor's log says what it received).
    void fenetreAffichee() {
        QCOMPARE(QGuiApplication::desktopFileName(), QString("fr.talbrec.GestionEntreprise"));
        QCOMPARE(Fenetre()->windowHandle()->title(),
                 QString("Application Gestion Entreprise Talbrec"));
        QCOMPARE(Fenetre()->size(), QSize(819, 420));
        QCOMPARE(Fenetre()->devicePixelRatioF(),
                 qEnvironmentVariable("GE_ECHELLE_ATTENDUE", "1").toDouble());
        QVERIFY2(VuSurLEcran(Controle<QWidget>("GrpFiliales")),
                 "the subsidiaries' half is not on the compositor's screen");
    }

    // A refusal and an addition, each seen on the compositor's screen.
    void commandes() {
        Cliquer("BtnSupprimerFiliale");
        auto* barre = Controle<TStatusBar>("StatusApplication");
        QCOMPARE(barre->SimpleText(), std::string("Pas de filiale sélectionnée"));
        QVERIFY2(VuSurLEcran(barre), "the status message is not on the compositor's screen");
        AjouterFiliale("Lyon", "12,5");
        QCOMPARE(barre->SimpleText(), std::string("Ajout de filiale avec succès"));
        QCOMPARE(Controle<TListBox>("ListBoxFiliales")->Item(0), std::string("Lyon"));
        QVERIFY2(VuSurLEcran(Controle<TListBox>("ListBoxFiliales")),
                 "the new subsidiary is not on the compositor's screen");
        QVERIFY(VuSurLEcran(barre));
    }
};

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    TestWayland test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_wayland.moc"
