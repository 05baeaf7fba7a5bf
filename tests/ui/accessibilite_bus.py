#!/usr/bin/python3
"""Reads the window over the accessibility bus, as a screen reader does.

Run inside a D-Bus session on an X display (scripts/accessibilite.sh sets
both up): starts the accessibility bus and the program, finds every control by
its accessible name and the window as a frame, and presses three commands in
a row through their actions, the last repeating the message before it. Each
command must raise exactly one event that a screen reader speaks wherever the
focus is, carrying its message, and leave the message on the status bar."""

import os
import subprocess
import sys
import time

import dbus
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

NOMS_ATTENDUS = [
    "Filiales", "Localisation", "Taux ancienneté", "Ajouter filiale",
    "Supprimer filiale", "Employés", "Suppression", "Ajout", "Nom",
    "Salaire base", "Ancienneté", "Type", "Bureau", "Cadre", "Commercial",
]
ACCESSIBLE = "org.a11y.atspi.Accessible"
# What a screen reader listens to. Of these, it speaks wherever the focus is
# only a notification (or alert) being shown and an announcement; a change of
# name, of text or a focus is spoken only on the object that has the focus.
EVENEMENTS = [
    "object:state-changed:showing", "object:announcement",
    "object:property-change:accessible-name", "object:text-changed:insert",
    "object:state-changed:focused", "focus:",
]


def attendre(condition, delai=20.0):
    fin = time.monotonic() + delai
    while time.monotonic() < fin:
        resultat = condition()
        if resultat:
            return resultat
        time.sleep(0.2)
    return None


def objet(bus, nom, chemin):
    return bus.get_object(nom, chemin, introspect=False)


def propriete(bus, nom, chemin, cle):
    proprietes = dbus.Interface(objet(bus, nom, chemin), "org.freedesktop.DBus.Properties")
    return proprietes.Get(ACCESSIBLE, cle)


def role(bus, nom, chemin):
    return str(dbus.Interface(objet(bus, nom, chemin), ACCESSIBLE).GetRoleName())


def noeuds(bus, nom, chemin, profondeur=0):
    """Every accessible under (nom, chemin): (name, role name, bus name, path)."""
    yield str(propriete(bus, nom, chemin, "Name")), role(bus, nom, chemin), nom, chemin
    if profondeur > 30:
        return
    for enfant_nom, enfant_chemin in dbus.Interface(objet(bus, nom, chemin), ACCESSIBLE).GetChildren():
        yield from noeuds(bus, str(enfant_nom), str(enfant_chemin), profondeur + 1)


def applications(bus):
    try:
        racine = objet(bus, "org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
        return [(str(n), str(c)) for n, c in dbus.Interface(racine, ACCESSIBLE).GetChildren()]
    except dbus.DBusException:
        return []


def fenetre(bus):
    """The accessibles of the program's window once it shows its status bar."""
    for nom, chemin in applications(bus):
        try:
            tous = list(noeuds(bus, nom, chemin))
        except dbus.DBusException:
            # An application that went away, or one still building its tree.
            continue
        if any(r == "status bar" for _, r, _, _ in tous):
            return tous
    return None


def _adresse(session):
    try:
        bus = objet(session, "org.a11y.Bus", "/org/a11y/bus")
        return dbus.Interface(bus, "org.a11y.Bus").GetAddress()
    except dbus.DBusException:
        return None


class Ecoute:
    """The events a screen reader registers for, as they arrive."""

    def __init__(self, bus):
        self.bus = bus
        self.recus = []
        registre = dbus.Interface(objet(bus, "org.a11y.atspi.Registry", "/org/a11y/atspi/registry"),
                                  "org.a11y.atspi.Registry")
        # Registered before the program starts, which reads the list at
        # start-up and sends only the events someone listens to.
        for evenement in EVENEMENTS:
            registre.RegisterEvent(evenement, dbus.Array([], signature="s"), "")
        for interface in ("org.a11y.atspi.Event.Object", "org.a11y.atspi.Event.Focus"):
            bus.add_signal_receiver(self._recu, dbus_interface=interface, sender_keyword="expediteur",
                                    member_keyword="membre", path_keyword="chemin")

    def _recu(self, detail, detail1, _detail2, donnee, *_reste, expediteur, membre, chemin):
        self.recus.append((str(membre), str(detail), int(detail1), donnee, str(expediteur), str(chemin)))

    def vider(self):
        """Hands every event received so far to _recu."""
        contexte = GLib.MainContext.default()
        while contexte.iteration(False):
            pass

    def parles(self, focus):
        """The events a screen reader speaks, as (kind, message), received so far."""
        self.vider()
        resultat = []
        for membre, detail, detail1, donnee, expediteur, chemin in self.recus:
            if membre == "StateChanged" and detail == "showing" and detail1 == 1:
                if role(self.bus, expediteur, chemin) in ("notification", "alert"):
                    resultat.append(("notification", str(propriete(self.bus, expediteur, chemin, "Name"))))
            elif membre == "Announcement":
                resultat.append(("announcement", str(donnee)))
            elif (expediteur, chemin) == focus and membre in ("PropertyChange", "TextChanged"):
                resultat.append((membre, str(propriete(self.bus, expediteur, chemin, "Name"))))
        return resultat


def main():
    programme = sys.argv[1]
    DBusGMainLoop(set_as_default=True)
    # Asking for the address starts the accessibility bus (D-Bus activation).
    session = dbus.SessionBus()
    adresse = attendre(lambda: _adresse(session))
    if not adresse:
        sys.exit("accessibility bus did not start")
    bus = dbus.bus.BusConnection(str(adresse))
    ecoute = attendre(lambda: _ecouter(bus))
    if not ecoute:
        sys.exit("the accessibility registry did not answer")
    environnement = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    application = subprocess.Popen([programme], env=environnement)
    try:
        tous = attendre(lambda: fenetre(bus), 60.0)
        if not tous:
            sys.exit("no window with a status bar on the accessibility bus")
        noms = {n for n, _, _, _ in tous}
        manquants = [n for n in NOMS_ATTENDUS if n not in noms]
        if manquants:
            sys.exit("accessible names missing: " + ", ".join(manquants))
        print("every control found by its accessible name")
        # A screen reader looks for the status bar inside the frame.
        cadres = [t for t in tous if t[1] == "frame" and t[0] == "Application Gestion Entreprise Talbrec"]
        if not cadres:
            sys.exit("the window is not a frame on the accessibility bus")
        print("the window is a frame")

        barre = next(t for t in tous if t[1] == "status bar")
        liste = next(t for t in tous if t[0] == "Filiales" and t[1] == "list")

        def presser(nom):
            bouton = next(t for t in tous if t[0] == nom and t[1] == "push button")
            dbus.Interface(objet(bus, bouton[2], bouton[3]), "org.a11y.atspi.Action").DoAction(0)

        commandes = [
            ("Supprimer filiale", "Pas de filiale sélectionnée"),
            ("Supprimer filiale", "Pas de filiale sélectionnée"),
            ("Ajouter filiale", "Mauvais paramètres de filiales"),
        ]
        echecs = []
        for nom, message in commandes:
            ecoute.vider()
            ecoute.recus.clear()
            presser(nom)
            # The events a command raises reach us before its reply; waiting
            # here only covers a slow start of the first one.
            parles = attendre(lambda: ecoute.parles((liste[2], liste[3])), 20.0) or []
            # Anything still on its way is in once a later call has returned.
            propriete(bus, barre[2], barre[3], "Name")
            parles = ecoute.parles((liste[2], liste[3]))
            texte = str(propriete(bus, barre[2], barre[3], "Name"))
            print("%s: spoken %r, status bar %r" % (nom, parles, texte))
            if len(parles) != 1 or parles[0][1] != message:
                echecs.append("%s: expected one spoken event with %r, got %r" % (nom, message, parles))
            if texte != message:
                echecs.append("%s: the status bar reads %r, not %r" % (nom, texte, message))
        if echecs:
            sys.exit("\n".join(echecs))
        print("each command spoken once with its message, the repeated one too")
    finally:
        application.terminate()
        application.wait(10)


def _ecouter(bus):
    try:
        return Ecoute(bus)
    except dbus.DBusException:
        return None


if __name__ == "__main__":
    main()
