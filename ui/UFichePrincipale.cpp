#include "UFichePrincipale.h"

#include <QEvent>
#include <QIcon>

#include <memory>

#include "IconeProgramme.h"
#include "UClassesGestionEntreprise.h"

TfrmGestionEntreprise::TfrmGestionEntreprise(QWidget* parent) : TForm(parent) {
    setupUi(this);
    FixerTailleMinimale();
    // The one built in; the desktop's themed one, if any, once the window is
    // painted (see event).
    setWindowIcon(IconeProgramme());

    OnShow = [this](QObject* Sender) { FormShow(Sender); };
    RgTypeEmploye->OnClick = [this](QObject* Sender) { RgTypeEmployeClick(Sender); };
    BtnAjouterFiliale->OnClick = [this](QObject* Sender) { BtnAjouterFilialeClick(Sender); };
    ListBoxFiliales->OnClick = [this](QObject* Sender) { ListBoxFilialesClick(Sender); };
    BtnSupprimerFiliale->OnClick = [this](QObject* Sender) { BtnSupprimerFilialeClick(Sender); };
    BtnAjoutEmploye->OnClick = [this](QObject* Sender) { BtnAjoutEmployeClick(Sender); };
    BtnSuppEmploye->OnClick = [this](QObject* Sender) { BtnSuppEmployeClick(Sender); };

    // The control that has the focus when the window first becomes active.
    ListBoxFiliales->setFocus(Qt::OtherFocusReason);

    FormCreate(this);
}

TfrmGestionEntreprise::~TfrmGestionEntreprise() {
    FormDestroy(this);
}

bool TfrmGestionEntreprise::event(QEvent* evenement) {
    if (evenement->type() == QEvent::Paint && !FIconeDuThemeCherchee) {
        FIconeDuThemeCherchee = true;
        // Queued, so that it runs once the first frame is on screen: looking
        // through an icon theme reads and parses its whole index.
        QMetaObject::invokeMethod(this, &TfrmGestionEntreprise::AdopterIconeDuTheme,
                                  Qt::QueuedConnection);
    }
    return TForm::event(evenement);
}

void TfrmGestionEntreprise::AdopterIconeDuTheme() {
    // The desktop's themed icon for the program's id where it has one (the
    // installed one, or a theme's own drawing), as Qt's fromTheme with a
    // fallback chooses it.
    const QIcon theme = QIcon::fromTheme(QStringLiteral("fr.talbrec.GestionEntreprise"));
    if (!theme.isNull() && !theme.availableSizes().isEmpty()) {
        setWindowIcon(theme);
    }
}

void TfrmGestionEntreprise::FormCreate(QObject* /*Sender*/) {
    Entreprise = std::make_unique<TEntreprise>();
}

void TfrmGestionEntreprise::FormShow(QObject* /*Sender*/) {
    // Raises RgTypeEmployeClick, which arranges the fields for "Bureau".
    RgTypeEmploye->SetItemIndex(0);
}

void TfrmGestionEntreprise::FormDestroy(QObject* /*Sender*/) {
    Entreprise.reset();
}

void TfrmGestionEntreprise::RgTypeEmployeClick(QObject* /*Sender*/) {
    PanelAnciennete->SetVisible(true);
    PanelPrime->SetVisible(true);
    PanelCA->SetVisible(true);
    switch (RgTypeEmploye->ItemIndex()) {
    case 0:
        PanelPrime->SetVisible(false);
        PanelCA->SetVisible(false);
        break;
    case 1:
        PanelCA->SetVisible(false);
        break;
    case 2:
        PanelAnciennete->SetVisible(false);
        PanelPrime->SetVisible(false);
        break;
    default:
        break;
    }
}

std::vector<TEdit*> TfrmGestionEntreprise::ChampsFiliale() const {
    return {EdLocalisation, EdTauxAnciennete};
}

std::vector<TEdit*> TfrmGestionEntreprise::ChampsEmploye(int type) const {
    switch (type) {
    case 0:
        return {EdNomEmploye, EdSalaireBase, EdAnciennete};
    case 1:
        return {EdNomEmploye, EdSalaireBase, EdAnciennete, EdPrime};
    case 2:
        return {EdNomEmploye, EdSalaireBase, EdCA};
    default:
        return {};
    }
}

void TfrmGestionEntreprise::MarquerArgumentRefuse(const std::vector<TEdit*>& champs, int argument) {
    if (argument >= 0 && argument < static_cast<int>(champs.size())) {
        champs[static_cast<std::size_t>(argument)]->MarquerRefus();
    }
}

void TfrmGestionEntreprise::EffacerRefusFiliales() {
    for (TEdit* champ : ChampsFiliale()) {
        champ->EffacerRefus();
    }
}

void TfrmGestionEntreprise::EffacerRefusEmployes() {
    for (TEdit* champ : {EdNomEmploye, EdSalaireBase, EdAnciennete, EdPrime, EdCA}) {
        champ->EffacerRefus();
    }
}

void TfrmGestionEntreprise::BtnAjouterFilialeClick(QObject* /*Sender*/) {
    auto filiale = std::make_unique<TFiliale>();
    if (!filiale->Initialiser(EdLocalisation->Text(), EdTauxAnciennete->Text())) {
        StatusApplication->SetSimpleText("Mauvais paramètres de filiales");
        MarquerArgumentRefuse(ChampsFiliale(), filiale->ArgumentRefuse());
        return;
    }
    if (Entreprise->ContientFiliale(*filiale)) {
        StatusApplication->SetSimpleText("Doublons parmi les filiales");
        EdLocalisation->MarquerRefus();
        return;
    }
    Entreprise->AjouterFiliale(std::move(filiale));
    Entreprise->AfficherFiliales(*ListBoxFiliales);
    // The new subsidiary, listed last, is brought into view unselected.
    ListBoxFiliales->MontrerDerniereLigne();
    StatusApplication->SetSimpleText("Ajout de filiale avec succès");
    EffacerRefusFiliales();
    ListBoxEmployes->Clear();
}

void TfrmGestionEntreprise::ListBoxFilialesClick(QObject* /*Sender*/) {
    if (ListBoxFiliales->ItemIndex() < 0) {
        return;
    }
    TFiliale* filiale = Entreprise->GetFiliale(ListBoxFiliales->ItemIndex());
    if (filiale == nullptr) {
        return;
    }
    EdLocalisation->SetText(filiale->Localisation());
    EdTauxAnciennete->SetText(filiale->TauxAncienneteTexte());
    filiale->AfficherEmployes(*ListBoxEmployes);
}

void TfrmGestionEntreprise::BtnSupprimerFilialeClick(QObject* /*Sender*/) {
    if (ListBoxFiliales->ItemIndex() < 0) {
        StatusApplication->SetSimpleText("Pas de filiale sélectionnée");
        return;
    }
    Entreprise->SupprimerFiliale(ListBoxFiliales->ItemIndex());
    Entreprise->AfficherFiliales(*ListBoxFiliales);
    StatusApplication->SetSimpleText("Suppression effectuée");
    EffacerRefusFiliales();
}

void TfrmGestionEntreprise::BtnAjoutEmployeClick(QObject* /*Sender*/) {
    // Only the fields of the chosen type are read.
    std::unique_ptr<TEmploye> employe;
    bool initialise = false;
    switch (RgTypeEmploye->ItemIndex()) {
    case 0: {
        auto bureau = std::make_unique<TEmployeBureau>();
        initialise =
            bureau->Initialiser(EdNomEmploye->Text(), EdSalaireBase->Text(), EdAnciennete->Text());
        employe = std::move(bureau);
        break;
    }
    case 1: {
        auto cadre = std::make_unique<TCadre>();
        initialise = cadre->Initialiser(EdNomEmploye->Text(), EdSalaireBase->Text(),
                                        EdAnciennete->Text(), EdPrime->Text());
        employe = std::move(cadre);
        break;
    }
    case 2: {
        auto commercial = std::make_unique<TCommercial>();
        initialise =
            commercial->Initialiser(EdNomEmploye->Text(), EdSalaireBase->Text(), EdCA->Text());
        employe = std::move(commercial);
        break;
    }
    default:
        // Not reachable: the type is chosen before the window is shown and
        // the user cannot clear it.
        return;
    }
    if (!initialise) {
        StatusApplication->SetSimpleText("mauvaise saisie des paramètres");
        MarquerArgumentRefuse(ChampsEmploye(RgTypeEmploye->ItemIndex()), employe->ArgumentRefuse());
        return;
    }
    TFiliale* filiale = Entreprise->GetFiliale(ListBoxFiliales->ItemIndex());
    if (ListBoxFiliales->ItemIndex() < 0 || filiale == nullptr) {
        StatusApplication->SetSimpleText("pas de filiale d'affectation");
        return;
    }
    employe->SetFiliale(filiale);
    // A salary out of range escapes from here, the employee freed, no list changed.
    filiale->AjouterEmploye(std::move(employe));
    EffacerRefusEmployes();
    filiale->AfficherEmployes(*ListBoxEmployes);
    // The only sign of a success: the new employee, listed last, in view.
    ListBoxEmployes->MontrerDerniereLigne();
}

void TfrmGestionEntreprise::BtnSuppEmployeClick(QObject* /*Sender*/) {
    if (ListBoxEmployes->ItemIndex() < 0) {
        StatusApplication->SetSimpleText("sélection employé recquise");
        return;
    }
    if (ListBoxFiliales->ItemIndex() < 0) {
        StatusApplication->SetSimpleText("aucune filiale sélectionnée");
        return;
    }
    TFiliale* filiale = Entreprise->GetFiliale(ListBoxFiliales->ItemIndex());
    if (filiale == nullptr) {
        return;
    }
    filiale->SupprimerEmploye(ListBoxEmployes->ItemIndex());
    filiale->AfficherEmployes(*ListBoxEmployes);
    EffacerRefusEmployes();
}
