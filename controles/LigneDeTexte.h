// One line of plain text laid out once, then measured and drawn from that
// layout as QPainter::drawText and QFontMetrics would lay it out each time.
#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <QTextLayout>

#include <memory>

class QPainter;
class QPaintDevice;

// A caption's text, shaped once for as long as its text and font stay: Qt
// shapes a text anew at each measure and each drawing, where the shaping is
// most of the cost. Only a text drawText would lay out on one line, left to
// right, and draw as it is: without '&', tabs, line breaks or length
// variants (Simple tells).
class TLigneDeTexte {
public:
    // Whether the text is one that this layout draws as drawText would.
    static bool Simple(const QString& texte);

    // Lays the text out in the font as a painter on the device resolves it,
    // unless it already is; the text must be Simple.
    void Disposer(const QString& texte, const QFont& police, const QPaintDevice* appareil);

    // QFontMetrics::boundingRect's width for the text on one line.
    int Largeur() const;
    // QFontMetrics::horizontalAdvance of the text.
    int Avance() const;

    // Draws the text as QPainter::drawText(zone, alignement, texte) does, in
    // the painter's pen; alignement holds no more than alignment flags.
    void Dessiner(QPainter& peintre, const QRect& zone, int alignement) const;

private:
    QString FTexte;
    QFont FPolice;
    std::unique_ptr<QTextLayout> FMise;
    qreal FLargeurNaturelle = 0;
    qreal FAvance = 0;
    qreal FHauteur = 0;
};
