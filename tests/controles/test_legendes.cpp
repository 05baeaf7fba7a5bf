// Captions and the lines of text laid out once: measured and drawn as Qt
// measures and draws them.
#include <QPainter>
#include <QTest>

#include <functional>
#include <memory>

#include "Application.h"
#include "Controles.h"
#include "PiloteFenetre.h"

// Checks two things against Qt's own results: the width and pixels of a TLabel, and the measures
// and drawing of a TLigneDeTexte. Each data row gets a fresh window from init(), and cleanup()
// destroys it. The expected side is never a stored number or picture. It is a plain QLabel, a
// QFontMetrics or a QPainter::drawText given the same text, font and alignment on the spot, so the
// cases hold whatever fonts and style the machine has.
class TestLegendes : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QWidget> FFenetre;
    // Set anew by init(); the cases here use it as the buddy that a mnemonic needs.
    TListBox* FListe = nullptr;

private slots:
    void init() {
        FListe = pilote::ControleSeul<TListBox>(FFenetre, QSize(300, 300), QRect(10, 10, 200, 200));
        QVERIFY(QTest::qWaitForWindowExposed(FFenetre.get()));
    }

    // Also frees the labels a case created with the window as parent, even when a failed check
    // left the case early.
    void cleanup() { FFenetre.reset(); }

    // A caption takes the width QLabel's own hint gives its text, whichever
    // way it is measured, and again after its text or its font changes.
    void legendeLargeDeSonTexte_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("marge");
        QTest::addColumn<int>("retrait");
        QTest::addColumn<int>("alignement");
        QTest::addColumn<bool>("compagnon");
        const int gauche = Qt::AlignLeft | Qt::AlignVCenter;
        // An indent of -1 is QLabel's default: the label then works out the indent itself.
        QTest::newRow("plain") << "Taux ancienneté :" << 0 << -1 << gauche << false;
        QTest::newRow("margin") << "Chiffre d'affaires :" << 3 << -1 << gauche << false;
        QTest::newRow("indent") << "Prime mensuelle :" << 0 << 7 << gauche << false;
        QTest::newRow("centred") << "Salaire de base :" << 0 << -1 << int(Qt::AlignCenter) << false;
        QTest::newRow("right") << "Nom :" << 1 << -1 << int(Qt::AlignRight) << false;
        QTest::newRow("right to left")
            << QString::fromUtf8("مرحبا :") << 0 << -1 << gauche << false;
        // QLabel treats & as a mnemonic only when it has a buddy, hence the one row with compagnon
        // true.
        QTest::newRow("mnemonic") << "&Localisation :" << 0 << -1 << gauche << true;
        QTest::newRow("rich text") << "<b>Filiales</b> :" << 0 << -1 << gauche << false;
        QTest::newRow("empty") << "" << 2 << -1 << gauche << false;
    }
    void legendeLargeDeSonTexte() {
        QFETCH(QString, texte);
        QFETCH(int, marge);
        QFETCH(int, retrait);
        QFETCH(int, alignement);
        QFETCH(bool, compagnon);
        auto* legende = new TLabel(FFenetre.get());
        legende->setMargin(marge);
        legende->setIndent(retrait);
        legende->setAlignment(Qt::Alignment(alignement));
        legende->setText(texte);
        if (compagnon) {
            legende->setBuddy(FListe);
        }
        // Five pixels is too narrow for the captions, so the width read after show() must come
        // from the label resizing itself.
        legende->setGeometry(10, 220, 5, 13);
        // Measured by QLabel itself, with nothing of ours in between.
        auto largeurAttendue = [&] {
            // Built afresh at each call from the caption's current text and font, so the same
            // lambda gives the new expected width after either changes.
            QLabel temoin;
            temoin.setFont(legende->font());
            temoin.setMargin(marge);
            temoin.setIndent(retrait);
            temoin.setAlignment(Qt::Alignment(alignement));
            temoin.setText(legende->text());
            if (compagnon) {
                temoin.setBuddy(FListe);
            }
            return temoin.sizeHint().width();
        };
        legende->show();
        QCOMPARE(legende->width(), largeurAttendue());
        QCOMPARE(legende->LargeurDuTexte(), largeurAttendue());
        // Drawn as QLabel draws it, pixel for pixel, enabled or not.
        for (const bool actif : {true, false}) {
            // The second pass leaves the caption disabled, and the width checks after the loop run
            // in that state.
            legende->setEnabled(actif);
            // A child of the same window, so that it inherits the same palette and style. It is
            // never shown: grab() renders it all the same.
            QLabel temoin(FFenetre.get());
            temoin.setFont(legende->font());
            temoin.setMargin(marge);
            temoin.setIndent(retrait);
            temoin.setAlignment(Qt::Alignment(alignement));
            temoin.setText(legende->text());
            temoin.setGeometry(legende->geometry());
            temoin.setEnabled(actif);
            if (compagnon) {
                temoin.setBuddy(FListe);
            }
            QCOMPARE(legende->grab().toImage(), temoin.grab().toImage());
        }
        // The width after a new text is read once the caption has been hidden and shown again; the
        // font change below is checked on the visible caption, without that step.
        legende->setText(texte + QStringLiteral(" (suite)"));
        legende->hide();
        legende->show();
        QCOMPARE(legende->width(), largeurAttendue());
        QFont grande = legende->font();
        grande.setPointSize(grande.pointSize() + 6);
        legende->setFont(grande);
        QCOMPARE(legende->width(), largeurAttendue());
    }

    // A line laid out once measures as QFontMetrics does and draws as
    // QPainter::drawText does, in any zone and alignment, in small and large
    // fonts; what it cannot draw so is told apart.
    void ligneDeTexteCommeDrawText_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("taille");
        for (const int taille : {8, 13}) {
            const QByteArray t = QByteArray::number(taille);
            QTest::newRow("caption " + t) << "Taux ancienneté :" << taille;
            QTest::newRow("spaces around " + t) << " Gestion des employés " << taille;
            QTest::newRow("kerning " + t) << "AVATAR Wolf, Tôt ; «ÉTÉ»" << taille;
            QTest::newRow("digits " + t) << "12 345,678 9 €" << taille;
        }
    }
    void ligneDeTexteCommeDrawText() {
        QFETCH(QString, texte);
        QFETCH(int, taille);
        QVERIFY(TLigneDeTexte::Simple(texte));
        QFont police = FFenetre->font();
        // A size in pixels keeps the glyphs independent of the screen's resolution.
        police.setPixelSize(taille);
        const QFontMetrics mesures(police);
        TLigneDeTexte ligne;
        ligne.Disposer(texte, police, FFenetre.get());
        QCOMPARE(ligne.Avance(), mesures.horizontalAdvance(texte));
        QCOMPARE(ligne.Largeur(),
                 mesures.boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft, texte).width());
        const int largeur = mesures.horizontalAdvance(texte);
        // An exact fit, then a zone with 17 and 9 pixels to spare, odd numbers so that centring
        // meets a half pixel, then one too small both ways, where the text overflows.
        const QList<QRect> zones = {QRect(3, 2, largeur, mesures.height()),
                                    QRect(0, 0, largeur + 17, mesures.height() + 9),
                                    QRect(5, 1, largeur / 2, mesures.height() - 3)};
        const QList<int> alignements = {Qt::AlignLeft | Qt::AlignVCenter,
                                        Qt::AlignRight | Qt::AlignTop, Qt::AlignCenter,
                                        Qt::AlignLeft | Qt::AlignBottom};
        for (const QRect& zone : zones) {
            for (const int alignement : alignements) {
                auto peindre = [&](const std::function<void(QPainter&)>& dessin) {
                    // Larger than the zones: the widest ends at largeur + 17, which leaves 13
                    // columns where ink outside the zone would show as a difference.
                    QImage image(largeur + 30, mesures.height() + 20,
                                 QImage::Format_ARGB32_Premultiplied);
                    // A new QImage holds uninitialised pixels, so without this fill two identical
                    // drawings could compare unequal.
                    image.fill(Qt::white);
                    QPainter peintre(&image);
                    peintre.setFont(police);
                    peintre.setPen(QColor(20, 40, 160));
                    dessin(peintre);
                    return image;
                };
                TLigneDeTexte surImage;
                const QImage attendue =
                    peindre([&](QPainter& peintre) { peintre.drawText(zone, alignement, texte); });
                const QImage vue = peindre([&](QPainter& peintre) {
                    // Laid out for the image it is drawn on, not for the window as above, since
                    // font metrics depend on the paint device.
                    surImage.Disposer(texte, police, peintre.device());
                    surImage.Dessiner(peintre, zone, alignement);
                });
                // QVERIFY2 rather than QCOMPARE, so that a failure names the zone and alignment of
                // the nested loops.
                QVERIFY2(vue == attendue,
                         qPrintable(QStringLiteral("zone %1,%2 %3x%4, alignment %5")
                                        .arg(zone.x())
                                        .arg(zone.y())
                                        .arg(zone.width())
                                        .arg(zone.height())
                                        .arg(alignement)));
            }
        }
        // Simple() must turn down a mnemonic, a tab, a line break, right-to-left letters and an
        // empty text.
        for (const QString& autre : {QStringLiteral("&Nom"), QStringLiteral("a\tb"),
                                     QStringLiteral("a\nb"), QStringLiteral("مرحبا"), QString()}) {
            QVERIFY(!TLigneDeTexte::Simple(autre));
        }
    }
};

// Written out because the widgets need a TApplication to exist first, where QTEST_MAIN would
// create a QApplication. The exit status is qExec's count of failures, zero when all pass.
int main(int argc, char** argv) {
    TApplication application(argc, argv);
    TestLegendes test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_legendes.moc"
