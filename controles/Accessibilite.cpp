// The roles our controls give assistive technology, chosen by their type, the
// focus frame of a list, and the status bar's spoken messages.
#include "Accessibilite.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QGroupBox>
#include <QPainter>
#include <QStyleOptionFrame>

#include "Cadres.h"
#include "Form.h"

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

void PeindreCadreFocus(QAbstractScrollArea& zone) {
    QStyleOptionFrame cadre;
    cadre.initFrom(&zone);
    cadre.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    cadre.rect = zone.rect();
    cadre.lineWidth = zone.frameWidth();
    cadre.frameShape = zone.frameShape();
    QPainter peintre(&zone);
    const QRegion anneau = QRegion(zone.rect()).subtracted(QRegion(zone.viewport()->geometry()));
    peintre.setClipRegion(anneau);
    peintre.fillRect(zone.rect(), zone.palette().brush(QPalette::Window));
    zone.style()->drawPrimitive(QStyle::PE_FrameLineEdit, &cadre, &peintre, &zone);
}

TAnnonceStatut::TAnnonceStatut(QWidget* parent) : QWidget(parent) {
    InstallerRolesAccessibles();
    setObjectName(QStringLiteral("AnnonceStatut"));
    // Shown neither on screen nor when its parent is.
    setVisible(false);
}

void TAnnonceStatut::Annoncer(const QString& message) {
    setAccessibleName(message);
    // Sent even when the name is unchanged: a repeated message is spoken too.
    QAccessibleEvent montree(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&montree);
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
TAnnonceurStatut::TAnnonceurStatut(QWidget& barre) : FBarre(barre) {}

void TAnnonceurStatut::Annoncer(const QString& message) {
    QAccessibleAnnouncementEvent annonce(&FBarre, message);
    QAccessible::updateAccessibility(&annonce);
}
#else
TAnnonceurStatut::TAnnonceurStatut(QWidget& barre) : FNotification(new TAnnonceStatut(&barre)) {}

void TAnnonceurStatut::Annoncer(const QString& message) {
    FNotification->Annoncer(message);
}
#endif
