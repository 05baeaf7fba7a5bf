// A caption as wide as its text.
#include "Label.h"

#include <QEvent>
#include <QFontMetrics>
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

int TLabel::LargeurDuTexte() const {
    // QLabel's own hint lays its text out three times, for its least size
    // too; a caption of one plain line needs one layout, the hint's first.
    const QString& texte = text();
    const bool texteSimple = textFormat() == Qt::PlainText ||
                             (textFormat() == Qt::AutoText && !Qt::mightBeRichText(texte));
    if (texte.isEmpty() || !texteSimple || wordWrap() || frameWidth() != 0 || indent() > 0 ||
        minimumWidth() > 0 || texte.contains(QLatin1Char('&')) ||
        (textInteractionFlags() & ~Qt::LinksAccessibleByMouse) != 0 || !pixmap().isNull()) {
        return sizeHint().width();
    }
    const QMargins marges = contentsMargins();
    const int extra = 2 * margin() + marges.left() + marges.right();
    const Qt::LayoutDirection sens = texte.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    const int alignement =
        int(QStyle::visualAlignment(sens, alignment())) & ~(Qt::AlignVCenter | Qt::AlignHCenter);
    // The box QLabel lays an unbounded line out in.
    const QRect zone = fontMetrics().boundingRect(0, 0, 2000 - extra, 2000, alignement, texte);
    return zone.width() + extra;
}
