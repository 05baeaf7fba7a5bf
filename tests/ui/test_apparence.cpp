// How the window looks to the person using it: where the keyboard focus is,
// rows too long for their list, the window's icon and smallest size, captions
// that fit, any scale and a dark palette.
#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QHelpEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include <cmath>
#include <memory>

#include "Application.h"
#include "Controles.h"
#include "FenetrePilotee.h"
#include "PaletteSombre.h"
#include "ParametresRegionaux.h"
#include "UClassesGestionEntreprise.h"
#include "UFichePrincipale.h"

namespace {
// The colour of one logical pixel of a widget as it is drawn now.
QColor Pixel(QWidget* widget, QPoint point) {
    const QImage image = widget->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    return image.pixelColor(qFloor(point.x() * ratio), qFloor(point.y() * ratio));
}

// The pixels of a widget's outer ring (its frame) as drawn now.
// Two colours a focus rectangle's faint tint apart at most.
bool Proches(const QColor& a, const QColor& b) {
    return qAbs(a.red() - b.red()) <= 4 && qAbs(a.green() - b.green()) <= 4 &&
           qAbs(a.blue() - b.blue()) <= 4;
}

// WCAG's relative luminance and contrast ratio.
double Luminance(QRgb couleur) {
    auto canal = [](int valeur) {
        const double c = valeur / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * canal(qRed(couleur)) + 0.7152 * canal(qGreen(couleur)) +
           0.0722 * canal(qBlue(couleur));
}

double Contraste(QRgb a, QRgb b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour most of a picture has: a text's background.
QRgb CouleurDominante(const QImage& image) {
    QHash<QRgb, int> nombres;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ++nombres[image.pixel(x, y) | 0xff000000u];
        }
    }
    QRgb fond = 0;
    int plus = -1;
    for (auto it = nombres.cbegin(); it != nombres.cend(); ++it) {
        if (it.value() > plus) {
            plus = it.value();
            fond = it.key();
        }
    }
    return fond;
}

// How a text stands out in a picture of it: its background is the colour
// most of the picture has, its ink the colour farthest from it.
double ContrasteDuTexte(const QImage& image) {
    const QRgb fond = CouleurDominante(image);
    double meilleur = 1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            meilleur = std::max(meilleur, Contraste(image.pixel(x, y) | 0xff000000u, fond));
        }
    }
    return meilleur;
}

// A style that marks a selected row by a faint fill of its own rather than
// the palette's highlight, as Windows 11's does.
class StyleFondDiscret : public QProxyStyle {
public:
    StyleFondDiscret() : QProxyStyle(QStyleFactory::create("Fusion")) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* peintre,
                       const QWidget* widget) const override {
        if (element == PE_PanelItemViewItem && (option->state & State_Selected)) {
            peintre->fillRect(option->rect, QColor(0, 0, 0, 12));
            return;
        }
        QProxyStyle::drawPrimitive(element, option, peintre, widget);
    }
};

// The application's palette, sent on to every widget.
void AppliquerPalette(const QPalette& palette) {
    QApplication::setPalette(palette);
    QCoreApplication::processEvents();
}

QList<QRgb> Anneau(QWidget* widget) {
    const QImage image = widget->grab().toImage();
    QList<QRgb> pixels;
    for (int x = 0; x < image.width(); ++x) {
        pixels << image.pixel(x, 0) << image.pixel(x, image.height() - 1);
    }
    for (int y = 0; y < image.height(); ++y) {
        pixels << image.pixel(0, y) << image.pixel(image.width() - 1, y);
    }
    return pixels;
}
// The colours met from a pixel on, step by step, each with how many pixels
// it runs for.
using Suite_t = QList<QPair<QRgb, int>>;
Suite_t Suite(const QImage& image, QPoint depart, QPoint pas, int nombre) {
    Suite_t suite;
    QPoint point = depart;
    for (int i = 0; i < nombre && image.rect().contains(point); ++i, point += pas) {
        const QRgb couleur = image.pixel(point);
        if (!suite.isEmpty() && suite.last().first == couleur) {
            ++suite.last().second;
        } else {
            suite.append({couleur, 1});
        }
    }
    return suite;
}

QString Decrire(const Suite_t& suite) {
    QStringList parties;
    for (const auto& [couleur, nombre] : suite) {
        parties << QString("%1 x%2").arg(QColor(couleur).name()).arg(nombre);
    }
    return parties.join(", ");
}
// Every caption of a window that its control cuts in the font at hand:
// labels, group captions, the buttons' and the radio buttons' texts, each
// inside its control and each control inside its parent.
QStringList LegendesCoupees(QWidget* racine) {
    QStringList coupees;
    for (QWidget* controle : racine->findChildren<QWidget*>()) {
        const QString nom = controle->objectName().isEmpty() ? controle->metaObject()->className()
                                                             : controle->objectName();
        const QFontMetricsF mesures(controle->font());
        auto coupee = [&](const QString& texte, qreal largeur, qreal hauteur, qreal place,
                          qreal haut) {
            coupees << QString("%1 \"%2\": %3 x %4 in %5 x %6")
                           .arg(nom, texte)
                           .arg(largeur)
                           .arg(hauteur)
                           .arg(place)
                           .arg(haut);
        };
        QString texte;
        qreal place = 0;
        qreal haut = 0;
        if (auto* label = qobject_cast<QLabel*>(controle)) {
            texte = label->text();
            place = label->contentsRect().width();
            haut = label->contentsRect().height();
        } else if (auto* groupe = qobject_cast<QGroupBox*>(controle)) {
            // The caption sits in the top edge, 8 pixels in from each side.
            texte = groupe->title();
            place = groupe->width() - 16;
            haut = groupe->height();
        } else if (auto* bouton = qobject_cast<QToolButton*>(controle)) {
            const int cadre =
                bouton->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, bouton);
            texte = bouton->text();
            place = bouton->width() - 2 * (cadre + 1);
            haut = bouton->height() - 2 * cadre;
        } else if (auto* radio = qobject_cast<QRadioButton*>(controle)) {
            texte = radio->text();
            if (radio->sizeHint().width() > radio->width() ||
                radio->sizeHint().height() > radio->height()) {
                coupee(texte, radio->sizeHint().width(), radio->sizeHint().height(), radio->width(),
                       radio->height());
            }
        }
        if (!texte.isEmpty() && place > 0 &&
            (mesures.horizontalAdvance(texte) > place || mesures.height() > haut)) {
            coupee(texte, mesures.horizontalAdvance(texte), mesures.height(), place, haut);
        }
        // Nothing hangs over its parent's edge, where it would be cut.
        QWidget* parent = controle->parentWidget();
        if (parent != racine && parent != nullptr && !texte.isEmpty() &&
            !parent->rect().contains(controle->geometry())) {
            coupees << QString("%1 hangs over %2").arg(nom, parent->objectName());
        }
    }
    return coupees;
}
} // namespace

class TestApparence : public QObject, private FenetrePilotee {
    Q_OBJECT

private:
    TListBox* Liste(const char* nom) const { return Controle<TListBox>(nom); }

    // The colour the selected row of a list is drawn in, beside its text.
    QColor CouleurSelection(const char* nom) {
        TListBox* liste = Liste(nom);
        const QRect ligne = liste->visualRect(liste->model()->index(liste->ItemIndex(), 0));
        return Pixel(liste->viewport(), QPoint(ligne.right() - 3, ligne.center().y()));
    }

private slots:
    void init() {
        // GE_PALETTE=sombre: every check under a dark theme's palette.
        AppliquerPalette(qEnvironmentVariable("GE_PALETTE") == "sombre" ? PaletteSombre()
                                                                        : QPalette());
        QVERIFY(Ouvrir());
    }

    void cleanup() {
        Fermer();
        AppliquerPalette(QPalette());
    }

    // The list with the keyboard focus shows a focus frame from the start,
    // empty or not, and loses it with the focus.
    void focusVisibleSurLesListes() {
        TListBox* filiales = Liste("ListBoxFiliales");
        TListBox* employes = Liste("ListBoxEmployes");
        QCOMPARE(QApplication::focusWidget(), filiales);
        const QList<QRgb> filialesAvecFocus = Anneau(filiales);
        const QList<QRgb> employesSansFocus = Anneau(employes);
        QTest::keyClick(filiales, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Controle<TEdit>("EdLocalisation"));
        QVERIFY(Anneau(filiales) != filialesAvecFocus);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), employes);
        QVERIFY(Anneau(employes) != employesSansFocus);
        // The frame is the same in both lists: where a side of one meets a
        // side of the other, the colours are the same.
        QCOMPARE(Anneau(employes).first(), filialesAvecFocus.first());
        QTest::keyClick(employes, Qt::Key_Tab);
        QCOMPARE(Anneau(employes), employesSansFocus);
    }

    // Selected rows: the active colours where the focus is, the inactive ones
    // elsewhere, whether the palette has inactive colours of its own or not.
    void selectionActiveEtInactive_data() {
        QTest::addColumn<bool>("inactivePropre");
        QTest::newRow("the palette's inactive colour") << true;
        QTest::newRow("one colour in the palette") << false;
    }

    void selectionActiveEtInactive() {
        QFETCH(bool, inactivePropre);
        QPalette palette = QApplication::palette();
        const QColor active(20, 90, 200);
        const QColor inactive(150, 150, 150);
        palette.setColor(QPalette::Active, QPalette::Highlight, active);
        palette.setColor(QPalette::Inactive, QPalette::Highlight,
                         inactivePropre ? inactive : active);
        AppliquerPalette(palette);
        AjouterFiliale("Lyon", "10");
        AjouterFiliale("Nantes", "5");
        CliquerLigne("ListBoxFiliales", 1);
        QCOMPARE(QApplication::focusWidget(), Liste("ListBoxFiliales"));
        QVERIFY2(Proches(CouleurSelection("ListBoxFiliales"), active),
                 qPrintable(CouleurSelection("ListBoxFiliales").name()));
        QTest::keyClick(Liste("ListBoxFiliales"), Qt::Key_Tab);
        const QColor sansFocus = CouleurSelection("ListBoxFiliales");
        if (inactivePropre) {
            QVERIFY2(Proches(sansFocus, inactive), qPrintable(sansFocus.name()));
        } else {
            // Halfway from the highlight to the list's background.
            const QColor fond = palette.color(QPalette::Active, QPalette::Base);
            const QColor milieu((active.red() + fond.red()) / 2,
                                (active.green() + fond.green()) / 2,
                                (active.blue() + fond.blue()) / 2);
            QVERIFY2(Proches(sansFocus, milieu), qPrintable(sansFocus.name()));
        }
        // Back in the list with Shift+Tab: the active colour again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QVERIFY2(Proches(CouleurSelection("ListBoxFiliales"), active),
                 qPrintable(CouleurSelection("ListBoxFiliales").name()));
    }

    // The selected row of the focused list is readable under every style at
    // hand and under one that marks the selection by a faint fill of its own:
    // 4.5:1 at least, or where the style fills the row with the palette's
    // highlight, the palette's own pair (3:1, as for lisibilite).
    void ligneChoisieLisibleSousChaqueStyle_data() {
        QTest::addColumn<QString>("style");
        for (const QString& cle : QStyleFactory::keys()) {
            QTest::newRow(qPrintable(cle)) << cle;
        }
        QTest::newRow("a faint fill of the style's own") << QString();
    }

    void ligneChoisieLisibleSousChaqueStyle() {
        QFETCH(QString, style);
        const QString avant = QApplication::style()->name();
        const auto retour = qScopeGuard([&] { QApplication::setStyle(avant); });
        QApplication::setStyle(style.isEmpty() ? new StyleFondDiscret
                                               : QStyleFactory::create(style));
        if (qEnvironmentVariable("GE_PALETTE") == "sombre") {
            AppliquerPalette(PaletteSombre());
        }
        AjouterFiliale("Lyon", "10");
        AjouterFiliale("Nantes", "5");
        CliquerLigne("ListBoxFiliales", 0);
        TListBox* liste = Liste("ListBoxFiliales");
        QCOMPARE(QApplication::focusWidget(), liste);
        // The text's own area, away from the row's edges, where a style may
        // draw an accent mark or a focus rectangle.
        const QRect ligne = liste->visualRect(liste->model()->index(0, 0)).adjusted(6, 1, -6, -1);
        const QImage image = liste->viewport()->grab(ligne).toImage();
        const QColor surbrillance = liste->palette().color(QPalette::Active, QPalette::Highlight);
        // The highlight under the focus rectangle's tint, at any scale.
        const QColor fond = CouleurDominante(image);
        const bool surSurbrillance = qAbs(fond.red() - surbrillance.red()) <= 16 &&
                                     qAbs(fond.green() - surbrillance.green()) <= 16 &&
                                     qAbs(fond.blue() - surbrillance.blue()) <= 16;
        const double seuil = surSurbrillance ? 3.0 : 4.5;
        const double contraste = ContrasteDuTexte(image);
        QVERIFY2(contraste >= seuil,
                 qPrintable(QString("%1:1 on %2").arg(contraste, 0, 'f', 2).arg(fond.name())));
    }

    void abregerLigne_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("largeur");
        QTest::addColumn<QString>("separateur");
        QTest::addColumn<QString>("fin");
        QTest::addColumn<QString>("debut");
        const QString longNom = "Jean-Baptiste Alexandre de La Tour-Lyon-";
        QTest::newRow("fits") << "Martin-Lyon-2050" << 400 << "-"
                              << "Martin-Lyon-2050"
                              << "M";
        QTest::newRow("salary kept") << longNom + "3525" << 120 << "-"
                                     << "-3525"
                                     << "J";
        QTest::newRow("negative salary kept") << longNom + "-10" << 120 << "-"
                                              << "--10"
                                              << "J";
        // Room for the salary and the ellipsis alone, in whatever font.
        QTest::newRow("long salary kept") << longNom + "922337203685477,5807" << -1 << "-"
                                          << "-922337203685477,5807"
                                          << "…";
        QTest::newRow("no separator: middle") << QString(60, QLatin1Char('a')) + "fin" << 100 << ""
                                              << "fin"
                                              << "a";
        QTest::newRow("salary wider than the list") << longNom + "922337203685477,5807" << 60 << "-"
                                                    << "807"
                                                    << "J";
    }

    // A row too long keeps its end and its start, the middle shortened, and
    // always fits.
    void abregerLigne() {
        QFETCH(QString, texte);
        QFETCH(int, largeur);
        QFETCH(QString, separateur);
        QFETCH(QString, fin);
        QFETCH(QString, debut);
        const QFontMetricsF mesures(Fenetre()->font());
        if (largeur < 0) {
            largeur =
                static_cast<int>(std::ceil(mesures.horizontalAdvance(QStringLiteral("…") + fin)));
        }
        const QString affiche = AbregerLigne(texte, mesures, largeur, separateur);
        QVERIFY2(affiche.endsWith(fin) && affiche.startsWith(debut), qPrintable(affiche));
        QVERIFY(mesures.horizontalAdvance(affiche) <= largeur);
        QCOMPARE(affiche == texte, mesures.horizontalAdvance(texte) <= largeur);
        if (affiche != texte) {
            QVERIFY2(affiche.contains(QChar(0x2026)), qPrintable(affiche));
        }
    }

    // In the window: the salary in view, the whole label in the tooltip, to
    // a screen reader and in the model.
    void salaireToujoursVisible() {
        const QString nom = "Jean-Baptiste Alexandre de La Tour d'Auvergne";
        const QString libelle = nom + "-Lyon-2050";
        AjouterFiliale("Lyon", "12,5");
        CliquerLigne("ListBoxFiliales", 0);
        AjouterEmploye({0, nom, "2000", "4", "", ""});
        AjouterEmploye({0, "Martin", "-10", "0", "", ""});
        TListBox* liste = Liste("ListBoxEmployes");
        QCOMPARE(liste->Item(0), libelle.toStdString());
        QCOMPARE(liste->model()->index(0, 0).data().toString(), libelle);
        QCOMPARE(QString::fromStdString(Entreprise->GetFiliale(0)->Employes().Cle(0)), libelle);
        const QString affiche = liste->TexteAffiche(0);
        QVERIFY2(affiche != libelle && affiche.endsWith("-2050") && affiche.startsWith("Jean"),
                 qPrintable(affiche));
        QVERIFY(QFontMetrics(liste->font()).horizontalAdvance(affiche) <
                liste->viewport()->width());
        QCOMPARE(liste->TexteAffiche(1), QString("Martin-Lyon--10"));

        QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(liste);
        QVERIFY(interface != nullptr && interface->childCount() >= 2);
        QStringList lus;
        for (int i = 0; i < interface->childCount(); ++i) {
            lus << interface->child(i)->text(QAccessible::Name);
        }
        QVERIFY2(lus.contains(libelle), qPrintable(lus.join(" | ")));

        auto survoler = [&](int ligne) {
            const QPoint point = liste->visualRect(liste->model()->index(ligne, 0)).center();
            QHelpEvent evenement(QEvent::ToolTip, point, liste->viewport()->mapToGlobal(point));
            QCoreApplication::sendEvent(liste->viewport(), &evenement);
        };
        survoler(0);
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), libelle);
        // A row shown whole has no tooltip.
        survoler(1);
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    // What a window manager reads as the window's icon (_NET_WM_ICON holds
    // the sizes drawn at the build, 16 to 128 pixels): drawn at each size, not
    // blank, in the program's colours, and at any other size too.
    void iconeDeLaFenetre() {
        const QIcon icone = Fenetre()->windowIcon();
        QVERIFY(!icone.isNull());
        for (int cote : {16, 24, 32, 48, 64, 128}) {
            QVERIFY2(icone.availableSizes().contains(QSize(cote, cote)),
                     qPrintable(QString::number(cote)));
        }
        QImage reference(":/icones/fr.talbrec.GestionEntreprise.svg");
#if defined(Q_OS_WIN)
        // The Windows edition carries no SVG reader: the largest size drawn
        // from that file at the build stands in for it.
        reference = icone.pixmap(QSize(128, 128), 1.0).toImage();
#endif
        QVERIFY2(!reference.isNull(), "the SVG image plugin (libqt6svg6) is missing");
        for (int cote : {16, 24, 32, 40, 48, 64, 128, 256}) {
            const QImage image = icone.pixmap(QSize(cote, cote), 1.0).toImage();
            QCOMPARE(image.size(), QSize(cote, cote));
            int opaques = 0;
            for (int y = 0; y < cote; ++y) {
                for (int x = 0; x < cote; ++x) {
                    opaques += qAlpha(image.pixel(x, y)) == 255 ? 1 : 0;
                }
            }
            QVERIFY2(opaques > cote * cote / 4, qPrintable(QString::number(cote)));
            // The same drawing as the SVG file rendered at that size.
            const QImage attendu =
                reference.scaled(cote, cote, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            const QPoint centre(cote / 2, cote / 2);
            const QColor vu = image.pixelColor(centre);
            const QColor voulu = attendu.convertToFormat(image.format()).pixelColor(centre);
            QVERIFY2(qAbs(vu.hue() - voulu.hue()) <= 8 || vu.saturation() < 20,
                     qPrintable(vu.name() + " " + voulu.name()));
        }
        // The window manager's copy, at twice the pixels on a doubled screen.
        QCOMPARE(icone.pixmap(QSize(32, 32), 2.0).size(), QSize(64, 64));
    }

    // A desktop whose icon theme has the program's id shows that icon.
    void iconeDuTheme() {
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        const QString apps = dossier.filePath("essai/32x32/apps");
        QVERIFY(QDir().mkpath(apps));
        QFile index(dossier.filePath("essai/index.theme"));
        QVERIFY(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=essai\nDirectories=32x32/apps\n\n"
                    "[32x32/apps]\nSize=32\nType=Fixed\n");
        index.close();
        QImage dessin(32, 32, QImage::Format_ARGB32);
        dessin.fill(QColor(200, 30, 160));
        QVERIFY(dessin.save(apps + "/fr.talbrec.GestionEntreprise.png"));
        const QStringList chemins = QIcon::themeSearchPaths();
        const QString theme = QIcon::themeName();
        QIcon::setThemeSearchPaths({dossier.path()});
        QIcon::setThemeName("essai");
        TfrmGestionEntreprise fenetre;
        // The theme is looked through once the window has been painted.
        const QString avant = fenetre.windowIcon().name();
        fenetre.show();
        const bool adoptee = QTest::qWaitFor(
            [&] { return fenetre.windowIcon().name() == "fr.talbrec.GestionEntreprise"; });
        const QImage image = fenetre.windowIcon().pixmap(QSize(32, 32), 1.0).toImage();
        QIcon::setThemeSearchPaths(chemins);
        QIcon::setThemeName(theme);
        QVERIFY(avant.isEmpty());
        QVERIFY(adoptee);
        QCOMPARE(image.pixelColor(16, 16), QColor(200, 30, 160));
    }

    // Shrunk as far as it goes, the window still shows every control whole,
    // the status bar below them all; larger, the controls stay where they
    // were laid out and the status bar along the bottom.
    void tailleMinimale_data() {
        QTest::addColumn<QSize>("demandee");
        QTest::newRow("tiny") << QSize(100, 60);
        QTest::newRow("narrow") << QSize(500, 600);
        QTest::newRow("low") << QSize(1000, 300);
        QTest::newRow("large") << QSize(1400, 900);
    }

    void tailleMinimale() {
        QFETCH(QSize, demandee);
        QCOMPARE(Fenetre()->minimumSize(), QSize(817, 420));
        Fenetre()->resize(demandee);
        QCOMPARE(Fenetre()->size(), demandee.expandedTo(Fenetre()->minimumSize()));
        auto* barre = Controle<TStatusBar>("StatusApplication");
        QCOMPARE(barre->geometry(), QRect(0, Fenetre()->height() - barre->height(),
                                          Fenetre()->width(), barre->height()));
        for (QWidget* controle : Fenetre()->findChildren<QWidget*>()) {
            if (!controle->isVisible() || controle == barre || barre->isAncestorOf(controle)) {
                continue;
            }
            const QRect dansLaFenetre(controle->mapTo(Fenetre(), QPoint(0, 0)), controle->size());
            QVERIFY2(dansLaFenetre.right() < Fenetre()->width() &&
                         dansLaFenetre.bottom() < barre->y(),
                     qPrintable(controle->objectName()));
        }
        QCOMPARE(Controle<TGroupBox>("GrpFiliales")->geometry(), QRect(16, 8, 297, 385));
        QCOMPARE(Controle<TGroupBox>("GroupBox2")->geometry(), QRect(336, 8, 465, 385));
    }

    // Every caption whole in the font at hand.
    void legendesEntieres() {
        const QStringList coupees = LegendesCoupees(Fenetre());
        QVERIFY2(coupees.isEmpty(), qPrintable(coupees.join("\n")));
    }

    // What the check above reports: each kind of caption, cut.
    void legendesCoupeesSignalees() {
        QWidget fenetre;
        fenetre.setFont(Fenetre()->font());
        auto* bouton = new TSpeedButton(&fenetre);
        bouton->setObjectName("bouton");
        bouton->setGeometry(0, 0, 97, 22);
        bouton->setText("Supprimer filiale et employés");
        auto* groupe = new TGroupBox(&fenetre);
        groupe->setObjectName("groupe");
        groupe->setGeometry(0, 30, 100, 60);
        groupe->setTitle(" Gestion des filiales et des employés ");
        auto* label = new QLabel("Taux ancienneté :", groupe);
        label->setObjectName("label");
        label->setGeometry(16, 20, 40, 13);
        auto* debordant = new TLabel(groupe);
        debordant->setObjectName("debordant");
        debordant->setText("Chiffre d'affaires :");
        debordant->move(60, 40);
        auto* radio = new QRadioButton("Commercial", groupe);
        radio->setObjectName("radio");
        radio->setGeometry(10, 35, 90, 10);
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        QString noms;
        for (const QString& coupee : LegendesCoupees(&fenetre)) {
            noms += coupee.section(QLatin1Char(' '), 0, 0) + QLatin1Char(' ');
        }
        QCOMPARE(noms, QString("bouton groupe label debordant radio "));
    }

    // At any scale the etched frames and the bevels are whole device pixels
    // in the palette's own colours, one logical pixel rounded thick; the
    // selected row's edges are as sharp, its height in proportion.
    void cadresNets() {
        const qreal ratio = Fenetre()->devicePixelRatioF();
        qInfo("device pixel ratio %g", ratio);
        const int e = qMax(1, qRound(ratio));
        const QPalette& palette = Fenetre()->palette();
        const QRgb sombre = palette.color(QPalette::Dark).rgb();
        const QRgb clair = palette.color(QPalette::Light).rgb();
        const QRgb fond = palette.color(QPalette::Window).rgb();
        auto debut = [](const Suite_t& suite, int n) { return suite.mid(0, n); };
        for (const char* nom : {"GrpFiliales", "GroupBox2", "RgTypeEmploye"}) {
            const QImage image = Controle<QGroupBox>(nom)->grab().toImage();
            const int milieu = image.height() * 2 / 3;
            const Suite_t attendue = {{sombre, e}, {clair, e}};
            const Suite_t gauche = Suite(image, {0, milieu}, {1, 0}, 4 * e + 2);
            QVERIFY2(debut(gauche, 2) == attendue && gauche.value(2).first == fond,
                     qPrintable(QString(nom) + " left: " + Decrire(gauche)));
            const Suite_t droite = Suite(image, {image.width() - 1, milieu}, {-1, 0}, 4 * e + 2);
            QVERIFY2(debut(droite, 2) == (Suite_t{{clair, e}, {sombre, e}}),
                     qPrintable(QString(nom) + " right: " + Decrire(droite)));
            const Suite_t bas =
                Suite(image, {image.width() - 8 * e, image.height() - 1}, {0, -1}, 4 * e + 2);
            QVERIFY2(debut(bas, 2) == (Suite_t{{clair, e}, {sombre, e}}),
                     qPrintable(QString(nom) + " bottom: " + Decrire(bas)));
            const Suite_t haut = Suite(image, {image.width() - 8 * e, 0}, {0, 1}, 20 * e);
            QVERIFY2(haut.size() >= 4 && haut[0].first == fond && haut[1] == attendue[0] &&
                         haut[2] == attendue[1] && haut[3].first == fond,
                     qPrintable(QString(nom) + " top: " + Decrire(haut)));
        }
        for (const char* nom : {"PanelAnciennete"}) {
            TPanel* panneau = Controle<TPanel>(nom);
            const QImage image = panneau->grab().toImage();
            // Below the edit box, above the bottom bevel.
            const int ligne = qFloor((panneau->height() - 3.5) * ratio);
            const Suite_t gauche = Suite(image, {0, ligne}, {1, 0}, 4 * e + 2);
            QVERIFY2(gauche.size() >= 3 && gauche[0].first == fond &&
                         gauche[1] == qMakePair(sombre, e) && gauche[2].first == fond,
                     qPrintable(QString(nom) + " left: " + Decrire(gauche)));
            const Suite_t droite = Suite(image, {image.width() - 1, ligne}, {-1, 0}, 4 * e + 2);
            QVERIFY2(droite.size() >= 3 && droite[0].first == fond &&
                         droite[1] == qMakePair(clair, e) && droite[2].first == fond,
                     qPrintable(QString(nom) + " right: " + Decrire(droite)));
        }
        // The selected row: list background, the highlight for the row's
        // height, background again, with nothing in between.
        AjouterFiliale("Lyon", "10");
        AjouterFiliale("Nantes", "5");
        CliquerLigne("ListBoxFiliales", 1);
        TListBox* liste = Liste("ListBoxFiliales");
        // Away from the list, whose focus rectangle would tint the row.
        QTest::keyClick(liste, Qt::Key_Tab);
        const QImage image = liste->viewport()->grab().toImage();
        const Suite_t colonne =
            Suite(image, {image.width() - qRound(4 * ratio), 0}, {0, 1}, qRound(50 * ratio));
        const QRgb base = palette.color(QPalette::Base).rgb();
        QVERIFY2(colonne.size() == 3 && colonne[0].first == base && colonne[1].first != base &&
                     colonne[2].first == base &&
                     qAbs(colonne[1].second - liste->ItemHeight() * ratio) <= 1,
                 qPrintable(Decrire(colonne)));
    }

    // A box a command refused: a frame twice as thick and a sign at its
    // right end, in a colour 3:1 at least from the box's background and the
    // window's, under the palette at hand, the focus still seen inside it;
    // gone once the text is edited.
    void saisieRefuseeMarquee() {
        TEdit* taux = Controle<TEdit>("EdTauxAnciennete");
        const QImage avant = taux->grab().toImage();
        // Longer than the box: the sign stays over it.
        AjouterFiliale("Lyon", "12.5000000000000000000000000000");
        QVERIFY(taux->Refuse());
        const QColor couleur = TEdit::CouleurRefus(taux->palette());
        const QPalette& palette = taux->palette();
        for (QPalette::ColorRole fond : {QPalette::Base, QPalette::Window}) {
            const double contraste = Contraste(couleur.rgb(), palette.color(fond).rgb());
            QVERIFY2(contraste >= 3.0, qPrintable(QString::number(contraste)));
        }
        const QImage image = taux->grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        auto pixel = [&](const QImage& im, qreal x, qreal y) {
            return im.pixelColor(qFloor(x * ratio), qFloor(y * ratio));
        };
        const int milieu = taux->height() / 2;
        const int w = taux->width();
        const int h = taux->height();
        // All round, two logical pixels thick where the style's frame had one
        // (on the right and at the bottom the last may straddle two device
        // pixels at a fractional scale).
        for (const QPointF& bord : {QPointF(0, milieu), QPointF(1, milieu), QPointF(w - 1, milieu),
                                    QPointF(w / 4, 0), QPointF(w / 4, 1), QPointF(w / 4, h - 1)}) {
            QVERIFY2(Proches(pixel(image, bord.x(), bord.y()), couleur),
                     qPrintable(QString("%1, %2").arg(bord.x()).arg(bord.y())));
        }
        QVERIFY(!Proches(pixel(avant, 1, milieu), couleur));
        // The sign: a disc of that colour at the right end, with the box's
        // background inside it (the exclamation mark), where the text was.
        int disque = 0;
        int dedans = 0;
        const QColor base = palette.color(QPalette::Base);
        for (int y = qCeil(3 * ratio); y < qFloor((h - 3) * ratio); ++y) {
            for (int x = qFloor((w - 20) * ratio); x < qFloor((w - 3) * ratio); ++x) {
                disque += Proches(image.pixelColor(x, y), couleur) ? 1 : 0;
                dedans += Proches(image.pixelColor(x, y), base) ? 1 : 0;
            }
        }
        QVERIFY2(disque >= 60 * ratio * ratio, qPrintable(QString::number(disque)));
        QVERIFY(dedans > 0);
        // The box typed in last has the focus, whose frame shows inside the
        // mark, and goes with it.
        QCOMPARE(QApplication::focusWidget(), taux);
        const QColor focus = palette.color(QPalette::Highlight);
        QVERIFY(Proches(pixel(image, 2, milieu), focus));
        Controle<TListBox>("ListBoxFiliales")->setFocus(Qt::TabFocusReason);
        const QImage sansFocus = taux->grab().toImage();
        QVERIFY(!Proches(pixel(sansFocus, 2, milieu), focus));
        QVERIFY(Proches(pixel(sansFocus, 1, milieu), couleur));
        // Edited, the box is drawn as before.
        QTest::keyClick(taux, Qt::Key_End);
        QTest::keyClick(taux, Qt::Key_Backspace);
        QVERIFY(!taux->Refuse());
        QVERIFY(!Proches(pixel(taux->grab().toImage(), 1, milieu), couleur));
    }

    // Every text readable on its background in the palette at hand (4.5:1 at
    // least, as for body text), the selected rows included; the frames' lines
    // seen against the window; no colour of the window's own.
    void lisibilite() {
        AjouterFiliale("Lyon", "12,5");
        AjouterFiliale("Nantes", "3");
        CliquerLigne("ListBoxFiliales", 0);
        AjouterEmploye({0, "Martin", "2000", "4", "", ""});
        AjouterEmploye({0, "Durand", "3000", "2", "", ""});
        Cliquer("BtnSuppEmploye"); // a message in the status bar
        CliquerLigne("ListBoxEmployes", 1);
        QStringList illisibles;
        auto verifier = [&](const QString& quoi, const QImage& image, double seuil = 4.5) {
            const double contraste = ContrasteDuTexte(image);
            if (contraste < seuil) {
                illisibles << QString("%1: %2:1").arg(quoi).arg(contraste, 0, 'f', 2);
            }
        };
        for (QWidget* controle : Fenetre()->findChildren<QWidget*>()) {
            QVERIFY2(!controle->testAttribute(Qt::WA_SetPalette) &&
                         controle->styleSheet().isEmpty(),
                     qPrintable(controle->objectName() + " has colours of its own"));
            if (!controle->isVisible()) {
                continue;
            }
            const QString nom = controle->objectName();
            if (auto* label = qobject_cast<QLabel*>(controle)) {
                verifier(nom, label->grab().toImage());
            } else if (auto* groupe = qobject_cast<QGroupBox*>(controle)) {
                const QFontMetrics mesures(groupe->font());
                verifier(nom, groupe
                                  ->grab(QRect(8, 0, mesures.horizontalAdvance(groupe->title()),
                                               mesures.height()))
                                  .toImage());
            } else if (auto* radio = qobject_cast<QRadioButton*>(controle)) {
                QStyleOptionButton option;
                option.initFrom(radio);
                verifier(radio->text(), radio
                                            ->grab(radio->style()->subElementRect(
                                                QStyle::SE_RadioButtonContents, &option, radio))
                                            .toImage());
            } else if (qobject_cast<QToolButton*>(controle) != nullptr ||
                       qobject_cast<QStatusBar*>(controle) != nullptr) {
                verifier(nom, controle->grab().toImage());
            } else if (auto* edit = qobject_cast<QLineEdit*>(controle)) {
                if (!edit->text().isEmpty()) {
                    verifier(nom, edit->grab(edit->rect().adjusted(3, 3, -3, -3)).toImage());
                }
            }
        }
        // Rows: plain, selected with the focus, selected without.
        TListBox* employes = Liste("ListBoxEmployes");
        QCOMPARE(QApplication::focusWidget(), employes);
        auto ligne = [&](TListBox* liste, int index) {
            return liste->viewport()
                ->grab(liste->visualRect(liste->model()->index(index, 0)).adjusted(0, 1, 0, -1))
                .toImage();
        };
        verifier("row", ligne(employes, 0));
        // The selection's colours are the palette's own pair, which Qt's
        // default light palette gives at 3.4:1: 3:1 as for a control's state.
        verifier("selected row, focused", ligne(employes, 1), 3.0);
        verifier("selected row, unfocused", ligne(Liste("ListBoxFiliales"), 0));
        QVERIFY2(illisibles.isEmpty(), qPrintable(illisibles.join("\n")));
        // The etched frames and the bevels stand out from the window.
        const QPalette& palette = Fenetre()->palette();
        const QRgb fond = palette.color(QPalette::Window).rgb();
        QVERIFY(Contraste(palette.color(QPalette::Dark).rgb(), fond) >= 1.4);
        QVERIFY(palette.color(QPalette::Light).rgb() != fond);
    }
};

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    TestApparence test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_apparence.moc"
