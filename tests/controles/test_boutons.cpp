// The radio group and the speed button, by program, mouse and keyboard.
#include <QRadioButton>
#include <QTest>

#include <memory>

#include "Application.h"
#include "Controles.h"
#include "PiloteFenetre.h"

namespace {
// Buttons are found by their place among the group's children, not by caption. An index past the
// last gives a null pointer, and the callers dereference the result unchecked, so they stay within
// the three items set.
QRadioButton* Bouton(TRadioGroup& groupe, int index) {
    return groupe.findChildren<QRadioButton*>().value(index);
}
} // namespace

class TestBoutons : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QWidget> FFenetre;
    // Set afresh by init before each test and each data row; boutonSansFocus uses it as the widget
    // that holds the focus.
    TListBox* FListe = nullptr;

private slots:
    void init() {
        FListe = pilote::ControleSeul<TListBox>(FFenetre, QSize(300, 300), QRect(10, 10, 200, 200));
        QVERIFY(QTest::qWaitForWindowExposed(FFenetre.get()));
    }

    void cleanup() { FFenetre.reset(); }

    // An index out of range is brought back to the nearest end, and a click is expected only when
    // another button becomes the chosen one. From 0, writing 9 gives 2 with a click; from 2,
    // writing 3 gives 2 with none. Going to -1 unchecks without a click.
    void groupeRadio_data() {
        QTest::addColumn<int>("depart");
        QTest::addColumn<int>("ecrit");
        QTest::addColumn<int>("attendu");
        QTest::addColumn<bool>("clic");
        QTest::newRow("none to 0") << -1 << 0 << 0 << true;
        QTest::newRow("0 to 2") << 0 << 2 << 2 << true;
        QTest::newRow("same value") << 1 << 1 << 1 << false;
        QTest::newRow("to -1") << 1 << -1 << -1 << false;
        QTest::newRow("below -1") << 2 << -7 << -1 << false;
        QTest::newRow("past the last") << 0 << 9 << 2 << true;
        QTest::newRow("past the last when last") << 2 << 3 << 2 << false;
        QTest::newRow("none, below -1") << -1 << -2 << -1 << false;
    }

    void groupeRadio() {
        QFETCH(int, depart);
        QFETCH(int, ecrit);
        QFETCH(int, attendu);
        QFETCH(bool, clic);
        // Destroyed at the end of the test, before cleanup deletes the parent window, so it is not
        // deleted twice.
        TRadioGroup groupe(FFenetre.get());
        groupe.SetItems({"Bureau", "Cadre", "Commercial"});
        // The starting index is set before OnClick is attached, so it isn't counted.
        groupe.SetItemIndex(depart);
        int clics = 0;
        // No row expects -2, so it can't pass for an index read by the handler.
        int indexAuClic = -2;
        groupe.OnClick = [&](QObject*) {
            ++clics;
            // Read inside the handler: the new index must already be in place when the click is
            // reported.
            indexAuClic = groupe.ItemIndex();
        };
        groupe.SetItemIndex(ecrit);
        QCOMPARE(groupe.ItemIndex(), attendu);
        QCOMPARE(clics, clic ? 1 : 0);
        if (clic) {
            QCOMPARE(indexAuClic, attendu);
        }
        // When -1 is expected, no i matches and all three buttons must be unchecked.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(Bouton(groupe, i)->isChecked(), i == attendu);
        }
    }

    void groupeRadioALaSouris() {
        TRadioGroup groupe(FFenetre.get());
        groupe.setGeometry(10, 10, 185, 89);
        groupe.SetItems({"Bureau", "Cadre", "Commercial"});
        groupe.show();
        QCoreApplication::processEvents(); // lays the buttons out
        int clics = 0;
        groupe.OnClick = [&](QObject*) { ++clics; };
        QCOMPARE(groupe.ItemIndex(), -1);
        QCOMPARE(Bouton(groupe, 1)->text(), QString("Cadre"));
        pilote::CliquerRadio(Bouton(groupe, 1));
        QCOMPARE(groupe.ItemIndex(), 1);
        QCOMPARE(clics, 1);
        pilote::CliquerRadio(Bouton(groupe, 1)); // the current type
        QCOMPARE(clics, 1);
        // The arrow key both moves to the next button and chooses it, which counts as a click.
        QTest::keyClick(Bouton(groupe, 1), Qt::Key_Down);
        QCOMPARE(groupe.ItemIndex(), 2);
        QCOMPARE(clics, 2);
    }

    void boutonSansFocus() {
        TSpeedButton bouton(FFenetre.get());
        int clics = 0;
        bouton.OnClick = [&](QObject* Sender) {
            // A failed comparison leaves only the lambda, before the count, so the check on clics
            // fails too.
            QCOMPARE(Sender, &bouton);
            ++clics;
        };
        bouton.show();
        FListe->setFocus();
        pilote::Cliquer(&bouton);
        QCOMPARE(clics, 1);
        QCOMPARE(bouton.focusPolicy(), Qt::NoFocus);
        QCOMPARE(QApplication::focusWidget(), FListe);
    }
};

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    TestBoutons test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_boutons.moc"
