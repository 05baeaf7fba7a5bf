// A caption as wide as its text.
#pragma once

#include <QLabel>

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

private:
    QString FTexteMesure;
    QFont FPoliceMesuree;
    int FLargeurMesuree = -1;
};
