// The Windows icon file as Windows' loaders read it: the five sizes, each a
// 32-bit bitmap with its transparency mask below 256 pixels and a PNG at 256,
// and each showing the drawing made for its size, pixel for pixel.
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QMap>
#include <QTest>

namespace {

unsigned Lire16(const QByteArray& octets, qsizetype position) {
    return static_cast<unsigned char>(octets[position]) |
           static_cast<unsigned char>(octets[position + 1]) << 8;
}

quint32 Lire32(const QByteArray& octets, qsizetype position) {
    return Lire16(octets, position) | static_cast<quint32>(Lire16(octets, position + 2)) << 16;
}

struct Entree {
    int cote;
    QByteArray image;
};

// The drawing each size comes from, as the build names it: COTE=DESSIN.svg.
QMap<int, QString> DessinsParCote() {
    QMap<int, QString> dessins;
    for (const QString& argument : QStringLiteral(GE_DESSINS_ICONE_WINDOWS).split(',')) {
        const qsizetype egal = argument.indexOf('=');
        dessins.insert(argument.left(egal).toInt(), argument.mid(egal + 1));
    }
    return dessins;
}

QImage Dessin(const QString& chemin, int cote) {
    QImageReader lecteur(chemin);
    lecteur.setScaledSize(QSize(cote, cote));
    return lecteur.read()
        .convertToFormat(QImage::Format_ARGB32_Premultiplied)
        .convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestIconeWindows : public QObject {
    Q_OBJECT

    QByteArray octets;
    QList<Entree> entrees;

private slots:
    void initTestCase() {
        QVERIFY2(QImageReader::supportedImageFormats().contains("svg"),
                 "the SVG image plugin (libqt6svg6) is missing");
        QVERIFY2(QImageReader::supportedImageFormats().contains("ico"),
                 "Qt's ICO image plugin is missing");
        QFile fichier(QStringLiteral(GE_ICONE_WINDOWS));
        QVERIFY2(fichier.open(QIODevice::ReadOnly), GE_ICONE_WINDOWS);
        octets = fichier.readAll();
    }

    // The directory lists each size once, and its images follow it one after
    // the other up to the end of the file, none overlapping another.
    void repertoire() {
        QVERIFY(octets.size() > 6);
        QCOMPARE(Lire16(octets, 0), 0u);
        QCOMPARE(Lire16(octets, 2), 1u);
        const unsigned nombre = Lire16(octets, 4);
        QCOMPARE(nombre, static_cast<unsigned>(DessinsParCote().size()));
        quint32 suivante = 6 + 16 * nombre;
        QList<int> cotes;
        for (unsigned i = 0; i < nombre; ++i) {
            const qsizetype entree = 6 + 16 * i;
            const int largeur = static_cast<unsigned char>(octets[entree]);
            QCOMPARE(static_cast<unsigned char>(octets[entree + 1]), largeur);
            QCOMPARE(Lire16(octets, entree + 4), 1u);
            QCOMPARE(Lire16(octets, entree + 6), 32u);
            const quint32 taille = Lire32(octets, entree + 8);
            QCOMPARE(Lire32(octets, entree + 12), suivante);
            QVERIFY(suivante + taille <= static_cast<quint32>(octets.size()));
            // A side of 256 does not fit the byte: it is written 0.
            cotes.append(largeur == 0 ? 256 : largeur);
            entrees.append({cotes.back(), octets.mid(suivante, taille)});
            suivante += taille;
        }
        QCOMPARE(suivante, static_cast<quint32>(octets.size()));
        QCOMPARE(cotes, DessinsParCote().keys());
    }

    // Below 256 pixels, a 32-bit bitmap of twice the height, the colour rows
    // then the mask rows, both from the bottom up; a mask bit is set exactly
    // where the pixel is fully transparent. At 256, a PNG.
    void formatDeChaqueImage() {
        QVERIFY(!entrees.isEmpty());
        for (const Entree& entree : std::as_const(entrees)) {
            const QByteArray& image = entree.image;
            if (entree.cote == 256) {
                QVERIFY(image.startsWith("\x89PNG\r\n\x1a\n"));
                continue;
            }
            const int cote = entree.cote;
            const int ligneMasque = (cote + 31) / 32 * 4;
            QCOMPARE(Lire32(image, 0), 40u);
            QCOMPARE(Lire32(image, 4), static_cast<quint32>(cote));
            QCOMPARE(Lire32(image, 8), static_cast<quint32>(2 * cote));
            QCOMPARE(Lire16(image, 14), 32u);
            QCOMPARE(Lire32(image, 16), 0u);
            QCOMPARE(image.size(), 40 + cote * cote * 4 + cote * ligneMasque);
            const QImage attendu = Dessin(DessinsParCote().value(cote), cote);
            int transparents = 0;
            for (int y = 0; y < cote; ++y) {
                const qsizetype ligne = 40 + static_cast<qsizetype>(cote * cote * 4) +
                                        static_cast<qsizetype>(cote - 1 - y) * ligneMasque;
                for (int x = 0; x < cote; ++x) {
                    const bool masque =
                        (static_cast<unsigned char>(image[ligne + x / 8]) & (0x80 >> (x % 8))) != 0;
                    const bool transparent = qAlpha(attendu.pixel(x, y)) == 0;
                    transparents += transparent;
                    QVERIFY2(masque == transparent,
                             qPrintable(QStringLiteral("%1 px, (%2, %3)").arg(cote).arg(x).arg(y)));
                }
            }
            // The drawings leave their corners clear: a mask left empty
            // would show them as black squares.
            QVERIFY(transparents > 0);
        }
    }

    // Read back by Qt's own ICO reader, each size is the drawing made for it.
    void chaqueTailleEstSonDessin() {
        QImageReader lecteur(QStringLiteral(GE_ICONE_WINDOWS), "ico");
        QMap<int, QString> dessins = DessinsParCote();
        QCOMPARE(lecteur.imageCount(), dessins.size());
        for (int i = 0; i < lecteur.imageCount(); ++i) {
            QVERIFY(lecteur.jumpToImage(i));
            const QImage lue = lecteur.read().convertToFormat(QImage::Format_ARGB32);
            QVERIFY2(!lue.isNull(), qPrintable(lecteur.errorString()));
            QCOMPARE(lue.width(), lue.height());
            QVERIFY2(dessins.contains(lue.width()), qPrintable(QString::number(lue.width())));
            const QImage attendu = Dessin(dessins.take(lue.width()), lue.width());
            QCOMPARE(lue, attendu);
        }
        QVERIFY(dessins.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestIconeWindows)
#include "test_icone_windows.moc"
