// The size an X selection owner announces, read on our own connection: a
// conversion into a property of a window of ours, whose length alone is read.
#include "SelectionX.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <poll.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Waited for an owner's answer at most: a live client answers in
// milliseconds; Qt's own fetch waits longer for a slow one.
constexpr std::chrono::milliseconds kAttenteMax{500};

struct Liberer {
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using Reponse = std::unique_ptr<T, Liberer>;

struct ConnexionX {
    xcb_connection_t* connexion = nullptr;
    xcb_window_t racine = 0;
    xcb_atom_t clipboard = 0, utf8 = 0, incr = 0, propriete = 0;
};

xcb_atom_t Atome(xcb_connection_t* c, const char* nom) {
    const Reponse<xcb_intern_atom_reply_t> reponse(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(nom)), nom), nullptr));
    return reponse ? reponse->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// Opened on the first paste, kept for the run; null where X is not there.
const ConnexionX* Connexion() {
    static const ConnexionX* const x = []() -> const ConnexionX* {
        xcb_connection_t* c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c)) {
            xcb_disconnect(c);
            return nullptr;
        }
        auto* connexion = new ConnexionX;
        connexion->connexion = c;
        connexion->racine = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        connexion->clipboard = Atome(c, "CLIPBOARD");
        connexion->utf8 = Atome(c, "UTF8_STRING");
        connexion->incr = Atome(c, "INCR");
        connexion->propriete = Atome(c, "GE_TAILLE_SELECTION");
        return connexion;
    }();
    return x;
}

// The owner's answer to our conversion, or nothing within the wait.
bool AttendreNotification(xcb_connection_t* c, xcb_window_t fenetre, xcb_atom_t& propriete) {
    const auto fin = std::chrono::steady_clock::now() + kAttenteMax;
    for (;;) {
        while (xcb_generic_event_t* brut = xcb_poll_for_event(c)) {
            const Reponse<xcb_generic_event_t> evenement(brut);
            if ((evenement->response_type & 0x7F) == XCB_SELECTION_NOTIFY) {
                const auto* notification =
                    reinterpret_cast<const xcb_selection_notify_event_t*>(brut);
                if (notification->requestor == fenetre) {
                    propriete = notification->property;
                    return true;
                }
            }
        }
        if (xcb_connection_has_error(c)) {
            return false;
        }
        const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(
            fin - std::chrono::steady_clock::now());
        if (reste.count() <= 0) {
            return false;
        }
        pollfd attente{xcb_get_file_descriptor(c), POLLIN, 0};
        ::poll(&attente, 1, static_cast<int>(reste.count()));
    }
}

xcb_window_t Proprietaire(xcb_connection_t* c, xcb_atom_t selection) {
    const Reponse<xcb_get_selection_owner_reply_t> reponse(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr));
    return reponse ? reponse->owner : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
}

// Whether our connection reaches the server Qt's reaches (it follows
// $DISPLAY, Qt may have been given another): the same owner on both.
bool MemeServeurQueQt(const ConnexionX& x, QClipboard::Mode mode) {
#if QT_CONFIG(xcb)
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* qt = x11 != nullptr ? x11->connection() : nullptr;
    if (qt == nullptr) {
        return false;
    }
    const xcb_atom_t selectionQt = mode == QClipboard::Selection
                                       ? static_cast<xcb_atom_t>(XCB_ATOM_PRIMARY)
                                       : Atome(qt, "CLIPBOARD");
    const xcb_atom_t selection =
        mode == QClipboard::Selection ? static_cast<xcb_atom_t>(XCB_ATOM_PRIMARY) : x.clipboard;
    const xcb_window_t proprietaire = Proprietaire(x.connexion, selection);
    return proprietaire != XCB_WINDOW_NONE && proprietaire == Proprietaire(qt, selectionQt);
#else
    static_cast<void>(x);
    static_cast<void>(mode);
    return false;
#endif
}

} // namespace

std::optional<std::uint64_t> OctetsAnnoncesX(QClipboard::Mode mode) {
    QClipboard* pressePapiers = QGuiApplication::clipboard();
    if (QGuiApplication::platformName() != QLatin1String("xcb") ||
        (mode == QClipboard::Clipboard && pressePapiers->ownsClipboard()) ||
        (mode == QClipboard::Selection && pressePapiers->ownsSelection())) {
        return std::nullopt;
    }
    const ConnexionX* x = Connexion();
    if (x == nullptr || !MemeServeurQueQt(*x, mode)) {
        return std::nullopt;
    }
    xcb_connection_t* c = x->connexion;
    const xcb_atom_t selection =
        mode == QClipboard::Selection ? static_cast<xcb_atom_t>(XCB_ATOM_PRIMARY) : x->clipboard;
    // A window for this question only: destroying it ends any transfer the
    // owner began for it.
    const xcb_window_t fenetre = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, fenetre, x->racine, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_convert_selection(c, fenetre, selection, x->utf8, x->propriete, XCB_CURRENT_TIME);
    xcb_flush(c);
    std::optional<std::uint64_t> octets;
    xcb_atom_t propriete = XCB_ATOM_NONE;
    if (AttendreNotification(c, fenetre, propriete) && propriete != XCB_ATOM_NONE) {
        // Only the property's type, format and length: none of its bytes.
        const Reponse<xcb_get_property_reply_t> reponse(xcb_get_property_reply(
            c, xcb_get_property(c, 0, fenetre, propriete, XCB_GET_PROPERTY_TYPE_ANY, 0, 1),
            nullptr));
        if (reponse && reponse->type == x->incr && reponse->format == 32 &&
            xcb_get_property_value_length(reponse.get()) >= 4) {
            std::uint32_t annonce = 0;
            std::memcpy(&annonce, xcb_get_property_value(reponse.get()), 4);
            octets = annonce;
        } else if (reponse && reponse->type != XCB_ATOM_NONE) {
            octets = static_cast<std::uint64_t>(xcb_get_property_value_length(reponse.get())) *
                         (reponse->format / 8) +
                     reponse->bytes_after;
        }
    }
    xcb_destroy_window(c, fenetre);
    xcb_flush(c);
    return octets;
}
