// The company model: the three kinds of employee with their salary rules,
// subsidiaries and the one company of the run. The money type and the number
// texts are the number rules' own (Montant.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "IListeAffichage.h"
#include "ListeCle.h"
#include "Montant.h"

// ---------------------------------------------------------------------------
// Employees

class TFiliale;

class TEmploye {
public:
    TEmploye() = default;
    virtual ~TEmploye() = default;
    TEmploye(const TEmploye&) = delete;
    TEmploye& operator=(const TEmploye&) = delete;

    // False when the name is empty or the salary text does not convert.
    bool Initialiser(const std::string& nom, const std::string& salaireBaseTexte);

    // Which argument of the last Initialiser was refused, counted from 0 in
    // argument order (the name is 0, the base salary 1, then the kind's own
    // texts), or -1 when none was: how the window tells which box to mark.
    int ArgumentRefuse() const { return FArgumentRefuse; }

    // The monthly salary; EInvalidOp when it leaves the Montant range.
    virtual Montant CalculerSalaire() const;

    // Name, "-", location and "-" when attached, then the salary as text.
    std::string Libelle() const;

    // Attaches the employee to a subsidiary (it does not add it to its list).
    void SetFiliale(TFiliale* filiale) { FFiliale = filiale; }

    const std::string& Nom() const { return FNom; }
    Montant SalaireBase() const { return FSalaireBase; }
    TFiliale* Filiale() const { return FFiliale; }

protected:
    // Records the outcome of converting argument `argument`, for ArgumentRefuse.
    bool Converti(bool reussi, int argument);

private:
    int FArgumentRefuse = -1;
    std::string FNom;
    Montant FSalaireBase = 0;
    TFiliale* FFiliale = nullptr;
};

class TEmployeBureau : public TEmploye {
public:
    bool Initialiser(const std::string& nom, const std::string& salaireBaseTexte,
                     const std::string& ancienneteTexte);
    Montant CalculerSalaire() const override;
    std::int32_t Anciennete() const { return FAnciennete; }

private:
    std::int32_t FAnciennete = 0;
};

class TCadre : public TEmployeBureau {
public:
    bool Initialiser(const std::string& nom, const std::string& salaireBaseTexte,
                     const std::string& ancienneteTexte, const std::string& primeTexte);
    Montant CalculerSalaire() const override;
    Montant Prime() const { return FPrime; }

private:
    Montant FPrime = 0;
};

class TCommercial : public TEmploye {
public:
    bool Initialiser(const std::string& nom, const std::string& salaireBaseTexte,
                     const std::string& chiffreAffairesTexte);
    Montant CalculerSalaire() const override;
    Montant ChiffreAffaires() const { return FChiffreAffaires; }

private:
    Montant FChiffreAffaires = 0;
};

// ---------------------------------------------------------------------------
// Subsidiaries and the company

class TFiliale {
public:
    TFiliale() = default;
    virtual ~TFiliale();
    TFiliale(const TFiliale&) = delete;
    TFiliale& operator=(const TFiliale&) = delete;

    // False when the location is empty (rate not read) or the rate fails.
    bool Initialiser(const std::string& localisation, const std::string& tauxTexte);

    // Which argument of the last Initialiser was refused: 0 the location,
    // 1 the rate, -1 none.
    int ArgumentRefuse() const { return FArgumentRefuse; }

    // Computes the label, then appends; the subsidiary owns the employee from
    // then on. A salary error escapes before anything is appended; a failed
    // append leaves the list as it was. Either way the employee is freed.
    void AjouterEmploye(std::unique_ptr<TEmploye> employe);

    // Removes and frees the employee at that index; nothing when out of range.
    void SupprimerEmploye(int index);

    void AfficherEmployes(IListeAffichage& listBox) const;
    std::string TauxAncienneteTexte() const;

    // Removes and frees every employee, the last added first.
    void ViderEmployes();

    const std::string& Localisation() const { return FLocalisation; }
    double TauxAnciennete() const { return FTauxAnciennete; }
    const TListeCle<TEmploye>& Employes() const { return FEmployes.Liste(); }

private:
    int FArgumentRefuse = -1;
    std::string FLocalisation;
    double FTauxAnciennete = 0.0;
    TListeCleProprietaire<TEmploye> FEmployes;
};

class TEntreprise {
public:
    TEntreprise() = default;
    virtual ~TEntreprise();
    TEntreprise(const TEntreprise&) = delete;
    TEntreprise& operator=(const TEntreprise&) = delete;

    // Appends under its location, with no duplicate check; the company owns it.
    // A failed append leaves the list as it was and frees the subsidiary.
    void AjouterFiliale(std::unique_ptr<TFiliale> filiale);

    // Removes and frees the subsidiary at that index with all its employees.
    void SupprimerFiliale(int index);

    // Whether a subsidiary with the same location (case ignored) is held.
    bool ContientFiliale(const TFiliale& filiale) const;

    void AfficherFiliales(IListeAffichage& listBox) const;

    // The subsidiary at that index, or nullptr when out of range.
    TFiliale* GetFiliale(int index) const;

    // Removes and frees every subsidiary, the last added first.
    void ViderFiliales();

    const std::string& Nom() const { return FNom; }
    const TListeCle<TFiliale>& Filiales() const { return FFiliales.Liste(); }

private:
    std::string FNom = "Talbrec";
    TListeCleProprietaire<TFiliale> FFiliales;
};

// The one company of the run: created and freed by the main window.
extern std::unique_ptr<TEntreprise> Entreprise;
