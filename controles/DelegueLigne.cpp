// The row painter of a list box: each row shortened to fit, its end kept in
// view, the whole row as a tooltip.
#include "DelegueLigne.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QStyle>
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
    ligne.text = Abreger(ligne);
    ligne.textElideMode = Qt::ElideNone;
    const QWidget* widget = ligne.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &ligne, peintre, widget);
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
    const QWidget* widget = ligne.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    // The margins the style leaves on each side of an item's text.
    const int marge = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect zone = style->subElementRect(QStyle::SE_ItemViewItemText, &ligne, widget);
    return AbregerLigne(ligne.text, QFontMetricsF(ligne.font), zone.width() - 2 * marge,
                        FFinGardee);
}
