// An edit box at its bound: a text up to the bound arrives whole by every way
// a user puts text in, a longer one is refused whole with the box unchanged
// and a tip that says why, and undo keeps working while its history is bounded.
// Every way in also drops control characters alike, never splits a
// character, and leaves one undoable step.
#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QToolTip>

#include <functional>
#include <iterator>
#include <memory>
#include <random>

#include "Accessibilite.h"
#include "Controles.h"
#include "PiloteFenetre.h"
#include "ReferenceTexteAdmis.h"

namespace {
constexpr int kMax = TEdit::kLongueurMax;

// A text of `n` units that tells apart the rank `i` it was made for.
QString Texte(qsizetype n, int i = 0) {
    QString texte(n, QLatin1Char(static_cast<char>('0' + i % 10)));
    if (n > 0) {
        texte[0] = QChar(u'a' + i % 26);
    }
    return texte;
}

void PlacerDansPressePapiers(const QString& texte) {
    QGuiApplication::clipboard()->setText(texte);
}

// The ways a text arrives in a box, each where the cursor stands.
// Assistive technology (AT-SPI's setTextContents and insertText) reaches the
// box through its accessible interface.
enum class Voie {
    Touche,
    CtrlV,
    MenuColler,
    Depot,
    MethodeSaisie,
    Accessible,
    AccessibleInsertion
};

void Inserer(TEdit* champ, Voie voie, const QString& texte) {
    switch (voie) {
    case Voie::Touche:
        pilote::Taper(champ, texte);
        break;
    case Voie::CtrlV:
        PlacerDansPressePapiers(texte);
        QTest::keyClick(champ, Qt::Key_V, Qt::ControlModifier);
        break;
    case Voie::MenuColler: {
        PlacerDansPressePapiers(texte);
        QContextMenuEvent demande(QContextMenuEvent::Mouse, QPoint(5, 5),
                                  champ->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(champ, &demande);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu != nullptr);
        QAction* coller = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr("&Paste")) {
                coller = action;
            }
        }
        QVERIFY(coller != nullptr);
        // As on a click: the menu closes, then the action runs.
        menu->close();
        coller->trigger();
        break;
    }
    case Voie::Depot: {
        QMimeData donnees;
        donnees.setText(texte);
        const QPointF ici(champ->width() - 2, champ->height() / 2.0);
        QDragEnterEvent entree(ici.toPoint(), Qt::CopyAction, &donnees, Qt::LeftButton, {});
        QCoreApplication::sendEvent(champ, &entree);
        QDropEvent depot(ici, Qt::CopyAction, &donnees, Qt::LeftButton, {});
        QCoreApplication::sendEvent(champ, &depot);
        break;
    }
    case Voie::MethodeSaisie: {
        QInputMethodEvent validation;
        validation.setCommitString(texte);
        QCoreApplication::sendEvent(champ, &validation);
        break;
    }
    case Voie::Accessible: {
        // setTextContents: the whole text, what the box held before it.
        QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(champ);
        QVERIFY(interface != nullptr);
        interface->setText(QAccessible::Value, champ->text() + texte);
        break;
    }
    case Voie::AccessibleInsertion: {
        QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(champ);
        QVERIFY(interface != nullptr && interface->editableTextInterface() != nullptr);
        interface->editableTextInterface()->insertText(champ->cursorPosition(), texte);
        break;
    }
    }
}

struct VoieNommee {
    const char* nom;
    Voie voie;
};
// Every way but the keys, which type what a key gives and nothing else.
const VoieNommee kVoiesDeTexte[] = {{"Ctrl+V", Voie::CtrlV},
                                    {"menu paste", Voie::MenuColler},
                                    {"drop", Voie::Depot},
                                    {"input method", Voie::MethodeSaisie},
                                    {"accessible set", Voie::Accessible},
                                    {"accessible insert", Voie::AccessibleInsertion}};
} // namespace

Q_DECLARE_METATYPE(Voie)

class TestSaisieBornee : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QWidget> FFenetre;
    TEdit* FChamp = nullptr;

    void VerifierRefus(const QString& avant, qsizetype longueur) {
        QCOMPARE(FChamp->text(), avant);
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), TEdit::MessageRefus(longueur));
    }

private slots:
    // As the application object does: the box's own accessible interface.
    void initTestCase() { InstallerRolesAccessibles(); }

    // The box's own context menu is Qt's: the same actions in the same
    // order, words, shortcuts and states, with an empty or a full
    // clipboard, with or without a selection or a step to undo.
    void menuCommeCeluiDeQt_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("pressePapiers");
        QTest::addColumn<bool>("tape");
        QTest::addColumn<int>("choisis"); // -1 all
        QTest::newRow("empty box, empty clipboard") << QString() << QString() << false << 0;
        QTest::newRow("text, clipboard")
            << QStringLiteral("Lyon") << QStringLiteral("x") << false << 0;
        QTest::newRow("part selected")
            << QStringLiteral("Lyon") << QStringLiteral("x") << false << 2;
        QTest::newRow("all selected after typing")
            << QStringLiteral("Lyon") << QString() << true << -1;
    }

    void menuCommeCeluiDeQt() {
        QFETCH(QString, texte);
        QFETCH(QString, pressePapiers);
        QFETCH(bool, tape);
        QFETCH(int, choisis);
        PlacerDansPressePapiers(pressePapiers);
        FChamp->SetText(texte.toStdString());
        if (tape) {
            QTest::keyClick(FChamp, Qt::Key_S);
        }
        if (choisis < 0) {
            FChamp->selectAll();
        } else {
            FChamp->setSelection(0, choisis);
        }
        const auto decrire = [](QMenu* menu) {
            QStringList lignes;
            for (const QAction* action : menu->actions()) {
                lignes << (action->isSeparator() ? QStringLiteral("-")
                                                 : QStringLiteral("%1 %2 %3")
                                                       .arg(action->text(), action->icon().name())
                                                       .arg(action->isEnabled()));
            }
            delete menu;
            return lignes;
        };
        QCOMPARE(decrire(FChamp->MenuContextuel()), decrire(FChamp->createStandardContextMenu()));
    }

    void init() {
        FChamp = pilote::ControleSeul<TEdit>(FFenetre, QSize(220, 60), QRect(14, 20, 185, 21));
        QVERIFY(QTest::qWaitForWindowExposed(FFenetre.get()));
        FChamp->setFocus();
    }

    void cleanup() {
        QToolTip::hideText();
        FFenetre.reset();
    }

    void messageDeRefus() {
        QCOMPARE(TEdit::MessageRefus(1048576),
                 QString::fromUtf8("Texte refusé : cette zone accepte au plus 4\u202f096 "
                                   "caractères, le texte en aurait 1\u202f048\u202f576. Rien "
                                   "n'a été modifié."));
    }

    // Each way in, with the cursor at the end of what the box holds: up to
    // the bound the text arrives whole, one unit more and nothing changes.
    void jusquALaBorneEtPasAuDela_data() {
        QTest::addColumn<Voie>("voie");
        QTest::addColumn<int>("tenu");
        QTest::addColumn<int>("ajoute");
        QTest::addColumn<bool>("accepte");
        const struct {
            const char* nom;
            Voie voie;
        } voies[] = {{"key", Voie::Touche},
                     {"Ctrl+V", Voie::CtrlV},
                     {"menu paste", Voie::MenuColler},
                     {"drop", Voie::Depot},
                     {"input method", Voie::MethodeSaisie},
                     {"accessible set", Voie::Accessible},
                     {"accessible insert", Voie::AccessibleInsertion}};
        for (const auto& v : voies) {
            const QByteArray nom(v.nom);
            QTest::newRow(nom + ", fills the box") << v.voie << kMax - 3 << 3 << true;
            QTest::newRow(nom + ", one too many") << v.voie << kMax - 3 << 4 << false;
            QTest::newRow(nom + ", into a full box") << v.voie << kMax << 1 << false;
            if (v.voie != Voie::Touche) {
                QTest::newRow(nom + ", the whole bound into an empty box")
                    << v.voie << 0 << kMax << true;
                QTest::newRow(nom + ", 1 MB into an empty box")
                    << v.voie << 0 << (1 << 20) << false;
            }
        }
    }

    void jusquALaBorneEtPasAuDela() {
        QFETCH(Voie, voie);
        QFETCH(int, tenu);
        QFETCH(int, ajoute);
        QFETCH(bool, accepte);
        const QString avant = Texte(tenu, 1);
        const QString nouveau = Texte(ajoute, 2).replace(QLatin1Char('2'), QLatin1Char('x'));
        FChamp->SetText(avant.toStdString());
        FChamp->end(false);
        Inserer(FChamp, voie, nouveau);
        if (accepte) {
            QCOMPARE(FChamp->text().size(), avant.size() + nouveau.size());
            // A drop lands where the pointer is, near the end.
            QVERIFY(FChamp->text().contains(nouveau));
            if (voie != Voie::Depot) {
                QCOMPARE(FChamp->text(), avant + nouveau);
            }
            QVERIFY(!QToolTip::isVisible());
        } else if (voie == Voie::Touche) {
            // Keys arrive one by one: those that fit are typed, the next refused.
            VerifierRefus((avant + nouveau).left(kMax), kMax + 1);
        } else {
            VerifierRefus(avant, tenu + ajoute);
        }
    }

    // What replaces a selection counts without it; keys that do not type,
    // such as Ctrl+A, are never refused.
    void remplacerUneSelection() {
        const QString plein = Texte(kMax, 3);
        FChamp->SetText(plein.toStdString());
        FChamp->setSelection(10, 5);
        pilote::Taper(FChamp, QStringLiteral("abcde"));
        QCOMPARE(FChamp->text(), plein.left(10) + QStringLiteral("abcde") + plein.mid(15));
        pilote::Coller(FChamp, Texte(kMax, 4));
        QCOMPARE(FChamp->text(), Texte(kMax, 4));
        pilote::Saisir(FChamp, QStringLiteral("Lyon"));
        QCOMPARE(FChamp->text(), QStringLiteral("Lyon"));
        QVERIFY(!QToolTip::isVisible());
    }

    // A text set by the program follows the same bound.
    void texteDuProgramme() {
        FChamp->SetText("Lyon");
        FChamp->SetText(std::string(kMax + 1, '9'));
        VerifierRefus(QStringLiteral("Lyon"), kMax + 1);
        FChamp->SetText(std::string(kMax, '9'));
        QCOMPARE(FChamp->text(), QString(kMax, QLatin1Char('9')));
    }

    // Control characters, pasted, dropped, committed or set: a run of tabs
    // and line breaks becomes one space, every other one goes, the same on
    // every way; so do halves of a character.
    void caracteresDeControle_data() {
        QTest::addColumn<Voie>("voie");
        QTest::addColumn<QString>("offert");
        QTest::addColumn<QString>("attendu");
        // Its NUL inside: the length is the array's, less its final NUL.
        static constexpr char kControles[] = "Ly\0on\x1b[31m\r\nX\tY\x7f";
        const struct {
            const char* nom;
            QString offert;
            QString attendu;
        } textes[] = {
            {"NUL, ESC, CR LF, tab, DEL", QString::fromUtf8(kControles, sizeof kControles - 1),
             QStringLiteral("Lyon[31m X Y")},
            {"C1, NEL, vertical tab, form feed", QStringLiteral("A\u0085B\u009b\u0080C\vD\f\fE"),
             QStringLiteral("A BC D E")},
            {"a trailing line break", QStringLiteral("Lyon\n"), QStringLiteral("Lyon ")},
            {"a lone high surrogate", QStringLiteral("Ly") + QChar(0xD83D) + QStringLiteral("on"),
             QStringLiteral("Lyon")},
            {"a lone low surrogate", QChar(0xDE00) + QStringLiteral("Lyon"),
             QStringLiteral("Lyon")},
            {"a whole pair and marks kept", QStringLiteral("Orl\u00e9ans \U0001F600 \u200e"),
             QStringLiteral("Orl\u00e9ans \U0001F600 \u200e")},
        };
        for (const auto& v : kVoiesDeTexte) {
            for (const auto& t : textes) {
                QTest::addRow("%s, %s", v.nom, t.nom) << v.voie << t.offert << t.attendu;
            }
        }
    }

    void caracteresDeControle() {
        QFETCH(Voie, voie);
        QFETCH(QString, offert);
        QFETCH(QString, attendu);
        Inserer(FChamp, voie, offert);
        QCOMPARE(FChamp->text(), attendu);
        // The program's texts are UTF-8, which has no halves of a character.
        if (offert.isValidUtf16()) {
            FChamp->clear();
            FChamp->SetText(offert.toStdString());
            QCOMPARE(FChamp->text(), attendu);
        }
    }

    // The units on either side of each range that is cleaned, anywhere in a
    // text longer than the groups a paste is checked in, the last one too;
    // the length a paste is measured by is the cleaned text's.
    void unitesAuxBordsDesPlagesNettoyees() {
        const struct {
            char16_t unite;
            const char* devient; // "" removed, " " a space, "=" kept
        } unites[] = {
            {0x0000, ""},  {0x001F, ""}, {0x0020, "="}, {0x007E, "="}, {0x007F, ""},
            {0x0085, " "}, {0x009F, ""}, {0x00A0, "="}, {0xD7FF, "="}, {0xD800, ""},
            {0xDBFF, ""},  {0xDC00, ""}, {0xDFFF, ""},  {0xE000, "="}, {0xFFFF, "="},
        };
        constexpr qsizetype kTaille = 4500;
        for (const auto& u : unites) {
            for (const qsizetype position :
                 {qsizetype{0}, qsizetype{255}, qsizetype{256}, qsizetype{2047}, qsizetype{2048},
                  qsizetype{4095}, qsizetype{4096}, kTaille - 1}) {
                QString offert(kTaille, QLatin1Char('a'));
                offert[position] = QChar(u.unite);
                QString attendu(kTaille, QLatin1Char('a'));
                const QString devient = QString::fromLatin1(u.devient);
                attendu.replace(position, 1,
                                devient == QLatin1String("=") ? QString(QChar(u.unite)) : devient);
                QCOMPARE(TexteAdmis(offert), attendu);
                QCOMPARE(LongueurAdmise(offert), attendu.size());
            }
        }
    }

    // Long texts, mostly letters, with units of every kind sprinkled at
    // several densities (runs of breaks, pairs and halves across the groups
    // the quick test looks at): cleaned and measured as one unit after the
    // other would, and a text of letters returned without a copy.
    void commeUniteParUnite() {
        const char16_t rares[] = {0x00,   0x09,   0x0A,   0x0D,   0x1F,   0x20,   0x7E,
                                  0x7F,   0x85,   0x9F,   0xA0,   0xE9,   0x4E2D, 0xD7FF,
                                  0xD83D, 0xDE00, 0xDFFF, 0xE000, 0xFFFE, 0xFFFF};
        std::mt19937 tirage(20261225);
        for (const int parMillion : {0, 300, 3000, 100000, 700000}) {
            for (int essai = 0; essai < 40; ++essai) {
                const qsizetype n = std::uniform_int_distribution<qsizetype>(0, 9000)(tirage);
                QString offert(n, QLatin1Char('a'));
                for (qsizetype i = 0; i < n; ++i) {
                    if (std::uniform_int_distribution<int>(0, 999999)(tirage) < parMillion) {
                        offert[i] = QChar(rares[tirage() % std::size(rares)]);
                    }
                }
                const QString attendu = reference::TexteAdmisUniteParUnite(offert);
                const QString admis = TexteAdmis(offert);
                QCOMPARE(admis, attendu);
                QCOMPARE(LongueurAdmise(offert), attendu.size());
                if (parMillion == 0 && n > 0) {
                    QVERIFY(admis.constData() == offert.constData());
                }
            }
        }
    }

    // A paste is measured as the box would take it: what cleaning brings
    // within the bound is taken, and a refusal gives the cleaned length.
    void mesureCommeAdmis_data() {
        QTest::addColumn<Voie>("voie");
        QTest::addColumn<QString>("offert");
        QTest::addColumn<QString>("attendu"); // empty: refused
        QTest::addColumn<int>("longueur");
        QString nuls(1 << 19, QChar(0));
        QString mega(1 << 20, QLatin1Char('a'));
        for (qsizetype i = 0; i < mega.size(); i += 97) {
            mega[i] = QChar(i % 2 == 0 ? 0x7F : u'\n');
        }
        const qsizetype megaAdmis = LongueurAdmise(mega);
        const struct {
            const char* nom;
            QString offert;
            QString attendu;
            qsizetype longueur;
        } cas[] = {
            {"1 MB of NULs around a name", nuls + QStringLiteral("Lyon") + nuls,
             QStringLiteral("Lyon"), 4},
            {"breaks that end as one space at the bound",
             QString(kMax - 1, QLatin1Char('a')) + QStringLiteral("\r\n\t"),
             QString(kMax - 1, QLatin1Char('a')) + QLatin1Char(' '), kMax},
            {"and one letter more", QString(kMax - 1, QLatin1Char('a')) + QStringLiteral("\r\n\tx"),
             QString(), kMax + 1},
            {"1 MB with a DEL or a break every 97 units", mega, QString(), megaAdmis},
        };
        QVERIFY(megaAdmis > (1 << 20) - (1 << 20) / 97 - 1 && megaAdmis < (1 << 20));
        for (const auto& v : kVoiesDeTexte) {
            for (const auto& c : cas) {
                QTest::addRow("%s, %s", v.nom, c.nom)
                    << v.voie << c.offert << c.attendu << static_cast<int>(c.longueur);
            }
        }
    }

    void mesureCommeAdmis() {
        QFETCH(Voie, voie);
        QFETCH(QString, offert);
        QFETCH(QString, attendu);
        QFETCH(int, longueur);
        Inserer(FChamp, voie, offert);
        if (attendu.isEmpty()) {
            VerifierRefus(QString(), longueur);
        } else {
            QCOMPARE(FChamp->text(), attendu);
            QVERIFY(!QToolTip::isVisible());
        }
    }

    // 4 095 units and an emoji: one unit past the bound, refused whole by
    // every way (Qt's limit would keep the first 4 096 units, half of the
    // emoji), the box as it was.
    void jamaisUnDemiCaractere_data() {
        QTest::addColumn<Voie>("voie");
        for (const auto& v : kVoiesDeTexte) {
            QTest::newRow(v.nom) << v.voie;
        }
    }

    void jamaisUnDemiCaractere() {
        QFETCH(Voie, voie);
        const QString emoji = QString(kMax - 1, QLatin1Char('a')) + QStringLiteral("\U0001F600");
        Inserer(FChamp, voie, emoji);
        VerifierRefus(QString(), kMax + 1);
        QCOMPARE(FChamp->isUndoAvailable(), false);
    }

    // Whatever way a text came in but typing, it is one step of the history:
    // undone alone, after what was typed before it and before what was typed
    // after. An input method's text is typing: one step with the keys around it.
    void uneEtapeDHistoriqueParVoie_data() { jamaisUnDemiCaractere_data(); }

    void uneEtapeDHistoriqueParVoie() {
        QFETCH(Voie, voie);
        pilote::Taper(FChamp, QStringLiteral("abc"));
        Inserer(FChamp, voie, QStringLiteral("XYZ"));
        pilote::Taper(FChamp, QStringLiteral("def"));
        QVERIFY(FChamp->text().contains(QStringLiteral("XYZ")));
        QTest::keyClick(FChamp, Qt::Key_Z, Qt::ControlModifier);
        if (voie == Voie::MethodeSaisie) {
            QCOMPARE(FChamp->text(), QString());
            QTest::keyClick(FChamp, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            QCOMPARE(FChamp->text(), QStringLiteral("abcXYZdef"));
            return;
        }
        QCOMPARE(FChamp->text().size(), 6);
        QVERIFY(FChamp->text().contains(QStringLiteral("XYZ")));
        QTest::keyClick(FChamp, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(FChamp->text(), QStringLiteral("abc"));
        QTest::keyClick(FChamp, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(FChamp->text().size(), 6);
    }

    // Full boxes pasted over many times, well past what the history keeps:
    // each paste is still undone and redone whole, and only the oldest ones
    // are forgotten.
    void annulerAvecUnHistoriqueBorne() {
        const int collages = 2 * static_cast<int>(TEdit::kHistoriqueMax / kMax);
        for (int i = 1; i <= collages; ++i) {
            pilote::Coller(FChamp, Texte(kMax, i));
            QCOMPARE(FChamp->text(), Texte(kMax, i));
            QTest::keyClick(FChamp, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(FChamp->text(), i == 1 ? QString() : Texte(kMax, i - 1));
            QTest::keyClick(FChamp, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            QCOMPARE(FChamp->text(), Texte(kMax, i));
        }
        for (int i = 0; i < collages; ++i) {
            QTest::keyClick(FChamp, Qt::Key_Z, Qt::ControlModifier);
        }
        QVERIFY2(!FChamp->text().isEmpty(), "the whole history was kept");
        QCOMPARE(FChamp->text().size(), kMax);
    }

    // The history is emptied before an action, keeping the cursor and the
    // selection: a paste over a selection right at that point still replaces it.
    void oublierGardeLaSelection() {
        QString attendu = Texte(kMax, 5);
        FChamp->SetText(attendu.toStdString());
        // More changes than the history keeps, so that one of these pastes
        // comes right after it was emptied; the selection runs one way, then
        // the other.
        const int collages = static_cast<int>(TEdit::kHistoriqueMax / 100) + 10;
        for (int i = 0; i < collages; ++i) {
            if (i % 2 == 0) {
                FChamp->setSelection(100, 50);
            } else {
                FChamp->setSelection(150, -50);
            }
            const QString remplacement(50, QChar(u'A' + i % 26));
            PlacerDansPressePapiers(remplacement);
            QTest::keyClick(FChamp, Qt::Key_V, Qt::ControlModifier);
            attendu.replace(100, 50, remplacement);
            QCOMPARE(FChamp->text(), attendu);
            QCOMPARE(FChamp->cursorPosition(), 150);
        }
        QTest::keyClick(FChamp, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(FChamp->text().mid(100, 50), QString(50, QChar(u'A' + (collages - 2) % 26)));
    }
};

QTEST_MAIN(TestSaisieBornee)
#include "test_saisie_bornee.moc"
