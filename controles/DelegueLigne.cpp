// The row painter of a list box: each row shortened to fit, its end kept in
// view, the whole row as a tooltip.
#include "DelegueLigne.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTextLayout>
#include <QToolTip>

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
        PeindreTexte(peintre, ligne);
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

void TDelegueLigne::PeindreTexte(QPainter* peintre, const QStyleOptionViewItem& ligne) const {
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
    // The Windows 11 style marks a selected row with a pale fill and a bar
    // and keeps its text in the text colour; the others fill it with the
    // selection colour, under the selected text's.
    const QStyle* style = ligne.widget != nullptr ? ligne.widget->style() : QApplication::style();
    const bool surTeinteSelection =
        (ligne.state & QStyle::State_Selected) &&
        style->name().compare(QLatin1String("windows11"), Qt::CaseInsensitive) != 0;
    peintre->save();
    peintre->setPen(ligne.palette.color(groupe, surTeinteSelection ? QPalette::HighlightedText
                                                                   : QPalette::Text));
    const QRect place =
        QStyle::alignedRect(ligne.direction, ligne.displayAlignment & Qt::AlignVertical_Mask,
                            QSize(zone.width(), int(taille.height())), zone);
    mise.draw(peintre, QPointF(zone.x(), place.y()));
    peintre->restore();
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
