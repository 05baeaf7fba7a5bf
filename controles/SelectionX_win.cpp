// Windows has no X selection: Qt's clipboard gives another program's text.
#include "SelectionX.h"

std::optional<TCollageX> LireSelectionX(QClipboard::Mode, qsizetype) {
    return std::nullopt;
}

bool SelectionXTenueAilleurs(QClipboard::Mode) {
    return false;
}
