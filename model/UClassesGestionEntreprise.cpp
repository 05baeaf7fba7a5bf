#include "UClassesGestionEntreprise.h"

#include "VirguleFlottante.h"

std::unique_ptr<TEntreprise> Entreprise;

// ---------------------------------------------------------------------------
// Employees

bool TEmploye::Initialiser(const std::string& nom, const std::string& salaireBaseTexte) {
    if (nom.empty()) {
        return false;
    }
    FNom = nom;
    return TexteVersMontant(salaireBaseTexte, FSalaireBase);
}

Montant TEmploye::CalculerSalaire() const {
    return FSalaireBase;
}

std::string TEmploye::Libelle() const {
    std::string libelle = FNom;
    libelle += '-';
    if (FFiliale != nullptr) {
        libelle += FFiliale->Localisation();
        libelle += '-';
    }
    const long double salaire = static_cast<long double>(CalculerSalaire()) / 10000.0L;
    libelle += NombreVersTexte(salaire);
    return libelle;
}

bool TEmployeBureau::Initialiser(const std::string& nom, const std::string& salaireBaseTexte,
                                 const std::string& ancienneteTexte) {
    if (!TEmploye::Initialiser(nom, salaireBaseTexte)) {
        return false;
    }
    return TexteVersEntier(ancienneteTexte, FAnciennete);
}

Montant TEmployeBureau::CalculerSalaire() const {
    const Montant base = TEmploye::CalculerSalaire();
    if (Filiale() == nullptr) {
        return base;
    }
    // Left to right in extended: seniority x rate, x 10000, + base.
    long double s = static_cast<long double>(FAnciennete) *
                    static_cast<long double>(Filiale()->TauxAnciennete());
    s = s * 10000.0L;
    s = s + static_cast<long double>(base);
    return ArrondirVersEntier64OuErreur(s);
}

bool TCadre::Initialiser(const std::string& nom, const std::string& salaireBaseTexte,
                         const std::string& ancienneteTexte, const std::string& primeTexte) {
    if (!TEmployeBureau::Initialiser(nom, salaireBaseTexte, ancienneteTexte)) {
        return false;
    }
    return TexteVersMontant(primeTexte, FPrime);
}

Montant TCadre::CalculerSalaire() const {
    // Two 64-bit counts sum exactly in a 64-bit significand whenever the sum
    // is in range; outside it the final rounding reports the invalid operation.
    const long double somme = static_cast<long double>(TEmployeBureau::CalculerSalaire()) +
                              static_cast<long double>(FPrime);
    return ArrondirVersEntier64OuErreur(somme);
}

bool TCommercial::Initialiser(const std::string& nom, const std::string& salaireBaseTexte,
                              const std::string& chiffreAffairesTexte) {
    if (!TEmploye::Initialiser(nom, salaireBaseTexte)) {
        return false;
    }
    return TexteVersMontant(chiffreAffairesTexte, FChiffreAffaires);
}

Montant TCommercial::CalculerSalaire() const {
    // 0.15 as the nearest extended value; the product is formed first.
    const long double commission = static_cast<long double>(FChiffreAffaires) * 0.15L;
    const long double s = static_cast<long double>(SalaireBase()) + commission;
    return ArrondirVersEntier64OuErreur(s);
}

// ---------------------------------------------------------------------------
// Subsidiaries

TFiliale::~TFiliale() {
    ViderEmployes();
}

bool TFiliale::Initialiser(const std::string& localisation, const std::string& tauxTexte) {
    if (localisation.empty()) {
        return false;
    }
    FLocalisation = localisation;
    return TexteVersTaux(tauxTexte, FTauxAnciennete);
}

void TFiliale::AjouterEmploye(std::unique_ptr<TEmploye> employe) {
    if (!employe) {
        return;
    }
    std::string libelle = employe->Libelle(); // may throw: nothing appended yet
    FEmployes.Ajouter(std::move(libelle), std::move(employe));
}

void TFiliale::SupprimerEmploye(int index) {
    FEmployes.Supprimer(index);
}

void TFiliale::AfficherEmployes(IListeAffichage& listBox) const {
    listBox.RemplacerLignes(FEmployes.Liste().Cles());
}

std::string TFiliale::TauxAncienneteTexte() const {
    return NombreVersTexte(static_cast<long double>(FTauxAnciennete));
}

void TFiliale::ViderEmployes() {
    FEmployes.Vider();
}

// ---------------------------------------------------------------------------
// The company

TEntreprise::~TEntreprise() {
    ViderFiliales();
}

void TEntreprise::AjouterFiliale(std::unique_ptr<TFiliale> filiale) {
    if (!filiale) {
        return;
    }
    std::string cle = filiale->Localisation();
    FFiliales.Ajouter(std::move(cle), std::move(filiale));
}

void TEntreprise::SupprimerFiliale(int index) {
    FFiliales.Supprimer(index);
}

bool TEntreprise::ContientFiliale(const TFiliale& filiale) const {
    return FFiliales.Liste().IndexDe(filiale.Localisation()) >= 0;
}

void TEntreprise::AfficherFiliales(IListeAffichage& listBox) const {
    listBox.RemplacerLignes(FFiliales.Liste().Cles());
}

TFiliale* TEntreprise::GetFiliale(int index) const {
    return FFiliales.Liste().Objet(index);
}

void TEntreprise::ViderFiliales() {
    FFiliales.Vider();
}
