// The row painter of a list box: each row shortened to fit, its end kept in
// view, the whole row as a tooltip.
#include "DelegueLigne.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>
#include <cmath>

QString AbregerLigne(const QString& texte, const QFontMetricsF& mesures, qreal largeur,
                     const QString& separateur) {
    if (mesures.horizontalAdvance(texte) <= largeur) {
        return texte;
    }
    qsizetype debutFin = separateur.isEmpty() ? -1 : texte.lastIndexOf(separateur);
    // A negative salary: the separator then the minus sign.
    if (debutFin >= separateur.size() &&
        QStringView(texte).mid(debutFin - separateur.size(), separateur.size()) == separateur) {
        debutFin -= separateur.size();
    }
    if (debutFin > 0) {
        const QString fin = texte.mid(debutFin);
        const qreal reste = largeur - mesures.horizontalAdvance(fin);
        if (reste >= mesures.horizontalAdvance(QString(QChar(0x2026)))) {
            return mesures.elidedText(texte.left(debutFin), Qt::ElideMiddle, reste) + fin;
        }
    }
    return mesures.elidedText(texte, Qt::ElideMiddle, largeur);
}

QString TDelegueLigne::TexteAffiche(const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    QStyleOptionViewItem ligne(option);
    initStyleOption(&ligne, index);
    return Abreger(ligne);
}

void TDelegueLigne::paint(QPainter* peintre, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const {
    QStyleOptionViewItem ligne(option);
    initStyleOption(&ligne, index);
    const QWidget* widget = ligne.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    // The style draws the row without its text (background, selection),
    // which costs it no text layout; the text is laid out here once, both to
    // see whether it fits and to draw it, where the style would lay it out
    // three times more.
    QStyleOptionViewItem fond(ligne);
    fond.text.clear();
    // The focus frame goes over the text, as the style draws it: after it.
    fond.state &= ~QStyle::State_HasFocus;
    style->drawControl(QStyle::CE_ItemViewItem, &fond, peintre, widget);
    if (!ligne.text.isEmpty()) {
        PeindreTexte(peintre, ligne, fond, style);
    }
    if (ligne.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect cadre;
        cadre.QStyleOption::operator=(ligne);
        cadre.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &ligne, widget);
        cadre.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        const QPalette::ColorGroup groupe =
            ligne.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        cadre.backgroundColor = ligne.palette.color(
            groupe, ligne.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &cadre, peintre, widget);
    }
}

void TDelegueLigne::PeindreTexte(QPainter* peintre, const QStyleOptionViewItem& ligne,
                                 const QStyleOptionViewItem& fond, QStyle* style) const {
    const QString& texte = ligne.text;
    const QRect zone = ZoneTexte(ligne);
    QTextOption disposition;
    disposition.setWrapMode(QTextOption::ManualWrap);
    disposition.setTextDirection(ligne.direction);
    disposition.setAlignment(QStyle::visualAlignment(ligne.direction, ligne.displayAlignment));
    QTextLayout mise(texte, ligne.font);
    mise.setTextOption(disposition);
    QSizeF taille = Disposer(mise, zone.width());
    if (taille.width() > zone.width()) {
        mise.setText(AbregerLigne(texte, QFontMetricsF(ligne.font), zone.width(), FFinGardee));
        taille = Disposer(mise, zone.width());
    }
    // The text's colour and place as the style gives them.
    QPalette::ColorGroup groupe =
        ligne.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (groupe == QPalette::Normal && !(ligne.state & QStyle::State_Active)) {
        groupe = QPalette::Inactive;
    }
    peintre->save();
    peintre->setPen(ligne.state & QStyle::State_Selected
                        ? EncreSelection(style, fond, groupe)
                        : ligne.palette.color(groupe, QPalette::Text));
    const QRect place =
        QStyle::alignedRect(ligne.direction, ligne.displayAlignment & Qt::AlignVertical_Mask,
                            QSize(zone.width(), int(taille.height())), zone);
    mise.draw(peintre, QPointF(zone.x(), place.y()));
    peintre->restore();
}

namespace {
// WCAG's relative luminance, to compare how two inks stand out.
double Luminance(const QColor& couleur) {
    auto canal = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * canal(couleur.redF()) + 0.7152 * canal(couleur.greenF()) +
           0.0722 * canal(couleur.blueF());
}

double Contraste(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool Proches(const QColor& a, const QColor& b) {
    return qAbs(a.red() - b.red()) <= 4 && qAbs(a.green() - b.green()) <= 4 &&
           qAbs(a.blue() - b.blue()) <= 4;
}
} // namespace

QColor TDelegueLigne::EncreSelection(QStyle* style, const QStyleOptionViewItem& fond,
                                     QPalette::ColorGroup groupe) const {
    const QPalette& palette = fond.palette;
    const QColor surbrillance = palette.color(groupe, QPalette::Highlight);
    const QColor texteSurbrillance = palette.color(groupe, QPalette::HighlightedText);
    const QColor texte = palette.color(groupe, QPalette::Text);
    const QColor base = palette.color(groupe, QPalette::Base);
    const int hauteur = qBound(1, fond.rect.height(), 64);
    if (FEncre.style == style && FEncre.surbrillance == surbrillance.rgba() &&
        FEncre.texteSurbrillance == texteSurbrillance.rgba() && FEncre.texte == texte.rgba() &&
        FEncre.base == base.rgba() && FEncre.hauteur == hauteur) {
        return FEncre.encre;
    }
    // A short piece of a selected row, drawn as the list draws it, over the
    // list's background; its middle is the fill the text lies on.
    QImage essai(32, hauteur, QImage::Format_ARGB32_Premultiplied);
    essai.fill(base);
    QStyleOptionViewItem morceau(fond);
    morceau.rect = essai.rect();
    {
        QPainter peintre(&essai);
        style->drawControl(QStyle::CE_ItemViewItem, &morceau, &peintre, morceau.widget);
    }
    const QColor rempli = essai.pixelColor(essai.width() / 2, essai.height() / 2);
    QColor encre = texteSurbrillance;
    if (!Proches(rempli, surbrillance)) {
        if (Contraste(texte, rempli) > Contraste(encre, rempli)) {
            encre = texte;
        }
        // Neither of the palette's inks reads on that fill (a dark palette
        // under a style that draws a light selection): black or white does.
        constexpr double kLisible = 4.5;
        if (Contraste(encre, rempli) < kLisible) {
            encre = Contraste(QColor(Qt::black), rempli) > Contraste(QColor(Qt::white), rempli)
                        ? QColor(Qt::black)
                        : QColor(Qt::white);
        }
    }
    FEncre = {style,        surbrillance.rgba(), texteSurbrillance.rgba(),
              texte.rgba(), base.rgba(),         hauteur,
              encre};
    return encre;
}

bool TDelegueLigne::helpEvent(QHelpEvent* evenement, QAbstractItemView* vue,
                              const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (evenement->type() != QEvent::ToolTip || !index.isValid()) {
        return QStyledItemDelegate::helpEvent(evenement, vue, option, index);
    }
    const QString texte = index.data(Qt::DisplayRole).toString();
    if (TexteAffiche(option, index) != texte) {
        QToolTip::showText(evenement->globalPos(), texte, vue->viewport(), option.rect);
    } else {
        QToolTip::hideText();
    }
    return true;
}

QString TDelegueLigne::Abreger(const QStyleOptionViewItem& ligne) const {
    return AbregerLigne(ligne.text, QFontMetricsF(ligne.font), ZoneTexte(ligne).width(),
                        FFinGardee);
}

QRect TDelegueLigne::ZoneTexte(const QStyleOptionViewItem& ligne) {
    const QWidget* widget = ligne.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    // The item's text area does not depend on its text, beside the icon and
    // check a row does not have: asked without it, the style lays none out.
    QStyleOptionViewItem sansTexte(ligne);
    sansTexte.text.clear();
    const QRect zone = style->subElementRect(QStyle::SE_ItemViewItemText, &sansTexte, widget);
    // The margins the style leaves on each side of an item's text.
    const int marge = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    return zone.adjusted(marge, 0, -marge, 0);
}

QSizeF TDelegueLigne::Disposer(QTextLayout& mise, qreal largeur) {
    // Lines as the style lays out an item's text: the row's own breaks only.
    qreal hauteur = 0;
    qreal avance = 0;
    mise.beginLayout();
    for (QTextLine ligne = mise.createLine(); ligne.isValid(); ligne = mise.createLine()) {
        ligne.setLineWidth(largeur);
        ligne.setPosition(QPointF(0, hauteur));
        hauteur += ligne.height();
        avance = qMax(avance, ligne.horizontalAdvance());
    }
    mise.endLayout();
    return QSizeF(avance, hauteur);
}
