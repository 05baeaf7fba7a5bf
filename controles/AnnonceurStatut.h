// The status bar's messages as a screen reader speaks them.
#pragma once

#include <QString>
#include <QWidget>

// The status bar's announcement for screen readers: a notification never
// shown. Before Qt 6.8 it takes each message as its name and reports being
// shown again; from Qt 6.8 each message is Qt's announcement sent from it.
class TAnnonceStatut : public QWidget {
    Q_OBJECT
public:
    explicit TAnnonceStatut(QWidget* parent);

    void Annoncer(const QString& message);
};

// Has a screen reader speak each message of a status bar once, wherever the
// focus is, also when it repeats the message already shown. Screen readers
// speak a status bar's change only when it has the focus, which it never
// takes, but speak a notification's message wherever the focus is.
class TAnnonceurStatut {
public:
    explicit TAnnonceurStatut(QWidget& barre);

    void Annoncer(const QString& message);

private:
    TAnnonceStatut* FNotification;
};
