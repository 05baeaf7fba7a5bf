#include "Controles.h"

#include <QAbstractListModel>
#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

// The rows of a list box, kept as UTF-8 in one buffer: a refill of many rows
// is two allocations and one model reset, and a row becomes a QString only
// when it is painted or searched.
class TLignesListe : public QAbstractListModel {
public:
    explicit TLignesListe(QObject* parent) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(FFins.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount()) {
            return {};
        }
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return Texte(index.row());
        case Qt::SizeHintRole:
            return QSize(1, FHauteurLigne);
        default:
            return {};
        }
    }

    QString Texte(int ligne) const {
        const std::string_view vue = Vue(ligne);
        return QString::fromUtf8(vue.data(), static_cast<qsizetype>(vue.size()));
    }

    std::string_view Vue(int ligne) const {
        const std::size_t fin = FFins[static_cast<std::size_t>(ligne)];
        const std::size_t debut = ligne == 0 ? 0 : FFins[static_cast<std::size_t>(ligne) - 1];
        return std::string_view(FTexte).substr(debut, fin - debut);
    }

    void Remplacer(const std::vector<std::string_view>& lignes) {
        beginResetModel();
        std::size_t taille = 0;
        for (std::string_view ligne : lignes) {
            taille += ligne.size();
        }
        FTexte.clear();
        FTexte.reserve(taille);
        FFins.clear();
        FFins.reserve(lignes.size());
        for (std::string_view ligne : lignes) {
            FTexte.append(ligne);
            FFins.push_back(FTexte.size());
        }
        endResetModel();
    }

    void SetHauteurLigne(int hauteur) {
        FHauteurLigne = hauteur;
        if (!FFins.empty()) {
            emit dataChanged(index(0), index(rowCount() - 1), {Qt::SizeHintRole});
        }
    }

private:
    std::string FTexte;
    std::vector<std::size_t> FFins;
    int FHauteurLigne = 13;
};

QString AbregerLigne(const QString& texte, const QFontMetricsF& mesures, qreal largeur,
                     const QString& separateur) {
    if (mesures.horizontalAdvance(texte) <= largeur) {
        return texte;
    }
    qsizetype debutFin = separateur.isEmpty() ? -1 : texte.lastIndexOf(separateur);
    // A negative salary: the separator then the minus sign.
    if (debutFin >= separateur.size() &&
        QStringView(texte).mid(debutFin - separateur.size(), separateur.size()) == separateur) {
        debutFin -= separateur.size();
    }
    if (debutFin > 0) {
        const QString fin = texte.mid(debutFin);
        const qreal reste = largeur - mesures.horizontalAdvance(fin);
        if (reste >= mesures.horizontalAdvance(QString(QChar(0x2026)))) {
            return mesures.elidedText(texte.left(debutFin), Qt::ElideMiddle, reste) + fin;
        }
    }
    return mesures.elidedText(texte, Qt::ElideMiddle, largeur);
}

namespace {
// Paints each row shortened to fit its list, and shows the whole row as a
// tooltip where it was shortened.
class TDelegueLigne : public QStyledItemDelegate {
public:
    explicit TDelegueLigne(TListBox* liste) : QStyledItemDelegate(liste), FListe(liste) {}

    QString TexteAffiche(const QStyleOptionViewItem& option, const QModelIndex& index) const {
        QStyleOptionViewItem ligne(option);
        initStyleOption(&ligne, index);
        return Abreger(ligne);
    }

    void paint(QPainter* peintre, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem ligne(option);
        initStyleOption(&ligne, index);
        ligne.text = Abreger(ligne);
        ligne.textElideMode = Qt::ElideNone;
        const QWidget* widget = ligne.widget;
        QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &ligne, peintre, widget);
    }

    bool helpEvent(QHelpEvent* evenement, QAbstractItemView* vue,
                   const QStyleOptionViewItem& option, const QModelIndex& index) override {
        if (evenement->type() != QEvent::ToolTip || !index.isValid()) {
            return QStyledItemDelegate::helpEvent(evenement, vue, option, index);
        }
        const QString texte = index.data(Qt::DisplayRole).toString();
        if (TexteAffiche(option, index) != texte) {
            QToolTip::showText(evenement->globalPos(), texte, vue->viewport(), option.rect);
        } else {
            QToolTip::hideText();
        }
        return true;
    }

private:
    QString Abreger(const QStyleOptionViewItem& ligne) const {
        const QWidget* widget = ligne.widget;
        QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
        // The margins the style leaves on each side of an item's text.
        const int marge = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect zone = style->subElementRect(QStyle::SE_ItemViewItemText, &ligne, widget);
        return AbregerLigne(ligne.text, QFontMetricsF(ligne.font), zone.width() - 2 * marge,
                            FListe->FinGardee());
    }

    TListBox* FListe;
};
} // namespace

bool TLabel::event(QEvent* evenement) {
    const bool resultat = QLabel::event(evenement);
    if (evenement->type() == QEvent::Polish || evenement->type() == QEvent::FontChange ||
        evenement->type() == QEvent::Show) {
        resize(sizeHint().width(), height());
    }
    return resultat;
}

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

qsizetype TEdit::LongueurApres(qsizetype inseres, qsizetype remplaces) const {
    return text().size() - selectionLength() - remplaces + inseres;
}

void TEdit::Refuser(qsizetype longueur) {
    QApplication::beep();
    QToolTip::showText(mapToGlobal(QPoint(0, height())), MessageRefus(longueur), this, QRect(),
                       10000);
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

void TEdit::Coller() {
    const qsizetype inseres = QGuiApplication::clipboard()->text().size();
    const qsizetype longueur = LongueurApres(inseres);
    if (longueur > kLongueurMax) {
        Refuser(longueur);
        return;
    }
    Modifier(inseres, [this] { paste(); });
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

TStatusBar::TStatusBar(QWidget* parent) : QStatusBar(parent), FAnnonce(*this) {
    if (parent != nullptr) {
        parent->installEventFilter(this);
        AlignerEnBas();
    }
}

void TStatusBar::SetSimpleText(const std::string& texte) {
    const QString message = QString::fromStdString(texte);
    showMessage(message);
    if (!message.isEmpty()) {
        FAnnonce.Annoncer(message);
    }
}

bool TStatusBar::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == parentWidget() && evenement->type() == QEvent::Resize) {
        AlignerEnBas();
    }
    return QStatusBar::eventFilter(objet, evenement);
}

void TStatusBar::AlignerEnBas() {
    const QWidget* parent = parentWidget();
    setGeometry(0, parent->height() - height(), parent->width(), height());
}

TSpeedButton::TSpeedButton(QWidget* parent) : QToolButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(this, &QToolButton::clicked, this, [this] { DeclencherEvenement(OnClick, this); });
}

TPanel::TPanel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::NoFrame);
}

void TPanel::paintEvent(QPaintEvent* /*evenement*/) {
    // The lowered bevel sits one pixel inside the panel's edge: shadow at the
    // top and left, light at the bottom and right.
    QPainter peintre(this);
    TTraceurPixels traceur(peintre);
    traceur.Cadre(traceur.SurLesPixels(QRectF(rect().adjusted(1, 1, -1, -1))),
                  palette().color(QPalette::Dark), palette().color(QPalette::Light));
}

TListBox::TListBox(QWidget* parent) : QListView(parent), FLignes(new TLignesListe(this)) {
    setModel(FLignes);
    setItemDelegate(new TDelegueLigne(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!FRemplissage && ItemIndex() >= 0) {
            DeclencherEvenement(OnClick, this);
        }
    });
}

int TListBox::ItemIndex() const {
    const QModelIndexList lignes = selectionModel()->selectedIndexes();
    return lignes.isEmpty() ? -1 : lignes.first().row();
}

int TListBox::Count() const {
    return FLignes->rowCount();
}

std::string TListBox::Item(int index) const {
    if (index < 0 || index >= Count()) {
        return {};
    }
    return std::string(FLignes->Vue(index));
}

void TListBox::RemplacerLignes(const std::vector<std::string_view>& lignes) {
    FRemplissage = true;
    // The reset clears the selection and the current row, and the view lays
    // out and repaints once afterwards.
    FLignes->Remplacer(lignes);
    FRemplissage = false;
}

void TListBox::SetItemHeight(int hauteur) {
    FHauteurLigne = hauteur;
    FLignes->SetHauteurLigne(hauteur);
}

void TListBox::SetFinGardee(const QString& separateur) {
    FFinGardee = separateur;
    viewport()->update();
}

QString TListBox::TexteAffiche(int index) const {
    const QModelIndex ligne = FLignes->index(index);
    if (!ligne.isValid()) {
        return {};
    }
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(ligne);
    return static_cast<const TDelegueLigne*>(itemDelegate())->TexteAffiche(option, ligne);
}

QItemSelectionModel::SelectionFlags TListBox::selectionCommand(const QModelIndex& index,
                                                               const QEvent* evenement) const {
    // One selected row that the user moves but never clears: no toggling with
    // Ctrl, nothing for a click below the last row.
    if (!index.isValid() || selectionModel()->isSelected(index)) {
        return QItemSelectionModel::NoUpdate;
    }
    if (evenement != nullptr && evenement->type() == QEvent::MouseButtonRelease) {
        return QItemSelectionModel::NoUpdate;
    }
    // Only the left button chooses a row, also when dragged across the rows.
    if (evenement != nullptr && (evenement->type() == QEvent::MouseButtonPress ||
                                 evenement->type() == QEvent::MouseButtonDblClick ||
                                 evenement->type() == QEvent::MouseMove)) {
        const auto* souris = static_cast<const QMouseEvent*>(evenement);
        if (!(souris->buttons() & Qt::LeftButton)) {
            return QItemSelectionModel::NoUpdate;
        }
    }
    return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
}

void TListBox::mousePressEvent(QMouseEvent* evenement) {
    const QModelIndex index = indexAt(evenement->position().toPoint());
    const bool dejaChoisie = index.isValid() && selectionModel()->isSelected(index) &&
                             evenement->button() == Qt::LeftButton;
    QListView::mousePressEvent(evenement);
    // A click on the selected row is a choice too: it raises OnClick again.
    if (dejaChoisie) {
        DeclencherEvenement(OnClick, this);
    }
}

void TListBox::focusInEvent(QFocusEvent* evenement) {
    // The item view would make the first row current on entry, unselected, so
    // that the first arrow key skipped it; here the first key selects row 0.
    QAbstractScrollArea::focusInEvent(evenement);
    viewport()->update();
}

void TListBox::focusOutEvent(QFocusEvent* evenement) {
    QListView::focusOutEvent(evenement);
    viewport()->update();
}

void TListBox::initViewItemOption(QStyleOptionViewItem* option) const {
    QListView::initViewItemOption(option);
    // The selection is drawn in the active colours only where the keyboard
    // focus is.
    if (hasFocus()) {
        option->state |= QStyle::State_Active;
        return;
    }
    option->state &= ~QStyle::State_Active;
    QPalette& palette = option->palette;
    if (palette.color(QPalette::Inactive, QPalette::Highlight) ==
        palette.color(QPalette::Active, QPalette::Highlight)) {
        // A palette with one selection colour for both (Qt's own): the
        // inactive one is that colour halfway to the list's background, under
        // the ordinary text colour.
        const QColor actif = palette.color(QPalette::Active, QPalette::Highlight);
        const QColor fond = palette.color(QPalette::Active, QPalette::Base);
        palette.setColor(QPalette::Inactive, QPalette::Highlight,
                         QColor::fromRgbF((actif.redF() + fond.redF()) / 2,
                                          (actif.greenF() + fond.greenF()) / 2,
                                          (actif.blueF() + fond.blueF()) / 2));
        palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                         palette.color(QPalette::Active, QPalette::Text));
    }
}

bool TListBox::event(QEvent* evenement) {
    const bool resultat = QListView::event(evenement);
    if (evenement->type() == QEvent::Paint && hasFocus()) {
        PeindreCadreFocus(*this);
    }
    return resultat;
}

TTraceurPixels::TTraceurPixels(QPainter& peintre)
    : FPeintre(peintre), FVersAppareil(peintre.deviceTransform()),
      FDepuisAppareil(FVersAppareil.inverted()),
      FEpaisseur(qMax(1, qRound(peintre.device()->devicePixelRatioF()))) {}

QRect TTraceurPixels::SurLesPixels(const QRectF& rectangle) const {
    const QRectF appareil = FVersAppareil.mapRect(rectangle);
    return QRect(QPoint(qRound(appareil.left()), qRound(appareil.top())),
                 QPoint(qRound(appareil.right()) - 1, qRound(appareil.bottom()) - 1));
}

void TTraceurPixels::Remplir(const QRect& pixels, const QColor& couleur) {
    // Whole device pixels, mapped back: the fill covers exactly those.
    FPeintre.fillRect(FDepuisAppareil.mapRect(QRectF(pixels)), couleur);
}

void TTraceurPixels::Cadre(const QRect& pixels, const QColor& hautGauche, const QColor& basDroite) {
    const int e = FEpaisseur;
    Remplir(QRect(pixels.left(), pixels.top(), pixels.width(), e), hautGauche);
    Remplir(QRect(pixels.left(), pixels.top(), e, pixels.height()), hautGauche);
    Remplir(QRect(pixels.left() + e, pixels.bottom() - e + 1, pixels.width() - e, e), basDroite);
    Remplir(QRect(pixels.right() - e + 1, pixels.top() + e, e, pixels.height() - e), basDroite);
}

void PeindreCadreGroupe(QGroupBox& boite) {
    QPainter peintre(&boite);
    const QPalette& palette = boite.palette();
    const QFontMetrics mesures(boite.font());
    // The frame's top edge runs through the middle of the caption: a dark
    // line and a light one inside it, each as thick as a logical pixel
    // rounded to whole device pixels.
    TTraceurPixels traceur(peintre);
    const int e = traceur.Epaisseur();
    const QRect cadre =
        traceur.SurLesPixels(QRectF(boite.rect().adjusted(0, mesures.height() / 2, 0, 0)));
    const QColor sombre = palette.color(QPalette::Dark);
    const QColor clair = palette.color(QPalette::Light);
    traceur.Cadre(cadre.adjusted(0, 0, -e, -e), sombre, sombre);
    traceur.Cadre(cadre.adjusted(e, e, 0, 0), clair, clair);
    const QString titre = boite.title();
    if (!titre.isEmpty()) {
        // The caption's own spaces keep the frame line off its letters.
        const QRect zone(8, 0, mesures.horizontalAdvance(titre), mesures.height());
        peintre.fillRect(zone, palette.color(QPalette::Window));
        peintre.setPen(palette.color(boite.isEnabled() ? QPalette::Active : QPalette::Disabled,
                                     QPalette::WindowText));
        peintre.drawText(zone, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, titre);
    }
}

void TGroupBox::paintEvent(QPaintEvent* /*evenement*/) {
    PeindreCadreGroupe(*this);
}

void TRadioGroup::paintEvent(QPaintEvent* /*evenement*/) {
    PeindreCadreGroupe(*this);
}

TRadioGroup::TRadioGroup(QWidget* parent)
    : QGroupBox(parent), FBoutons(new QButtonGroup(this)), FColonne(new QVBoxLayout(this)) {
    FBoutons->setExclusive(true);
    // The items share the group's height evenly, as tall as the style wants
    // them: the layout's own margins would leave them too little.
    FColonne->setContentsMargins(8, 0, 8, 2);
    FColonne->setSpacing(0);
    connect(FBoutons, &QButtonGroup::idToggled, this, [this](int index, bool coche) {
        if (coche) {
            BoutonCoche(index);
        }
    });
}

void TRadioGroup::SetItems(const QStringList& items) {
    const QList<QAbstractButton*> boutons = FBoutons->buttons();
    if (boutons.size() == items.size()) {
        // Same items renamed (a new language): the selection stays.
        for (int i = 0; i < items.size(); ++i) {
            FBoutons->button(i)->setText(items[i]);
        }
        FItems = items;
        return;
    }
    for (QAbstractButton* bouton : boutons) {
        FBoutons->removeButton(bouton);
        delete bouton;
    }
    FItems = items;
    FItemIndex = -1;
    for (int i = 0; i < FItems.size(); ++i) {
        auto* bouton = new QRadioButton(FItems[i], this);
        FBoutons->addButton(bouton, i);
        FColonne->addWidget(bouton);
    }
}

void TRadioGroup::SetItemIndex(int index) {
    index = std::max(index, -1);
    index = std::min(index, static_cast<int>(FItems.size()) - 1);
    if (index == FItemIndex) {
        return;
    }
    FItemIndex = index;
    CocherBouton(index);
    if (index >= 0) {
        DeclencherEvenement(OnClick, this);
    }
}

void TRadioGroup::CocherBouton(int index) {
    if (QAbstractButton* bouton = FBoutons->button(index)) {
        bouton->setChecked(true);
        return;
    }
    if (QAbstractButton* coche = FBoutons->checkedButton()) {
        // An exclusive group keeps one button checked: let go of it briefly.
        FBoutons->setExclusive(false);
        coche->setChecked(false);
        FBoutons->setExclusive(true);
    }
}

void TRadioGroup::BoutonCoche(int index) {
    // A programmatic change has already updated the index and raises its own.
    if (index == FItemIndex) {
        return;
    }
    FItemIndex = index;
    DeclencherEvenement(OnClick, this);
}
