// A one-line edit box bounded in its length and in its undo history.
#include "Edit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QToolTip>

#include <algorithm>
#include <iterator>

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

} // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    // A backstop only: every way a user puts text in refuses it before Qt
    // would cut it here.
    setMaxLength(kLongueurMax);
}

void TEdit::SetText(const std::string& texte) {
    const QString valeur = QString::fromStdString(texte);
    if (valeur.size() > kLongueurMax) {
        Refuser(valeur.size());
        return;
    }
    setText(valeur);
    FHistorique = 0;
}

QString TEdit::MessageRefus(qsizetype longueur) {
    const QLocale francais(QLocale::French, QLocale::France);
    return QStringLiteral("Texte refusé : cette zone accepte au plus %1 caractères, le texte en "
                          "aurait %2. Rien n'a été modifié.")
        .arg(francais.toString(kLongueurMax), francais.toString(static_cast<qlonglong>(longueur)));
}

void TEdit::keyPressEvent(QKeyEvent* evenement) {
    // Undo and redo replay the history and add nothing to it.
    if (evenement->matches(QKeySequence::Undo) || evenement->matches(QKeySequence::Redo) ||
        isReadOnly()) {
        QLineEdit::keyPressEvent(evenement);
        return;
    }
    qsizetype inseres = 0;
    if (evenement->matches(QKeySequence::Paste)) {
        // Ctrl+Shift+Insert pastes the X11 selection, as Qt does.
        QClipboard* pressePapiers = QGuiApplication::clipboard();
        const bool selection =
            evenement->key() == Qt::Key_Insert &&
            evenement->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
            pressePapiers->supportsSelection();
        inseres =
            pressePapiers->text(selection ? QClipboard::Selection : QClipboard::Clipboard).size();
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
    const qsizetype inseres = pressePapiers->text(QClipboard::Selection).size();
    if (text().size() + inseres > kLongueurMax) {
        Refuser(text().size() + inseres);
        evenement->accept();
        return;
    }
    Modifier(inseres, [&] { QLineEdit::mouseReleaseEvent(evenement); });
}

void TEdit::dropEvent(QDropEvent* evenement) {
    const qsizetype inseres = evenement->mimeData()->text().size();
    // Qt inserts the dropped text before it takes a moved one from its place.
    if (!isReadOnly() && text().size() + inseres > kLongueurMax) {
        QDragLeaveEvent fin;
        QLineEdit::dragLeaveEvent(&fin); // hides the drop caret
        evenement->ignore();
        Refuser(text().size() + inseres);
        return;
    }
    Modifier(inseres, [&] { QLineEdit::dropEvent(evenement); });
}

void TEdit::contextMenuEvent(QContextMenuEvent* evenement) {
    // Qt's own menu, translated, with paste, cut and delete going through the
    // same checks as their keys.
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction* action : menu->actions()) {
        const QString intitule = action->text().section(QLatin1Char('\t'), 0, 0);
        std::function<void()> commande;
        if (intitule == QLineEdit::tr("&Paste")) {
            commande = [this] { Coller(); };
        } else if (intitule == QLineEdit::tr("Cu&t")) {
            commande = [this] { Modifier(0, [this] { cut(); }); };
        } else if (intitule == QLineEdit::tr("Delete")) {
            commande = [this] { Modifier(0, [this] { del(); }); };
        }
        if (commande) {
            QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, commande);
        }
    }
    menu->popup(evenement->globalPos());
}

qsizetype TEdit::LongueurApres(qsizetype inseres, qsizetype remplaces) const {
    return text().size() - selectionLength() - remplaces + inseres;
}

void TEdit::Refuser(qsizetype longueur) {
    QApplication::beep();
    QToolTip::showText(mapToGlobal(QPoint(0, height())), MessageRefus(longueur), this, QRect(),
                       10000);
}

void TEdit::Modifier(qsizetype inseres, const std::function<void()>& action) {
    const QString avant = text();
    const qsizetype selection = selectionLength();
    // The action removes at most the whole text and inserts at most `inseres`:
    // emptying the history first keeps this action itself undoable.
    if (FHistorique + avant.size() + inseres + 2 > kHistoriqueMax) {
        OublierHistorique();
    }
    action();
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
    setText(text());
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

void TEdit::Coller() {
    const qsizetype inseres = QGuiApplication::clipboard()->text().size();
    const qsizetype longueur = LongueurApres(inseres);
    if (longueur > kLongueurMax) {
        Refuser(longueur);
        return;
    }
    Modifier(inseres, [this] { paste(); });
}
