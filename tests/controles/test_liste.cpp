// The list box as a user meets it: filled, clicked, walked with the keys,
// and its rows painted as the style paints them.
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

#include "Application.h"
#include "Controles.h"
#include "PiloteFenetre.h"

namespace {
// A list box whose row options a test can take as its view hands them over.
class TListeOuverte : public TListBox {
public:
    using TListBox::initViewItemOption;
    using TListBox::TListBox;
};
} // namespace

class TestListe : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QWidget> FFenetre;
    TListBox* FListe = nullptr;
    int FClics = 0;
    int FIndexAuClic = -2;

    void Remplir(std::initializer_list<std::string_view> lignes) {
        FListe->RemplacerLignes(std::vector<std::string_view>(lignes));
    }

private slots:
    void init() {
        FListe = pilote::ControleSeul<TListBox>(FFenetre, QSize(300, 300), QRect(10, 10, 200, 200));
        QVERIFY(QTest::qWaitForWindowExposed(FFenetre.get()));
        FClics = 0;
        FIndexAuClic = -2;
        FListe->OnClick = [this](QObject* Sender) {
            QCOMPARE(Sender, FListe);
            ++FClics;
            FIndexAuClic = FListe->ItemIndex();
        };
    }

    void cleanup() { FFenetre.reset(); }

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
        const QRect ligne0 = FListe->visualRect(FListe->model()->index(0, 0));
        QTest::mouseClick(FListe->viewport(), Qt::RightButton, {}, ligne0.center());
        QCOMPARE(FListe->ItemIndex(), 1);
        QCOMPARE(FClics, clics);
        // Ctrl+click on another row moves the one selection.
        pilote::CliquerLigne(FListe, 0, Qt::ControlModifier);
        QCOMPARE(FListe->ItemIndex(), 0);
        QCOMPARE(FListe->selectionModel()->selectedIndexes().size(), 1);
    }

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
        const int choisie = QStyle::State_Selected | QStyle::State_Enabled;
        const QString longue = "Durand-de-la-Fontaine-aux-Loups-Saint-Étienne-123456,78";
        QTest::newRow("plain") << "Lyon-10" << int(QStyle::State_Enabled);
        QTest::newRow("selected, focus")
            << "Martin-Lyon-3525,00" << (choisie | QStyle::State_Active | QStyle::State_HasFocus);
        QTest::newRow("selected, no focus") << "Martin-Lyon-3525,00" << choisie;
        QTest::newRow("shortened") << longue << int(QStyle::State_Enabled);
        QTest::newRow("shortened, selected") << longue << (choisie | QStyle::State_Active);
        QTest::newRow("disabled") << "Nantes-5" << 0;
        QTest::newRow("right to left") << QString::fromUtf8("مرحبا-12,5") << choisie;
    }
    void lignesPeintesCommeParLeStyle() {
        QFETCH(QString, texte);
        QFETCH(int, etat);
        TListeOuverte liste(FFenetre.get());
        liste.setGeometry(10, 10, 160, 100);
        liste.SetFinGardee("-");
        const std::string ligne = texte.toStdString();
        liste.RemplacerLignes({ligne});
        liste.show();
        const QModelIndex index = liste.model()->index(0, 0);
        QStyleOptionViewItem option;
        liste.initViewItemOption(&option);
        option.rect = liste.visualRect(index);
        option.state &= ~(QStyle::State_Enabled | QStyle::State_Selected | QStyle::State_Active |
                          QStyle::State_HasFocus);
        option.state |= QStyle::StateFlag(etat);
        auto peindre = [&](const std::function<void(QPainter&)>& dessin) {
            QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter peintre(&image);
            peintre.translate(-option.rect.topLeft());
            dessin(peintre);
            return image;
        };
        const QImage vue = peindre(
            [&](QPainter& peintre) { liste.itemDelegate()->paint(&peintre, option, index); });
        const QString affiche = liste.TexteAffiche(0);
        const QImage attendue = peindre([&](QPainter& peintre) {
            QStyleOptionViewItem parLeStyle(option);
            parLeStyle.features |= QStyleOptionViewItem::HasDisplay;
            parLeStyle.text = affiche;
            parLeStyle.textElideMode = Qt::ElideNone;
            liste.style()->drawControl(QStyle::CE_ItemViewItem, &parLeStyle, &peintre,
                                       liste.viewport());
        });
        QCOMPARE(affiche == texte, !QByteArray(QTest::currentDataTag()).startsWith("shortened"));
        QCOMPARE(vue, attendue);
    }
};

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    TestListe test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_liste.moc"
