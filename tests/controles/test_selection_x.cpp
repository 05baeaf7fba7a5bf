// A paste from another X client: the text is read in slices and counted as
// the box would take it, so that one too long is refused without being held
// and one that cleaning shortens arrives; an ordinary one arrives, cleaned,
// by Ctrl+V and by the middle button; an owner that floods the request's
// window holds the paste for half a second, and what is pasted then is its
// own text or nothing. Run under a virtual X server of its own (x11.sh); the
// owner is this program again, started as
//   tests_selection_x --proprietaire <clipboard|selection|inonde> <contenu>
// where the content is a number of bytes, =text, @nuls, @sauts or @long. A
// drag comes from another program's editor, this program again, as
//   tests_selection_x --source-glisser <contenu> [inonde]
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QMenu>
#include <QProcess>
#include <QSocketNotifier>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolTip>

#include <QtGui/qguiapplication_platform.h>

#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "Controles.h"
#include "ProgrammeEnfant.h"
#include "SelectionX.h"

namespace {

constexpr int kMax = TEdit::kLongueurMax;

// How long the flooding owner keeps sending: past Qt's own 5 s wait for
// a clipboard answer.
constexpr std::chrono::seconds kInondation{6};

// The owner's text: `n` letters, =text, or texts that cleaning shortens
// to almost nothing (1 MB of NULs each side of a word; a column with
// 7 000 empty rows between two words).
QString Contenu(const char* contenu) {
    if (contenu[0] == '=') {
        return QString::fromUtf8(contenu + 1);
    }
    if (std::strcmp(contenu, "@nuls") == 0) {
        const QString nuls(qsizetype{1} << 20, QChar(0));
        return nuls + QStringLiteral("Lyon") + nuls;
    }
    if (std::strcmp(contenu, "@long") == 0) {
        return QString(kMax - 1, QLatin1Char('a')) + QString::fromUtf8("\U0001F600");
    }
    if (std::strcmp(contenu, "@sauts") == 0) {
        return QStringLiteral("Saint") + QStringLiteral("\r\n").repeated(7000) +
               QStringLiteral("Etienne");
    }
    return QString(qsizetype{std::atoll(contenu)}, QLatin1Char('x'));
}

// An owner that answers the first request by sending events to the
// requesting window for kInondation, as fast as the server takes them, on
// a connection of its own, and never answers it; later ones Qt answers.
class Inondeur : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        const auto* evenement = static_cast<const xcb_generic_event_t*>(message);
        if (FFait || type != "xcb_generic_event_t" ||
            (evenement->response_type & 0x7F) != XCB_SELECTION_REQUEST) {
            return false;
        }
        FFait = true;
        Inonder(reinterpret_cast<const xcb_selection_request_event_t*>(evenement)->requestor);
        std::printf("fini\n");
        std::fflush(stdout);
        return true;
    }

private:
    static void Inonder(xcb_window_t fenetre) {
        xcb_connection_t* c = xcb_connect(nullptr, nullptr);
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = fenetre;
        message.type = XCB_ATOM_STRING;
        const auto fin = std::chrono::steady_clock::now() + kInondation;
        bool fenetreLa = true;
        while (std::chrono::steady_clock::now() < fin) {
            if (!fenetreLa) {
                usleep(10000);
                continue;
            }
            for (int i = 0; i < 1000; ++i) {
                xcb_send_event(c, 0, fenetre, XCB_EVENT_MASK_NO_EVENT,
                               reinterpret_cast<const char*>(&message));
            }
            // Stopped once the window is gone, still answering nothing.
            const xcb_get_window_attributes_cookie_t question =
                xcb_get_window_attributes(c, fenetre);
            xcb_generic_error_t* erreur = nullptr;
            std::free(xcb_get_window_attributes_reply(c, question, &erreur));
            fenetreLa = erreur == nullptr;
            std::free(erreur);
            while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
                std::free(e);
            }
        }
        xcb_disconnect(c);
    }

    bool FFait = false;
};

// Qt sends a text longer than one X request in pieces, from a copy it keeps
// until the requester has read the last piece, or until some seconds after
// the last piece read by a requester that went away, as the size question
// does after reading the length alone; at exit it frees neither. The holder
// counts the transfers Qt begins and the ends Qt reports (its clipboard
// category), so that it exits only once Qt has freed every copy.
class TransfertsEnPieces : public QAbstractNativeEventFilter {
public:
    explicit TransfertsEnPieces(qsizetype octets) {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        FConnexion = x11 != nullptr ? x11->connection() : nullptr;
        if (FConnexion != nullptr) {
            const qsizetype requete = qsizetype{xcb_get_maximum_request_length(FConnexion)} * 4 -
                                      qsizetype{sizeof(xcb_change_property_request_t)} - 4;
            FEnPieces = octets > requete;
        }
        gTransferts = this;
        QLoggingCategory::setFilterRules(QStringLiteral("qt.qpa.clipboard.debug=true"));
        FJournalQt = qInstallMessageHandler(Journal);
    }
    ~TransfertsEnPieces() override {
        qInstallMessageHandler(FJournalQt);
        gTransferts = nullptr;
    }

    bool EnCours() const { return FFinis < FCommences; }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (FEnPieces && type == "xcb_generic_event_t") {
            const auto* evenement = static_cast<const xcb_generic_event_t*>(message);
            if ((evenement->response_type & 0x7F) == XCB_SELECTION_REQUEST &&
                EstUnTexte(
                    reinterpret_cast<const xcb_selection_request_event_t*>(evenement)->target)) {
                ++FCommences;
            }
        }
        return false;
    }

private:
    // The targets Qt converts a text to; the others it answers whole or refuses.
    bool EstUnTexte(xcb_atom_t cible) const {
        std::unique_ptr<xcb_get_atom_name_reply_t, decltype(&std::free)> reponse(
            xcb_get_atom_name_reply(FConnexion, xcb_get_atom_name(FConnexion, cible), nullptr),
            &std::free);
        if (!reponse) {
            return false;
        }
        const QByteArray nom(xcb_get_atom_name_name(reponse.get()),
                             xcb_get_atom_name_name_length(reponse.get()));
        return nom.startsWith("text/") || nom == "UTF8_STRING" || nom == "STRING" ||
               nom == "TEXT" || nom == "COMPOUND_TEXT";
    }

    static void Journal(QtMsgType type, const QMessageLogContext& contexte,
                        const QString& message) {
        if (qstrcmp(contexte.category, "qt.qpa.clipboard") != 0) {
            gTransferts->FJournalQt(type, contexte, message);
            return;
        }
        if ((message.startsWith(QLatin1String("transaction")) &&
             message.endsWith(QLatin1String("completed"))) ||
            message.startsWith(QLatin1String("timed out while sending data"))) {
            ++gTransferts->FFinis;
        }
    }

    static inline TransfertsEnPieces* gTransferts = nullptr;
    xcb_connection_t* FConnexion = nullptr;
    QtMessageHandler FJournalQt = nullptr;
    bool FEnPieces = false;
    int FCommences = 0;
    int FFinis = 0;
};

// Holds the clipboard or the selection until its standard input closes, then
// until Qt has freed its copies of the text (at most half a minute).
int Proprietaire(const char* mode, const char* contenu) {
    const QString texte = Contenu(contenu);
    // Installed first, so that it sees only the requests the flooding owner
    // leaves to Qt, whichever order Qt calls the filters in: that owner's
    // text is short.
    TransfertsEnPieces transferts(texte.toUtf8().size());
    QCoreApplication::instance()->installNativeEventFilter(&transferts);
    Inondeur inondeur;
    const bool inonde = std::strcmp(mode, "inonde") == 0;
    if (inonde) {
        QCoreApplication::instance()->installNativeEventFilter(&inondeur);
    }
    QGuiApplication::clipboard()->setText(
        texte, std::strcmp(mode, "selection") == 0 ? QClipboard::Selection : QClipboard::Clipboard);
    QCoreApplication::processEvents();
    std::printf("prêt\n");
    std::fflush(stdout);
    QSocketNotifier entree(STDIN_FILENO, QSocketNotifier::Read);
    QTimer fin;
    QElapsedTimer depuis;
    QObject::connect(&entree, &QSocketNotifier::activated, [&] {
        entree.setEnabled(false);
        depuis.start();
        fin.start(50);
    });
    QObject::connect(&fin, &QTimer::timeout, [&] {
        if (!transferts.EnCours() || depuis.hasExpired(30000)) {
            QCoreApplication::quit();
        }
    });
    const int statut = QCoreApplication::exec();
    QCoreApplication::instance()->removeNativeEventFilter(&inondeur);
    QCoreApplication::instance()->removeNativeEventFilter(&transferts);
    return statut;
}

// An editor holding the text, all of it selected, at a place of its own;
// it tells where its text is, then its whole text on each line it reads.
int SourceDeGlisser(const char* contenu, bool inonde) {
    Inondeur inondeur;
    if (inonde) {
        QCoreApplication::instance()->installNativeEventFilter(&inondeur);
    }
    QTextEdit editeur;
    editeur.setPlainText(Contenu(contenu));
    editeur.setGeometry(300, 300, 400, 200);
    editeur.show();
    if (!QTest::qWaitForWindowExposed(&editeur)) {
        return 1;
    }
    editeur.selectAll();
    const QPoint ici = editeur.viewport()->mapToGlobal(QPoint(10, 8));
    std::printf("prêt %d %d\n", ici.x(), ici.y());
    std::fflush(stdout);
    QSocketNotifier entree(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&entree, &QSocketNotifier::activated, [&] {
        char ligne[64];
        if (::read(STDIN_FILENO, ligne, sizeof ligne) <= 0) {
            QCoreApplication::quit();
            return;
        }
        std::printf("texte %s\n", editeur.toPlainText().toUtf8().toBase64().constData());
        std::fflush(stdout);
    });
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

// The children whose input was closed, each with its arguments: they end
// while the next tests run, and each must have freed all it held.
std::list<std::pair<std::unique_ptr<QProcess>, QString>> gEnfantsEnFin;

void LaisserFinir(std::unique_ptr<QProcess> processus, const QStringList& arguments) {
    processus->closeWriteChannel();
    gEnfantsEnFin.emplace_back(std::move(processus), arguments.join(QLatin1Char(' ')).left(80));
}

// Another client holding the clipboard or the selection for one test.
class AutreClient {
public:
    AutreClient(QClipboard::Mode mode, const QString& contenu, bool inonde = false)
        : FProcessus(std::make_unique<QProcess>()) {
        FProcessus->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        FArguments = {QStringLiteral("--proprietaire"),
                      inonde ? QStringLiteral("inonde")
                             : (mode == QClipboard::Selection ? QStringLiteral("selection")
                                                              : QStringLiteral("clipboard")),
                      contenu};
        DemarrerProgrammeEnfant(*FProcessus, gProgramme, FArguments);
        Pret = Attendre("prêt");
    }
    // Waits for the owner to say `mot`, the window's events going on.
    bool Attendre(const char* mot) {
        QElapsedTimer chrono;
        chrono.start();
        while (!FSortie.contains(mot) && chrono.elapsed() < 30000) {
            QTest::qWait(20);
            FSortie += FProcessus->readAllStandardOutput();
        }
        return FSortie.contains(mot);
    }
    ~AutreClient() { LaisserFinir(std::move(FProcessus), FArguments); }
    bool Pret = false;

private:
    std::unique_ptr<QProcess> FProcessus;
    QStringList FArguments;
    QByteArray FSortie;
};

// The other program's editor, for one drag.
class SourceGlisser {
public:
    // The editor floods the window that asks for its text, if `inonde`.
    explicit SourceGlisser(const QString& contenu, bool inonde = false)
        : FProcessus(std::make_unique<QProcess>()), FArguments{QStringLiteral("--source-glisser"),
                                                               contenu} {
        if (inonde) {
            FArguments << QStringLiteral("inonde");
        }
        FProcessus->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        DemarrerProgrammeEnfant(*FProcessus, gProgramme, FArguments);
        const QList<QByteArray> mots = Ligne("prêt").split(' ');
        Pret = mots.size() == 3;
        if (Pret) {
            Ici = QPoint(mots[1].toInt(), mots[2].toInt());
        }
    }
    ~SourceGlisser() { LaisserFinir(std::move(FProcessus), FArguments); }
    // The editor's whole text now.
    QString Texte() {
        FProcessus->write("texte\n");
        return QString::fromUtf8(QByteArray::fromBase64(Ligne("texte").mid(6)));
    }
    bool Pret = false;
    QPoint Ici;

    // The next whole line beginning with `debut`, the window's events going on.
    QByteArray Ligne(const char* debut) {
        QElapsedTimer chrono;
        chrono.start();
        for (;;) {
            const qsizetype i = FSortie.indexOf(debut);
            const qsizetype fin = i < 0 ? -1 : FSortie.indexOf('\n', i);
            if (fin >= 0) {
                const QByteArray ligne = FSortie.mid(i, fin - i);
                FSortie.remove(0, fin + 1);
                return ligne;
            }
            if (chrono.elapsed() > 30000) {
                return {};
            }
            QTest::qWait(20);
            FSortie += FProcessus->readAllStandardOutput();
        }
    }

private:
    std::unique_ptr<QProcess> FProcessus;
    QStringList FArguments;
    QByteArray FSortie;
};

// The pointer as a user moves it, through the server's test extension: the
// drag is Qt's own, between the two programs, as with a real mouse.
class Pointeur {
public:
    Pointeur() : FC(xcb_connect(nullptr, nullptr)) {
        FRacine = xcb_setup_roots_iterator(xcb_get_setup(FC)).data->root;
    }
    ~Pointeur() { xcb_disconnect(FC); }
    Pointeur(const Pointeur&) = delete;
    Pointeur& operator=(const Pointeur&) = delete;

    void Aller(QPoint ici) {
        xcb_test_fake_input(FC, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, FRacine,
                            static_cast<std::int16_t>(ici.x()), static_cast<std::int16_t>(ici.y()),
                            0);
        Envoyer();
    }
    void Bouton(bool enfonce) {
        xcb_test_fake_input(FC, enfonce ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, 1,
                            XCB_CURRENT_TIME, FRacine, 0, 0, 0);
        Envoyer();
    }

private:
    void Envoyer() {
        std::free(xcb_get_input_focus_reply(FC, xcb_get_input_focus(FC), nullptr));
        QTest::qWait(60);
    }
    xcb_connection_t* FC;
    xcb_window_t FRacine = 0;
};

void Glisser(const SourceGlisser& editeur, QPoint cible) {
    Pointeur pointeur;
    pointeur.Aller(editeur.Ici);
    pointeur.Bouton(true);
    for (int pas = 1; pas <= 10; ++pas) {
        pointeur.Aller(editeur.Ici + (cible - editeur.Ici) * pas / 10);
    }
    pointeur.Aller(cible + QPoint(2, 0));
    pointeur.Aller(cible);
    pointeur.Bouton(false);
}

} // namespace

Q_DECLARE_METATYPE(QClipboard::Mode)

class TestSelectionX : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QWidget> FFenetre;
    std::vector<std::unique_ptr<QWidget>> FFenetresPassees;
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
        // Qt keeps the last widget that took a drop as the drag's target,
        // by plain pointer, and looks at it in the next drag: each test's
        // window is only hidden, and freed with the others at the end.
        FFenetre->hide();
        FFenetresPassees.push_back(std::move(FFenetre));
    }

    // Every child ended of itself, with nothing left behind: a sanitizer
    // build's leak report makes its exit status fail.
    void cleanupTestCase() {
        FFenetresPassees.clear();
        QStringList echecs;
        for (auto& [processus, arguments] : gEnfantsEnFin) {
            // waitForFinished() is false too for one already ended.
            if (processus->state() != QProcess::NotRunning && !processus->waitForFinished(45000)) {
                processus->kill();
                processus->waitForFinished();
                echecs << arguments + QStringLiteral(": still running");
            } else if (processus->exitStatus() != QProcess::NormalExit ||
                       processus->exitCode() != 0) {
                echecs << arguments + QStringLiteral(": exit status %1").arg(processus->exitCode());
            }
        }
        gEnfantsEnFin.clear();
        QVERIFY2(echecs.isEmpty(), qPrintable(echecs.join(QStringLiteral("; "))));
    }

    void modes_data() {
        QTest::addColumn<QClipboard::Mode>("mode");
        QTest::newRow("clipboard") << QClipboard::Clipboard;
        QTest::newRow("primary selection") << QClipboard::Selection;
    }

    // The text read in slices and counted as the box would take it, in one
    // property or, past what one request carries, in pieces; kept only
    // while it fits.
    void lueEnTranches_data() {
        QTest::addColumn<QClipboard::Mode>("mode");
        QTest::addColumn<qint64>("octets");
        for (const auto& [nom, mode] : {std::pair{"clipboard", QClipboard::Clipboard},
                                        std::pair{"primary selection", QClipboard::Selection}}) {
            for (const qint64 octets :
                 {qint64{4}, qint64{kMax}, qint64{100000}, qint64{50} << 20}) {
                QTest::addRow("%s, %lld bytes", nom, static_cast<long long>(octets))
                    << mode << octets;
            }
        }
    }

    void lueEnTranches() {
        QFETCH(QClipboard::Mode, mode);
        QFETCH(qint64, octets);
        AutreClient client(mode, QString::number(octets));
        QVERIFY(client.Pret);
        const std::optional<TCollageX> collage = LireSelectionX(mode, kMax);
        QVERIFY(collage.has_value());
        QVERIFY(collage->complet);
        QCOMPARE(collage->longueur, octets);
        if (octets <= kMax) {
            QCOMPARE(collage->texte, std::optional(QString(octets, QLatin1Char('x'))));
        } else {
            QVERIFY(!collage->texte.has_value());
        }
    }

    // 50 MB offered: refused on its count, never held whole, the box as it
    // was, the tip giving the length the box would have had.
    void tropLongRefuseSansEtreGarde_data() { modes_data(); }

    void tropLongRefuseSansEtreGarde() {
        QFETCH(QClipboard::Mode, mode);
        AutreClient client(mode, QString::number(qint64{50} << 20));
        QVERIFY(client.Pret);
        FChamp->SetText("Lyon");
        FChamp->end(false);
        Coller(mode);
        QCOMPARE(FChamp->text(), QStringLiteral("Lyon"));
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), TEdit::MessageRefus(4 + (qsizetype{50} << 20)));
    }

    // Cleaning can shorten a text to almost nothing: it is measured once
    // cleaned, never refused on its size in bytes.
    void courtUneFoisNettoye_data() {
        QTest::addColumn<QClipboard::Mode>("mode");
        QTest::addColumn<QString>("contenu");
        QTest::addColumn<QString>("attendu");
        for (const auto& [nom, mode] : {std::pair{"clipboard", QClipboard::Clipboard},
                                        std::pair{"primary selection", QClipboard::Selection}}) {
            QTest::addRow("%s, NULs around a word", nom)
                << mode << QStringLiteral("@nuls") << QStringLiteral("Lyon");
            QTest::addRow("%s, empty rows between two words", nom)
                << mode << QStringLiteral("@sauts") << QStringLiteral("Saint Etienne");
        }
    }

    void courtUneFoisNettoye() {
        QFETCH(QClipboard::Mode, mode);
        QFETCH(QString, contenu);
        QFETCH(QString, attendu);
        AutreClient client(mode, contenu);
        QVERIFY(client.Pret);
        ServeurAJour(*FFenetre);
        Coller(mode);
        QCOMPARE(FChamp->text(), attendu);
        QVERIFY(!QToolTip::isVisible());
    }

    // An owner that floods the request's window for longer than Qt's own
    // clipboard wait: the paste gives up within its bound (the generous
    // limit here only proves that it ends before the flood does) and
    // pastes nothing; once the owner answers, its own text, never the
    // bytes of another answer.
    void inondationSansFin() {
        AutreClient client(QClipboard::Clipboard, QStringLiteral("=Lyon"), true);
        QVERIFY(client.Pret);
        FChamp->SetText("Nantes");
        FChamp->end(false);
        ServeurAJour(*FFenetre);
        QElapsedTimer chrono;
        chrono.start();
        QTest::keyClick(FChamp, Qt::Key_V, Qt::ControlModifier);
        const qint64 duree = chrono.elapsed();
        QVERIFY2(duree < 4000, qPrintable(QStringLiteral("%1 ms").arg(duree)));
        QCOMPARE(FChamp->text(), QStringLiteral("Nantes"));
        QVERIFY(client.Attendre("fini"));
        ServeurAJour(*FFenetre);
        QTest::keyClick(FChamp, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(FChamp->text(), QStringLiteral("NantesLyon"));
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

    // The context menu asks the server whether another client holds the
    // clipboard, nothing of that client: shown at once, "Coller" enabled,
    // where Qt's own menu waited for the owner's whole text as long as the
    // owner flooded its request's window.
    void menuSansAttendreLeProprietaire() {
        AutreClient client(QClipboard::Clipboard, QStringLiteral("=Lyon"), true);
        QVERIFY(client.Pret);
        ServeurAJour(*FFenetre);
        QElapsedTimer chrono;
        chrono.start();
        QContextMenuEvent demande(QContextMenuEvent::Mouse, QPoint(5, 5),
                                  FChamp->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(FChamp, &demande);
        const qint64 duree = chrono.elapsed();
        QVERIFY2(duree < 4000, qPrintable(QStringLiteral("%1 ms").arg(duree)));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu != nullptr);
        bool coller = false;
        for (const QAction* action : menu->actions()) {
            coller = coller ||
                     (action->text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr("&Paste") &&
                      action->isEnabled());
        }
        menu->close();
        QVERIFY(coller);
    }

    // A drag from another program's editor onto the box: refused (too long
    // for it), cleaned or taken, the editor keeps its text, the drop being
    // a copy from the first moment it is over the box.
    void glisserDepuisUnAutreProgramme_data() {
        QTest::addColumn<QString>("contenu");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("refused") << QStringLiteral("@long")
                                 << QString(kMax - 1, QLatin1Char('a')) +
                                        QString::fromUtf8("\U0001F600")
                                 << QString();
        QTest::newRow("cleaned") << QStringLiteral("=Saint\tÉtienne")
                                 << QStringLiteral("Saint\tÉtienne")
                                 << QStringLiteral("Saint Étienne");
        QTest::newRow("taken") << QStringLiteral("=Lyon") << QStringLiteral("Lyon")
                               << QStringLiteral("Lyon");
    }

    void glisserDepuisUnAutreProgramme() {
        QFETCH(QString, contenu);
        QFETCH(QString, source);
        QFETCH(QString, attendu);
        SourceGlisser editeur(contenu);
        QVERIFY(editeur.Pret);
        QCOMPARE(editeur.Texte(), source);
        Glisser(editeur, FChamp->mapToGlobal(QPoint(20, FChamp->height() / 2)));
        QTest::qWait(300);
        QCOMPARE(FChamp->text(), attendu);
        QCOMPARE(editeur.Texte(), source);
    }

    // A drag whose source floods the window that asks for its text, for
    // longer than Qt's own wait: the box gives up within its bound (the
    // window never held past the generous limit here, which only proves
    // that the wait ends before the flood does), takes nothing, and the
    // editor keeps its text.
    void glisserDUnProgrammeQuiInonde() {
        SourceGlisser editeur(QStringLiteral("=Lyon"), true);
        QVERIFY(editeur.Pret);
        FChamp->SetText("Nantes");
        QElapsedTimer chrono;
        chrono.start();
        qint64 dernier = 0;
        qint64 pire = 0;
        QTimer battement;
        connect(&battement, &QTimer::timeout, this, [&] {
            pire = std::max(pire, chrono.elapsed() - dernier);
            dernier = chrono.elapsed();
        });
        battement.start(20);
        Glisser(editeur, FChamp->mapToGlobal(QPoint(20, FChamp->height() / 2)));
        QVERIFY(!editeur.Ligne("fini").isEmpty());
        QTest::qWait(300);
        battement.stop();
        QVERIFY2(pire < 4000, qPrintable(QStringLiteral("%1 ms").arg(pire)));
        QCOMPARE(FChamp->text(), QStringLiteral("Nantes"));
        QCOMPARE(editeur.Texte(), QStringLiteral("Lyon"));
    }

    // What this process holds is here already: nothing to ask, and it pastes.
    void leNotreNEstPasDemande() {
        QGuiApplication::clipboard()->setText(QStringLiteral("Nantes"));
        QVERIFY(!LireSelectionX(QClipboard::Clipboard, kMax).has_value());
        QTest::keyClick(FChamp, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(FChamp->text(), QStringLiteral("Nantes"));
    }
};

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--proprietaire") == 0) {
        QGuiApplication application(argc, argv);
        return Proprietaire(argv[2], argv[3]);
    }
    if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "--source-glisser") == 0) {
        QApplication application(argc, argv);
        return SourceDeGlisser(argv[2], argc == 4 && std::strcmp(argv[3], "inonde") == 0);
    }
    QApplication application(argc, argv);
    gProgramme = QCoreApplication::applicationFilePath();
    TestSelectionX test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_selection_x.moc"
