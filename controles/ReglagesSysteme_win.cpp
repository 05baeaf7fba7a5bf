#include "ReglagesSysteme.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QObject>

#include <cwchar>

#include <windows.h>

#include "ParametresRegionaux.h"

namespace {

class TFiltreReglages final : public QObject, public QAbstractNativeEventFilter {
public:
    explicit TFiltreReglages(QObject* parent) : QObject(parent) {}

    // Each top-level window gets the message, through its window procedure:
    // reading the settings once more for a second window changes nothing.
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type == "windows_generic_MSG") {
            const auto* msg = static_cast<const MSG*>(message);
            if (msg->message == WM_SETTINGCHANGE && msg->lParam != 0 &&
                std::wcscmp(reinterpret_cast<const wchar_t*>(msg->lParam), L"intl") == 0) {
                LireParametresRegionaux();
            }
        }
        // Qt still handles the message: screens and theme.
        return false;
    }
};

} // namespace

void SuivreReglagesSysteme(QCoreApplication& application) {
    // Owned by the application; its destructor takes it off the dispatcher.
    application.installNativeEventFilter(new TFiltreReglages(&application));
}
