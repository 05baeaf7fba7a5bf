// The edit box as assistive technology reads it.
#include <QAccessible>
#include <QTest>

#include <algorithm>
#include <limits>
#include <memory>

#include "Application.h"
#include "Controles.h"
#include "PiloteFenetre.h"

class TestAccessibleEdit : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QWidget> FFenetre;

private slots:
    void init() {
        pilote::ControleSeul<TListBox>(FFenetre, QSize(300, 300), QRect(10, 10, 200, 200));
        QVERIFY(QTest::qWaitForWindowExposed(FFenetre.get()));
    }

    void cleanup() { FFenetre.reset(); }

    // An edit box gives its text attributes as one run over its whole text,
    // from every offset, the end included, and each character's place, so
    // that a screen reader reads the box whole and follows the mouse in it.
    void attributsDUneZoneDeSaisie_data() {
        QTest::addColumn<QString>("texte");
        QTest::newRow("a name") << "Lyon";
        QTest::newRow("a rate with its comma") << "2,5";
        QTest::newRow("a 15-digit amount") << "900000000000000";
        QTest::newRow("empty") << "";
        QTest::newRow("longer than the box") << "Marie-Christine Delacroix-Beaumont de la Tour";
    }
    void attributsDUneZoneDeSaisie() {
        QFETCH(QString, texte);
        auto* champ = new TEdit(FFenetre.get());
        champ->setGeometry(10, 220, 121, 21);
        champ->show();
        pilote::Saisir(champ, texte);
        QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(champ);
        QVERIFY(interface != nullptr);
        QAccessibleTextInterface* textes = interface->textInterface();
        QVERIFY(textes != nullptr);
        QCOMPARE(textes->characterCount(), texte.size());
        QCOMPARE(textes->text(0, textes->characterCount()), texte);
        for (int position = 0; position <= texte.size(); ++position) {
            int debut = -1;
            int fin = -1;
            const QString attributs = textes->attributes(position, &debut, &fin);
            QCOMPARE(debut, 0);
            QCOMPARE(fin, static_cast<int>(texte.size()));
            QVERIFY2(attributs.contains("font-family:"), qPrintable(attributs));
        }
        // Each shown character where the box draws it, left to right: a
        // point inside it is that character's offset.
        const QRect boite(champ->mapToGlobal(QPoint(0, 0)), champ->size());
        int precedent = std::numeric_limits<int>::min();
        int vus = 0;
        for (int position = 0; position < texte.size(); ++position) {
            const QRect zone = textes->characterRect(position);
            QVERIFY(!zone.isEmpty());
            QVERIFY(zone.left() > precedent);
            precedent = zone.left();
            if (boite.contains(zone) && zone.width() >= 3) {
                ++vus;
                QCOMPARE(textes->offsetAtPoint(QPoint(zone.left() + 1, zone.center().y())),
                         position);
            }
        }
        QVERIFY(vus >= std::min<qsizetype>(texte.size(), 8));
        QVERIFY(textes->characterRect(static_cast<int>(texte.size())).isNull());
    }
};

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    TestAccessibleEdit test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_accessible_edit.moc"
