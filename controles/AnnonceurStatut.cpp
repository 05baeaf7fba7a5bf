// The status bar's spoken messages, one way per Qt version.
#include "AnnonceurStatut.h"

#include <QAccessible>

TAnnonceStatut::TAnnonceStatut(QWidget* parent) : QWidget(parent) {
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
