/*
 * Turns the texts typed for employees and subsidiaries into amounts, applies each kind's salary
 * rule and builds the rows shown in list boxes. A Montant counts ten-thousandths; the sums run in
 * extended precision and come back to a Montant through one rounding function. Ownership runs from
 * company to subsidiary to employee, while an employee only points back to its subsidiary. That
 * link must be set before the employee is added, because the label, salary included, is computed
 * once at that moment and kept as the list key.
 */
#include "UClassesGestionEntreprise.h"

#include "EcritureNombres.h"
#include "LectureNombres.h"
#include "VirguleFlottante.h"

std::unique_ptr<TEntreprise> Entreprise;

namespace {

// 0.15 rounded to the nearest extended value: 0x999999999999999A x 2^-66.
constexpr Etendu kQuinzeCentiemes =
    Etendu::DepuisChamps(false, Etendu::kBiais - 3, 0x999999999999999Au);

// A salary back to a Montant, to nearest with ties to even; out of the
// signed 64-bit range (or infinite, or not a number) the rounding is the
// invalid operation, which escapes to the caller.
Montant ArrondirSalaire(Etendu salaire) {
    const Etendu::Entier64 arrondi = salaire.ArrondirEntier64();
    if (arrondi.Invalide()) {
        throw EInvalidOp();
    }
    return arrondi.valeur;
}

// Keeps the value alone, so an infinity or a NaN travels on unnoticed until ArrondirSalaire turns
// it into EInvalidOp.
Etendu Produit(Etendu a, Etendu b) {
    return Etendu::Multiplier(a, b).valeur;
}

Etendu Somme(Etendu a, Etendu b) {
    return Etendu::Additionner(a, b).valeur;
}

} // namespace

// ---------------------------------------------------------------------------
// Employees

bool TEmploye::Initialiser(const std::string& nom, const std::string& salaireBaseTexte) {
    FArgumentRefuse = -1;
    if (nom.empty()) {
        return Converti(false, 0);
    }
    // Stored before the salary is converted: a refused salary leaves the new name in place,
    // whereas an empty name changes neither field.
    FNom = nom;
    return Converti(TexteVersMontant(salaireBaseTexte, FSalaireBase), 1);
}

bool TEmploye::Converti(bool reussi, int argument) {
    FArgumentRefuse = reussi ? -1 : argument;
    return reussi;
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
    // The virtual call picks the kind's own rule, and the division restores the unit: 15250000
    // gives 1525.
    const Etendu salaire =
        Etendu::Diviser(Etendu::DepuisEntier64(CalculerSalaire()), kDixMille).valeur;
    libelle += NombreVersTexte(salaire);
    return libelle;
}

bool TEmployeBureau::Initialiser(const std::string& nom, const std::string& salaireBaseTexte,
                                 const std::string& ancienneteTexte) {
    // A refusal here has already recorded 0 or 1, so returning at once keeps that number for
    // ArgumentRefuse.
    if (!TEmploye::Initialiser(nom, salaireBaseTexte)) {
        return false;
    }
    return Converti(TexteVersEntier(ancienneteTexte, FAnciennete), 2);
}

// The rate is an amount per unit of seniority, not a percentage: seniority 10, rate 2.5 and base
// 15000000 give 25, then 250000, then 15250000. Unattached, the employee has no rate and earns the
// base alone.
Montant TEmployeBureau::CalculerSalaire() const {
    const Montant base = TEmploye::CalculerSalaire();
    if (Filiale() == nullptr) {
        return base;
    }
    // Left to right in extended: seniority x rate, x 10000, + base. No step
    // before the rounding can leave the extended range.
    Etendu s = Produit(Etendu::DepuisEntier64(FAnciennete),
                       Etendu::DepuisDouble(Filiale()->TauxAnciennete()));
    s = Produit(s, kDixMille);
    s = Somme(s, Etendu::DepuisEntier64(base));
    return ArrondirSalaire(s);
}

bool TCadre::Initialiser(const std::string& nom, const std::string& salaireBaseTexte,
                         const std::string& ancienneteTexte, const std::string& primeTexte) {
    if (!TEmployeBureau::Initialiser(nom, salaireBaseTexte, ancienneteTexte)) {
        return false;
    }
    return Converti(TexteVersMontant(primeTexte, FPrime), 3);
}

// The bonus is added to an office salary that is already rounded, and it counts even without a
// subsidiary: 15250000 + 2000000 = 17250000.
Montant TCadre::CalculerSalaire() const {
    // Two 64-bit counts sum exactly in a 64-bit significand whenever the sum
    // is in range; outside it the final rounding reports the invalid operation.
    const Etendu somme = Somme(Etendu::DepuisEntier64(TEmployeBureau::CalculerSalaire()),
                               Etendu::DepuisEntier64(FPrime));
    return ArrondirSalaire(somme);
}

bool TCommercial::Initialiser(const std::string& nom, const std::string& salaireBaseTexte,
                              const std::string& chiffreAffairesTexte) {
    if (!TEmploye::Initialiser(nom, salaireBaseTexte)) {
        return false;
    }
    return Converti(TexteVersMontant(chiffreAffairesTexte, FChiffreAffaires), 2);
}

// Commission and base are rounded once, together: sales of 100000000 yield 15000000, plus a base
// of 15000000 makes 30000000.
Montant TCommercial::CalculerSalaire() const {
    // The product is formed first.
    const Etendu commission = Produit(Etendu::DepuisEntier64(FChiffreAffaires), kQuinzeCentiemes);
    return ArrondirSalaire(Somme(Etendu::DepuisEntier64(SalaireBase()), commission));
}

// ---------------------------------------------------------------------------
// Subsidiaries

TFiliale::~TFiliale() {
    // Employees go while the subsidiary they point to still has all its members.
    ViderEmployes();
}

bool TFiliale::Initialiser(const std::string& localisation, const std::string& tauxTexte) {
    if (localisation.empty()) {
        FArgumentRefuse = 0;
        return false;
    }
    FLocalisation = localisation;
    const bool converti = TexteVersTaux(tauxTexte, FTauxAnciennete);
    FArgumentRefuse = converti ? -1 : 1;
    return converti;
}

void TFiliale::AjouterEmploye(std::unique_ptr<TEmploye> employe) {
    if (!employe) {
        return;
    }
    // A snapshot: later changes to the rate or the salary do not reach this key.
    std::string libelle = employe->Libelle(); // may throw: nothing appended yet
    FEmployes.Ajouter(std::move(libelle), std::move(employe));
}

void TFiliale::SupprimerEmploye(int index) {
    FEmployes.Supprimer(index);
}

void TFiliale::AfficherEmployes(IListeAffichage& listBox) const {
    // Rows follow list order, so a row's number is the index SupprimerEmploye expects. The views
    // last only until the list changes.
    listBox.RemplacerLignes(FEmployes.Liste().Cles());
}

std::string TFiliale::TauxAncienneteTexte() const {
    return NombreVersTexte(Etendu::DepuisDouble(FTauxAnciennete));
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
    // Copied in its own statement, before the next one moves the pointer away.
    std::string cle = filiale->Localisation();
    FFiliales.Ajouter(std::move(cle), std::move(filiale));
}

void TEntreprise::SupprimerFiliale(int index) {
    FFiliales.Supprimer(index);
}

bool TEntreprise::ContientFiliale(const TFiliale& filiale) const {
    // The search keeps the location's comparison form, which an AjouterFiliale of the same
    // location right after reuses.
    return FFiliales.Liste().IndexDe(filiale.Localisation()) >= 0;
}

void TEntreprise::AfficherFiliales(IListeAffichage& listBox) const {
    listBox.RemplacerLignes(FFiliales.Liste().Cles());
}

TFiliale* TEntreprise::GetFiliale(int index) const {
    // The list still owns the object: the pointer dies with its entry.
    return FFiliales.Liste().Objet(index);
}

void TEntreprise::ViderFiliales() {
    FFiliales.Vider();
}
