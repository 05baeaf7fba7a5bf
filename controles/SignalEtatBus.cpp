// The D-Bus signals of state and property changes, over Qt's connection to the bus.
#include "SignalEtatBus.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace {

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

// Qt's connection is named "a11y" in every Qt 5 and 6.
void EnvoyerEvenementObjet(QAccessibleInterface& interface, const QString& membre,
                           const QString& detail, int valeur, const QVariant& donnee) {
    QDBusConnection bus(QStringLiteral("a11y"));
    if (!bus.isConnected()) {
        return;
    }
    static const QMetaType type = qDBusRegisterMetaType<ReferenceObjet>();
    static_cast<void>(type);
    const QString prefixe = QStringLiteral("/org/a11y/atspi/accessible/");
    const QString chemin = prefixe + QString::number(QAccessible::uniqueId(&interface));
    QDBusMessage signal =
        QDBusMessage::createSignal(chemin, QStringLiteral("org.a11y.atspi.Event.Object"), membre);
    const ReferenceObjet application{bus.baseService(), QDBusObjectPath(prefixe + "root")};
    const QVariant contenu =
        donnee.isValid()
            ? donnee
            : QVariant::fromValue(ReferenceObjet{bus.baseService(), QDBusObjectPath(chemin)});
    signal << detail << valeur << 0 << QVariant::fromValue(QDBusVariant(contenu))
           << QVariant::fromValue(application);
    bus.send(signal);
}

} // namespace

void EnvoyerEtat(QAccessibleInterface& interface, const QString& etat, bool valeur) {
    EnvoyerEvenementObjet(interface, QStringLiteral("StateChanged"), etat, valeur ? 1 : 0, {});
}

void EnvoyerProprieteChangee(QAccessibleInterface& interface, const QString& propriete) {
    // No value: a client forgets what it kept and reads it anew; Orca speaks
    // the value an event brings when the object has the focus, which would
    // cut short the message just spoken.
    EnvoyerEvenementObjet(interface, QStringLiteral("PropertyChange"), propriete, 0, QVariant(0));
}
