// A paste from another X client: the size its owner announces is read
// without the text, a text certainly too long is refused before it is
// fetched, and an ordinary one still arrives, cleaned, by Ctrl+V and by the
// middle button. Run under a virtual X server of its own (x11.sh); the
// owner is this program again, started as
//   tests_selection_x --proprietaire <clipboard|selection> <octets | =texte>
#include <QApplication>
#include <QClipboard>
#include <QProcess>
#include <QSocketNotifier>
#include <QTest>
#include <QToolTip>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

#include "Controles.h"
#include "ProgrammeEnfant.h"
#include "SelectionX.h"

namespace {

constexpr int kMax = TEdit::kLongueurMax;

// Holds the clipboard or the selection until its standard input closes.
int Proprietaire(const char* mode, const char* contenu) {
    const QString texte = contenu[0] == '='
                              ? QString::fromUtf8(contenu + 1)
                              : QString(qsizetype{std::atoll(contenu)}, QLatin1Char('x'));
    QGuiApplication::clipboard()->setText(
        texte, std::strcmp(mode, "selection") == 0 ? QClipboard::Selection : QClipboard::Clipboard);
    QCoreApplication::processEvents();
    std::printf("prêt\n");
    std::fflush(stdout);
    QSocketNotifier entree(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&entree, &QSocketNotifier::activated, [] { QCoreApplication::quit(); });
    return QCoreApplication::exec();
}

QString gProgramme;

// Qt asks for a selection with the time of the last X event it saw, and an
// owner refuses a request older than its ownership: a key pressed by a user
// is newer, a synthesized one is not. A change of the window's title brings
// an event with the server's time now.
void ServeurAJour(QWidget& fenetre) {
    static int n = 0;
    fenetre.setWindowTitle(QStringLiteral("collage %1").arg(++n));
    QTest::qWait(200);
}

// Another client holding the clipboard or the selection for one test.
class AutreClient {
public:
    AutreClient(QClipboard::Mode mode, const QString& contenu) {
        FProcessus.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        DemarrerProgrammeEnfant(FProcessus, gProgramme,
                                {QStringLiteral("--proprietaire"),
                                 mode == QClipboard::Selection ? QStringLiteral("selection")
                                                               : QStringLiteral("clipboard"),
                                 contenu});
        QByteArray sortie;
        while (!sortie.contains("prêt") && FProcessus.waitForReadyRead(30000)) {
            sortie += FProcessus.readAllStandardOutput();
        }
        Pret = sortie.contains("prêt");
    }
    ~AutreClient() {
        FProcessus.closeWriteChannel();
        if (!FProcessus.waitForFinished(10000)) {
            FProcessus.kill();
            FProcessus.waitForFinished();
        }
    }
    bool Pret = false;

private:
    QProcess FProcessus;
};

} // namespace

Q_DECLARE_METATYPE(QClipboard::Mode)

class TestSelectionX : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QWidget> FFenetre;
    TEdit* FChamp = nullptr;

    // Ctrl+V for the clipboard, the middle button for the selection.
    void Coller(QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard) {
            QTest::keyClick(FChamp, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::mouseClick(FChamp, Qt::MiddleButton, {}, QPoint(5, 5));
        }
    }

private slots:
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QVERIFY(QGuiApplication::clipboard()->supportsSelection());
    }

    void init() {
        FFenetre = std::make_unique<QWidget>();
        FFenetre->resize(220, 60);
        FChamp = new TEdit(FFenetre.get());
        FChamp->setGeometry(14, 20, 185, 21);
        FFenetre->show();
        QVERIFY(QTest::qWaitForWindowExposed(FFenetre.get()));
        FChamp->activateWindow();
        FChamp->setFocus();
    }

    void cleanup() {
        QToolTip::hideText();
        FFenetre.reset();
    }

    void modes_data() {
        QTest::addColumn<QClipboard::Mode>("mode");
        QTest::newRow("clipboard") << QClipboard::Clipboard;
        QTest::newRow("primary selection") << QClipboard::Selection;
    }

    // The announced size: the text's bytes, in one property or, past what
    // one request carries, as the lower bound of a transfer in pieces.
    void tailleAnnoncee_data() {
        QTest::addColumn<QClipboard::Mode>("mode");
        QTest::addColumn<qint64>("octets");
        for (const auto& [nom, mode] : {std::pair{"clipboard", QClipboard::Clipboard},
                                        std::pair{"primary selection", QClipboard::Selection}}) {
            for (const qint64 octets : {qint64{4}, qint64{100000}, qint64{50} << 20}) {
                QTest::addRow("%s, %lld bytes", nom, static_cast<long long>(octets))
                    << mode << octets;
            }
        }
    }

    void tailleAnnoncee() {
        QFETCH(QClipboard::Mode, mode);
        QFETCH(qint64, octets);
        AutreClient client(mode, QString::number(octets));
        QVERIFY(client.Pret);
        const std::optional<std::uint64_t> annonce = OctetsAnnoncesX(mode);
        QVERIFY(annonce.has_value());
        QVERIFY(*annonce <= static_cast<std::uint64_t>(octets));
        if (octets <= 100000) {
            QCOMPARE(*annonce, static_cast<std::uint64_t>(octets));
        } else {
            QVERIFY(*annonce > 3u * kMax);
        }
    }

    // 50 MB offered: refused on its announced size, the box as it was, the
    // tip saying at least how long it would be.
    void tropLongRefuseAvantDEtreRapatrie_data() { modes_data(); }

    void tropLongRefuseAvantDEtreRapatrie() {
        QFETCH(QClipboard::Mode, mode);
        AutreClient client(mode, QString::number(qint64{50} << 20));
        QVERIFY(client.Pret);
        FChamp->SetText("Lyon");
        FChamp->end(false);
        const std::optional<std::uint64_t> annonce = OctetsAnnoncesX(mode);
        QVERIFY(annonce.has_value());
        Coller(mode);
        QCOMPARE(FChamp->text(), QStringLiteral("Lyon"));
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(),
                 TEdit::MessageRefusAuMoins(4 + static_cast<qsizetype>((*annonce + 2) / 3)));
    }

    // An ordinary text from another client arrives as from this one: cleaned.
    void textOrdinaireColle_data() { modes_data(); }

    void textOrdinaireColle() {
        QFETCH(QClipboard::Mode, mode);
        AutreClient client(mode, QStringLiteral("=Saint\tÉtienne\n"));
        QVERIFY(client.Pret);
        ServeurAJour(*FFenetre);
        Coller(mode);
        QCOMPARE(FChamp->text(), QStringLiteral("Saint Étienne "));
        QVERIFY(!QToolTip::isVisible());
    }

    // What this process holds is here already: nothing to ask, and it pastes.
    void leNotreNEstPasDemande() {
        QGuiApplication::clipboard()->setText(QStringLiteral("Nantes"));
        QVERIFY(!OctetsAnnoncesX(QClipboard::Clipboard).has_value());
        QTest::keyClick(FChamp, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(FChamp->text(), QStringLiteral("Nantes"));
    }
};

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--proprietaire") == 0) {
        QGuiApplication application(argc, argv);
        return Proprietaire(argv[2], argv[3]);
    }
    QApplication application(argc, argv);
    gProgramme = QCoreApplication::applicationFilePath();
    TestSelectionX test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_selection_x.moc"
