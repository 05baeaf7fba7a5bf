// The keypad's decimal key as an X server sends it: real key presses through
// the server's test extension, under the French and German keyboard layouts
// (which give that key a point and a comma), read by Qt's own X11 keyboard
// handling into the window's figure boxes.
#include <QGuiApplication>
#include <QProcess>
#include <QTest>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <memory>

#include "Application.h"
#include "Controles.h"
#include "FenetrePilotee.h"

namespace {

constexpr xcb_keysym_t kNumLock = 0xff7f;
// The keypad's decimal key at its first level, Num Lock off, in every layout.
constexpr xcb_keysym_t kPaveSuppr = 0xff9f;

xcb_connection_t* Connexion() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// The key that gives `symbole` at its first level in the server's keymap, or 0.
xcb_keycode_t Touche(xcb_connection_t* c, xcb_keysym_t symbole) {
    const xcb_setup_t* installation = xcb_get_setup(c);
    const xcb_keycode_t premiere = installation->min_keycode;
    const int nombre = installation->max_keycode - premiere + 1;
    std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> carte(
        xcb_get_keyboard_mapping_reply(
            c, xcb_get_keyboard_mapping(c, premiere, static_cast<uint8_t>(nombre)), nullptr),
        &std::free);
    if (!carte) {
        return 0;
    }
    const xcb_keysym_t* symboles = xcb_get_keyboard_mapping_keysyms(carte.get());
    for (int i = 0; i < nombre; ++i) {
        if (symboles[i * carte->keysyms_per_keycode] == symbole) {
            return static_cast<xcb_keycode_t>(premiere + i);
        }
    }
    return 0;
}

// Presses and releases the key as the keyboard would.
void Frapper(xcb_connection_t* c, xcb_keycode_t touche) {
    const xcb_window_t racine = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_test_fake_input(c, XCB_KEY_PRESS, touche, XCB_CURRENT_TIME, racine, 0, 0, 0);
    xcb_test_fake_input(c, XCB_KEY_RELEASE, touche, XCB_CURRENT_TIME, racine, 0, 0, 0);
    xcb_flush(c);
}

} // namespace

class TestPaveX11 : public QObject, private FenetrePilotee {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (Connexion() == nullptr) {
            QSKIP("not an X11 session");
        }
    }

    void cleanup() {
        Fermer();
        // Num Lock off again for the next layout, whatever the row's outcome.
        if (FVerrou != 0) {
            Frapper(Connexion(), FVerrou);
            FVerrou = 0;
        }
    }

    // Under each layout and each separator, "2500", the keypad's decimal
    // key and "5" in the base salary add an employee at 2500,5 (or 2500.5);
    // the name box takes the key's own character.
    void toucheDecimale_data() {
        QTest::addColumn<QString>("disposition");
        QTest::addColumn<QString>("separateur");
        QTest::addColumn<QString>("dansLeNom");
        QTest::newRow("French layout, French settings") << "fr"
                                                        << ","
                                                        << ".";
        QTest::newRow("French layout, point settings") << "fr"
                                                       << "."
                                                       << ".";
        QTest::newRow("German layout, French settings") << "de"
                                                        << ","
                                                        << ",";
        QTest::newRow("German layout, point settings") << "de"
                                                       << "."
                                                       << ",";
    }

    void toucheDecimale() {
        QFETCH(QString, disposition);
        QFETCH(QString, separateur);
        QFETCH(QString, dansLeNom);
        QProcess setxkbmap;
        setxkbmap.start("setxkbmap", {"-layout", disposition});
        if (!setxkbmap.waitForFinished(10000) || setxkbmap.exitStatus() != QProcess::NormalExit ||
            setxkbmap.exitCode() != 0) {
            QSKIP("setxkbmap (x11-xkb-utils) could not set the layout");
        }
        QVERIFY(Ouvrir(Attente::Active, separateur.toStdString(),
                       separateur == "," ? "fr_FR" : "en_GB"));
        xcb_connection_t* c = Connexion();
        const xcb_keycode_t decimale = Touche(c, kPaveSuppr);
        const xcb_keycode_t verrou = Touche(c, kNumLock);
        QVERIFY(decimale != 0 && verrou != 0);
        AjouterFiliale("Lyon", "0");
        CliquerLigne("ListBoxFiliales", 0);
        ChoisirType(0);
        Saisir("EdAnciennete", "0");
        Saisir("EdNomEmploye", "M");
        Frapper(c, verrou); // Num Lock on: the key types, it no longer deletes
        FVerrou = verrou;
        Frapper(c, decimale);
        TEdit* nom = Controle<TEdit>("EdNomEmploye");
        QTRY_COMPARE(nom->text(), "M" + dansLeNom);
        Saisir("EdNomEmploye", "Martin");
        Saisir("EdSalaireBase", "2500");
        TEdit* salaire = Controle<TEdit>("EdSalaireBase");
        QCOMPARE(QApplication::focusWidget(), salaire);
        Frapper(c, decimale);
        QTRY_COMPARE(salaire->text(), "2500" + separateur);
        Taper("EdSalaireBase", "5");
        Cliquer("BtnAjoutEmploye");
        TListBox* employes = Controle<TListBox>("ListBoxEmployes");
        QCOMPARE(employes->Count(), 1);
        QCOMPARE(QString::fromStdString(employes->Item(0)), "Martin-Lyon-2500" + separateur + "5");
    }

private:
    xcb_keycode_t FVerrou = 0;
};

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    TestPaveX11 test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_pave_x11.moc"
