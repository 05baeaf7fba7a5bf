// What a box takes of a text, without a window: the quick scan, its count
// and the cleaning of a text that arrives in pieces, each held to the plain
// unit-by-unit reference on texts with every kind of unit at every place.
// The scan is built for several processors on x86-64 and the one the
// processor has is chosen at load: the suite runs this program natively and
// under qemu-user as older processors, each time naming the one expected
// (GE_PROCESSEUR_ATTENDU), so that every build of the scan is held to the
// same reference.
#include <QCoreApplication>
#include <QTest>

#include <cstdlib>
#include <iterator>
#include <random>
#include <vector>

#include "ReferenceTexteAdmis.h"
#include "TexteAdmis.h"

namespace {

// Units of every kind the cleaning tells apart, the edges of each range.
constexpr char16_t kRares[] = {0x00,   0x09,   0x0A,   0x0B,   0x0C,   0x0D,   0x1F,
                               0x20,   0x7E,   0x7F,   0x80,   0x85,   0x9F,   0xA0,
                               0xE9,   0x4E2D, 0xD7FF, 0xD800, 0xD83D, 0xDBFF, 0xDC00,
                               0xDE00, 0xDFFF, 0xE000, 0xFFFE, 0xFFFF};

// Long texts, mostly letters (or mostly of one other script, whose groups
// the scan takes by its slower path), with rare units sprinkled at several
// densities and runs of them, so that they fall on every side of the groups
// the scan looks at together.
std::vector<QString> TextesTires() {
    std::vector<QString> textes;
    std::mt19937 tirage(20270104);
    for (const char16_t fond : {u'a', u'\u00E9'}) {
        for (const int parMillion : {0, 50, 300, 3000, 100000, 700000}) {
            for (int essai = 0; essai < 30; ++essai) {
                const qsizetype n = std::uniform_int_distribution<qsizetype>(0, 9000)(tirage);
                QString texte(n, QChar(fond));
                for (qsizetype i = 0; i < n; ++i) {
                    if (std::uniform_int_distribution<int>(0, 999999)(tirage) < parMillion) {
                        const qsizetype suite = 1 + tirage() % 4;
                        for (qsizetype j = i; j < std::min(n, i + suite); ++j) {
                            texte[j] = QChar(kRares[tirage() % std::size(kRares)]);
                        }
                    }
                }
                textes.push_back(texte);
            }
        }
    }
    // One rare unit at each edge of the groups, in a text of letters.
    for (const char16_t rare : kRares) {
        for (const qsizetype position : {0, 1, 2047, 2048, 2049, 4095, 4096, 6143}) {
            QString texte(6144, QLatin1Char('a'));
            texte[position] = QChar(rare);
            textes.push_back(texte);
        }
    }
    return textes;
}

} // namespace

class TestTexteAdmis : public QObject {
    Q_OBJECT

private slots:
    // The processor the suite meant this run for, so that each build of the
    // scan is the one exercised.
    void processeurAttendu() {
        const QByteArray attendu = qgetenv("GE_PROCESSEUR_ATTENDU");
        if (attendu.isEmpty()) {
            QSKIP("no processor named");
        }
#if defined(__x86_64__) && defined(__GNUC__)
        __builtin_cpu_init();
        if (attendu == "x86-64-v3") {
            QVERIFY(__builtin_cpu_supports("avx2"));
            QVERIFY(!__builtin_cpu_supports("avx512f"));
        } else if (attendu == "x86-64") {
            QVERIFY(!__builtin_cpu_supports("avx2"));
            QVERIFY(!__builtin_cpu_supports("sse4.2"));
        } else {
            QFAIL(attendu.constData());
        }
#else
        QSKIP("x86-64 only");
#endif
    }

    // The quick scan and its count agree with the reference.
    void commeUniteParUnite() {
        for (const QString& texte : TextesTires()) {
            const QString attendu = reference::TexteAdmisUniteParUnite(texte);
            QCOMPARE(TexteAdmis(texte), attendu);
            QCOMPARE(LongueurAdmise(texte), attendu.size());
        }
    }

    // A text cut in pieces anywhere, between the halves of a pair, inside
    // a run of breaks, into empty pieces, is cleaned as the whole is, and
    // kept only while it fits.
    void enMorceauxCommeEntier() {
        std::mt19937 tirage(4096);
        for (const QString& texte : TextesTires()) {
            const QString attendu = reference::TexteAdmisUniteParUnite(texte);
            for (const qsizetype garde : {qsizetype{0}, attendu.size() - 1, attendu.size()}) {
                TTexteAdmisEnMorceaux morceaux(garde);
                for (qsizetype i = 0; i < texte.size();) {
                    const qsizetype taille =
                        tirage() % 3 == 0 ? tirage() % 3 : tirage() % (texte.size() + 1);
                    const qsizetype fin = std::min(texte.size(), i + taille);
                    morceaux.Ajouter(QStringView(texte).sliced(i, fin - i));
                    i = fin;
                }
                QCOMPARE(morceaux.Longueur(), attendu.size());
                QCOMPARE(morceaux.Entier(), attendu.size() <= garde);
                if (morceaux.Entier()) {
                    QCOMPARE(morceaux.Texte(), attendu);
                } else {
                    QVERIFY(morceaux.Texte().isEmpty());
                }
            }
        }
    }

    // The cases a paste from another program brings, cut at the worst
    // places: a break run across pieces is one space, a pair split
    // between them one character, a half left at the very end goes.
    void coupuresChoisies_data() {
        QTest::addColumn<QStringList>("morceaux");
        QTest::addColumn<QString>("attendu");
        const QString emoji = QString::fromUtf8("\U0001F600");
        QTest::newRow("CRLF split") << QStringList{QStringLiteral("Saint\r"), QStringLiteral("\n"),
                                                   QStringLiteral("Etienne")}
                                    << QStringLiteral("Saint Etienne");
        QTest::newRow("breaks and NULs over three pieces")
            << QStringList{QStringLiteral("a\r\n"), QString(3, QChar(0)),
                           QStringLiteral("\t\0b").replace(QLatin1Char('\0'), QChar(0))}
            << QStringLiteral("a b");
        QTest::newRow("space kept before a break piece")
            << QStringList{QStringLiteral("a "), QStringLiteral("\n"), QStringLiteral("b")}
            << QStringLiteral("a  b");
        QTest::newRow("pair split") << QStringList{QStringLiteral("x") + emoji.front(),
                                                   QString(emoji.back()) + QStringLiteral("y")}
                                    << QStringLiteral("x") + emoji + QStringLiteral("y");
        QTest::newRow("half at the end")
            << QStringList{QStringLiteral("x"), QString(emoji.front())} << QStringLiteral("x");
        QTest::newRow("half then an empty piece then a letter")
            << QStringList{QString(emoji.front()), QString(), QStringLiteral("z")}
            << QStringLiteral("z");
    }

    void coupuresChoisies() {
        QFETCH(QStringList, morceaux);
        QFETCH(QString, attendu);
        QCOMPARE(reference::TexteAdmisUniteParUnite(morceaux.join(QString())), attendu);
        TTexteAdmisEnMorceaux admis(100);
        for (const QString& morceau : morceaux) {
            admis.Ajouter(morceau);
        }
        QCOMPARE(admis.Texte(), attendu);
        QCOMPARE(admis.Longueur(), attendu.size());
    }
};

QTEST_GUILESS_MAIN(TestTexteAdmis)

#include "test_texte_admis.moc"
