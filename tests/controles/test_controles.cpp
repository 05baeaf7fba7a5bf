// The window controls as a user meets them: list boxes, the radio group, the
// buttons, the status bar, and the application's standard error box.
#include <QAccessible>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <limits>
#include <memory>

#include "Application.h"
#include "Controles.h"
#include "ParametresRegionaux.h"
#include "PiloteFenetre.h"
#include "VirguleFlottante.h"

namespace {
// Gives null when the running application is not a TApplication. The tests use the result
// unchecked, so they rely on main building a TApplication before any of them runs.
TApplication* Application() {
    return qobject_cast<TApplication*>(QCoreApplication::instance());
}

// Counts on the buttons being found in the order of their captions. An index past the last button
// gives a null pointer, not an assertion, and the callers do not check for it.
QRadioButton* Bouton(TRadioGroup& groupe, int index) {
    return groupe.findChildren<QRadioButton*>().value(index);
}

// A list box whose row options a test can take as its view hands them over.
class TListeOuverte : public TListBox {
public:
    using TListBox::initViewItemOption;
    using TListBox::TListBox;
};
} // namespace

// Qt Test calls the private slots in their declared order on one object, with init and cleanup
// around each of them. A slot ending in _data feeds the slot of the same name, and init and
// cleanup then run again for every row. State kept in the fields would leak from one test to the
// next if init did not set it back.
class TestControles : public QObject {
    Q_OBJECT

private:
    // Controls made with new under this window die with it in cleanup. Those the tests keep on the
    // stack must leave it first, and do, since they go at the end of the test's own scope.
    std::unique_ptr<QWidget> FFenetre;
    // Borrowed: it is set by init and dangles between cleanup and the next init.
    TListBox* FListe = nullptr;
    int FClics = 0;
    // Starts at -2 because -1 already means "no row": a handler that never ran is thus told apart
    // from one that saw an empty selection.
    int FIndexAuClic = -2;

    // The views point at the callers' string literals, so they stay valid however long the list
    // keeps them.
    void Remplir(std::initializer_list<std::string_view> lignes) {
        FListe->RemplacerLignes(std::vector<std::string_view>(lignes));
    }

private slots:
    // Builds a fresh window of 300 by 300 with one list box in it. The tests that check positions,
    // such as the status bar's, count on that size.
    void init() {
        FListe = pilote::ControleSeul<TListBox>(FFenetre, QSize(300, 300), QRect(10, 10, 200, 200));
        // Row rectangles and mouse clicks need a window that is really on screen. If it never gets
        // there, init fails and Qt Test skips the test body.
        QVERIFY(QTest::qWaitForWindowExposed(FFenetre.get()));
        FClics = 0;
        FIndexAuClic = -2;
        // A failed comparison inside this lambda leaves the lambda, not the test: the failure is
        // recorded, but the click is not counted, so the test's own check on FClics may fail as
        // well.
        FListe->OnClick = [this](QObject* Sender) {
            QCOMPARE(Sender, FListe);
            ++FClics;
            FIndexAuClic = FListe->ItemIndex();
        };
    }

    // Destroys the window and the list in it, so that no focus, selection or handler reaches the
    // next test.
    void cleanup() { FFenetre.reset(); }

    // Filling must look silent to the handler. The one click comes from row 1; the refill drops
    // that selection to -1, and the final count, still 1, covers both the refill and Clear.
    void listeRemplieSansSelectionNiClic() {
        Remplir({"Lyon", "Nantes", "Paris"});
        QCOMPARE(FListe->Count(), 3);
        QCOMPARE(FListe->Item(0), std::string("Lyon"));
        QCOMPARE(FListe->Item(2), std::string("Paris"));
        QCOMPARE(FListe->ItemIndex(), -1);
        pilote::CliquerLigne(FListe, 1);
        QCOMPARE(FListe->ItemIndex(), 1);
        QCOMPARE(FClics, 1);
        // A refill clears the selection and raises nothing.
        Remplir({"Lyon", "Paris"});
        QCOMPARE(FListe->ItemIndex(), -1);
        QCOMPARE(FListe->Count(), 2);
        FListe->Clear();
        QCOMPARE(FListe->Count(), 0);
        QCOMPARE(FClics, 1);
    }

    // Three clicks, on rows 2, 0 and 0, must give three calls: unlike the radio group below, the
    // list reports a click on the row already selected.
    void clicSouris() {
        Remplir({"Lyon", "Nantes", "Paris"});
        pilote::CliquerLigne(FListe, 2);
        QCOMPARE(FClics, 1);
        QCOMPARE(FIndexAuClic, 2); // the handler already sees the new row
        pilote::CliquerLigne(FListe, 0);
        QCOMPARE(FIndexAuClic, 0);
        // The selected row again: still selected, and it counts as a choice.
        pilote::CliquerLigne(FListe, 0);
        QCOMPARE(FListe->ItemIndex(), 0);
        QCOMPARE(FClics, 3);
    }

    // In Qt's plain single-selection mode, Ctrl+click or Ctrl+Space on the selected row deselects
    // it. The list must refuse both, so that once a row is chosen the user can move the selection
    // but not empty it.
    void selectionQueLUtilisateurNePeutVider() {
        Remplir({"Lyon", "Nantes"});
        pilote::CliquerLigne(FListe, 1);
        pilote::CliquerLigne(FListe, 1, Qt::ControlModifier);
        QCOMPARE(FListe->ItemIndex(), 1);
        QTest::keyClick(FListe, Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(FListe->ItemIndex(), 1);
        // Below the last row: nothing changes.
        QTest::mouseClick(FListe->viewport(), Qt::LeftButton, {}, QPoint(20, 190));
        QCOMPARE(FListe->ItemIndex(), 1);
        // The right button opens no choice.
        const int clics = FClics;
        // visualRect answers in the viewport's coordinates, which is why the click goes to the
        // viewport and not to the list box itself.
        const QRect ligne0 = FListe->visualRect(FListe->model()->index(0, 0));
        QTest::mouseClick(FListe->viewport(), Qt::RightButton, {}, ligne0.center());
        QCOMPARE(FListe->ItemIndex(), 1);
        QCOMPARE(FClics, clics);
        // Ctrl+click on another row moves the one selection.
        pilote::CliquerLigne(FListe, 0, Qt::ControlModifier);
        QCOMPARE(FListe->ItemIndex(), 0);
        // ItemIndex gives one row whatever is selected, so the selection model is asked as well:
        // row 1 must have been let go when row 0 was taken.
        QCOMPARE(FListe->selectionModel()->selectedIndexes().size(), 1);
    }

    // Follows the index through the keys: Down gives 0, 1, 2, a fourth Down stays at 2, then Home
    // gives 0. The count of 4 proves that the Down on the last row raised nothing; had it done so,
    // it would be 5.
    void clavier() {
        Remplir({"Lyon", "Nantes", "Paris"});
        FListe->setFocus(Qt::TabFocusReason);
        QCOMPARE(FListe->ItemIndex(), -1); // entering the list selects nothing
        QCOMPARE(FClics, 0);
        QTest::keyClick(FListe, Qt::Key_Down);
        QCOMPARE(FIndexAuClic, 0); // the first arrow selects the first row
        QTest::keyClick(FListe, Qt::Key_Down);
        QTest::keyClick(FListe, Qt::Key_Down);
        QCOMPARE(FIndexAuClic, 2);
        QTest::keyClick(FListe, Qt::Key_Down); // already the last row
        QTest::keyClick(FListe, Qt::Key_Home);
        QCOMPARE(FListe->ItemIndex(), 0);
        QCOMPARE(FClics, 4);
    }

    // The row painter lays each row's text out once, itself: the rows look
    // exactly as the style draws the text shown (whole, or shortened with its
    // end kept), plain, selected with and without the focus, and disabled.
    void lignesPeintesCommeParLeStyle_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("etat");
        // Selected and enabled but neither active nor focused, which is how a chosen row looks
        // once the focus has gone elsewhere. The other selected rows add their flags to it.
        const int choisie = QStyle::State_Selected | QStyle::State_Enabled;
        const QString longue = "Durand-de-la-Fontaine-aux-Loups-Saint-Étienne-123456,78";
        QTest::newRow("plain") << "Lyon-10" << int(QStyle::State_Enabled);
        QTest::newRow("selected, focus")
            << "Martin-Lyon-3525,00" << (choisie | QStyle::State_Active | QStyle::State_HasFocus);
        QTest::newRow("selected, no focus") << "Martin-Lyon-3525,00" << choisie;
        QTest::newRow("shortened") << longue << int(QStyle::State_Enabled);
        QTest::newRow("shortened, selected") << longue << (choisie | QStyle::State_Active);
        // A state of 0 lacks State_Enabled, and that absence is what makes the style draw the row
        // as disabled.
        QTest::newRow("disabled") << "Nantes-5" << 0;
        QTest::newRow("right to left") << QString::fromUtf8("مرحبا-12,5") << choisie;
    }
    // Paints one row twice into images of the same size, once through the list's delegate and once
    // through the style's own item drawing, and requires the two to match pixel for pixel. A
    // second list is made here because the one from init does not expose initViewItemOption.
    void lignesPeintesCommeParLeStyle() {
        QFETCH(QString, texte);
        QFETCH(int, etat);
        TListeOuverte liste(FFenetre.get());
        // The width of 160 is what forces the long text to be shortened while the others still
        // fit. A wider list would leave the "shortened" rows with nothing to test.
        liste.setGeometry(10, 10, 160, 100);
        liste.SetFinGardee("-");
        const std::string ligne = texte.toStdString();
        liste.RemplacerLignes({ligne});
        liste.show();
        const QModelIndex index = liste.model()->index(0, 0);
        QStyleOptionViewItem option;
        // Fills in the font, palette and widget as the view would; the row's rectangle and state
        // are not part of that and are set next.
        liste.initViewItemOption(&option);
        option.rect = liste.visualRect(index);
        // Clears these four flags before adding the row's own, so that the outcome does not hang
        // on whether the test window happens to be active or focused.
        option.state &= ~(QStyle::State_Enabled | QStyle::State_Selected | QStyle::State_Active |
                          QStyle::State_HasFocus);
        option.state |= QStyle::StateFlag(etat);
        auto peindre = [&](const std::function<void(QPainter&)>& dessin) {
            QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter peintre(&image);
            // Moves the row's top left corner to 0,0, since the option's rectangle is in viewport
            // coordinates while the image is just the size of the row.
            peintre.translate(-option.rect.topLeft());
            dessin(peintre);
            return image;
        };
        const QImage vue = peindre(
            [&](QPainter& peintre) { liste.itemDelegate()->paint(&peintre, option, index); });
        const QString affiche = liste.TexteAffiche(0);
        const QImage attendue = peindre([&](QPainter& peintre) {
            // Works on a copy of the option, given the text the list says it shows. Eliding is
            // turned off because that text is already shortened, and the style must not cut it a
            // second time.
            QStyleOptionViewItem parLeStyle(option);
            parLeStyle.features |= QStyleOptionViewItem::HasDisplay;
            parLeStyle.text = affiche;
            parLeStyle.textElideMode = Qt::ElideNone;
            liste.style()->drawControl(QStyle::CE_ItemViewItem, &parLeStyle, &peintre,
                                       liste.viewport());
        });
        // Without this check the images could agree on a text that was never shortened. For
        // "plain" the shown text must equal the original; for a tag starting with "shortened" it
        // must differ.
        QCOMPARE(affiche == texte, !QByteArray(QTest::currentDataTag()).startsWith("shortened"));
        QCOMPARE(vue, attendue);
    }

    // A caption takes the width QLabel's own hint gives its text, whichever
    // way it is measured, and again after its text or its font changes.
    void legendeLargeDeSonTexte_data() {
        // An indent of -1 is QLabel's default, which lets the label work it out itself, so most
        // rows leave it there and one sets 7.
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("marge");
        QTest::addColumn<int>("retrait");
        QTest::addColumn<int>("alignement");
        QTest::addColumn<bool>("compagnon");
        const int gauche = Qt::AlignLeft | Qt::AlignVCenter;
        QTest::newRow("plain") << "Taux ancienneté :" << 0 << -1 << gauche << false;
        QTest::newRow("margin") << "Chiffre d'affaires :" << 3 << -1 << gauche << false;
        QTest::newRow("indent") << "Prime mensuelle :" << 0 << 7 << gauche << false;
        QTest::newRow("centred") << "Salaire de base :" << 0 << -1 << int(Qt::AlignCenter) << false;
        QTest::newRow("right") << "Nom :" << 1 << -1 << int(Qt::AlignRight) << false;
        QTest::newRow("right to left")
            << QString::fromUtf8("مرحبا :") << 0 << -1 << gauche << false;
        // QLabel takes "&" as a shortcut mark, and leaves it out of the drawn text, only when the
        // label has a buddy. This row therefore sets one, and the width must not include the
        // ampersand.
        QTest::newRow("mnemonic") << "&Localisation :" << 0 << -1 << gauche << true;
        // QLabel recognises the tags and lays the text out as a rich document, so a width taken
        // from the raw string would be wrong.
        QTest::newRow("rich text") << "<b>Filiales</b> :" << 0 << -1 << gauche << false;
        QTest::newRow("empty") << "" << 2 << -1 << gauche << false;
    }
    // Uses plain QLabels as witnesses: one without a parent gives the expected width, and others
    // beside the caption give the expected pixels. The caption is then changed, first its text and
    // then its font, and measured again.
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
        // Far narrower than the captions, so a correct width later on shows that the control
        // resized itself and did not merely keep what it was given.
        legende->setGeometry(10, 220, 5, 13);
        // Measured by QLabel itself, with nothing of ours in between.
        auto largeurAttendue = [&] {
            QLabel temoin;
            temoin.setFont(legende->font());
            temoin.setMargin(marge);
            temoin.setIndent(retrait);
            temoin.setAlignment(Qt::Alignment(alignement));
            // Text and font are read from the caption at the time of the call, not from the test's
            // row. The same lambda thus stays right after setText and setFont below.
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
            legende->setEnabled(actif);
            // Given the same parent as the caption, so that both inherit the same palette, font
            // and style; otherwise the images could differ for reasons unrelated to the drawing.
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
        legende->setText(texte + QStringLiteral(" (suite)"));
        // Hidden and shown again so that the new text is measured on showing. The font change
        // further down is checked with the caption still visible and no such step.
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
        // Sizes are in pixels, as setPixelSize below takes them, so the rows do not depend on the
        // screen's resolution.
        for (const int taille : {8, 13}) {
            const QByteArray t = QByteArray::number(taille);
            QTest::newRow("caption " + t) << "Taux ancienneté :" << taille;
            QTest::newRow("spaces around " + t) << " Gestion des employés " << taille;
            QTest::newRow("kerning " + t) << "AVATAR Wolf, Tôt ; «ÉTÉ»" << taille;
            QTest::newRow("digits " + t) << "12 345,678 9 €" << taille;
        }
    }
    // Compares the line first with the font metrics, then, for three zones and four alignments,
    // with what drawText paints: twelve pairs of images for each row. Simple must accept the text
    // beforehand, as it tells which texts this drawing can stand in for.
    void ligneDeTexteCommeDrawText() {
        QFETCH(QString, texte);
        QFETCH(int, taille);
        QVERIFY(TLigneDeTexte::Simple(texte));
        QFont police = FFenetre->font();
        police.setPixelSize(taille);
        const QFontMetrics mesures(police);
        TLigneDeTexte ligne;
        ligne.Disposer(texte, police, FFenetre.get());
        QCOMPARE(ligne.Avance(), mesures.horizontalAdvance(texte));
        // Advance and bounding width are separate measures and are checked separately. The 2000 by
        // 2000 zone is there so that its size does not limit the measured text.
        QCOMPARE(ligne.Largeur(),
                 mesures.boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft, texte).width());
        const int largeur = mesures.horizontalAdvance(texte);
        // One zone fits the text exactly, one leaves room around it, and one is half as wide and 3
        // pixels too low. The last shows what happens to text that overflows under each alignment.
        const QList<QRect> zones = {QRect(3, 2, largeur, mesures.height()),
                                    QRect(0, 0, largeur + 17, mesures.height() + 9),
                                    QRect(5, 1, largeur / 2, mesures.height() - 3)};
        const QList<int> alignements = {Qt::AlignLeft | Qt::AlignVCenter,
                                        Qt::AlignRight | Qt::AlignTop, Qt::AlignCenter,
                                        Qt::AlignLeft | Qt::AlignBottom};
        for (const QRect& zone : zones) {
            for (const int alignement : alignements) {
                auto peindre = [&](const std::function<void(QPainter&)>& dessin) {
                    // Larger than the far edge of every zone: the widest ends at largeur + 17 and
                    // the lowest at the text height + 9, so the image's border never hides a
                    // difference.
                    QImage image(largeur + 30, mesures.height() + 20,
                                 QImage::Format_ARGB32_Premultiplied);
                    image.fill(Qt::white);
                    QPainter peintre(&image);
                    peintre.setFont(police);
                    peintre.setPen(QColor(20, 40, 160));
                    dessin(peintre);
                    return image;
                };
                // Laid out anew for the image, because metrics can depend on the device painted
                // on; the line measured above was laid out for the window.
                TLigneDeTexte surImage;
                const QImage attendue =
                    peindre([&](QPainter& peintre) { peintre.drawText(zone, alignement, texte); });
                const QImage vue = peindre([&](QPainter& peintre) {
                    surImage.Disposer(texte, police, peintre.device());
                    surImage.Dessiner(peintre, zone, alignement);
                });
                // Names the zone and the alignment on failure, which a plain comparison of two
                // images inside these loops would not.
                QVERIFY2(vue == attendue,
                         qPrintable(QStringLiteral("zone %1,%2 %3x%4, alignment %5")
                                        .arg(zone.x())
                                        .arg(zone.y())
                                        .arg(zone.width())
                                        .arg(zone.height())
                                        .arg(alignement)));
            }
        }
        // Texts the single-line drawing must turn down: a mnemonic mark, a tab, a line break,
        // right-to-left script and the empty string.
        for (const QString& autre : {QStringLiteral("&Nom"), QStringLiteral("a\tb"),
                                     QStringLiteral("a\nb"), QStringLiteral("مرحبا"), QString()}) {
            QVERIFY(!TLigneDeTexte::Simple(autre));
        }
    }

    // Two rules are behind the rows. The written index is first brought into range, so with three
    // items 9 becomes 2 and -7 becomes -1. A click is then raised if the index changed and is not
    // -1: writing 3 when 2 is chosen gives 2 again, hence no click, and going from 1 to -1 changes
    // the choice silently.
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
        TRadioGroup groupe(FFenetre.get());
        groupe.SetItems({"Bureau", "Cadre", "Commercial"});
        // Set before OnClick is attached, so that reaching the starting index is not counted as a
        // click.
        groupe.SetItemIndex(depart);
        int clics = 0;
        int indexAuClic = -2;
        groupe.OnClick = [&](QObject*) {
            ++clics;
            indexAuClic = groupe.ItemIndex();
        };
        groupe.SetItemIndex(ecrit);
        QCOMPARE(groupe.ItemIndex(), attendu);
        QCOMPARE(clics, clic ? 1 : 0);
        if (clic) {
            QCOMPARE(indexAuClic, attendu);
        }
        // The buttons on screen must agree with the index. With an expected -1 no i matches, so
        // all three have to be unchecked.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(Bouton(groupe, i)->isChecked(), i == attendu);
        }
    }

    // The user's side of the same group: a click on another button raises OnClick once, a click on
    // the button already chosen raises nothing, and the Down key moves the choice from 1 to 2 and
    // counts like a click.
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
        QTest::keyClick(Bouton(groupe, 1), Qt::Key_Down);
        QCOMPARE(groupe.ItemIndex(), 2);
        QCOMPARE(clics, 2);
    }

    // The list is given the focus before the click and must still have it afterwards, so pressing
    // such a button does not pull the user out of the control being worked in.
    void boutonSansFocus() {
        TSpeedButton bouton(FFenetre.get());
        int clics = 0;
        bouton.OnClick = [&](QObject* Sender) {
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

    // The bar keeps itself at the bottom of its parent with no layout to help: in the 300 by 300
    // window its top is at 300 minus its height, and after the resize to 400 by 250 it is at 250
    // minus its height, 400 wide.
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
        // Searched by role and not by position, since the bar can have other accessible children,
        // such as its size grip.
        for (int i = 0; i < interface->childCount(); ++i) {
            if (interface->child(i)->role() == QAccessible::Notification) {
                notification = interface->child(i);
            }
        }
        QVERIFY(notification != nullptr);
        QVERIFY(notification->state().invisible);
        // The accessible state and the widget behind it are checked separately, so that one cannot
        // claim to be hidden while the other is drawn.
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

    // The window is a frame to screen readers, which look for its status bar
    // there; a group box or a panel inside another box is named by its own
    // caption or none, not after the box around it.
    // An edit box gives its text attributes as one run over its whole text,
    // from every offset, the end included, and each character's place, so
    // that a screen reader reads the box whole and follows the mouse in it.
    void attributsDUneZoneDeSaisie_data() {
        QTest::addColumn<QString>("texte");
        QTest::newRow("a name") << "Lyon";
        QTest::newRow("a rate with its comma") << "2,5";
        QTest::newRow("a 15-digit amount") << "900000000000000";
        QTest::newRow("empty") << "";
        // Too long for a box 121 pixels wide, so some characters lie outside what is shown. This
        // row is why the loop below separates the characters it can point at from the rest.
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
        // Runs up to and including the text's size, as a caret can stand after the last character.
        // The empty text still gets one pass, at offset 0, and must answer with the run 0 to 0.
        for (int position = 0; position <= texte.size(); ++position) {
            // Both start at -1, so an interface that leaves them unset fails the comparisons.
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
        // Starts at the lowest integer because the first character may lie far to the left when
        // the box has scrolled, even at a negative coordinate.
        int precedent = std::numeric_limits<int>::min();
        int vus = 0;
        for (int position = 0; position < texte.size(); ++position) {
            const QRect zone = textes->characterRect(position);
            QVERIFY(!zone.isEmpty());
            QVERIFY(zone.left() > precedent);
            precedent = zone.left();
            // Only characters wholly inside the box can be pointed at. The minimum width of 3
            // pixels keeps a point one pixel in from the left nearer to that character's own start
            // than to the next one.
            if (boite.contains(zone) && zone.width() >= 3) {
                ++vus;
                QCOMPARE(textes->offsetAtPoint(QPoint(zone.left() + 1, zone.center().y())),
                         position);
            }
        }
        // Keeps the loop from passing without having tested anything: "Lyon" must have had its 4
        // characters checked, the long name at least 8, and the empty text none.
        QVERIFY(vus >= std::min<qsizetype>(texte.size(), 8));
        QVERIFY(textes->characterRect(static_cast<int>(texte.size())).isNull());
    }

    // Declares the outer box before the controls inside it, so they are destroyed first and the
    // parent never tries to delete objects that live on the stack.
    void rolesEtNomsAccessibles() {
        TForm forme;
        QCOMPARE(QAccessible::queryAccessibleInterface(&forme)->role(), QAccessible::Window);
        TGroupBox dehors(FFenetre.get());
        dehors.setTitle(" Gestion des Filiales ");
        TGroupBox dedans(&dehors);
        dedans.setTitle(" Spécifications ");
        TPanel panneau(&dehors);
        // The titles are padded with spaces, and the accessible name must come without them. The
        // panel has no caption, so its name must be empty and not borrowed from the box around it.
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

    // An exception out of a handler: reported once through the box, and the
    // next click works again.
    void boiteErreurStandard() {
        // The handler throws on its first call and returns normally on the second. The exception
        // must be caught before it gets out of the simulated click, or the test itself would end
        // there.
        TSpeedButton bouton(FFenetre.get());
        bouton.show();
        int clics = 0;
        bouton.OnClick = [&](QObject*) {
            ++clics;
            if (clics == 1) {
                throw EInvalidOp();
            }
        };
        QStringList vues;
        // Takes the place of showing the box, which would wait for a user. A mismatch in here
        // leaves before the texts are noted, so the comparison of vues fails too.
        Application()->OuvrirBoiteErreur = [&](QMessageBox& boite) {
            QCOMPARE(boite.icon(), QMessageBox::Critical);
            QCOMPARE(boite.standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
            QCOMPARE(boite.windowModality(), Qt::ApplicationModal);
            vues << boite.windowTitle() << boite.text();
        };
        pilote::Cliquer(&bouton);
        QCOMPARE(vues, QStringList({QFileInfo(QCoreApplication::applicationFilePath()).fileName(),
                                    "Opération en virgule flottante incorrecte."}));
        pilote::Cliquer(&bouton);
        QCOMPARE(clics, 2);
        // One box adds two entries, its title and its text. Still 2 after the second click means
        // that this click opened no box.
        QCOMPARE(vues.size(), 2);
        // The function holds references to this test's locals while the application lives on, so
        // it must be removed before they go.
        Application()->OuvrirBoiteErreur = nullptr;
    }

    void titreDeLApplication() {
        QCOMPARE(Application()->Title(), QString("tests_controles"));
    }

    void separateurReluAuChangementDeLocale() {
        // Starts from "." so that the "," expected after the event can only come from the locale
        // being read again.
        DefinirSeparateurDecimal(".");
        qputenv("LC_ALL", "fr_FR.UTF-8");
        QEvent changement(QEvent::LocaleChange);
        // sendEvent delivers at once, so the separator can be checked on the next line without
        // running the event loop.
        QCoreApplication::sendEvent(Application(), &changement);
        QCOMPARE(SeparateurDecimal(), std::string(","));
        qputenv("LC_ALL", "C.UTF-8");
        QCoreApplication::sendEvent(Application(), &changement);
        QCOMPARE(SeparateurDecimal(), std::string("."));
    }

    // Run by CTest under French, English and German environments: Qt's own
    // texts are French under each, the decimal separator the user's.
    void traductionsEnFrancais() {
        TEdit edit(FFenetre.get());
        // Qt hands the menu over to the caller, hence the unique_ptr.
        std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QStringList textes;
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator()) {
                // Keeps the part before the tab; what follows it is the shortcut, which is not
                // part of the translated label.
                textes << action->text().section(QLatin1Char('\t'), 0, 0);
            }
        }
        QCOMPARE(textes, (QStringList{"&Annuler", "&Rétablir", "Co&uper", "Cop&ier", "Co&ller",
                                      "Supprimer", "Tout sélectionner"}));
        QDialogButtonBox boutons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QCOMPARE(boutons.button(QDialogButtonBox::Cancel)->text(), QString("Annuler"));
        // Checked only where the environment names the separator to expect, so the test also runs
        // without that variable.
        if (qEnvironmentVariableIsSet("GE_SEPARATEUR_ATTENDU")) {
            QCOMPARE(SeparateurDecimal(),
                     qEnvironmentVariable("GE_SEPARATEUR_ATTENDU").toStdString());
        }
    }
};

// The application comes first, since widgets and the Application() helper both need it. The exit
// code is the one from qExec: 0 when everything passed, otherwise not 0.
int main(int argc, char** argv) {
    TApplication application(argc, argv);
    TestControles test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_controles.moc"
