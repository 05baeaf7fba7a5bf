// The D-Bus signal of a state change, over Qt's connection to the bus.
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

// Qt's connection is named "a11y" in every Qt 5 and 6.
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
