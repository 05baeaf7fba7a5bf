// The program's icon on light and dark panels and at every size a desktop
// shows it: its shape ringed so that it stands out on each, and the small
// sizes drawn on their own pixel grids.
#include <QApplication>
#include <QImageReader>
#include <QTest>

#include "PlancheIcone.h"

namespace {
QImage LireDessin(const QString& chemin, int cote) {
    QImageReader lecteur(chemin);
    lecteur.setScaledSize(QSize(cote, cote));
    return lecteur.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
} // namespace

class TestIcone : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY2(QImageReader::supportedImageFormats().contains("svg"),
                 "the SVG image plugin (libqt6svg6) is missing");
    }

    // Against every panel, at every size, the outline or its halo is at
    // least 3:1 from the panel all along the shape's edge.
    void contourSurChaqueFond_data() {
        QTest::addColumn<int>("cote");
        QTest::addColumn<QColor>("fond");
        for (int cote : TaillesIcone()) {
            for (const FondIcone& fond : FondsIcone()) {
                QTest::addRow("%d px, %s", cote, fond.Nom) << cote << fond.Couleur;
            }
        }
    }
    void contourSurChaqueFond() {
        QFETCH(int, cote);
        QFETCH(QColor, fond);
        const QImage icone = DessinIcone(cote);
        QCOMPARE(icone.size(), QSize(cote, cote));
        const double contraste = ContrasteContour(icone, fond);
        qInfo("%d px on %s: outline %.2f:1", cote, qPrintable(fond.name()), contraste);
        QVERIFY2(contraste >= 3.0, qPrintable(QString::number(contraste)));
    }

    // The small sizes are the drawings made for them, pixel for pixel; past
    // them the scalable drawing, also for a small size on a doubled screen.
    void dessinParTaille_data() {
        QTest::addColumn<int>("cote");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QString>("dessin");
        const QString chemin = QStringLiteral(":/icones/fr.talbrec.GestionEntreprise%1.svg");
        QTest::newRow("16") << 16 << 1.0 << chemin.arg("-16");
        QTest::newRow("18") << 18 << 1.0 << chemin.arg("-16");
        QTest::newRow("24") << 24 << 1.0 << chemin.arg("-24");
        QTest::newRow("32") << 32 << 1.0 << chemin.arg("");
        QTest::newRow("16 at 150 %") << 16 << 1.5 << chemin.arg("-24");
        QTest::newRow("16 at 200 %") << 16 << 2.0 << chemin.arg("");
        QTest::newRow("64") << 64 << 1.0 << chemin.arg("");
    }
    void dessinParTaille() {
        QFETCH(int, cote);
        QFETCH(qreal, ratio);
        QFETCH(QString, dessin);
        const int pixels = qRound(cote * ratio);
        QCOMPARE(DessinIconePour(pixels), dessin);
        const QPixmap pixmap = IconeProgramme().pixmap(QSize(cote, cote), ratio);
        QCOMPARE(pixmap.size(), QSize(pixels, pixels));
        QCOMPARE(pixmap.devicePixelRatio(), ratio);
        QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(1.0);
        QCOMPARE(image, LireDessin(dessin, pixels));
    }

    // The small drawings stay on their grid: every pixel wholly opaque or
    // wholly clear, so that nothing blurs; and the building keeps its light
    // windows on its darker front rather than becoming one dark blot.
    void petitesTaillesNettes_data() {
        QTest::addColumn<int>("cote");
        QTest::newRow("16") << 16;
        QTest::newRow("24") << 24;
    }
    void petitesTaillesNettes() {
        QFETCH(int, cote);
        const QImage icone = DessinIcone(cote);
        auto opaque = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < cote && y < cote && qAlpha(icone.pixel(x, y)) == 255;
        };
        int fenetres = 0;
        for (int y = 0; y < cote; ++y) {
            for (int x = 0; x < cote; ++x) {
                const int alpha = qAlpha(icone.pixel(x, y));
                QVERIFY2(alpha == 0 || alpha == 255, qPrintable(QString("%1,%2").arg(x).arg(y)));
                // A window pixel: light, inside the shape (the halo touches
                // the clear surroundings), beside a darker front.
                if (!opaque(x, y) || LuminanceRelative(icone.pixel(x, y)) < 0.8) {
                    continue;
                }
                bool interieur = true;
                bool contraste = false;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        interieur = interieur && opaque(x + dx, y + dy);
                        if (opaque(x + dx, y + dy) && (dx == 0) != (dy == 0) &&
                            RapportContraste(icone.pixel(x, y), icone.pixel(x + dx, y + dy)) >=
                                3.0) {
                            contraste = true;
                        }
                    }
                }
                fenetres += interieur && contraste ? 1 : 0;
            }
        }
        QVERIFY2(fenetres >= 6, qPrintable(QString::number(fenetres)));
    }
};

QTEST_MAIN(TestIcone)
#include "test_icone.moc"
