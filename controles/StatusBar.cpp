// The status line along the bottom of a window, whose messages are spoken.
#include "StatusBar.h"

#include <QEvent>

// Keeps the bar on its parent's bottom edge by watching the parent's resize events, and passes
// each text to the display, then to the announcer. Without a parent no filter is installed here
// and no alignment is done.
TStatusBar::TStatusBar(QWidget* parent) : QStatusBar(parent), FAnnonce(*this) {
    if (parent != nullptr) {
        parent->installEventFilter(this);
        AlignerEnBas();
    }
}

void TStatusBar::SetSimpleText(const std::string& texte) {
    const QString message = QString::fromStdString(texte);
    showMessage(message);
    // An empty text still clears the bar, but nothing is announced.
    if (!message.isEmpty()) {
        FAnnonce.Annoncer(message);
    }
}

bool TStatusBar::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == parentWidget() && evenement->type() == QEvent::Resize) {
        AlignerEnBas();
    }
    return QStatusBar::eventFilter(objet, evenement);
}

void TStatusBar::AlignerEnBas() {
    const QWidget* parent = parentWidget();
    setGeometry(0, parent->height() - height(), parent->width(), height());
}
