// A one-line edit box bounded in its length and in its undo history.
#include "Edit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <QStyleHints>
#include <QToolTip>

#include "SelectionX.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "EvenementsAccessibles.h"
#include "ParametresRegionaux.h"

namespace {

// Whether Qt's line edit takes the key's text as typed: printable, private-use,
// a surrogate pair or a formatting mark, and not with Ctrl alone.
bool TexteTape(const QKeyEvent& evenement) {
    const QString texte = evenement.text();
    if (texte.isEmpty()) {
        return false;
    }
    const QChar c = texte.front();
    if (c.category() == QChar::Other_Format) {
        return true;
    }
    const Qt::KeyboardModifiers touches = evenement.modifiers();
    if (touches == Qt::ControlModifier || touches == (Qt::ShiftModifier | Qt::ControlModifier)) {
        return false;
    }
    return c.isPrint() || c.category() == QChar::Other_PrivateUse ||
           (c.isHighSurrogate() && texte.size() > 1 && texte.at(1).isLowSurrogate());
}

// The keypad's decimal key, as each platform reports it: X11 and Wayland
// give KP_Decimal as a point and KP_Separator as a comma, Windows VK_DECIMAL
// and VK_SEPARATOR the same, each with the text the layout puts on the key
// (a point under the French layouts). With Num Lock off the key is Delete.
bool ToucheDecimaleDuPave(const QKeyEvent& evenement) {
    const Qt::KeyboardModifiers autres =
        evenement.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    return evenement.modifiers().testFlag(Qt::KeypadModifier) && autres == Qt::NoModifier &&
           (evenement.key() == Qt::Key_Period || evenement.key() == Qt::Key_Comma) &&
           !evenement.text().isEmpty();
}

// A refused text was fetched and freed: glibc keeps freed blocks below its
// mapping threshold (which grows to 32 MB after a large free) in the heap;
// this gives them back to the system.
void RendreLaMemoire() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// WCAG's relative luminance and contrast ratio.
double Luminance(const QColor& couleur) {
    const auto lineaire = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lineaire(couleur.redF()) + 0.7152 * lineaire(couleur.greenF()) +
           0.0722 * lineaire(couleur.blueF());
}

double Contraste(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Counts the box's own changes, so that a change from outside is told apart.
struct Interne {
    int& compte;
    explicit Interne(int& c) : compte(c) { ++compte; }
    ~Interne() { --compte; }
    Interne(const Interne&) = delete;
    Interne& operator=(const Interne&) = delete;
};

} // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    SuivreLesGlissersX();
    // A backstop only, above the bound: a text set from outside the box's
    // own ways arrives whole up to here, to be refused whole, not cut.
    setMaxLength(4 * kLongueurMax);
    connect(this, &QLineEdit::textChanged, this, &TEdit::VerifierTexteExterieur);
}

void TEdit::SetText(const std::string& texte) {
    const QString offert = QString::fromStdString(texte);
    const qsizetype longueur = LongueurAdmise(offert);
    if (longueur > kLongueurMax) {
        Refuser(longueur);
        return;
    }
    PoserTexte(TexteAdmis(offert));
    // Qt leaves the caret at the end, which scrolls a long text to its end.
    setCursorPosition(0);
    FHistorique = 0;
}

void TEdit::PoserTexte(const QString& texte) {
    const Interne interne(FModificationsInternes);
    setText(texte);
}

void TEdit::VerifierTexteExterieur(const QString& nouveau) {
    if (FModificationsInternes == 0) {
        const QString admis = TexteAdmis(nouveau);
        const QString precedent = FTexteAdmis;
        if (admis.size() > kLongueurMax) {
            PoserTexte(precedent);
            Refuser(nouveau.size());
        } else if (!isUndoAvailable() && !isRedoAvailable()) {
            // Qt set the whole text and forgot the history: the change is
            // made again as one undoable step, as a paste over everything.
            PoserTexte(precedent);
            FHistorique = 0;
            Modifier(admis.size(), [&] {
                selectAll();
                InsererEnUneEtape(admis);
            });
        } else if (admis != nouveau) {
            PoserTexte(admis);
        }
    }
    // A refused text that changed is no longer the one refused.
    if (FRefuse && text() != FTexteAdmis) {
        EffacerRefus();
    }
    FTexteAdmis = text();
}

QColor TEdit::CouleurRefus(const QPalette& palette) {
    const QColor fonce(176, 0, 32);
    const QColor clair(255, 112, 112);
    const auto pire = [&](const QColor& c) {
        return std::min(Contraste(c, palette.color(QPalette::Base)),
                        Contraste(c, palette.color(QPalette::Window)));
    };
    return pire(fonce) >= pire(clair) ? fonce : clair;
}

void TEdit::MarquerRefus() {
    if (FRefuse) {
        return;
    }
    FRefuse = true;
    // The text stops short of the sign.
    setTextMargins(0, 0, ZoneSigneRefus().width() + 4, 0);
    update();
    AnnoncerRefus();
}

void TEdit::EffacerRefus() {
    if (!FRefuse) {
        return;
    }
    FRefuse = false;
    setTextMargins(0, 0, 0, 0);
    update();
    AnnoncerRefus();
}

QRect TEdit::ZoneSigneRefus() const {
    const int cote = std::clamp(height() - 8, 7, 14);
    return QRect(width() - 4 - cote, (height() - cote) / 2, cote, cote);
}

void TEdit::paintEvent(QPaintEvent* evenement) {
    QLineEdit::paintEvent(evenement);
    if (!FRefuse) {
        return;
    }
    const QColor couleur = CouleurRefus(palette());
    QPainter peintre(this);
    // Over the style's frame, two pixels thick all round.
    const QRect cadre = rect();
    peintre.fillRect(QRect(cadre.left(), cadre.top(), cadre.width(), 2), couleur);
    peintre.fillRect(QRect(cadre.left(), cadre.bottom() - 1, cadre.width(), 2), couleur);
    peintre.fillRect(QRect(cadre.left(), cadre.top(), 2, cadre.height()), couleur);
    peintre.fillRect(QRect(cadre.right() - 1, cadre.top(), 2, cadre.height()), couleur);
    // The style's focus frame is under the mark: the focus shows inside it.
    if (hasFocus()) {
        peintre.setPen(palette().color(QPalette::Highlight));
        peintre.drawRect(cadre.adjusted(2, 2, -3, -3));
    }
    // The sign: an exclamation mark cut out of a disc, readable without colour.
    const QRectF signe = ZoneSigneRefus();
    const qreal c = signe.width();
    const qreal barre = std::max<qreal>(2.0, c / 6.0);
    const qreal x = signe.center().x() - barre / 2;
    QPainterPath disque;
    disque.addEllipse(signe);
    QPainterPath point;
    point.addRect(QRectF(x, signe.top() + c * 0.2, barre, c * 0.42));
    point.addRect(QRectF(x, signe.top() + c * 0.7, barre, barre));
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.fillPath(disque, couleur);
    peintre.fillPath(point, palette().color(QPalette::Base));
}

void TEdit::AnnoncerRefus() {
    AnnoncerSaisieRefusee(*this, FRefuse);
}

QRect TEdit::RectangleCaractere(int position) const {
    const QString affiche = displayText();
    if (position < 0 || position >= affiche.size()) {
        return {};
    }
    // From the cursor, the one point of the text whose place Qt tells (its
    // rectangle is centred a pixel right of it), across the text between.
    const QFontMetrics mesures(font());
    const int curseur = cursorRect().center().x() - 1;
    const int x = curseur + mesures.horizontalAdvance(affiche.left(position)) -
                  mesures.horizontalAdvance(affiche.left(cursorPosition()));
    const int y = contentsRect().top() + textMargins().top() +
                  (contentsRect().height() - textMargins().top() - textMargins().bottom() -
                   mesures.height()) /
                      2;
    return QRect(x, y, mesures.horizontalAdvance(affiche.mid(position, 1)), mesures.height());
}

QString TEdit::MessageRefus(qsizetype longueur) {
    const QLocale francais(QLocale::French, QLocale::France);
    return QStringLiteral("Texte refusé : cette zone accepte au plus %1 caractères, le texte en "
                          "aurait %2. Rien n'a été modifié.")
        .arg(francais.toString(kLongueurMax), francais.toString(static_cast<qlonglong>(longueur)));
}

QString TEdit::MessageRefusAuMoins(qsizetype longueur) {
    const QLocale francais(QLocale::French, QLocale::France);
    return QStringLiteral("Texte refusé : cette zone accepte au plus %1 caractères, le texte en "
                          "aurait au moins %2. Rien n'a été modifié.")
        .arg(francais.toString(kLongueurMax), francais.toString(static_cast<qlonglong>(longueur)));
}

void TEdit::keyPressEvent(QKeyEvent* evenement) {
    if (FChiffre && ToucheDecimaleDuPave(*evenement)) {
        const QString separateur = QString::fromStdString(SeparateurDecimal());
        if (evenement->text() != separateur) {
            // The same key, typing the separator: as a spreadsheet does.
            QKeyEvent touche(evenement->type(), evenement->key(), evenement->modifiers(),
                             evenement->nativeScanCode(), evenement->nativeVirtualKey(),
                             evenement->nativeModifiers(), separateur, evenement->isAutoRepeat(),
                             evenement->count());
            keyPressEvent(&touche);
            evenement->setAccepted(touche.isAccepted());
            return;
        }
    }
    // Undo and redo replay the history and add nothing to it.
    if (evenement->matches(QKeySequence::Undo) || evenement->matches(QKeySequence::Redo) ||
        isReadOnly()) {
        const Interne interne(FModificationsInternes);
        QLineEdit::keyPressEvent(evenement);
        return;
    }
    qsizetype inseres = 0;
    if (evenement->matches(QKeySequence::Paste)) {
        // Ctrl+Shift+Insert pastes the X11 selection, as Qt does.
        const bool selection =
            evenement->key() == Qt::Key_Insert &&
            evenement->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
            QGuiApplication::clipboard()->supportsSelection();
        Coller(selection ? QClipboard::Selection : QClipboard::Clipboard);
        evenement->accept();
        return;
    } else if (TexteTape(*evenement)) {
        inseres = evenement->text().size();
    }
    if (inseres > 0 && LongueurApres(inseres) > kLongueurMax) {
        Refuser(LongueurApres(inseres));
        evenement->accept();
        return;
    }
    static const QKeySequence::StandardKey effacements[] = {QKeySequence::Cut,
                                                            QKeySequence::Delete,
                                                            QKeySequence::Backspace,
                                                            QKeySequence::DeleteStartOfWord,
                                                            QKeySequence::DeleteEndOfWord,
                                                            QKeySequence::DeleteEndOfLine,
                                                            QKeySequence::DeleteCompleteLine};
    const bool efface =
        std::any_of(std::begin(effacements), std::end(effacements),
                    [&](QKeySequence::StandardKey touche) { return evenement->matches(touche); });
    if (inseres > 0 || efface || !evenement->text().isEmpty()) {
        Modifier(inseres, [&] { QLineEdit::keyPressEvent(evenement); });
    } else {
        QLineEdit::keyPressEvent(evenement);
    }
}

void TEdit::inputMethodEvent(QInputMethodEvent* evenement) {
    const QString validee = TexteAdmis(evenement->commitString());
    if (validee != evenement->commitString()) {
        QInputMethodEvent admis(evenement->preeditString(), evenement->attributes());
        admis.setCommitString(validee, evenement->replacementStart(),
                              evenement->replacementLength());
        inputMethodEvent(&admis);
        return;
    }
    const qsizetype inseres = evenement->commitString().size();
    if (isReadOnly() || (inseres == 0 && evenement->replacementLength() == 0)) {
        QLineEdit::inputMethodEvent(evenement); // a composition still in progress
        return;
    }
    const qsizetype longueur = LongueurApres(inseres, evenement->replacementLength());
    if (longueur > kLongueurMax) {
        // The composition goes on; only its committed text is refused.
        QInputMethodEvent sansTexte(evenement->preeditString(), evenement->attributes());
        QLineEdit::inputMethodEvent(&sansTexte);
        Refuser(longueur);
        return;
    }
    Modifier(inseres, [&] { QLineEdit::inputMethodEvent(evenement); });
}

void TEdit::mouseReleaseEvent(QMouseEvent* evenement) {
    QClipboard* pressePapiers = QGuiApplication::clipboard();
    if (evenement->button() != Qt::MiddleButton || !pressePapiers->supportsSelection() ||
        isReadOnly()) {
        QLineEdit::mouseReleaseEvent(evenement);
        return;
    }
    // The middle button inserts the X11 selection at the cursor, replacing nothing.
    deselect();
    Coller(QClipboard::Selection);
    evenement->accept();
}

TEdit::VerdictGlisser TEdit::Juger(const QDropEvent& evenement) const {
    VerdictGlisser verdict;
    if (isReadOnly()) {
        verdict.pris = true; // Qt's own, which takes nothing into a read-only box
        return verdict;
    }
    // Qt inserts the dropped text before it takes a moved one from its place.
    const QMimeData* donnees = evenement.mimeData();
    if (evenement.source() == nullptr && donnees != nullptr && donnees->hasText()) {
        // Another X client's text is read as a paste's is, with an end to
        // the wait, counted as it comes and never held whole.
        if (const std::optional<TCollageX> lu = LireGlisserX(kLongueurMax - text().size())) {
            verdict.longueur = text().size() + lu->longueur;
            verdict.auMoins = !lu->complet;
            verdict.admis = lu->texte;
            verdict.pris = lu->texte.has_value();
            return verdict;
        }
    }
    verdict.longueur = text().size() + (donnees != nullptr ? LongueurAdmise(donnees->text()) : 0);
    verdict.pris = verdict.longueur <= kLongueurMax;
    return verdict;
}

void TEdit::dragEnterEvent(QDragEnterEvent* evenement) {
    FGlisser = Juger(*evenement);
    if (!FGlisser->pris && FGlisser->longueur > kLongueurMax) {
        // Said as it enters: refused before the button is released, the
        // drop never happens, and the program it comes from keeps its text.
        Refuser(FGlisser->longueur, FGlisser->auMoins);
    }
    RepondreAuGlisser(evenement);
}

void TEdit::dragMoveEvent(QDragMoveEvent* evenement) {
    RepondreAuGlisser(evenement);
}

void TEdit::dragLeaveEvent(QDragLeaveEvent* evenement) {
    FGlisser.reset();
    QLineEdit::dragLeaveEvent(evenement);
}

void TEdit::RepondreAuGlisser(QDragMoveEvent* evenement) {
    if (!FGlisser) {
        FGlisser = Juger(*evenement);
    }
    // A move from elsewhere would have the other program delete its text:
    // the box takes a copy, or nothing when a copy is not offered.
    const bool deLaBoite = evenement->source() == this;
    if (!FGlisser->pris || (!deLaBoite && !(evenement->possibleActions() & Qt::CopyAction))) {
        QDragLeaveEvent fin;
        QLineEdit::dragLeaveEvent(&fin); // hides the drop caret
        evenement->ignore();
        return;
    }
    QLineEdit::dragMoveEvent(evenement);
    if (evenement->isAccepted() && !deLaBoite) {
        evenement->setDropAction(Qt::CopyAction);
        evenement->accept();
    }
}

void TEdit::dropEvent(QDropEvent* evenement) {
    const VerdictGlisser verdict = FGlisser ? *FGlisser : Juger(*evenement);
    FGlisser.reset();
    if (!verdict.pris) {
        QDragLeaveEvent fin;
        QLineEdit::dragLeaveEvent(&fin); // hides the drop caret
        evenement->ignore();
        if (verdict.longueur > kLongueurMax) {
            Refuser(verdict.longueur, verdict.auMoins);
        }
        return;
    }
    QString admis;
    if (verdict.admis) {
        admis = *verdict.admis;
    } else {
        const QString offert = evenement->mimeData()->text();
        admis = TexteAdmis(offert);
        // A move within the box is Qt's own; any other drop is inserted
        // here, as a paste is, one undoable step (Qt's would merge with the
        // typing before it), and always as a copy.
        if (isReadOnly() || (admis == offert && evenement->source() == this)) {
            Modifier(admis.size(), [&] { QLineEdit::dropEvent(evenement); });
            return;
        }
    }
    QDragLeaveEvent fin;
    QLineEdit::dragLeaveEvent(&fin);
    const int position = cursorPositionAt(evenement->position().toPoint());
    Modifier(admis.size(), [&] {
        deselect();
        setCursorPosition(position);
        InsererEnUneEtape(admis);
    });
    evenement->setDropAction(Qt::CopyAction);
    evenement->accept();
}

QMenu* TEdit::MenuContextuel() {
    // Qt's own menu asks the clipboard's owner for its whole text, with its
    // own wait, to tell whether "Coller" is enabled: a menu of the same
    // actions, in the same order and words, asks nothing of another X
    // client but whether it holds the clipboard.
    if (isReadOnly()) {
        return createStandardContextMenu();
    }
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("qt_edit_menu"));
    const auto ajouter = [&](const QString& intitule,
                             std::optional<QKeySequence::StandardKey> touche, const char* icone,
                             bool actif, std::function<void()> commande) {
        QString texte = intitule;
        if (touche && QGuiApplication::styleHints()->showShortcutsInContextMenus()) {
            texte += QLatin1Char('\t') + QKeySequence(*touche).toString(QKeySequence::NativeText);
        }
        QAction* action = menu->addAction(texte);
        action->setIcon(QIcon::fromTheme(QLatin1String(icone)));
        action->setEnabled(actif);
        connect(action, &QAction::triggered, this, std::move(commande));
    };
    const bool choisi = hasSelectedText();
    const bool visible = echoMode() == QLineEdit::Normal;
    QClipboard* pressePapiers = QGuiApplication::clipboard();
    const bool aColler = SelectionXTenueAilleurs(QClipboard::Clipboard) ||
                         !pressePapiers->text(QClipboard::Clipboard).isEmpty();
    ajouter(QLineEdit::tr("&Undo"), QKeySequence::Undo, "edit-undo", isUndoAvailable(),
            [this] { undo(); });
    ajouter(QLineEdit::tr("&Redo"), QKeySequence::Redo, "edit-redo", isRedoAvailable(),
            [this] { redo(); });
    menu->addSeparator();
    ajouter(QLineEdit::tr("Cu&t"), QKeySequence::Cut, "edit-cut", choisi && visible,
            [this] { Modifier(0, [this] { cut(); }); });
    ajouter(QLineEdit::tr("&Copy"), QKeySequence::Copy, "edit-copy", choisi && visible,
            [this] { copy(); });
    ajouter(QLineEdit::tr("&Paste"), QKeySequence::Paste, "edit-paste", aColler,
            [this] { Coller(); });
    ajouter(QLineEdit::tr("Delete"), std::nullopt, "edit-delete", !text().isEmpty() && choisi,
            [this] { Modifier(0, [this] { del(); }); });
    menu->addSeparator();
    ajouter(QLineEdit::tr("Select All"), QKeySequence::SelectAll, "select-all",
            !text().isEmpty() && selectedText().size() != text().size(), [this] { selectAll(); });
    return menu;
}

void TEdit::contextMenuEvent(QContextMenuEvent* evenement) {
    QMenu* menu = MenuContextuel();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(evenement->globalPos());
}

qsizetype TEdit::LongueurApres(qsizetype inseres, qsizetype remplaces) const {
    return text().size() - selectionLength() - remplaces + inseres;
}

void TEdit::Refuser(qsizetype longueur, bool auMoins) {
    QApplication::beep();
    QToolTip::showText(mapToGlobal(QPoint(0, height())),
                       auMoins ? MessageRefusAuMoins(longueur) : MessageRefus(longueur), this,
                       QRect(), 10000);
}

void TEdit::Modifier(qsizetype inseres, const std::function<void()>& action) {
    const QString avant = text();
    const qsizetype selection = selectionLength();
    // The action removes at most the whole text and inserts at most `inseres`:
    // emptying the history first keeps this action itself undoable.
    if (FHistorique + avant.size() + inseres + 2 > kHistoriqueMax) {
        OublierHistorique();
    }
    {
        const Interne interne(FModificationsInternes);
        action();
    }
    const QString apres = text();
    if (apres == avant && inseres == 0) {
        return;
    }
    // Qt records each character replaced or inserted, then any further one
    // removed, and a separator or two.
    const qsizetype autresRetires =
        std::max<qsizetype>(0, avant.size() - selection + inseres - apres.size());
    FHistorique += selection + inseres + autresRetires + 2;
}

void TEdit::OublierHistorique() {
    // Qt empties the history when the whole text is set; the cursor and the
    // selection are put back where they were.
    const int debut = selectionStart();
    const int selection = selectionLength();
    const int curseur = cursorPosition();
    const bool modifie = isModified();
    PoserTexte(text());
    if (selection > 0 && curseur == debut) {
        setSelection(debut + selection, -selection);
    } else if (selection > 0) {
        setSelection(debut, selection);
    } else {
        setCursorPosition(curseur);
    }
    setModified(modifie);
    FHistorique = 0;
}

void TEdit::Coller(QClipboard::Mode mode) {
    if (isReadOnly()) {
        return;
    }
    // Another X client's text is read in slices, cleaned and counted as it
    // comes, never held whole: a text too long is refused on its count.
    const qsizetype place = kLongueurMax - LongueurApres(0);
    if (const std::optional<TCollageX> collage = LireSelectionX(mode, place)) {
        if (collage->longueur > place) {
            RendreLaMemoire();
            Refuser(LongueurApres(collage->longueur), !collage->complet);
        } else if (collage->texte && (!collage->texte->isEmpty() || hasSelectedText())) {
            Modifier(collage->texte->size(), [&] { InsererEnUneEtape(*collage->texte); });
        }
        return;
    }
    // Measured as the box would take it, and cleaned only when taken.
    QString offert = QGuiApplication::clipboard()->text(mode);
    const qsizetype longueur = LongueurApres(LongueurAdmise(offert));
    if (longueur > kLongueurMax) {
        // Only a text fetched from another program is this box's alone;
        // one the program's own clipboard holds frees nothing here.
        const bool rapatrie = offert.isDetached();
        offert = QString();
        if (rapatrie) {
            RendreLaMemoire();
        }
        Refuser(longueur);
        return;
    }
    const QString texte = TexteAdmis(offert);
    if (texte.isEmpty() && !hasSelectedText()) {
        return;
    }
    Modifier(texte.size(), [&] { InsererEnUneEtape(texte); });
}

bool TEdit::Remplacer(qsizetype debut, qsizetype fin, const QString& texte) {
    const QString actuel = text();
    const auto coupe = [&](qsizetype i) {
        return i > 0 && i < actuel.size() && actuel[i].isLowSurrogate() &&
               actuel[i - 1].isHighSurrogate();
    };
    if (isReadOnly() || debut < 0 || fin < debut || fin > actuel.size() || coupe(debut) ||
        coupe(fin)) {
        QApplication::beep();
        return false;
    }
    const qsizetype longueur = actuel.size() - (fin - debut) + LongueurAdmise(texte);
    if (longueur > kLongueurMax) {
        Refuser(longueur);
        return false;
    }
    const QString admis = TexteAdmis(texte);
    if (admis.isEmpty() && debut == fin) {
        return true;
    }
    Modifier(admis.size(), [&] {
        setSelection(static_cast<int>(debut), static_cast<int>(fin - debut));
        InsererEnUneEtape(admis);
    });
    return true;
}

void TEdit::InsererEnUneEtape(const QString& texte) {
    FermerEtapeHistorique();
    insert(texte);
    FermerEtapeHistorique();
}

void TEdit::FermerEtapeHistorique() {
    // Replacing a selection starts a step by itself; an empty box has none.
    if (hasSelectedText() || text().isEmpty()) {
        return;
    }
    // There and back, unseen: the line's own signals (the repaint, the caret
    // event a screen reader would speak) are held while the cursor moves.
    QObject* ligne = nullptr;
    for (QObject* enfant : children()) {
        if (qstrcmp(enfant->metaObject()->className(), "QWidgetLineControl") == 0) {
            ligne = enfant;
        }
    }
    const QSignalBlocker silence(ligne);
    const int curseur = cursorPosition();
    setCursorPosition(curseur > 0 ? curseur - 1 : curseur + 1);
    setCursorPosition(curseur);
}
