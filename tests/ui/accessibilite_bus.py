#!/usr/bin/python3
"""Reads the window over the accessibility bus, as a screen reader does.

Run inside a D-Bus session on an X display (scripts/accessibilite.sh sets
both up): starts the accessibility bus and the program, finds every control by
its accessible name, presses "Supprimer filiale" through its action, and
reads the status bar's message back."""

import os
import subprocess
import sys
import time

import dbus

NOMS_ATTENDUS = [
    "Filiales", "Localisation", "Taux ancienneté", "Ajouter filiale",
    "Supprimer filiale", "Employés", "Suppression", "Ajout", "Nom",
    "Salaire base", "Ancienneté", "Type", "Bureau", "Cadre", "Commercial",
]
ACCESSIBLE = "org.a11y.atspi.Accessible"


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


def noeuds(bus, nom, chemin, profondeur=0):
    """Every accessible under (nom, chemin): (name, role name, bus name, path)."""
    o = objet(bus, nom, chemin)
    proprietes = dbus.Interface(o, "org.freedesktop.DBus.Properties")
    intitule = str(proprietes.Get(ACCESSIBLE, "Name"))
    role = str(dbus.Interface(o, ACCESSIBLE).GetRoleName())
    yield intitule, role, nom, chemin
    if profondeur > 30:
        return
    for enfant_nom, enfant_chemin in dbus.Interface(o, ACCESSIBLE).GetChildren():
        yield from noeuds(bus, str(enfant_nom), str(enfant_chemin), profondeur + 1)


def main():
    programme = sys.argv[1]
    # Asking for the address starts the accessibility bus (D-Bus activation).
    session = dbus.SessionBus()
    adresse = attendre(lambda: _adresse(session))
    if not adresse:
        sys.exit("accessibility bus did not start")
    environnement = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    application = subprocess.Popen([programme], env=environnement)
    try:
        bus = dbus.bus.BusConnection(str(adresse))
        racine = lambda: [
            (str(n), str(c)) for n, c in dbus.Interface(
                objet(bus, "org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root"),
                ACCESSIBLE).GetChildren()
        ]
        applications = attendre(racine)
        if not applications:
            sys.exit("the program did not appear on the accessibility bus")

        def fenetre():
            for nom, chemin in racine():
                tous = list(noeuds(bus, nom, chemin))
                if any(r == "status bar" for _, r, _, _ in tous):
                    return tous
            return None

        tous = attendre(fenetre)
        if not tous:
            sys.exit("no window with a status bar on the accessibility bus")
        noms = {n for n, _, _, _ in tous}
        manquants = [n for n in NOMS_ATTENDUS if n not in noms]
        if manquants:
            sys.exit("accessible names missing: " + ", ".join(manquants))
        print("every control found by its accessible name")

        bouton = next(t for t in tous if t[0] == "Supprimer filiale")
        action = dbus.Interface(objet(bus, bouton[2], bouton[3]), "org.a11y.atspi.Action")
        action.DoAction(0)
        barre = next(t for t in tous if t[1] == "status bar")

        def message():
            proprietes = dbus.Interface(objet(bus, barre[2], barre[3]),
                                        "org.freedesktop.DBus.Properties")
            texte = str(proprietes.Get(ACCESSIBLE, "Name"))
            return texte if texte == "Pas de filiale sélectionnée" else None

        if not attendre(message, 10.0):
            sys.exit("the status message could not be read over the accessibility bus")
        print("status bar read over the accessibility bus: Pas de filiale sélectionnée")
    finally:
        application.terminate()
        application.wait(10)


def _adresse(session):
    try:
        bus = objet(session, "org.a11y.Bus", "/org/a11y/bus")
        return dbus.Interface(bus, "org.a11y.Bus").GetAddress()
    except dbus.DBusException:
        return None


if __name__ == "__main__":
    main()
