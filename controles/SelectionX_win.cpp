// Windows has no X selection: Qt's clipboard and its drops give another
// program's text.
#include "SelectionX.h"

std::optional<TCollageX> LireSelectionX(QClipboard::Mode, qsizetype) {
    return std::nullopt;
}

std::optional<TCollageX> LireGlisserX(qsizetype) {
    return std::nullopt;
}

void SuivreLesGlissersX() {}

bool SelectionXTenueAilleurs(QClipboard::Mode) {
    return false;
}
