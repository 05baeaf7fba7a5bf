// The roles and names assistive technology is given, chosen by each
// control's type.
#include <QAccessible>
#include <QTest>

#include <memory>

#include "Application.h"
#include "Controles.h"
#include "PiloteFenetre.h"

class TestAccessibilite : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QWidget> FFenetre;

private slots:
    void init() {
        pilote::ControleSeul<TListBox>(FFenetre, QSize(300, 300), QRect(10, 10, 200, 200));
        QVERIFY(QTest::qWaitForWindowExposed(FFenetre.get()));
    }

    void cleanup() { FFenetre.reset(); }

    // The window is a frame to screen readers, which look for its status bar
    // there; a group box or a panel inside another box is named by its own
    // caption or none, not after the box around it.
    void rolesEtNomsAccessibles() {
        TForm forme;
        QCOMPARE(QAccessible::queryAccessibleInterface(&forme)->role(), QAccessible::Window);
        TGroupBox dehors(FFenetre.get());
        dehors.setTitle(" Gestion des Filiales ");
        TGroupBox dedans(&dehors);
        dedans.setTitle(" Spécifications ");
        TPanel panneau(&dehors);
        QCOMPARE(QAccessible::queryAccessibleInterface(&dehors)->text(QAccessible::Name),
                 QString("Gestion des Filiales"));
        QCOMPARE(QAccessible::queryAccessibleInterface(&dedans)->text(QAccessible::Name),
                 QString("Spécifications"));
        QCOMPARE(QAccessible::queryAccessibleInterface(&panneau)->text(QAccessible::Name),
                 QString());
        // Each role goes with the control's type: a form inside another window
        // is no frame of its own.
        TForm formeInterieure(FFenetre.get());
        QCOMPARE(QAccessible::queryAccessibleInterface(&dehors)->role(), QAccessible::Grouping);
        QCOMPARE(QAccessible::queryAccessibleInterface(&panneau)->role(), QAccessible::Pane);
        QVERIFY(QAccessible::queryAccessibleInterface(&formeInterieure)->role() !=
                QAccessible::Window);
    }
};

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    TestAccessibilite test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_accessibilite.moc"
