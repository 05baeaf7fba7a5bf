// The status line along the bottom of a window, whose messages are spoken.
#pragma once

#include <QStatusBar>

#include <string>

#include "AnnonceurStatut.h"

// One line of text across the bar, with a size grip at its right end. The
// text is the bar's message, which is also what a screen reader reads.
// It stays along the bottom edge of its parent at full width.
class TStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit TStatusBar(QWidget* parent = nullptr);

    std::string SimpleText() const { return currentMessage().toStdString(); }
    // Shows the message and has a screen reader speak it once, wherever the
    // focus is, also when it repeats the message already shown.
    void SetSimpleText(const std::string& texte);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void AlignerEnBas();

    TAnnonceurStatut FAnnonce;
};
