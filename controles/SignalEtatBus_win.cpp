// Windows has no AT-SPI bus: UI Automation asks Qt's provider for a
// control's visibility and description itself.
#include "SignalEtatBus.h"

void EnvoyerEtat(QAccessibleInterface&, const QString&, bool) {}

void EnvoyerProprieteChangee(QAccessibleInterface&, const QString&) {}
