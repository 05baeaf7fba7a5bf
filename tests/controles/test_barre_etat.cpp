// The status bar: along the bottom edge, and each message spoken through
// its hidden notification.
#include <QAccessible>
#include <QTest>

#include <memory>

#include "Application.h"
#include "Controles.h"
#include "PiloteFenetre.h"

class TestBarreEtat : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QWidget> FFenetre;

private slots:
    void init() {
        pilote::ControleSeul<TListBox>(FFenetre, QSize(300, 300), QRect(10, 10, 200, 200));
        QVERIFY(QTest::qWaitForWindowExposed(FFenetre.get()));
    }

    void cleanup() { FFenetre.reset(); }

    void barreEtatLueParLAccessibilite() {
        TStatusBar barre(FFenetre.get());
        QCOMPARE(barre.geometry(), QRect(0, 300 - barre.height(), 300, barre.height()));
        FFenetre->resize(400, 250);
        QCOMPARE(barre.geometry(), QRect(0, 250 - barre.height(), 400, barre.height()));
        QVERIFY(barre.isSizeGripEnabled());
        barre.SetSimpleText("Suppression effectuée");
        QCOMPARE(barre.SimpleText(), std::string("Suppression effectuée"));
        QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(&barre);
        QVERIFY(interface != nullptr);
        QCOMPARE(interface->role(), QAccessible::StatusBar);
        QCOMPARE(interface->text(QAccessible::Name), QString("Suppression effectuée"));
    }

    // A screen reader speaks a status bar only when it has the focus, which
    // it never has: each message is spoken through a notification that is
    // never drawn (the bus tests check that it is spoken each time, from it).
    void messageParUneNotificationCachee() {
        TStatusBar barre(FFenetre.get());
        FFenetre->show();
        QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(&barre);
        QAccessibleInterface* notification = nullptr;
        for (int i = 0; i < interface->childCount(); ++i) {
            if (interface->child(i)->role() == QAccessible::Notification) {
                notification = interface->child(i);
            }
        }
        QVERIFY(notification != nullptr);
        QVERIFY(notification->state().invisible);
        QVERIFY(!qobject_cast<QWidget*>(notification->object())->isVisible());
        for (const char* message :
             {"Pas de filiale sélectionnée", "Mauvais paramètres de filiales"}) {
            barre.SetSimpleText(message);
            QCOMPARE(interface->text(QAccessible::Name), QString(message));
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
            // Before Qt 6.8 the notification carries the message as its name;
            // from 6.8, Qt's announcement from it does.
            QCOMPARE(notification->text(QAccessible::Name), QString(message));
#endif
        }
    }
};

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    TestBarreEtat test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_barre_etat.moc"
