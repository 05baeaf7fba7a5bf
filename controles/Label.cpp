// A caption as wide as its text.
#include "Label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>

bool TLabel::event(QEvent* evenement) {
    const bool resultat = QLabel::event(evenement);
    if (evenement->type() == QEvent::Polish || evenement->type() == QEvent::FontChange ||
        evenement->type() == QEvent::Show) {
        // Polished, then shown: measured once while text and font stay.
        if (FLargeurMesuree < 0 || text() != FTexteMesure || font() != FPoliceMesuree) {
            FTexteMesure = text();
            FPoliceMesuree = font();
            FLargeurMesuree = LargeurDuTexte();
        }
        resize(FLargeurMesuree, height());
    }
    return resultat;
}

bool TLabel::LigneSimple() const {
    const QString& texte = text();
    const bool texteSimple = textFormat() == Qt::PlainText ||
                             (textFormat() == Qt::AutoText && !Qt::mightBeRichText(texte));
    return texteSimple && TLigneDeTexte::Simple(texte) && !wordWrap() && frameWidth() == 0 &&
           indent() <= 0 && (textInteractionFlags() & ~Qt::LinksAccessibleByMouse) == 0 &&
           pixmap().isNull() && layoutDirection() == Qt::LeftToRight;
}

int TLabel::LargeurDuTexte() const {
    // QLabel's own hint lays its text out three times, for its least size
    // too; a caption of one plain line needs one layout, kept for its drawing.
    if (!LigneSimple() || minimumWidth() > 0) {
        return sizeHint().width();
    }
    const QMargins marges = contentsMargins();
    const int extra = 2 * margin() + marges.left() + marges.right();
    FLigne.Disposer(text(), font(), this);
    return FLigne.Largeur() + extra;
}

void TLabel::paintEvent(QPaintEvent* evenement) {
    // A disabled caption is drawn as the style wants it (some etch it).
    if (!isEnabled() || !LigneSimple()) {
        QLabel::paintEvent(evenement);
        return;
    }
    // As QLabel draws a plain line through the style: in the foreground
    // colour, inside its margins, at its alignment.
    QPainter peintre(this);
    drawFrame(&peintre);
    QRect zone = contentsRect();
    zone.adjust(margin(), margin(), -margin(), -margin());
    FLigne.Disposer(text(), font(), this);
    peintre.setPen(QPen(palette().brush(foregroundRole()), peintre.pen().widthF()));
    FLigne.Dessiner(peintre, zone, int(alignment()));
}
