// Loaded by Qt itself into the program being measured (QT_QPA_GENERIC_PLUGINS
// names it, QT_PLUGIN_PATH finds it), so that neither program carries any
// measuring code. It watches every event the application dispatches; once a
// top-level window has been painted and the frame handed to the platform, it
// writes the steady clock in nanoseconds to the pipe named by GE_SONDE_FD (a
// descriptor) or, on Windows, GE_SONDE_HANDLE (an inherited handle) and ends
// the process.

#include <QCoreApplication>
#include <QEvent>
#include <QGenericPlugin>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

class Observateur : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        if (!FVu && evenement->type() == QEvent::Paint && objet->isWidgetType() &&
            static_cast<QWidget*>(objet)->isWindow()) {
            FVu = true;
            // Queued: runs once the paint pass that this event opens has been
            // flushed and control is back in the event loop.
            QMetaObject::invokeMethod(this, &Observateur::Signaler, Qt::QueuedConnection);
        }
        return QObject::eventFilter(objet, evenement);
    }

private:
    void Signaler() {
        const long long ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 std::chrono::steady_clock::now().time_since_epoch())
                                 .count();
        char ligne[32];
        const int longueur = std::snprintf(ligne, sizeof ligne, "%lld\n", ns);
#ifdef _WIN32
        const char* poignee = std::getenv("GE_SONDE_HANDLE");
        if (poignee != nullptr && longueur > 0) {
            DWORD ecrit = 0;
            WriteFile(reinterpret_cast<HANDLE>(std::strtoull(poignee, nullptr, 10)), ligne,
                      static_cast<DWORD>(longueur), &ecrit, nullptr);
        }
        ExitProcess(0);
#else
        const char* fd = std::getenv("GE_SONDE_FD");
        if (fd != nullptr && longueur > 0) {
            const ssize_t ecrit = write(std::atoi(fd), ligne, static_cast<size_t>(longueur));
            (void)ecrit;
        }
        _exit(0);
#endif
    }

    bool FVu = false;
};

} // namespace

class SondeAffichage : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "sonde_affichage.json")
public:
    QObject* create(const QString&, const QString&) override {
        auto* observateur = new Observateur(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(observateur);
        return observateur;
    }
};

#include "sonde_affichage.moc"
