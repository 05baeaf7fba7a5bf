// What assistive technology is told beyond Qt's own guesses: the roles of our
// controls, the focus frame of a list, the status bar's spoken messages.
#pragma once

#include <QString>
#include <QWidget>

class QAbstractItemView;
class QAbstractScrollArea;

// Gives assistive technology the roles Qt cannot guess: a form is a frame,
// whose status bar a screen reader looks for, and the status bar's hidden
// announcement a notification. Idempotent; the controls call it themselves.
void InstallerRolesAccessibles();

// Tells assistive technology the visible state of the widget and of every
// widget inside it, once it was shown or hidden: Qt announces only their
// showing state, and a screen reader that keeps states would go on taking a
// panel shown again for hidden.
void AnnoncerVisibilite(QWidget& racine);

// Tells assistive technology that the view's current row has the focus, as
// Qt does when the arrow keys move it: for a list entered with a row already
// current, which Qt announces only as the list.
void AnnoncerLigneCourante(QAbstractItemView& vue);

// Over a scroll area's own frame, the frame the style gives an input box that
// has the focus, as the edit boxes beside it show: the focus is seen even
// while a list is empty or has no current row. Called from a paint event.
void PeindreCadreFocus(QAbstractScrollArea& zone);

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
