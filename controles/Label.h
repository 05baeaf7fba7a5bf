// A caption as wide as its text.
#pragma once

#include <QLabel>

#include "LigneDeTexte.h"

// A caption that sizes its width to its text, so that a font wider than the
// designed one does not cut it.
class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent = nullptr) : QLabel(parent) {}

    // The width of its text, as QLabel's own hint gives it.
    int LargeurDuTexte() const;

protected:
    bool event(QEvent* evenement) override;
    void paintEvent(QPaintEvent* evenement) override;

private:
    // Whether the caption is one plain line that QLabel would draw as
    // QPainter::drawText does: then it is measured and drawn from one layout.
    bool LigneSimple() const;

    QString FTexteMesure;
    QFont FPoliceMesuree;
    int FLargeurMesuree = -1;
    // Its text laid out once, for its width and its drawing.
    mutable TLigneDeTexte FLigne;
};
