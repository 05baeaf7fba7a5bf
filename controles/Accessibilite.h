// The roles our controls give assistive technology, beyond Qt's own guesses.
#pragma once

// Gives assistive technology the roles Qt cannot guess: a form is a frame,
// whose status bar a screen reader looks for, and the status bar's hidden
// announcement a notification; each control's interface chosen by its type.
// Idempotent; the application object calls it once Qt's own are in place.
void InstallerRolesAccessibles();
