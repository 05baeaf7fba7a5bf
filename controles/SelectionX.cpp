// A paste from another X client, read on our own connection: a conversion
// into a property of a window made for that request alone, read in slices.
#include "SelectionX.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringDecoder>
#include <QtGui/qguiapplication_platform.h>

#include <poll.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "TexteAdmis.h"

namespace {

using Horloge = std::chrono::steady_clock;

// A slice of a property read at once, in 32-bit units: 256 KB.
constexpr std::uint32_t kTranche = 65536;

struct Liberer {
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using Reponse = std::unique_ptr<T, Liberer>;

struct ConnexionX {
    xcb_connection_t* connexion = nullptr;
    xcb_window_t racine = 0;
    xcb_atom_t utf8 = 0, incr = 0, propriete = 0;
};

xcb_atom_t Atome(xcb_connection_t* c, const char* nom) {
    const Reponse<xcb_intern_atom_reply_t> reponse(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(nom)), nom), nullptr));
    return reponse ? reponse->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

ConnexionX* Ouvrir() {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return nullptr;
    }
    auto* connexion = new ConnexionX;
    connexion->connexion = c;
    connexion->racine = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    connexion->utf8 = Atome(c, "UTF8_STRING");
    connexion->incr = Atome(c, "INCR");
    connexion->propriete = Atome(c, "GE_COLLAGE");
    return connexion;
}

struct Fermer {
    void operator()(ConnexionX* x) const {
        xcb_disconnect(x->connexion);
        delete x;
    }
};

// Opened on the first paste and kept, unless a wait was cut; null where X
// is not there.
std::unique_ptr<ConnexionX, Fermer>& Connexion() {
    static std::unique_ptr<ConnexionX, Fermer> x;
    if (!x) {
        x.reset(Ouvrir());
    }
    return x;
}

// The first event `voulu` takes, the others read and dropped one by one,
// the clock looked at after each: a client that keeps sending events
// cannot hold the wait past `fin`.
template <typename Voulu>
Reponse<xcb_generic_event_t> Attendre(xcb_connection_t* c, Horloge::time_point fin, Voulu voulu) {
    for (;;) {
        while (xcb_generic_event_t* brut = xcb_poll_for_event(c)) {
            Reponse<xcb_generic_event_t> evenement(brut);
            if (voulu(*evenement)) {
                return evenement;
            }
            if (Horloge::now() >= fin) {
                return nullptr;
            }
        }
        if (xcb_connection_has_error(c)) {
            return nullptr;
        }
        const auto reste =
            std::chrono::ceil<std::chrono::milliseconds>(fin - Horloge::now()).count();
        if (reste <= 0) {
            return nullptr;
        }
        pollfd attente{xcb_get_file_descriptor(c), POLLIN, 0};
        ::poll(&attente, 1, static_cast<int>(reste));
    }
}

xcb_window_t Proprietaire(xcb_connection_t* c, xcb_atom_t selection) {
    const Reponse<xcb_get_selection_owner_reply_t> reponse(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr));
    return reponse ? reponse->owner : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
}

// Whether our connection reaches the server Qt's reaches (it follows
// $DISPLAY, Qt may have been given another): the same owner of the
// selection `nom` on both.
bool MemeServeurQueQt(const ConnexionX& x, const char* nom) {
#if QT_CONFIG(xcb)
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* qt = x11 != nullptr ? x11->connection() : nullptr;
    if (qt == nullptr) {
        return false;
    }
    const xcb_window_t proprietaire = Proprietaire(x.connexion, Atome(x.connexion, nom));
    return proprietaire != XCB_WINDOW_NONE && proprietaire == Proprietaire(qt, Atome(qt, nom));
#else
    static_cast<void>(x);
    static_cast<void>(nom);
    return false;
#endif
}

// One request to the owner, on a window of its own: destroying the window
// ends any transfer the owner began for it, and an answer to an earlier
// request, which names another window, is never taken for this one's.
class Demande {
public:
    Demande(const ConnexionX& x, xcb_atom_t selection, xcb_atom_t cible, qsizetype place,
            Horloge::time_point fin, xcb_timestamp_t temps)
        : FX(x), FC(x.connexion), FCible(cible), FTexte(place),
          FDecodeur(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom), FFin(fin) {
        FFenetre = xcb_generate_id(FC);
        const std::uint32_t masque = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(FC, XCB_COPY_FROM_PARENT, FFenetre, x.racine, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                          &masque);
        xcb_convert_selection(FC, FFenetre, selection, cible, x.propriete, temps);
        xcb_flush(FC);
    }
    ~Demande() {
        xcb_destroy_window(FC, FFenetre);
        xcb_flush(FC);
    }
    Demande(const Demande&) = delete;
    Demande& operator=(const Demande&) = delete;

    enum class Issue { Refusee, Lue, Coupee };

    // The owner's answer, then each piece of a transfer in pieces, read
    // to the end or until the wait ends.
    Issue Lire() {
        const Reponse<xcb_generic_event_t> notification =
            Attendre(FC, ProchaineFin(), [this](const xcb_generic_event_t& e) {
                return (e.response_type & 0x7F) == XCB_SELECTION_NOTIFY &&
                       reinterpret_cast<const xcb_selection_notify_event_t&>(e).requestor ==
                           FFenetre;
            });
        if (!notification) {
            return Issue::Coupee;
        }
        const auto& n = reinterpret_cast<const xcb_selection_notify_event_t&>(*notification);
        if (n.property == XCB_ATOM_NONE || n.target != FCible) {
            return Issue::Refusee;
        }
        bool parMorceaux = false;
        if (!LirePropriete(&parMorceaux)) {
            return Issue::Refusee;
        }
        while (parMorceaux) {
            const Reponse<xcb_generic_event_t> nouveau =
                Attendre(FC, ProchaineFin(), [this](const xcb_generic_event_t& e) {
                    const auto& p = reinterpret_cast<const xcb_property_notify_event_t&>(e);
                    return (e.response_type & 0x7F) == XCB_PROPERTY_NOTIFY &&
                           p.window == FFenetre && p.atom == FX.propriete &&
                           p.state == XCB_PROPERTY_NEW_VALUE;
                });
            if (!nouveau) {
                return Issue::Coupee;
            }
            bool vide = false;
            if (!LireMorceau(&vide)) {
                return Issue::Refusee;
            }
            parMorceaux = !vide;
        }
        return Issue::Lue;
    }

    const TTexteAdmisEnMorceaux& Texte() const { return FTexte; }

private:
    Horloge::time_point ProchaineFin() const {
        return std::min(FFin, Horloge::now() + std::chrono::milliseconds(kAttenteReponseXMs));
    }

    // The property the owner set in answer: the text itself, or the
    // announcement of a transfer in pieces, which its deletion starts.
    bool LirePropriete(bool* parMorceaux) {
        const Reponse<xcb_get_property_reply_t> entete(xcb_get_property_reply(
            FC, xcb_get_property(FC, 0, FFenetre, FX.propriete, XCB_GET_PROPERTY_TYPE_ANY, 0, 0),
            nullptr));
        if (!entete) {
            return false;
        }
        if (entete->type == FX.incr) {
            *parMorceaux = true;
            xcb_delete_property(FC, FFenetre, FX.propriete);
            xcb_flush(FC);
            return true;
        }
        bool vide = false;
        return LireMorceau(&vide);
    }

    // One piece, slice by slice, each cleaned and counted as it comes;
    // the last slice read deletes the property, which asks for the next.
    bool LireMorceau(bool* vide) {
        std::uint32_t decalage = 0;
        for (;;) {
            const Reponse<xcb_get_property_reply_t> tranche(xcb_get_property_reply(
                FC,
                xcb_get_property(FC, 1, FFenetre, FX.propriete, XCB_GET_PROPERTY_TYPE_ANY, decalage,
                                 kTranche),
                nullptr));
            // Only the type asked for, in bytes: anything else is not the text.
            if (!tranche || tranche->type != FCible || tranche->format != 8) {
                return false;
            }
            const int octets = xcb_get_property_value_length(tranche.get());
            const char* valeur = static_cast<const char*>(xcb_get_property_value(tranche.get()));
            if (decalage == 0) {
                *vide = octets == 0;
            }
            if (FCible == XCB_ATOM_STRING) {
                FTexte.Ajouter(QString::fromLatin1(valeur, octets));
            } else {
                FTexte.Ajouter(QString(FDecodeur.decode(QByteArrayView(valeur, octets))));
            }
            if (tranche->bytes_after == 0) {
                xcb_flush(FC);
                return true;
            }
            if (Horloge::now() >= FFin) {
                return false;
            }
            decalage += static_cast<std::uint32_t>(octets) / 4;
        }
    }

    const ConnexionX& FX;
    xcb_connection_t* FC;
    xcb_atom_t FCible;
    xcb_window_t FFenetre = 0;
    TTexteAdmisEnMorceaux FTexte;
    QStringDecoder FDecodeur;
    Horloge::time_point FFin;
};

} // namespace

namespace {

// The time of the last position a drag's source sent: its source answers a
// request for the drag's text made with that time.
xcb_timestamp_t gTempsGlisser = XCB_CURRENT_TIME;

class TempsGlisser : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        const auto* evenement = static_cast<const xcb_generic_event_t*>(message);
        if (type != "xcb_generic_event_t" ||
            (evenement->response_type & 0x7F) != XCB_CLIENT_MESSAGE) {
            return false;
        }
        const auto* client = reinterpret_cast<const xcb_client_message_event_t*>(evenement);
        if (FPosition == XCB_ATOM_NONE) {
            auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
            if (x11 == nullptr) {
                return false;
            }
            FPosition = Atome(x11->connection(), "XdndPosition");
        }
        if (client->type == FPosition && client->format == 32) {
            gTempsGlisser = client->data.data32[3];
        }
        return false;
    }

private:
    xcb_atom_t FPosition = XCB_ATOM_NONE;
};

const char* NomSelection(QClipboard::Mode mode) {
    return mode == QClipboard::Selection ? "PRIMARY" : "CLIPBOARD";
}

// The connection another X client's selection `nom` is read on, when that
// client is on Qt's server; null otherwise.
std::unique_ptr<ConnexionX, Fermer>* ConnexionPourLire(const char* nom) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return nullptr;
    }
    std::unique_ptr<ConnexionX, Fermer>& connexion = Connexion();
    if (!connexion || !MemeServeurQueQt(*connexion, nom)) {
        return nullptr;
    }
    return &connexion;
}

bool NotreSelection(QClipboard::Mode mode) {
    QClipboard* pressePapiers = QGuiApplication::clipboard();
    return mode == QClipboard::Selection ? pressePapiers->ownsSelection()
                                         : pressePapiers->ownsClipboard();
}

// Reads the selection `nom` for a box with room for `place` units.
TCollageX Lire(std::unique_ptr<ConnexionX, Fermer>& connexion, const char* nom, qsizetype place,
               xcb_timestamp_t temps = XCB_CURRENT_TIME) {
    const ConnexionX* x = connexion.get();
    const xcb_atom_t selection = Atome(x->connexion, nom);
    const Horloge::time_point fin = Horloge::now() + std::chrono::milliseconds(kAttenteCollageXMs);
    TCollageX collage;
    bool coupee = false;
    // UTF-8 first; Latin-1 only from an owner that refuses it.
    for (const xcb_atom_t cible : {x->utf8, static_cast<xcb_atom_t>(XCB_ATOM_STRING)}) {
        Demande demande(*x, selection, cible, place, fin, temps);
        const Demande::Issue issue = demande.Lire();
        coupee = issue == Demande::Issue::Coupee;
        collage.longueur = demande.Texte().Longueur();
        collage.complet = issue == Demande::Issue::Lue;
        if (collage.complet && demande.Texte().Entier()) {
            collage.texte = demande.Texte().Texte();
        }
        if (issue != Demande::Issue::Refusee || collage.longueur > 0) {
            break;
        }
    }
    // A client that floods our windows may have left the server holding
    // more events for this connection than a wait could read: closed, they
    // are gone with it, and the next paste opens another.
    if (coupee) {
        connexion.reset();
    }
    return collage;
}

} // namespace

bool SelectionXTenueAilleurs(QClipboard::Mode mode) {
    return !NotreSelection(mode) && ConnexionPourLire(NomSelection(mode)) != nullptr;
}

std::optional<TCollageX> LireSelectionX(QClipboard::Mode mode, qsizetype place) {
    std::unique_ptr<ConnexionX, Fermer>* connexion =
        NotreSelection(mode) ? nullptr : ConnexionPourLire(NomSelection(mode));
    if (connexion == nullptr) {
        return std::nullopt;
    }
    return Lire(*connexion, NomSelection(mode), place);
}

void SuivreLesGlissersX() {
#if QT_CONFIG(xcb)
    static TempsGlisser* suivi = nullptr;
    if (suivi == nullptr && QGuiApplication::platformName() == QLatin1String("xcb")) {
        suivi = new TempsGlisser;
        QCoreApplication::instance()->installNativeEventFilter(suivi);
    }
#endif
}

std::optional<TCollageX> LireGlisserX(qsizetype place) {
    std::unique_ptr<ConnexionX, Fermer>* connexion = ConnexionPourLire("XdndSelection");
    if (connexion == nullptr || gTempsGlisser == XCB_CURRENT_TIME) {
        return std::nullopt;
    }
    return Lire(*connexion, "XdndSelection", place, gTempsGlisser);
}
