// A paste from another X client, read on a connection of our own with an
// end to every wait, cleaned and measured as it arrives, so that a text too
// long for a box is refused without ever being held whole.
#pragma once

#include <QClipboard>
#include <QString>

#include <optional>

// What the owner of an X selection gave for a box with room for `place`
// admitted units.
struct TCollageX {
    // The admitted text, when the owner gave it whole and it fits.
    std::optional<QString> texte;
    // The admitted units counted: the whole text's when `complet`, else
    // what came before the owner stopped answering or the wait ended.
    qsizetype longueur = 0;
    bool complet = false;
};

// How long one paste may wait for the owner, at most, however it answers:
// half a second for each answer, two seconds in all.
constexpr int kAttenteReponseXMs = 500;
constexpr int kAttenteCollageXMs = 2000;

// Reads the text the owner of the X selection offers, as UTF-8 (or Latin-1
// when that is all it gives); empty off X, when this process owns the
// selection (its text is already here), or when our connection does not
// reach Qt's server: Qt's clipboard then gives the text. Nothing but the
// owner's answer to this very request is taken, and only a text of the
// type asked for.
std::optional<TCollageX> LireSelectionX(QClipboard::Mode mode, qsizetype place);

// The text a drag from another X client brings, read the same way from
// its drag's selection, while the drag goes on; empty off X or when our
// connection does not reach Qt's server.
std::optional<TCollageX> LireGlisserX(qsizetype place);
// Follows the drags over the program's windows from then on, as reading a
// drag's text needs: called by each edit box as it is made.
void SuivreLesGlissersX();

// Whether another X client holds the selection and `LireSelectionX` reads
// it: asked of the server alone, nothing of the owner.
bool SelectionXTenueAilleurs(QClipboard::Mode mode);
