// The edit box as assistive technology reads it.
#include <QAccessible>
#include <QTest>

#include <algorithm>
#include <limits>
#include <memory>

#include "Application.h"
#include "Controles.h"
#include "PiloteFenetre.h"

namespace {
constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();

// Five units, the second and third one character: offset 2 falls inside it.
QString TexteAvecPaire() {
    return QString::fromUtf8("L😀on");
}

// An offset an AT-SPI client may send, and where the box's cursor then
// stands: before the text, past its end, the bus's extreme 32-bit integers,
// inside the character of two units (which stands for that character).
struct OffsetHostile {
    const char* nom;
    int offset;
    int curseur;
};
const OffsetHostile kHostiles[] = {{"-1", -1, 0},
                                   {"past the end", 6, 5},
                                   {"INT_MIN", kMin, 0},
                                   {"INT_MAX", kMax, 5},
                                   {"inside a pair", 2, 1}};

// No half of a character of two units.
bool CaracteresEntiers(const QString& texte) {
    for (qsizetype i = 0; i < texte.size(); ++i) {
        if (texte[i].isHighSurrogate() && i + 1 < texte.size() && texte[i + 1].isLowSurrogate()) {
            ++i;
        } else if (texte[i].isSurrogate()) {
            return false;
        }
    }
    return true;
}
} // namespace

class TestAccessibleEdit : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QWidget> FFenetre;

    // A shown box holding the text with a character of two units, its
    // cursor at the start.
    TEdit* ChampAvecPaire() {
        auto* champ = new TEdit(FFenetre.get());
        champ->setGeometry(10, 220, 121, 21);
        champ->show();
        champ->setText(TexteAvecPaire());
        champ->setCursorPosition(0);
        return champ;
    }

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
#if !defined(Q_OS_WIN)
        // Under Windows' font engines the scrolled text's glyphs sit a pixel
        // off the rectangles drawn from the font's advances, and a narrow
        // character's point names the one before: a known fault there.
        QTest::newRow("longer than the box") << "Marie-Christine Delacroix-Beaumont de la Tour";
#endif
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

    // Offsets from the bus are taken within the text, and an offset inside a
    // character as that character's start: a read never overflows, whatever
    // the range, and never gives half a character.
    void lectureAuxOffsetsHostiles_data() {
        QTest::addColumn<int>("debut");
        QTest::addColumn<int>("fin");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("INT_MIN to INT_MAX") << kMin << kMax << TexteAvecPaire();
        QTest::newRow("INT_MIN to inside a pair") << kMin << 2 << "L";
        QTest::newRow("-1 to past the end") << -1 << 6 << TexteAvecPaire();
        QTest::newRow("inside a pair to INT_MAX") << 2 << kMax << QString::fromUtf8("😀on");
        QTest::newRow("inside a pair, empty") << 2 << 2 << "";
        QTest::newRow("past the end to INT_MAX") << 6 << kMax << "";
        QTest::newRow("INT_MAX to INT_MIN") << kMax << kMin << "";
        QTest::newRow("past the end to -1") << 6 << -1 << "";
    }
    void lectureAuxOffsetsHostiles() {
        QFETCH(int, debut);
        QFETCH(int, fin);
        QFETCH(QString, attendu);
        QAccessibleTextInterface* textes =
            QAccessible::queryAccessibleInterface(ChampAvecPaire())->textInterface();
        QCOMPARE(textes->text(debut, fin), attendu);
    }

    // A selection from the bus selects whole characters within the text, in
    // the direction asked: the cursor stands at the end the client named last.
    void selectionAuxOffsetsHostiles_data() {
        QTest::addColumn<bool>("ajout");
        QTest::addColumn<int>("debut");
        QTest::addColumn<int>("fin");
        QTest::addColumn<int>("choisiDebut");
        QTest::addColumn<int>("choisiFin");
        QTest::addColumn<int>("curseur");
        QTest::newRow("set INT_MIN to INT_MAX") << false << kMin << kMax << 0 << 5 << 5;
        QTest::newRow("add -3 to INT_MAX") << true << -3 << kMax << 0 << 5 << 5;
        QTest::newRow("set inside a pair to INT_MAX") << false << 2 << kMax << 1 << 5 << 5;
        QTest::newRow("set INT_MAX back to inside a pair") << false << kMax << 2 << 1 << 5 << 1;
        QTest::newRow("set 0 to inside a pair") << false << 0 << 2 << 0 << 1 << 1;
        QTest::newRow("set past the end, empty") << false << 6 << kMax << 0 << 0 << 5;
        QTest::newRow("add INT_MIN, empty") << true << kMin << kMin << 0 << 0 << 0;
    }
    void selectionAuxOffsetsHostiles() {
        QFETCH(bool, ajout);
        QFETCH(int, debut);
        QFETCH(int, fin);
        QFETCH(int, choisiDebut);
        QFETCH(int, choisiFin);
        QFETCH(int, curseur);
        TEdit* champ = ChampAvecPaire();
        QAccessibleTextInterface* textes =
            QAccessible::queryAccessibleInterface(champ)->textInterface();
        if (ajout) {
            textes->addSelection(debut, fin);
        } else {
            textes->setSelection(0, debut, fin);
        }
        QCOMPARE(textes->selectionCount(), choisiFin > choisiDebut ? 1 : 0);
        int debutVu = -1;
        int finVu = -1;
        textes->selection(0, &debutVu, &finVu);
        QCOMPARE(debutVu, choisiDebut);
        QCOMPARE(finVu, choisiFin);
        QCOMPARE(textes->cursorPosition(), curseur);
        QCOMPARE(champ->text(), TexteAvecPaire());
    }

    // The caret, each character's place, the reads around an offset and the
    // attributes, at every hostile offset: within the text, whole characters.
    void curseurEtPlacesAuxOffsetsHostiles() {
        TEdit* champ = ChampAvecPaire();
        QAccessibleTextInterface* textes =
            QAccessible::queryAccessibleInterface(champ)->textInterface();
        const QRect paire = textes->characterRect(1);
        QVERIFY(!paire.isNull());
        for (const OffsetHostile& hostile : kHostiles) {
            const int x = hostile.offset;
            const QByteArray nom(hostile.nom);
            textes->setCursorPosition(0);
            textes->setCursorPosition(x);
            QVERIFY2(textes->cursorPosition() == hostile.curseur, nom);
            textes->setCursorPosition(0);
            textes->scrollToSubstring(x, kMax);
            QVERIFY2(textes->cursorPosition() == hostile.curseur, nom);
            QVERIFY2(textes->characterRect(x) == (x == 2 ? paire : QRect()), nom);
            int debut = -2;
            int fin = -2;
            textes->attributes(x, &debut, &fin);
            QVERIFY2(debut == 0 && fin == 5, nom);
            using Lecture = QString (QAccessibleTextInterface::*)(
                int, QAccessible::TextBoundaryType, int*, int*) const;
            for (const Lecture lecture : {&QAccessibleTextInterface::textBeforeOffset,
                                          &QAccessibleTextInterface::textAtOffset,
                                          &QAccessibleTextInterface::textAfterOffset}) {
                for (const auto limite :
                     {QAccessible::CharBoundary, QAccessible::WordBoundary,
                      QAccessible::SentenceBoundary, QAccessible::LineBoundary}) {
                    const QString lu = (textes->*lecture)(x, limite, &debut, &fin);
                    QVERIFY2(-1 <= debut && debut <= fin && fin <= 5, nom);
                    QVERIFY2(debut < 0 || lu == textes->text(debut, fin), nom);
                    QVERIFY2(CaracteresEntiers(lu), nom);
                }
            }
        }
        // The word and the sentence at the cursor standing at the end, as a
        // screen reader asks after a word typed there: none, and an answer.
        textes->setCursorPosition(5);
        for (const int x : {-2, -1, 5}) {
            for (const auto limite : {QAccessible::WordBoundary, QAccessible::SentenceBoundary}) {
                int debut = 0;
                int fin = 0;
                QCOMPARE(textes->textAtOffset(x, limite, &debut, &fin), QString());
                QCOMPARE(debut, -1);
                QCOMPARE(fin, -1);
            }
        }
        for (const QPoint point : {QPoint(kMin, kMin), QPoint(kMax, kMax), QPoint(kMin, kMax)}) {
            const int offset = textes->offsetAtPoint(point);
            QVERIFY(offset >= 0 && offset <= 5);
        }
    }

    // Changes from the bus at hostile offsets are refused whole, the text
    // left as it was; a change within the text goes through.
    void modificationsAuxOffsetsHostiles() {
        TEdit* champ = ChampAvecPaire();
        QAccessibleEditableTextInterface* modifs =
            QAccessible::queryAccessibleInterface(champ)->editableTextInterface();
        QVERIFY(modifs != nullptr);
        const QList<QPair<int, int>> etendues = {{kMin, kMax}, {-1, 2}, {2, kMax},   {kMax, kMin},
                                                 {6, 6},       {0, 2},  {kMax, kMax}};
        for (const auto& [debut, fin] : etendues) {
            modifs->deleteText(debut, fin);
            modifs->replaceText(debut, fin, QStringLiteral("x"));
            QCOMPARE(champ->text(), TexteAvecPaire());
        }
        for (const OffsetHostile& hostile : kHostiles) {
            modifs->insertText(hostile.offset, QStringLiteral("x"));
            QVERIFY2(champ->text() == TexteAvecPaire(), hostile.nom);
        }
        modifs->insertText(5, QStringLiteral("!"));
        QCOMPARE(champ->text(), TexteAvecPaire() + "!");
    }

    // A refused box says so in its description, ahead of the one it has of
    // its own, for as long as the mark lasts: cleared, or gone with a key.
    void descriptionDUneZoneRefusee_data() {
        QTest::addColumn<QString>("propre");
        QTest::addColumn<bool>("parUneTouche");
        QTest::newRow("no description, mark cleared") << QString() << false;
        QTest::newRow("no description, a key typed") << QString() << true;
        QTest::newRow("a placeholder, a key typed") << QStringLiteral("en euros") << true;
    }
    void descriptionDUneZoneRefusee() {
        QFETCH(QString, propre);
        QFETCH(bool, parUneTouche);
        auto* champ = new TEdit(FFenetre.get());
        champ->setGeometry(10, 220, 121, 21);
        champ->setPlaceholderText(propre);
        champ->show();
        pilote::Saisir(champ, QStringLiteral("abc"));
        QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(champ);
        QCOMPARE(interface->text(QAccessible::Description), propre);
        champ->MarquerRefus();
        const QString attendue = propre.isEmpty() ? QStringLiteral("Saisie invalide")
                                                  : QStringLiteral("Saisie invalide. ") + propre;
        QCOMPARE(interface->text(QAccessible::Description), attendue);
        // Name and text are as before: only the description tells it.
        QCOMPARE(interface->textInterface()->text(0, 3), QStringLiteral("abc"));
        if (parUneTouche) {
            QTest::keyClick(champ, Qt::Key_D);
        } else {
            champ->EffacerRefus();
        }
        QVERIFY(!champ->Refuse());
        QCOMPARE(interface->text(QAccessible::Description), propre);
    }
};

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    TestAccessibleEdit test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_accessible_edit.moc"
