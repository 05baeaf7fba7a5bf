// The user's regional settings followed while the program runs. Windows
// announces a change of them to every top-level window (WM_SETTINGCHANGE
// naming "intl"), which Qt turns into no event of its own; elsewhere a
// desktop applies a change of formats at the next login, and Qt's locale
// change event, which the application handles, is all there is.
#pragma once

class QCoreApplication;

// From now on, for the application's life: each announced change is read at
// once, so that the next figure read or written uses the new separator and
// the next comparison the new locale; nothing already shown changes.
void SuivreReglagesSysteme(QCoreApplication& application);
