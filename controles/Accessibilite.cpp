// The role factory: each control's accessible interface chosen by its type.
#include "Accessibilite.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGroupBox>

#include "AccessibleEdit.h"
#include "AccessibleListe.h"
#include "AnnonceurStatut.h"
#include "Cadres.h"
#include "Edit.h"
#include "Form.h"
#include "ListBox.h"

namespace {

// Qt names a widget inside a group box after that box, also a group box or a
// panel: these are named by their own caption, or by none.
class AccessibleCadre : public QAccessibleWidget {
public:
    AccessibleCadre(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    QString text(QAccessible::Text genre) const override {
        if (genre != QAccessible::Name) {
            return QAccessibleWidget::text(genre);
        }
        if (!widget()->accessibleName().isEmpty()) {
            return widget()->accessibleName();
        }
        const auto* boite = qobject_cast<const QGroupBox*>(widget());
        // The caption's framing spaces are for the eye only.
        return boite != nullptr ? boite->title().trimmed() : QString();
    }
};

// Qt asks once per class of the object's hierarchy, the most derived first,
// so a control's subclasses have its role too.
QAccessibleInterface* InterfaceAccessible(const QString& /*classe*/, QObject* objet) {
    auto* widget = qobject_cast<QWidget*>(objet);
    if (widget == nullptr) {
        return nullptr;
    }
    // A plain widget is a filler to the accessibility bus; a window is a frame.
    if (qobject_cast<TForm*>(widget) != nullptr && widget->isWindow()) {
        return new QAccessibleWidget(widget, QAccessible::Window);
    }
    if (qobject_cast<TAnnonceStatut*>(widget) != nullptr) {
        return new QAccessibleWidget(widget, QAccessible::Notification);
    }
    if (qobject_cast<TGroupBox*>(widget) != nullptr) {
        return new AccessibleCadre(widget, QAccessible::Grouping);
    }
    if (qobject_cast<TPanel*>(widget) != nullptr) {
        return new AccessibleCadre(widget, QAccessible::Pane);
    }
    if (auto* edit = qobject_cast<TEdit*>(widget)) {
        return new AccessibleEdit(edit);
    }
    if (auto* liste = qobject_cast<TListBox*>(widget)) {
        return new AccessibleListe(*liste);
    }
    return nullptr;
}

} // namespace

void InstallerRolesAccessibles() {
    static const bool installe = [] {
        QAccessible::installFactory(InterfaceAccessible);
        return true;
    }();
    static_cast<void>(installe);
}
