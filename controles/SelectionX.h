// What an X client holding the clipboard or the primary selection says of
// its text's size before anything is fetched, so that a paste too long for
// a box is refused without bringing the text into the process.
#pragma once

#include <QClipboard>

#include <cstdint>
#include <optional>

// The size in bytes of the UTF-8 text the owner of the X selection offers
// (for a transfer in pieces, the lower bound it announces), asked on a
// connection of our own, without the text; empty off X, when this process
// owns the selection (its text is already here), when no one holds it, when
// our connection does not reach Qt's server, or when the owner does not
// answer in time.
std::optional<std::uint64_t> OctetsAnnoncesX(QClipboard::Mode mode);
