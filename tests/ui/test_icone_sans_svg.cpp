// The program's icon where no SVG reader is at hand, as in the Windows
// edition: every size a screen asks for still shows the drawing, whether
// it was drawn at the build or not (20 and 40 pixels at 125 %).
#include <QApplication>
#include <QImageReader>
#include <QSet>
#include <QTest>

#include "IconeProgramme.h"

class TestIconeSansSvg : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // No plugin folder: the image formats are Qt's built-in ones alone.
        QCoreApplication::setLibraryPaths({});
        QVERIFY(!QImageReader::supportedImageFormats().contains("svg"));
    }

    void chaqueTailleDessinee_data() {
        QTest::addColumn<int>("cote");
        QTest::newRow("16, drawn at the build") << 16;
        QTest::newRow("20, small icon at 125 %") << 20;
        QTest::newRow("40, large icon at 125 %") << 40;
        QTest::newRow("96, between two drawn sizes") << 96;
        QTest::newRow("256, past the largest drawn") << 256;
    }
    void chaqueTailleDessinee() {
        QFETCH(int, cote);
        const QImage image = IconeProgramme().pixmap(QSize(cote, cote), 1.0).toImage();
        QCOMPARE(image.size(), QSize(cote, cote));
        // The building's middle is opaque, and the picture has more than
        // one colour: a drawing, neither blank nor a filled square.
        QCOMPARE(qAlpha(image.pixel(cote / 2, cote / 2)), 255);
        QSet<QRgb> couleurs;
        for (int y = 0; y < cote; ++y) {
            for (int x = 0; x < cote; ++x) {
                couleurs.insert(image.pixel(x, y));
            }
        }
        QVERIFY2(couleurs.size() > 2, qPrintable(QString::number(couleurs.size())));
    }
};

QTEST_MAIN(TestIconeSansSvg)
#include "test_icone_sans_svg.moc"
