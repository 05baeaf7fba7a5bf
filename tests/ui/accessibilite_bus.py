#!/usr/bin/python3
"""Reads the window over the accessibility bus, as a screen reader does.

Run inside a D-Bus session on an X display (scripts/accessibilite.sh sets
both up): starts the accessibility bus and the program, finds every control by
its accessible name and the window as a frame, and presses three commands in
a row through their actions, the last repeating the message before it. Each
command must raise exactly one event that a screen reader speaks wherever the
focus is, carrying its message, and leave the message on the status bar.
The box a refusal found at fault holds the invalid-entry state and says so
in its description until its text changes. Then what a screen reader reads
of the controls: each edit box's text attributes as one run over its whole
text, the row that has the focus when the keyboard enters a list that has a
selected row, and the visible and showing states of the fields the type
selector shows and hides, announced together."""

import os
import subprocess
import sys
import time

import dbus
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

NOMS_ATTENDUS = [
    "Filiales",
    "Localisation",
    "Taux ancienneté",
    "Ajouter filiale",
    "Supprimer filiale",
    "Employés",
    "Suppression",
    "Ajout",
    "Nom",
    "Salaire base",
    "Ancienneté",
    "Type",
    "Bureau",
    "Cadre",
    "Commercial",
]
ACCESSIBLE = "org.a11y.atspi.Accessible"
# What a screen reader listens to. Of these, it speaks wherever the focus is
# only a notification (or alert) being shown and an announcement; a change of
# name, of text or a focus is spoken only on the object that has the focus.
EVENEMENTS = [
    "object:state-changed:showing",
    "object:announcement",
    "object:property-change:accessible-name",
    "object:text-changed:insert",
    "object:state-changed:focused",
    "focus:",
    "object:state-changed:visible",
    "object:property-change:accessible-description",
]
# AT-SPI's state bits.
ETAT_FOCUSED = 12
ETAT_SHOWING = 25
ETAT_VISIBLE = 30
# The word boundary of the text reads, as AT-SPI numbers it.
ATSPI_TEXT_BOUNDARY_WORD_START = 1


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
    for enfant_nom, enfant_chemin in dbus.Interface(
        objet(bus, nom, chemin), ACCESSIBLE
    ).GetChildren():
        yield from noeuds(bus, str(enfant_nom), str(enfant_chemin), profondeur + 1)


def etats(bus, nom, chemin):
    """The set of AT-SPI state bits of an accessible."""
    bits = dbus.Interface(objet(bus, nom, chemin), ACCESSIBLE).GetState()
    valeur = int(bits[0]) | (int(bits[1]) << 32)
    return {bit for bit in range(64) if valeur & (1 << bit)}


def touches(*noms):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *noms], check=True, timeout=30)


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


def version_qt(bus, nom):
    """The Qt version the program runs on, as its application object gives it."""
    proprietes = dbus.Interface(
        objet(bus, nom, "/org/a11y/atspi/accessible/root"), "org.freedesktop.DBus.Properties"
    )
    version = str(proprietes.Get("org.a11y.atspi.Application", "Version"))
    return tuple(int(partie) for partie in version.split(".")[:2])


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
        registre = dbus.Interface(
            objet(bus, "org.a11y.atspi.Registry", "/org/a11y/atspi/registry"),
            "org.a11y.atspi.Registry",
        )
        # Registered before the program starts, which reads the list at
        # start-up and sends only the events someone listens to.
        for evenement in EVENEMENTS:
            registre.RegisterEvent(evenement, dbus.Array([], signature="s"), "")
        for interface in ("org.a11y.atspi.Event.Object", "org.a11y.atspi.Event.Focus"):
            bus.add_signal_receiver(
                self._recu,
                dbus_interface=interface,
                sender_keyword="expediteur",
                member_keyword="membre",
                path_keyword="chemin",
            )

    def _recu(self, detail, detail1, _detail2, donnee, *_reste, expediteur, membre, chemin):
        self.recus.append(
            (str(membre), str(detail), int(detail1), donnee, str(expediteur), str(chemin))
        )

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
                    resultat.append(
                        ("notification", str(propriete(self.bus, expediteur, chemin, "Name")))
                    )
            elif membre == "Announcement":
                # From a notification: Orca 48 drops an announcement from
                # anything else that follows another within a tenth of a second.
                source = role(self.bus, expediteur, chemin)
                genre = (
                    "announcement" if source == "notification" else "announcement from a " + source
                )
                resultat.append((genre, str(donnee)))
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
        cadres = [
            t for t in tous if t[1] == "frame" and t[0] == "Application Gestion Entreprise Talbrec"
        ]
        if not cadres:
            sys.exit("the window is not a frame on the accessibility bus")
        print("the window is a frame")
        verifier_noms_et_listes(bus, tous)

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
        # A hidden notification carries each message: from Qt 6.8 as Qt's own
        # announcement sent from it; before, by being shown again with it.
        qt = version_qt(bus, barre[2])
        voie = "announcement" if qt >= (6, 8) else "notification"
        print("Qt %d.%d: messages expected as %s events" % (qt + (voie,)))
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
            if parles != [(voie, message)]:
                echecs.append(
                    "%s: expected one %s event with %r, got %r" % (nom, voie, message, parles)
                )
            if texte != message:
                echecs.append("%s: the status bar reads %r, not %r" % (nom, texte, message))
        if echecs:
            sys.exit("\n".join(echecs))
        print(
            "each command spoken once with its message, the repeated one too, as %s events" % voie
        )

        # The box the last refusal found at fault (the empty location) tells
        # its invalid-entry state, no other box does, and it takes the state
        # back once its text changes. Its description says it in words as
        # long, and each change of it is told without the new text, which a
        # screen reader would speak over the message when the box has the
        # focus.
        def invalide():
            ecoute.vider()
            return [
                (e, c, d1)
                for m, d, d1, _, e, c in ecoute.recus
                if m == "StateChanged" and d == "invalid-entry"
            ]

        def descriptions():
            ecoute.vider()
            return [
                (e, c, str(donnee) if isinstance(donnee, dbus.String) else None)
                for m, d, _, donnee, e, c in ecoute.recus
                if m == "PropertyChange" and d == "accessible-description"
            ]

        localisation = next(t for t in tous if t[0] == "Localisation" and t[1] == "text")
        ici = (localisation[2], localisation[3])
        if invalide() != [ici + (1,)]:
            sys.exit("the refused location's box: invalid-entry events %r" % invalide())
        for quand, attendue in (("refused", "Saisie invalide"), ("edited", "")):
            if quand == "edited":
                ecoute.recus.clear()
                dbus.Interface(objet(bus, *ici), "org.a11y.atspi.EditableText").SetTextContents(
                    "Lyon"
                )
                if attendre(lambda: invalide(), 10.0) != [ici + (0,)]:
                    sys.exit("the location's box, edited: invalid-entry events %r" % invalide())
            texte = str(propriete(bus, *ici, "Description"))
            if texte != attendue or descriptions() != [ici + (None,)]:
                sys.exit(
                    "the location's box, %s: description %r, its change events %r"
                    % (quand, texte, descriptions())
                )
        print(
            "the refused box tells its invalid entry, and says it in its description, "
            "until its text changes"
        )

        lire_les_controles(bus, ecoute, tous, presser)
    finally:
        application.terminate()
        try:
            application.wait(10)
        except subprocess.TimeoutExpired:
            # A window held in a call never reads the signal: it is not left behind.
            application.kill()
            application.wait(10)
            raise


def texte_facultatif(bus, nom, chemin, cle):
    """A text property of an accessible, empty where its bridge has none
    (HelpText came with Qt 6.8's)."""
    try:
        return str(propriete(bus, nom, chemin, cle))
    except dbus.DBusException:
        return ""


def verifier_noms_et_listes(bus, tous):
    """Nothing a screen reader speaks after a name repeats it (Orca 48 says
    the description, and the help text as a tutorial); each list is a list of
    its rows, list items, and not a table, whose cells Orca 48's flat review
    would look for instead of the rows."""
    echecs = []
    for nom, role_, service, chemin in tous:
        for cle in ("Description", "HelpText"):
            texte = texte_facultatif(bus, service, chemin, cle)
            if nom and texte.strip() == nom.strip():
                echecs.append("%s %r: its %s repeats its name" % (role_, nom, cle))
    for nom in ("Filiales", "Employés"):
        liste = next(t for t in tous if t[0] == nom and t[1] == "list")
        interfaces = [
            str(i)
            for i in dbus.Interface(objet(bus, liste[2], liste[3]), ACCESSIBLE).GetInterfaces()
        ]
        if "org.a11y.atspi.Table" in interfaces:
            echecs.append("list %r offers the Table interface: %s" % (nom, interfaces))
        enfants = list(noeuds(bus, liste[2], liste[3]))[1:]
        if any(r != "list item" for _, r, _, _ in enfants):
            echecs.append("list %r has children other than list items: %r" % (nom, enfants))
    if echecs:
        sys.exit("\n".join(echecs))
    print("no description or help text repeats a name; each list is a list of its rows")


def lire_les_controles(bus, ecoute, tous, presser):
    """What a screen reader reads of the boxes, the lists and the panels."""
    echecs = []

    def trouve(nom, role):
        return next(t for t in tous if t[0] == nom and t[1] == role)

    def interface(t, nom):
        return dbus.Interface(objet(bus, t[2], t[3]), "org.a11y.atspi." + nom)

    def ecrire(nom, texte):
        interface(trouve(nom, "text"), "EditableText").SetTextContents(texte)

    # Attribute runs: one over the whole text, from every offset, the end
    # included; an empty box has the empty run.
    textes = [
        ("Localisation", "Lyon"),
        ("Taux ancienneté", "2,5"),
        ("Salaire base", "900000000000000"),
        ("Nom", ""),
    ]
    for nom, texte in textes:
        ecrire(nom, texte)
        champ = interface(trouve(nom, "text"), "Text")
        lu = str(champ.GetText(0, -1))
        if lu != texte:
            echecs.append("%s: the box reads %r, not %r" % (nom, lu, texte))
        runs = set()
        for position in range(len(texte) + 1):
            _, debut, fin = champ.GetAttributes(position)
            runs.add((int(debut), int(fin)))
            _, debut, fin = champ.GetAttributeRun(position, True)
            runs.add((int(debut), int(fin)))
        print("%s %r: attribute runs %s" % (nom, texte, sorted(runs)))
        if runs != {(0, len(texte))}:
            echecs.append(
                "%s %r: attribute runs %s, not one over the whole text" % (nom, texte, sorted(runs))
            )

    # Offsets at the ends of the bus's 32-bit integers, as any client may
    # send them: taken within the text, a cut the box refuses leaves its
    # text, and the word at the end of the text has an answer.
    ecrire("Localisation", "Lyon")
    localisation = trouve("Localisation", "text")
    champ = interface(localisation, "Text")
    int_min, int_max = dbus.Int32(-(2**31)), dbus.Int32(2**31 - 1)
    lu = str(champ.GetText(int_min, int_max))
    champ.SetSelection(0, int_min, int_max)
    choisi = tuple(int(x) for x in champ.GetSelection(0))
    champ.RemoveSelection(0)
    champ.AddSelection(dbus.Int32(-3), int_max)
    ajoute = tuple(int(x) for x in champ.GetSelection(0))
    interface(localisation, "EditableText").CutText(int_min, int_max)
    apres_coupe = str(champ.GetText(0, -1))
    mot = champ.GetTextAtOffset(
        dbus.Int32(-1), dbus.UInt32(ATSPI_TEXT_BOUNDARY_WORD_START), timeout=10
    )
    print(
        "Localisation at INT_MIN..INT_MAX: read %r, selected %s then %s, %r after a cut, "
        "word at the end %r" % (lu, choisi, ajoute, apres_coupe, tuple(mot))
    )
    if (lu, choisi, ajoute, apres_coupe) != ("Lyon", (0, 4), (0, 4), "Lyon"):
        echecs.append(
            "Localisation at INT_MIN..INT_MAX: read %r, selected %s then %s, %r after a cut"
            % (lu, choisi, ajoute, apres_coupe)
        )

    # The type selector: Cadre shows the bonus, Commercial the turnover and
    # hides the seniority and the bonus; each panel, and the field in it,
    # tells its visible state along with its showing state.
    def panneau(champ):
        """The panel that holds the field itself."""
        for t in tous:
            if t[1] == "panel":
                enfants = dbus.Interface(objet(bus, t[2], t[3]), ACCESSIBLE).GetChildren()
                if any(str(propriete(bus, str(n), str(c), "Name")) == champ for n, c in enfants):
                    return t
        return None

    # From Bureau: the fields each type shows and hides, and those that
    # change with it, which must announce both states, ending on the new one.
    types = [
        ("Cadre", ["Ancienneté", "Prime mensuelle"], ["Chiffre d'affaires"], ["Prime mensuelle"]),
        (
            "Commercial",
            ["Chiffre d'affaires"],
            ["Ancienneté", "Prime mensuelle"],
            ["Chiffre d'affaires", "Ancienneté", "Prime mensuelle"],
        ),
    ]
    for type_, montres, caches, changes in types:
        ecoute.vider()
        ecoute.recus.clear()
        interface(trouve(type_, "radio button"), "Action").DoAction(0)
        attendre(
            lambda: ecoute.vider()
            or any(m == "StateChanged" and d == "visible" for m, d, *_ in ecoute.recus),
            10.0,
        )
        # The announcements follow the change within the same command.
        time.sleep(0.5)
        ecoute.vider()
        for champ, montre in [(c, True) for c in montres] + [(c, False) for c in caches]:
            for t in (panneau(champ), trouve(champ, "text")):
                etat = etats(bus, t[2], t[3])
                if (ETAT_VISIBLE in etat, ETAT_SHOWING in etat) != (montre, montre):
                    echecs.append(
                        "%s, %s %s: visible %s, showing %s"
                        % (type_, champ, t[1], ETAT_VISIBLE in etat, ETAT_SHOWING in etat)
                    )
                # The last of each announced, in order.
                dits = {
                    d: v
                    for m, d, v, _, _, c in ecoute.recus
                    if m == "StateChanged" and c == t[3] and d in ("visible", "showing")
                }
                attendus = {"visible": int(montre), "showing": int(montre)}
                if (champ in changes or dits) and dits != attendus:
                    echecs.append(
                        "%s, %s %s: announced %r, not %r" % (type_, champ, t[1], dits, attendus)
                    )
        print(
            "%s: %s shown, %s hidden, visible and showing announced together"
            % (type_, ", ".join(montres), ", ".join(caches))
        )
    interface(trouve("Bureau", "radio button"), "Action").DoAction(0)

    # The row that has the focus on entering a list: a subsidiary and one of
    # its employees selected with the keyboard, then each list left and
    # entered again.
    ecrire("Localisation", "Lyon")
    ecrire("Taux ancienneté", "10")
    presser("Ajouter filiale")
    ecrire("Nom", "Durand")
    ecrire("Salaire base", "3000")
    ecrire("Ancienneté", "2")
    fenetre_x = subprocess.run(
        [
            "xdotool",
            "search",
            "--sync",
            "--onlyvisible",
            "--name",
            "Application Gestion Entreprise Talbrec",
        ],
        check=True,
        timeout=60,
        capture_output=True,
        text=True,
    ).stdout.split()[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", fenetre_x], check=True, timeout=60)
    liste = trouve("Filiales", "list")
    if not attendre(lambda: ETAT_FOCUSED in etats(bus, liste[2], liste[3]), 20.0):
        echecs.append("Filiales: the list does not have the focus when the window opens")
    touches("Down")
    # The employee goes to the subsidiary the Down key selected.
    time.sleep(0.5)
    presser("Ajout")
    employes = trouve("Employés", "list")
    if not attendre(
        lambda: [(n, r) for n, r, *_ in noeuds(bus, employes[2], employes[3])][1:]
        == [("Durand-Lyon-3020", "list item")],
        20.0,
    ):
        sys.exit("Down in Filiales and Ajout did not list Durand-Lyon-3020 as a list item")
    touches("Tab", "Tab", "Tab", "Down")
    # From Employés: to Type and back, then to Localisation and back to Filiales.
    for nom, ligne, aller, retour in [
        ("Employés", "Durand-Lyon-3020", ["Tab"], ["shift+Tab"]),
        ("Filiales", "Lyon", ["shift+Tab"] * 2, ["shift+Tab"]),
    ]:
        touches(*aller)
        time.sleep(0.5)
        ecoute.vider()
        ecoute.recus.clear()
        touches(*retour)

        def focus_sur_la_ligne():
            ecoute.vider()
            return [
                str(propriete(bus, e, c, "Name"))
                for m, _, _, _, e, c in ecoute.recus
                if m == "Focus"
            ]

        attendre(lambda: ligne in focus_sur_la_ligne(), 20.0)
        focus = focus_sur_la_ligne()
        print("entering %s: focus on %r" % (nom, focus))
        if not focus or focus[-1] != ligne or nom not in focus:
            echecs.append(
                "entering %s: focus events on %r, not the list then %r" % (nom, focus, ligne)
            )
    if echecs:
        sys.exit("\n".join(echecs))
    print("whole attribute runs, the focused row on entering each list, visible with showing")


def _ecouter(bus):
    try:
        return Ecoute(bus)
    except dbus.DBusException:
        return None


if __name__ == "__main__":
    main()
