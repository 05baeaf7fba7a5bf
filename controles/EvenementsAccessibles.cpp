// The row and visibility events for assistive technology.
#include "EvenementsAccessibles.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QWidget>

#include "SignalEtatBus.h"

void AnnoncerVisibilite(QWidget& racine) {
    if (!QAccessible::isActive()) {
        return;
    }
    QList<QWidget*> widgets = racine.findChildren<QWidget*>();
    widgets.prepend(&racine);
    for (QWidget* widget : widgets) {
        if (QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(widget)) {
            EnvoyerEtat(*interface, QStringLiteral("visible"), !interface->state().invisible);
        }
    }
}

void AnnoncerLigneCourante(QAbstractItemView& vue) {
    const QModelIndex courante = vue.currentIndex();
    if (!QAccessible::isActive() || !vue.hasFocus() || !courante.isValid()) {
        return;
    }
    // The row's place among the list's children: a list has one column and
    // no header, as Qt's own focus event for a row counts it.
    QAccessibleEvent focus(&vue, QAccessible::Focus);
    focus.setChild(courante.row());
    QAccessible::updateAccessibility(&focus);
}

void AnnoncerSaisieRefusee(QWidget& champ, bool refusee) {
    if (!QAccessible::isActive()) {
        return;
    }
    if (QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(&champ)) {
        EnvoyerEtat(*interface, QStringLiteral("invalid-entry"), refusee);
        // The description says it in words: a client that kept it reads it again.
        EnvoyerProprieteChangee(*interface, QStringLiteral("accessible-description"));
    }
}
