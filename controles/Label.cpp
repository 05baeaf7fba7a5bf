// A caption as wide as its text.
#include "Label.h"

#include <QEvent>

bool TLabel::event(QEvent* evenement) {
    const bool resultat = QLabel::event(evenement);
    if (evenement->type() == QEvent::Polish || evenement->type() == QEvent::FontChange ||
        evenement->type() == QEvent::Show) {
        resize(sizeHint().width(), height());
    }
    return resultat;
}
