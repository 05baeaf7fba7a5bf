// The row painter of a list box: each row shortened to fit, its end kept in
// view, the whole row as a tooltip.
#pragma once

#include <QColor>
#include <QPalette>
#include <QString>
#include <QStyledItemDelegate>

class QStyle;

class QFontMetricsF;
class QTextLayout;

// The text of a row as it fits in largeur: whole if it fits, otherwise
// shortened in its middle with an ellipsis, what follows the last separator
// (with a sign doubling it) kept whole wherever it fits.
QString AbregerLigne(const QString& texte, const QFontMetricsF& mesures, qreal largeur,
                     const QString& separateur);

// Paints each row shortened to fit its list, and shows the whole row as a
// tooltip where it was shortened. The list box hands it the separator whose
// end is kept whole.
class TDelegueLigne : public QStyledItemDelegate {
public:
    explicit TDelegueLigne(QObject* parent) : QStyledItemDelegate(parent) {}

    // The separator whose last occurrence starts the end of a row that is
    // never shortened; empty: a long row is shortened in its middle alone.
    QString FinGardee() const { return FFinGardee; }
    void SetFinGardee(const QString& separateur) { FFinGardee = separateur; }

    QString TexteAffiche(const QStyleOptionViewItem& option, const QModelIndex& index) const;

    void paint(QPainter* peintre, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    bool helpEvent(QHelpEvent* evenement, QAbstractItemView* vue,
                   const QStyleOptionViewItem& option, const QModelIndex& index) override;

private:
    QString Abreger(const QStyleOptionViewItem& ligne) const;
    // The row's text, shortened if it does not fit, as the style draws it.
    // fond is the row as the style drew it, without its text.
    void PeindreTexte(QPainter* peintre, const QStyleOptionViewItem& ligne,
                      const QStyleOptionViewItem& fond, QStyle* style) const;
    // The ink of a selected row's text: the palette's HighlightedText where
    // the style fills the row with the palette's Highlight, otherwise (a
    // style's own faint fill) whichever of Text and HighlightedText stands
    // out more from the fill it paints, black or white where neither reads.
    // fond is the row as drawn, no text.
    QColor EncreSelection(QStyle* style, const QStyleOptionViewItem& fond,
                          QPalette::ColorGroup groupe) const;
    // Where the style puts a row's text, inside its margins.
    static QRect ZoneTexte(const QStyleOptionViewItem& ligne);
    // Lays the text out in lines of largeur; its widest advance and height.
    static QSizeF Disposer(QTextLayout& mise, qreal largeur);

    QString FFinGardee;
    // The last answer of EncreSelection and what it was asked of: the rows
    // of one paint share it.
    struct EncreConnue {
        const QStyle* style = nullptr;
        QRgb surbrillance = 0;
        QRgb texteSurbrillance = 0;
        QRgb texte = 0;
        QRgb base = 0;
        int hauteur = 0;
        QColor encre;
    };
    mutable EncreConnue FEncre;
};
