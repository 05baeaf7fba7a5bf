// One line of plain text laid out once, measured and drawn from that layout.
#include "LigneDeTexte.h"

#include <QPainter>
#include <QStyle>
#include <QTextLine>
#include <QTextOption>

#include <cmath>

bool TLigneDeTexte::Simple(const QString& texte) {
    // What drawText would turn into something else: mnemonics, tabs, line
    // breaks, carriage returns and the separator of length variants.
    for (const QChar c : texte) {
        const char16_t u = c.unicode();
        if (u == u'&' || u == u'\t' || u == u'\n' || u == u'\r' || u == 0x9c ||
            u == QChar::LineSeparator || u == QChar::ParagraphSeparator) {
            return false;
        }
    }
    return !texte.isEmpty() && !texte.isRightToLeft();
}

void TLigneDeTexte::Disposer(const QString& texte, const QFont& police,
                             const QPaintDevice* appareil) {
    const QFont resolue = appareil != nullptr ? QFont(police, appareil) : police;
    if (FMise && texte == FTexte && resolue == FPolice) {
        return;
    }
    FTexte = texte;
    FPolice = resolue;
    // As drawText lays a line out: left to right, aligned left (it places the
    // line itself), no width to break it at, kept shaped for the drawing.
    QTextOption disposition;
    disposition.setTextDirection(Qt::LeftToRight);
    disposition.setAlignment(Qt::AlignLeft);
    FMise = std::make_unique<QTextLayout>(FTexte, FPolice);
    FMise->setTextOption(disposition);
    FMise->setCacheEnabled(true);
    FMise->beginLayout();
    QTextLine ligne = FMise->createLine();
    ligne.setLineWidth(0x01000000);
    ligne.setPosition(QPointF(0, 0));
    FMise->endLayout();
    FLargeurNaturelle = ligne.naturalTextWidth();
    FAvance = ligne.horizontalAdvance();
    FHauteur = ligne.ascent() + ligne.descent();
}

int TLigneDeTexte::Largeur() const {
    return static_cast<int>(std::ceil(FLargeurNaturelle));
}

int TLigneDeTexte::Avance() const {
    return qRound(FAvance);
}

void TLigneDeTexte::Dessiner(QPainter& peintre, const QRect& zone, int alignement) const {
    if (!FMise) {
        return;
    }
    const int sens = int(QStyle::visualAlignment(Qt::LeftToRight, Qt::Alignment(alignement)));
    qreal yoff = 0;
    if (sens & Qt::AlignBottom) {
        yoff = zone.height() - FHauteur;
    } else if (sens & Qt::AlignVCenter) {
        yoff = (zone.height() - FHauteur) / 2;
    }
    qreal xoff = 0;
    if (sens & Qt::AlignRight) {
        xoff = zone.width() - FLargeurNaturelle;
    } else if (sens & Qt::AlignHCenter) {
        xoff = (zone.width() - FLargeurNaturelle) / 2;
    }
    // Clipped to the zone only where the line's box overflows it, as drawText.
    const QRectF bornes(zone.x() + xoff, zone.y() + yoff, FLargeurNaturelle, FHauteur);
    const bool decoupe = !QRectF(zone).contains(bornes);
    if (decoupe) {
        peintre.save();
        peintre.setClipRect(zone, Qt::IntersectClip);
    }
    xoff = 0;
    if (sens & Qt::AlignRight) {
        xoff = zone.width() - FAvance;
    } else if (sens & Qt::AlignHCenter) {
        xoff = (zone.width() - FAvance) / 2;
    }
    FMise->lineAt(0).draw(&peintre, QPointF(zone.x() + xoff, zone.y() + yoff));
    if (decoupe) {
        peintre.restore();
    }
}
