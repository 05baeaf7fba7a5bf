// What assistive technology is told when rows and panels change, beyond
// what Qt tells it itself.
#pragma once

class QAbstractItemView;
class QWidget;

// Tells assistive technology the visible state of the widget and of every
// widget inside it, once it was shown or hidden: Qt announces only their
// showing state, and a screen reader that keeps states would go on taking a
// panel shown again for hidden.
void AnnoncerVisibilite(QWidget& racine);

// Tells assistive technology that the view's current row has the focus, as
// Qt does when the arrow keys move it: for a list entered with a row already
// current, which Qt announces only as the list.
void AnnoncerLigneCourante(QAbstractItemView& vue);

// Tells assistive technology that the box now holds, or no longer holds, a
// text a command refused: the invalid-entry state, which Qt's bridge has no
// way to send or to answer, and the change of the box's description, which
// says it in words.
void AnnoncerSaisieRefusee(QWidget& champ, bool refusee);
