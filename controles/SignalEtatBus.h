// A state or property change sent on the AT-SPI accessibility bus, which
// Qt's bridge does not send itself, or not as screen readers need it.
#pragma once

#include <QString>

class QAccessibleInterface;

// Sends the state change on the accessibility bus, over Qt's own connection
// to it, as Qt sends the states it does announce, so that a screen reader
// takes it from the application itself. Nothing without that connection.
void EnvoyerEtat(QAccessibleInterface& interface, const QString& etat, bool valeur);

// Tells the accessibility bus, over the same connection, that the property
// (such as "accessible-description") changed, without its new value.
void EnvoyerProprieteChangee(QAccessibleInterface& interface, const QString& propriete);
