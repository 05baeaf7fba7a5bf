// What the window needs to show itself: its icon at the usual sizes is built
// in, so the first frame loads neither Qt's SVG plugins nor libQt6Svg; an
// icon size that was not drawn at the build still gets the drawing, from the
// SVG, loaded then. A process of its own: nothing may have loaded them.
#include <QFile>
#include <QTest>

#include "Application.h"
#include "FenetrePilotee.h"
#include "IconeProgramme.h"
#include "UFichePrincipale.h"

namespace {

// Whether a shared object whose file name contains `nom` is mapped.
bool BibliothequeChargee(const char* nom) {
    QFile cartes(QStringLiteral("/proc/self/maps"));
    if (!cartes.open(QIODevice::ReadOnly)) {
        qFatal("/proc/self/maps illisible");
    }
    return cartes.readAll().contains(nom);
}

} // namespace

class TestDemarrage : public QObject {
    Q_OBJECT
private slots:
    void fenetreSansMoteurSvg() {
        FenetrePilotee pilote;
        QVERIFY(pilote.Ouvrir(FenetrePilotee::Attente::Exposee));
        // Past the first frame and the theme's look-up queued after it.
        QTest::qWait(50);
        const QIcon icone = pilote.Fenetre()->windowIcon();
        for (const QSize& taille : TaillesIconePredessinees()) {
            QCOMPARE(icone.pixmap(taille, 1.0).size(), taille);
        }
        QVERIFY(!BibliothequeChargee("libqsvg"));
        QVERIFY(!BibliothequeChargee("libQt6Svg"));

        const QImage grande = icone.pixmap(QSize(256, 256), 1.0).toImage();
        QCOMPARE(grande.size(), QSize(256, 256));
        QVERIFY(BibliothequeChargee("libQt6Svg"));
        // Drawn, not blank: the building's middle is opaque.
        QCOMPARE(qAlpha(grande.pixel(128, 128)), 255);
    }
};

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    TestDemarrage test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_demarrage.moc"
