// The roles our controls give assistive technology, chosen by their type, the
// focus frame of a list, and the status bar's spoken messages.
#include "Accessibilite.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QFontInfo>
#include <QGroupBox>
#include <QPainter>
#include <QStyleOptionFrame>

#include "Cadres.h"
#include "Edit.h"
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

// An edit box as assistive technology reads it: Qt's own reading of a line
// edit, except that its text attributes come as one run over the whole text
// (all of it is drawn alike), where Qt's gives an empty run at each offset,
// from which a screen reader reading the box on focus stops one character
// short. Changes made through it follow the box's rules, as a paste.
class AccessibleEdit : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
public:
    explicit AccessibleEdit(TEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (type == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text genre) const override {
        QString texte = genre == QAccessible::Value ? Edit()->displayText() : QString();
        if (texte.isEmpty()) {
            texte = QAccessibleWidget::text(genre);
        }
        if (texte.isEmpty() && genre == QAccessible::Description) {
            texte = Edit()->placeholderText();
        }
        return texte;
    }

    void setText(QAccessible::Text genre, const QString& texte) override {
        if (genre == QAccessible::Value) {
            Edit()->Remplacer(0, Edit()->text().size(), texte);
        } else {
            QAccessibleWidget::setText(genre, texte);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State etat = QAccessibleWidget::state();
        etat.editable = true;
        etat.readOnly = Edit()->isReadOnly();
        etat.passwordEdit = Edit()->echoMode() != QLineEdit::Normal;
        etat.selectableText = true;
        return etat;
    }

    // One run over the whole text, with the box's font and colours.
    QString attributes(int /*position*/, int* debut, int* fin) const override {
        *debut = 0;
        *fin = characterCount();
        const QFontInfo police(Edit()->font());
        const QPalette& palette = Edit()->palette();
        auto couleur = [](const QColor& c) {
            return QStringLiteral("rgb(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue());
        };
        return QStringLiteral("font-family:\"%1\";font-size:%2pt;font-weight:%3;font-style:%4;"
                              "color:%5;background-color:%6;")
            .arg(police.family())
            .arg(police.pointSizeF())
            .arg(police.weight())
            .arg(police.italic() ? QStringLiteral("italic") : QStringLiteral("normal"))
            .arg(couleur(palette.color(QPalette::Text)), couleur(palette.color(QPalette::Base)));
    }

    QString text(int debut, int fin) const override {
        if (debut > fin) {
            return {};
        }
        return Edit()->displayText().mid(debut, fin - debut);
    }
    int characterCount() const override { return static_cast<int>(Edit()->displayText().size()); }
    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }

    // -2 is the cursor, as assistive technology asks for it.
    QString textBeforeOffset(int position, QAccessible::TextBoundaryType limite, int* debut,
                             int* fin) const override {
        return QAccessibleTextInterface::textBeforeOffset(Position(position), limite, debut, fin);
    }
    QString textAfterOffset(int position, QAccessible::TextBoundaryType limite, int* debut,
                            int* fin) const override {
        return QAccessibleTextInterface::textAfterOffset(Position(position), limite, debut, fin);
    }
    QString textAtOffset(int position, QAccessible::TextBoundaryType limite, int* debut,
                         int* fin) const override {
        return QAccessibleTextInterface::textAtOffset(Position(position), limite, debut, fin);
    }

    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
    void selection(int index, int* debut, int* fin) const override {
        *debut = *fin = 0;
        if (index == 0 && Edit()->hasSelectedText()) {
            *debut = Edit()->selectionStart();
            *fin = *debut + Edit()->selectionLength();
        }
    }
    void addSelection(int debut, int fin) override { setSelection(0, debut, fin); }
    void removeSelection(int index) override {
        if (index == 0) {
            Edit()->deselect();
        }
    }
    void setSelection(int index, int debut, int fin) override {
        if (index == 0) {
            Edit()->setSelection(debut, fin - debut);
        }
    }

    QRect characterRect(int position) const override {
        const QRect zone = Edit()->RectangleCaractere(position);
        return zone.isNull() ? QRect() : QRect(Edit()->mapToGlobal(zone.topLeft()), zone.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int debut, int fin) override {
        Edit()->setCursorPosition(fin);
        Edit()->setCursorPosition(debut);
    }

    // As a paste would: the box's rules, one undoable step.
    void deleteText(int debut, int fin) override { Edit()->Remplacer(debut, fin, QString()); }
    void insertText(int position, const QString& texte) override {
        Edit()->Remplacer(position, position, texte);
    }
    void replaceText(int debut, int fin, const QString& texte) override {
        Edit()->Remplacer(debut, fin, texte);
    }

private:
    TEdit* Edit() const { return static_cast<TEdit*>(widget()); }
    int Position(int position) const { return position == -2 ? cursorPosition() : position; }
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
    return nullptr;
}

// An object of the accessibility bus as its events name it: the bus name of
// the application's connection and the object's path.
struct ReferenceObjet {
    QString Service;
    QDBusObjectPath Chemin;
};

QDBusArgument& operator<<(QDBusArgument& argument, const ReferenceObjet& reference) {
    argument.beginStructure();
    argument << reference.Service << reference.Chemin;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, ReferenceObjet& reference) {
    argument.beginStructure();
    argument >> reference.Service >> reference.Chemin;
    argument.endStructure();
    return argument;
}

} // namespace

Q_DECLARE_METATYPE(ReferenceObjet)

namespace {

// Sends the state change on the accessibility bus, over Qt's own connection
// to it (named "a11y" in every Qt 5 and 6), as Qt sends the states it does
// announce, so that a screen reader takes it from the application itself.
void EnvoyerEtat(QAccessibleInterface& interface, const QString& etat, bool valeur) {
    QDBusConnection bus(QStringLiteral("a11y"));
    if (!bus.isConnected()) {
        return;
    }
    static const QMetaType type = qDBusRegisterMetaType<ReferenceObjet>();
    static_cast<void>(type);
    const QString prefixe = QStringLiteral("/org/a11y/atspi/accessible/");
    const QString chemin = prefixe + QString::number(QAccessible::uniqueId(&interface));
    QDBusMessage signal = QDBusMessage::createSignal(
        chemin, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"));
    const ReferenceObjet objet{bus.baseService(), QDBusObjectPath(chemin)};
    const ReferenceObjet application{bus.baseService(), QDBusObjectPath(prefixe + "root")};
    signal << etat << (valeur ? 1 : 0) << 0
           << QVariant::fromValue(QDBusVariant(QVariant::fromValue(objet)))
           << QVariant::fromValue(application);
    bus.send(signal);
}

} // namespace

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
    for (const QRect& morceau : MorceauxDeLAnneau(zone.rect(), zone.viewport()->geometry())) {
        peintre.setClipRect(morceau);
        peintre.fillRect(morceau, zone.palette().brush(QPalette::Window));
        zone.style()->drawPrimitive(QStyle::PE_FrameLineEdit, &cadre, &peintre, &zone);
    }
}

TAnnonceStatut::TAnnonceStatut(QWidget* parent) : QWidget(parent) {
    InstallerRolesAccessibles();
    setObjectName(QStringLiteral("AnnonceStatut"));
    // Shown neither on screen nor when its parent is.
    setVisible(false);
}

void TAnnonceStatut::Annoncer(const QString& message) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Sent from the notification, not from the bar: Orca 48 drops an
    // announcement that follows another of the same program within a tenth
    // of a second, a repeated command's, unless a notification sends it.
    QAccessibleAnnouncementEvent annonce(this, message);
    QAccessible::updateAccessibility(&annonce);
#else
    setAccessibleName(message);
    // Sent even when the name is unchanged: a repeated message is spoken too.
    QAccessibleEvent montree(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&montree);
#endif
}

TAnnonceurStatut::TAnnonceurStatut(QWidget& barre) : FNotification(new TAnnonceStatut(&barre)) {}

void TAnnonceurStatut::Annoncer(const QString& message) {
    FNotification->Annoncer(message);
}
