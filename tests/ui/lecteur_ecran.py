#!/usr/bin/python3
"""Runs Debian's screen reader, Orca, against the program and reads what it
says.

Run inside a D-Bus session on an X display (scripts/accessibilite.sh sets
both up). Orca runs with no speech synthesiser but logs every utterance
as a SPEECH OUTPUT line of its debug file; the keys go to the window through
the X server (xdotool), as a keyboard's would, and the mouse-only buttons are
pressed through their accessible action. Checks that Orca speaks each status
message once, a repeated one included, and the controls of the keyboard path
with the selected row and the chosen type; that it reads each edit box's whole
text when the box gets the focus, the selected row when the keyboard enters a
list and on where-am-I, and in flat review exactly the fields the chosen type
shows; and that a box a command refused is said to be wrong on reaching it
and on where-am-I, until it is edited."""

import datetime
import os
import fcntl
import re
import shutil
import subprocess
import sys
import tempfile
import time

import dbus

# The helpers beside this file, without leaving compiled files in the tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import accessibilite_bus as atspi  # noqa: E402

DELAI = 60.0
TITRE = "Application Gestion Entreprise Talbrec"


class Journal:
    """Orca's debug file, read as it grows: the utterances in order."""

    def __init__(self, chemin):
        self.chemin = chemin
        self.paroles = []
        self.lignes = []
        self._lu = 0
        # When a line last came, and the events Orca 48 queued and has not
        # taken from its queue yet (by their counter).
        self._derniere = time.monotonic()
        self._en_file = set()

    def lire(self):
        try:
            with open(self.chemin, "rb") as fichier:
                fichier.seek(self._lu)
                nouveau = fichier.read()
        except FileNotFoundError:
            return
        # Only whole lines: Orca may be writing the last one.
        fin = nouveau.rfind(b"\n") + 1
        self._lu += fin
        if fin:
            self._derniere = time.monotonic()
        for ligne in nouveau[:fin].decode("utf-8", "replace").splitlines():
            self.lignes.append(ligne)
            file = re.search(r"EVENT MANAGER: (Queued|Dequeued) .* counter: (\d+)$", ligne)
            if file:
                (self._en_file.add if file.group(1) == "Queued" else self._en_file.discard)(
                    int(file.group(2))
                )
            elif "Clear queue: True" in ligne:
                # As it loads its settings, Orca empties its queue unread.
                self._en_file.clear()
            # The text, then the voice: SPEECH OUTPUT: 'Filiales.'{'established': False}
            trouve = re.search(r"SPEECH OUTPUT: '(.*?)'(?: voice=\S+)? ?\{.*\}$", ligne)
            if trouve:
                # Orca ends an utterance with a full stop to pause after it.
                self.paroles.append(trouve.group(1).strip().rstrip(".").strip())

    def attendre_ligne(self, motifs, processus, delai=DELAI, depuis=0):
        """Whether a line from `depuis` on holds one of the motifs (or the
        one motif), in time."""
        if isinstance(motifs, str):
            motifs = (motifs,)
        fin = time.monotonic() + delai
        while time.monotonic() < fin and processus.poll() is None:
            self.lire()
            if any(motif in ligne for ligne in self.lignes[depuis:] for motif in motifs):
                return True
            time.sleep(0.1)
        return False

    def attendre_parole(self, depuis, predicat, delai=DELAI, pas=0.1):
        """Index of the first utterance from `depuis` on that satisfies it,
        looked for every `pas` seconds."""
        fin = time.monotonic() + delai
        while time.monotonic() < fin:
            self.lire()
            for i in range(depuis, len(self.paroles)):
                if predicat(self.paroles[i]):
                    return i
            time.sleep(pas)
        return None

    def attendre_suite(self, depuis, motif, delai=DELAI, pas=0.1):
        """Index of the utterance from `depuis` on with which the utterances
        from `depuis`, joined by spaces, first match the pattern: what one
        Orca says in one utterance ("Filiales : List with 1 item"), another
        says in several."""
        fin = time.monotonic() + delai
        while time.monotonic() < fin:
            self.lire()
            for i in range(depuis, len(self.paroles)):
                if re.search(motif, " ".join(self.paroles[depuis : i + 1])):
                    return i
            time.sleep(pas)
        return None

    def attendre_repos(self, processus, calme=0.25, delai=DELAI):
        """Whether Orca came to rest in time: every event it queued taken
        from its queue, and nothing more logged for `calme` seconds. Orca 48
        takes a focus change before the events queued ahead of it, so that a
        caret move left over from the last key, handled after the next one
        has brought the focus back to its box, would be taken as that focus
        and its label not spoken: as one who listens, the next key waits."""
        fin = time.monotonic() + delai
        while time.monotonic() < fin and processus.poll() is None:
            self.lire()
            if not self._en_file and time.monotonic() - self._derniere >= calme:
                return True
            time.sleep(0.05)
        return False


class Suite:
    """Expected words, found across the next utterances joined by spaces."""

    def __init__(self, motif, texte):
        self.motif = motif
        self.texte = texte


def touches(*noms):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *noms], check=True, timeout=30)


def taper(texte):
    subprocess.run(["xdotool", "type", "--delay", "20", texte], check=True, timeout=30)


def arreter(processus):
    processus.terminate()
    try:
        processus.wait(10)
    except subprocess.TimeoutExpired:
        processus.kill()
        processus.wait(10)


# Runs Orca (the script named first) with its debug file written line by
# line: Orca 48 writes it through a block buffer, which would hold back the
# utterances read here as they come. Its speech stays on, as Orca 48 drops
# the announcements it would present when speech is off, but reaches no
# synthesiser: without the speech-dispatcher client, Orca only logs it.
ORCA_LIGNE_A_LIGNE = """
import builtins, runpy, sys
sys.modules["speechd"] = None
ouvrir = builtins.open
def open_ligne_a_ligne(fichier, mode="r", *args, **options):
    if fichier == sys.argv[sys.argv.index("--debug-file") + 1] and "w" in mode:
        options["buffering"] = 1
    return ouvrir(fichier, mode, *args, **options)
builtins.open = open_ligne_a_ligne
sys.argv = sys.argv[1:]
runpy.run_path(sys.argv[0], run_name="__main__")
"""


def version_orca():
    """Orca's major version, from "43.1" or "Orca version 48.1, AT-SPI2 ..."."""
    sortie = subprocess.run(
        ["orca", "--version"], capture_output=True, text=True, timeout=DELAI
    ).stdout
    trouve = re.search(r"(\d+)\.\d+", sortie)
    return int(trouve.group(1)) if trouve else 0


def lancer_orca(dossier, preferences, environnement):
    """Starts Orca and waits until it listens, trying again once if that
    start hangs (the accessibility bus may still be starting)."""
    for essai in (1, 2):
        journal = Journal(os.path.join(dossier, "orca-%d.log" % essai))
        orca = subprocess.Popen(
            [
                sys.executable,
                "-c",
                ORCA_LIGNE_A_LIGNE,
                shutil.which("orca"),
                "--disable",
                "braille",
                "--user-prefs",
                preferences,
                "--debug-file",
                journal.chemin,
            ],
            env=environnement,
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
        # Orca 43 says it has started, Orca 48 that it enters its event loop.
        if journal.attendre_ligne(
            ("ORCA: Startup complete", "ORCA: Starting Atspi main event loop"), orca
        ):
            return orca, journal
        arreter(orca)
    sys.exit("Orca did not start; its log: %s" % journal.chemin)


def autre_orca():
    return (
        subprocess.run(
            ["pgrep", "-u", str(os.getuid()), "-x", "orca"], stdout=subprocess.DEVNULL
        ).returncode
        == 0
    )


def attendre_son_tour():
    """Orca does not start while another Orca of the same user runs, so runs
    of this check on one machine take turns; returns the lock to keep."""
    verrou = open(os.path.join(tempfile.gettempdir(), "gestion-entreprise-orca.lock"), "w")
    fin = time.monotonic() + 900
    while True:
        try:
            fcntl.flock(verrou, fcntl.LOCK_EX | fcntl.LOCK_NB)
            break
        except BlockingIOError:
            if time.monotonic() > fin:
                sys.exit("another run of this check kept Orca for 15 minutes")
            time.sleep(0.5)
    # One that is not a run of this check: a user's own, or one ending.
    if not atspi.attendre(lambda: not autre_orca(), DELAI):
        sys.exit("another Orca is running for this user: Orca starts only once a user")
    return verrou


def main():
    programme = sys.argv[1]
    echecs = []
    session = dbus.SessionBus()
    adresse = atspi.attendre(lambda: atspi._adresse(session))
    if not adresse:
        sys.exit("accessibility bus did not start")
    dossier = tempfile.mkdtemp(prefix="orca-")
    preferences = os.path.join(dossier, "preferences")
    os.mkdir(preferences)
    # Orca loads this from its preferences at start-up: its debug file then
    # takes each line as it is written, instead of when Orca stops.
    with open(os.path.join(preferences, "orca-customizations.py"), "w") as fichier:
        fichier.write(
            "import orca.debug\n"
            "if orca.debug.debugFile:\n"
            "    orca.debug.debugFile.reconfigure(line_buffering=True)\n"
        )
    # English role names whatever the machine's language, so that the
    # utterances compared below do not depend on it; and the desktop settings
    # that Orca turns on (accessibility) kept in memory, not in the user's.
    environnement = dict(
        os.environ, LC_ALL="C.UTF-8", LANG="C.UTF-8", LANGUAGE="", GSETTINGS_BACKEND="memory"
    )
    verrou = attendre_son_tour()
    orca, journal = lancer_orca(dossier, preferences, environnement)
    application = None
    try:
        # French figures (a comma in rates), English role names from Orca.
        application = subprocess.Popen(
            [programme],
            env=dict(environnement, QT_QPA_PLATFORM="xcb", LC_ALL="", LC_NUMERIC="fr_FR.UTF-8"),
        )
        fenetre = subprocess.run(
            ["xdotool", "search", "--sync", "--onlyvisible", "--name", TITRE],
            check=True,
            timeout=DELAI,
            capture_output=True,
            text=True,
        ).stdout.split()[0]
        bus = dbus.bus.BusConnection(str(adresse))
        tous = atspi.attendre(lambda: atspi.fenetre(bus), DELAI)
        if not tous:
            sys.exit("no window with a status bar on the accessibility bus")

        def bouton(nom):
            trouve = next(t for t in tous if t[0] == nom and t[1] == "push button")
            return dbus.Interface(atspi.objet(bus, trouve[2], trouve[3]), "org.a11y.atspi.Action")

        def champ(nom):
            trouve = next(t for t in tous if t[0] == nom and t[1] == "text")
            return dbus.Interface(atspi.objet(bus, trouve[2], trouve[3]), "org.a11y.atspi.Text")

        def saisir(nom, texte, touche="Tab"):
            """Tab to the box, type the text over what it holds and wait until
            the box holds it: keys reach the program only once Orca has seen
            them."""
            touches(touche)
            if str(champ(nom).GetText(0, -1)):
                touches("ctrl+a")
            taper(texte)
            if not atspi.attendre(lambda: str(champ(nom).GetText(0, -1)) == texte, DELAI):
                echecs.append("%s: the box does not hold %r" % (nom, texte))

        def entier(texte):
            """An utterance that holds the text whole, not cut short: on its own
            or between spaces ("Lyon", "Lyon selected"), never "Lyo"."""
            motif = re.compile(r"(^|\s)" + re.escape(texte) + r"(\s|$)")
            return lambda p: motif.search(p) is not None

        def au_repos():
            if not journal.attendre_repos(orca):
                echecs.append("Orca still busy after %d s" % DELAI)

        def etape(
            titre, action, attendus, delai=DELAI, apres_repos=True, pas=0.1, une_fois=(), jamais=()
        ):
            """Once Orca is at rest (unless told not to wait for it), does the
            action, then waits for each expected utterance in order (a text
            found in it, a test of it, or a Suite found across the next ones,
            looked for every `pas` seconds). Each name of `une_fois` must then
            have been said once in the step, as a word of its own (a group
            box's caption that holds it aside); no text of `jamais` may have
            been said in it by the time Orca is at rest again."""
            depuis = len(journal.paroles)
            if apres_repos:
                au_repos()
            action()
            position = depuis
            for attendu in attendus:
                if isinstance(attendu, Suite):
                    i = journal.attendre_suite(position, attendu.motif, delai, pas)
                else:
                    predicat = attendu if callable(attendu) else (lambda p, a=attendu: a in p)
                    i = journal.attendre_parole(position, predicat, delai, pas)
                if i is None:
                    journal.lire()
                    attendu = getattr(attendu, "texte", attendu)
                    echecs.append(
                        "%s: Orca did not say %r; it said %r"
                        % (titre, attendu, journal.paroles[depuis:])
                    )
                    return
                position = i + 1
            dits = journal.paroles[depuis:position]
            print("%s: %s" % (titre, " | ".join(dits)))
            for nom in une_fois:
                fois = sum(
                    len(
                        re.findall(
                            r"(?<![\w-])%s(?![\w-])" % re.escape(nom),
                            parole.replace("Gestion des " + nom, ""),
                        )
                    )
                    for parole in dits
                )
                if fois != 1:
                    echecs.append("%s: Orca said %r %d times: %r" % (titre, nom, fois, dits))
            if jamais:
                au_repos()
                journal.lire()
                dits = journal.paroles[depuis:]
                for texte in jamais:
                    if any(texte in parole for parole in dits):
                        echecs.append("%s: Orca said %r: %r" % (titre, texte, dits))

        # Each list is heard once, by its label as a box is. Orca 43 says a
        # list's role, Orca 48 only with its row count ("List with 1 item"),
        # so an empty list by its name alone. No window manager on the
        # virtual display: give the window the keyboard focus as one would
        # when it opens.
        orca_43 = version_orca() < 48

        def nom_de_liste(nom):
            """An utterance that holds the list's name as a word, not its
            group box's caption ("Gestion des Filiales")."""
            motif = re.compile(r"(?<![\w-])(?<!des )%s(?![\w-])" % re.escape(nom))

            def predicat(parole):
                return motif.search(parole) is not None

            predicat.texte = nom
            return predicat

        etape(
            "the window opens",
            lambda: subprocess.run(
                ["xdotool", "windowfocus", "--sync", fenetre], check=True, timeout=DELAI
            ),
            [TITRE + " frame", nom_de_liste("Filiales")] + (["list"] if orca_43 else []),
            une_fois=["Filiales"],
        )
        if echecs:
            sys.exit(echecs[0])

        def mot(texte):
            predicat = entier(texte)
            predicat.texte = texte
            return predicat

        # The keyboard path, from the list that has the focus.
        etape(
            "Tab to Localisation, type Lyon",
            lambda: saisir("Localisation", "Lyon"),
            ["Localisation"],
        )
        etape(
            "Tab to Taux ancienneté, type 12,5",
            lambda: saisir("Taux ancienneté", "12,5"),
            ["Taux ancienneté"],
        )
        # Each box read whole when it gets the focus again.
        etape(
            "Shift+Tab to Localisation: Lyon whole",
            lambda: touches("shift+Tab"),
            ["Localisation", mot("Lyon")],
        )
        etape(
            "Tab to Taux ancienneté: 12,5 whole",
            lambda: touches("Tab"),
            ["Taux ancienneté", mot("12,5")],
        )

        # Three commands in a row, the last repeating the message, each pressed
        # as soon as the message before it is spoken: within the tenth of a
        # second in which Orca 48 drops a second event of one kind from one
        # program, unless a notification sends it.
        commandes = [
            ("Ajouter filiale", "Ajout de filiale avec succès"),
            ("Ajouter filiale", "Doublons parmi les filiales"),
            ("Ajouter filiale", "Doublons parmi les filiales"),
        ]
        debut_commandes = len(journal.lignes)
        for rang, (nom, message) in enumerate(commandes):
            etape(
                "press %s" % nom,
                lambda n=nom: bouton(n).DoAction(0),
                [message],
                apres_repos=rang == 0,
                pas=0.01,
            )
        # Orca 48 logs when each announcement reaches it.
        arrivees = [
            datetime.datetime.strptime(ligne[:15], "%H:%M:%S.%f")
            for ligne in journal.lignes[debut_commandes:]
            if re.match(
                r"\d\d:\d\d:\d\d\.\d+ - EVENT MANAGER: object:announcement for .*\)$", ligne
            )
        ]
        if len(arrivees) > 1:
            print(
                "announcements reached Orca %s s apart"
                % ", ".join(
                    "%.3f" % (b - a).total_seconds() for a, b in zip(arrivees, arrivees[1:])
                )
            )

        def liste_et_ligne(nom, ligne):
            """The list by its name or label, its role with its row count, then
            its row, in one utterance or several."""
            return Suite(
                r"(^|\s)%s( :)? List with 1 item %s$" % (re.escape(nom), re.escape(ligne)),
                "%s : List with 1 item %s" % (nom, ligne),
            )

        etape(
            "Shift+Tab twice to Filiales, Down",
            lambda: touches("shift+Tab", "shift+Tab", "Down"),
            [liste_et_ligne("Filiales", "Lyon")],
            une_fois=["Filiales"],
        )
        # Entering the list with a row selected says that row; so does
        # where-am-I (KP_Enter in the desktop layout).
        etape("Tab to Localisation", lambda: touches("Tab"), ["Localisation", mot("Lyon")])
        etape(
            "Shift+Tab into Filiales: its selected row",
            lambda: touches("shift+Tab"),
            [liste_et_ligne("Filiales", "Lyon")],
            une_fois=["Filiales"],
        )
        etape("KP_Enter, where am I: the selected row", lambda: touches("KP_Enter"), [mot("Lyon")])
        etape(
            "Tab three times to Employés",
            lambda: touches("Tab", "Tab", "Tab"),
            [nom_de_liste("Employés")] + (["list"] if orca_43 else []),
            une_fois=["Employés"],
        )
        etape("Tab to Type", lambda: touches("Tab"), ["Type", "Bureau"])
        etape("Down to Cadre", lambda: touches("Down"), ["Cadre"])
        etape("Tab to Nom, type Durand", lambda: saisir("Nom", "Durand"), ["Nom"])
        etape(
            "Tab to Salaire base, type 3000",
            lambda: saisir("Salaire base", "3000"),
            ["Salaire base"],
        )
        etape("Tab to Ancienneté, type 2", lambda: saisir("Ancienneté", "2"), ["Ancienneté"])
        etape(
            "Tab to Prime mensuelle, type 500",
            lambda: saisir("Prime mensuelle", "500"),
            ["Prime mensuelle"],
        )
        etape("press Ajout", lambda: bouton("Ajout").DoAction(0), [])
        etape(
            "Shift+Tab five times to Employés, Down",
            lambda: touches(*["shift+Tab"] * 5, "Down"),
            [liste_et_ligne("Employés", "Durand-Lyon-3525")],
            une_fois=["Employés"],
        )
        etape("Tab to Type", lambda: touches("Tab"), ["Type", "Cadre"])
        etape(
            "Shift+Tab into Employés: its selected row",
            lambda: touches("shift+Tab"),
            [liste_et_ligne("Employés", "Durand-Lyon-3525")],
            une_fois=["Employés"],
        )
        etape(
            "KP_Enter, where am I: the selected row",
            lambda: touches("KP_Enter"),
            [mot("Durand-Lyon-3525")],
        )
        chemin_parcouru = len(journal.paroles)

        # Orca's command that reads the status bar, whatever has the focus: a
        # double press, once Orca is at rest. "statusbar" in Orca 43,
        # "status bar" in Orca 48.
        def barre_lue(parole):
            return re.search(r"Doublons parmi les filiales status ?bar", parole) is not None

        barre_lue.texte = "Doublons parmi les filiales statusbar"
        etape(
            "Orca+KP_Enter twice: read the status bar",
            lambda: touches("Insert+KP_Enter", "Insert+KP_Enter"),
            [barre_lue],
        )

        def revue_a_plat():
            """What Orca's flat review takes as on screen, from the window's
            top (Insert+KP_7; the keypad's keys by their names with Num Lock
            off, as Orca's desktop layout binds them): the objects its debug
            log lists as it builds the review, each "[role | name]"; then
            flat review is left again (KP_Subtract)."""
            au_repos()
            depuis = len(journal.lignes)
            touches("Insert+KP_Home")
            if not journal.attendre_ligne("FLAT REVIEW: Zones clustered", orca, DELAI, depuis):
                echecs.append("flat review did not start")
            touches("KP_Subtract")
            journal.lire()
            debut = max(
                (
                    i
                    for i in range(depuis, len(journal.lignes))
                    if "Move flat review to the home position" in journal.lignes[i]
                ),
                default=depuis,
            )
            vus = []
            for ligne in journal.lignes[debut:]:
                # Orca 43 logs "Extents for [label | Nom :]", Orca 48 "[label:
                # 'Nom:'] is off-screen: False", a label's colon against it.
                trouve = re.search(r"Extents for \[([^|\]]*) \| ([^\]]*)\]", ligne) or re.search(
                    r"AXComponent: \[([^:\]]*): '(.*)'\] is off-screen: False$", ligne
                )
                if trouve:
                    nom_vu = re.sub(r"\s*:$", " :", trouve.group(2).strip())
                    vus.append("%s | %s" % (trouve.group(1).strip(), nom_vu))
                if "FLAT REVIEW: Zones clustered" in ligne:
                    break
            return vus

        # Flat review finds exactly the fields on screen after each change
        # of type: their labels and their boxes.
        for titre, aller, montres, caches in [
            ("Cadre", [], ["Ancienneté", "Prime mensuelle"], ["Chiffre d'affaires"]),
            (
                "Commercial",
                ["Tab", "Down"],
                ["Chiffre d'affaires"],
                ["Ancienneté", "Prime mensuelle"],
            ),
        ]:
            if aller:
                etape("Tab to Type, Down to %s" % titre, lambda a=aller: touches(*a), [titre])
            vus = revue_a_plat()
            print("flat review under %s: %s" % (titre, "; ".join(vus)))
            if not vus:
                echecs.append(
                    "flat review under %s: Orca's debug log lists no object it reviewed "
                    '("Extents for [role | name]"); another Orca may log it otherwise' % titre
                )
                continue
            # Each list with its row right after it, as on screen: a salary
            # heard in flat review as well as with the arrow keys.
            for liste_, ligne in (("Filiales", "Lyon"), ("Employés", "Durand-Lyon-3525")):
                objet = "list | %s" % liste_
                suivant = vus[vus.index(objet) + 1 : vus.index(objet) + 2] if objet in vus else []
                if suivant != ["list item | %s" % ligne]:
                    echecs.append(
                        "flat review under %s: [%s] not followed by its row "
                        "[list item | %s]" % (titre, objet, ligne)
                    )
            for champ_ in montres:
                for objet in ("label | %s :" % champ_, "text | %s" % champ_):
                    if objet not in vus:
                        echecs.append("flat review under %s: [%s] not found" % (titre, objet))
            for champ_ in caches:
                for objet in ("label | %s :" % champ_, "text | %s" % champ_):
                    if objet in vus:
                        echecs.append(
                            "flat review under %s: [%s] found, though hidden" % (titre, objet)
                        )

        # A 15-digit amount read whole, from the type selector on Commercial.
        etape("Tab to Nom: Durand whole", lambda: touches("Tab"), ["Nom", mot("Durand")])
        etape(
            "Tab to Salaire base: 3000 whole", lambda: touches("Tab"), ["Salaire base", mot("3000")]
        )
        etape(
            "type 900000000000000, Tab to Chiffre d'affaires",
            lambda: (touches("ctrl+a"), taper("900000000000000"), touches("Tab")),
            ["Chiffre d'affaires"],
        )
        etape(
            "Shift+Tab to Salaire base: 900000000000000 whole",
            lambda: touches("shift+Tab"),
            ["Salaire base", mot("900000000000000")],
        )

        # A refused box is said to be wrong on reaching it, in its
        # description, after its label and text; once edited, no longer.
        # From Salaire base back to the rate, whose "abc" the subsidiary's
        # addition refuses while the focus is on the location (itself marked
        # or not by the refusals before).
        def taper_le_taux(texte, touche=None):
            """Types the text over the rate's; once the box holds it, leaves
            it with the key, or presses "Ajouter filiale" without one."""
            touches("ctrl+a")
            taper(texte)
            if not atspi.attendre(
                lambda: str(champ("Taux ancienneté").GetText(0, -1)) == texte, DELAI
            ):
                echecs.append("Taux ancienneté: the box does not hold %r" % texte)
            if touche:
                touches(touche)
            else:
                bouton("Ajouter filiale").DoAction(0)

        def apres_oubli(*noms):
            """The keys, once Orca has forgotten the descriptions it read:
            Orca 48 keeps each object's description for up to two seconds
            and reads it again only then, as one who listens would wait."""
            time.sleep(2.5)
            touches(*noms)

        invalide = "Saisie invalide"
        etape(
            "Shift+Tab four times to Taux ancienneté",
            lambda: touches(*["shift+Tab"] * 4),
            ["Taux ancienneté"],
        )
        etape(
            "type abc, Shift+Tab to Localisation",
            lambda: taper_le_taux("abc", "shift+Tab"),
            ["Localisation"],
        )
        etape(
            "press Ajouter filiale: the rate refused",
            lambda: bouton("Ajouter filiale").DoAction(0),
            ["Mauvais paramètres de filiales"],
        )
        etape(
            "Tab to Taux ancienneté: said invalid",
            lambda: apres_oubli("Tab"),
            ["Taux ancienneté", mot("abc"), invalide],
        )
        etape(
            "type 2,5 over it, Tab to Employés",
            lambda: taper_le_taux("2,5", "Tab"),
            [nom_de_liste("Employés")],
        )
        etape(
            "Shift+Tab to Taux ancienneté: no longer invalid",
            lambda: apres_oubli("shift+Tab"),
            ["Taux ancienneté", mot("2,5")],
            jamais=[invalide],
        )
        # Refused while the focus is in it, the box is said to be wrong by
        # where-am-I; the message is not followed by the description, which
        # would cut it short.
        etape(
            "type x, press Ajouter filiale: the rate refused",
            lambda: taper_le_taux("x"),
            ["Mauvais paramètres de filiales"],
            jamais=[invalide],
        )
        etape(
            "KP_Enter, where am I: said invalid",
            lambda: apres_oubli("KP_Enter"),
            ["Taux ancienneté", mot("x"), invalide],
        )

        # Each message once, in the commands' order; a message said twice, or
        # one said on the way through the controls, fails here.
        journal.lire()
        dits = [p for p in journal.paroles[:chemin_parcouru] if any(m in p for _, m in commandes)]
        if dits != [m for _, m in commandes]:
            echecs.append("status messages: expected each once, Orca said %r" % dits)
    finally:
        # Orca first: the program holds a copy of each key event until the
        # screen reader has answered for it, and Orca's leaving answers them
        # all, so that none is still held when the program ends.
        arreter(orca)
        if application is not None:
            time.sleep(1)
            arreter(application)
        verrou.close()
    if echecs:
        # Orca's whole debug output stays for a look at what it did.
        sys.exit("\n".join(echecs) + "\nOrca's log: " + journal.chemin)
    shutil.rmtree(dossier, ignore_errors=True)
    print("Orca spoke every status message once and the whole keyboard path")


if __name__ == "__main__":
    main()
