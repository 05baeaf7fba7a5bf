// What assistive technology is told beyond Qt's own guesses: the roles of our
// controls, the focus frame of a list, the status bar's spoken messages.
#pragma once

#include <QString>
#include <QWidget>

class QAbstractScrollArea;

// Gives assistive technology the roles Qt cannot guess: a form is a frame,
// whose status bar a screen reader looks for, and the status bar's hidden
// announcement a notification. Idempotent; the controls call it themselves.
void InstallerRolesAccessibles();

// Over a scroll area's own frame, the frame the style gives an input box that
// has the focus, as the edit boxes beside it show: the focus is seen even
// while a list is empty or has no current row. Called from a paint event.
void PeindreCadreFocus(QAbstractScrollArea& zone);

// The status bar's announcement for screen readers: a child never shown,
// named with the last message, that reports being shown each time one is set.
class TAnnonceStatut : public QWidget {
    Q_OBJECT
public:
    explicit TAnnonceStatut(QWidget* parent);

    void Annoncer(const QString& message);
};

// Has a screen reader speak each message of a status bar once, wherever the
// focus is, also when it repeats the message already shown. Screen readers
// speak a status bar's change only when it has the focus, which it never
// takes: from Qt 6.8 Qt's own announcement speaks the message; before, a
// notification that shows itself again with each message is what they speak.
class TAnnonceurStatut {
public:
    explicit TAnnonceurStatut(QWidget& barre);

    void Annoncer(const QString& message);

private:
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QWidget& FBarre;
#else
    TAnnonceStatut* FNotification;
#endif
};
