// An ordered list of (text key, object) entries: append, delete at an index,
// object at an index and the first entry whose key equals a text with letter
// case ignored under the user's locale. Duplicate keys are allowed. The list
// does not own its objects; TListeCleProprietaire below is the one that does.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ComparaisonLocale.h"
#include "IndexCles.h"

template <typename T> class TListeCle {
public:
    int Count() const { return static_cast<int>(FEntrees.size()); }

    bool IndexValide(int index) const { return index >= 0 && index < Count(); }

    // Strong guarantee: if it throws, the list is as it was.
    void Ajouter(std::string cle, T* objet) {
        if (FEntrees.size() == FEntrees.capacity()) {
            FEntrees.reserve(FEntrees.empty() ? 1 : 2 * FEntrees.size());
        }
        if (IndexAJour()) {
            // The duplicate check just before has the form already.
            if (FCherchee.valide && FCherchee.texte == cle) {
                FIndex->Ajouter(FCherchee.forme, LectureCle());
            } else {
                FIndex->Ajouter(FIndex->FormeDe(cle), LectureCle());
            }
        } else {
            OublierIndex();
        }
        FEntrees.push_back(Entree{std::move(cle), objet}); // room reserved: cannot throw
    }

    // Moves the later entries up by one. Out of range: nothing.
    void Supprimer(int index) {
        if (!IndexValide(index)) {
            return;
        }
        if (IndexAJour()) {
            FIndex->Supprimer(static_cast<std::size_t>(index));
        } else {
            OublierIndex();
        }
        FEntrees.erase(FEntrees.begin() + index);
    }

    // nullptr when out of range.
    T* Objet(int index) const {
        return IndexValide(index) ? FEntrees[static_cast<std::size_t>(index)].objet : nullptr;
    }

    const std::string& Cle(int index) const {
        return FEntrees[static_cast<std::size_t>(index)].cle;
    }

    // First index whose key equals the text, case ignored; -1 when none. The
    // first lookup, and the first after a change of locale, indexes every key.
    int IndexDe(std::string_view texte) const {
        if (!IndexAJour()) {
            OublierIndex();
            FIndex = std::make_unique<TIndexCles>(FEntrees.size(), LectureCle());
        }
        // Kept for an append of the same text (the window checks, then
        // adds), as long as this index and its locale last.
        FCherchee.valide = false;
        FCherchee.forme = FIndex->FormeDe(texte);
        FCherchee.texte.assign(texte);
        FCherchee.valide = true;
        return static_cast<int>(FIndex->Chercher(FCherchee.forme, LectureCle()));
    }

    // The keys in list order, as views into the list (valid until it changes).
    std::vector<std::string_view> Cles() const {
        std::vector<std::string_view> cles;
        cles.reserve(FEntrees.size());
        for (const Entree& entree : FEntrees) {
            cles.emplace_back(entree.cle);
        }
        return cles;
    }

private:
    struct Entree {
        std::string cle;
        T* objet;
    };

    bool IndexAJour() const { return FIndex && FIndex->AJour(); }
    void OublierIndex() const {
        FIndex.reset();
        FCherchee.valide = false;
    }

    TIndexCles::LectureCle LectureCle() const {
        return [this](std::size_t i) { return std::string_view(FEntrees[i].cle); };
    }

    std::vector<Entree> FEntrees;
    // Built by the first lookup, so that a list that is never searched (the
    // employees) holds no comparison form.
    mutable std::unique_ptr<TIndexCles> FIndex;
    // The last text searched and its form under FIndex.
    struct Cherchee {
        bool valide = false;
        std::string texte;
        TIndexCles::Forme forme;
    };
    mutable Cherchee FCherchee;
};

// A keyed list that owns its objects: it frees an object when its entry is
// deleted, and every object, the last added first, when emptied or destroyed.
template <typename T> class TListeCleProprietaire {
public:
    TListeCleProprietaire() = default;
    ~TListeCleProprietaire() { Vider(); }
    TListeCleProprietaire(const TListeCleProprietaire&) = delete;
    TListeCleProprietaire& operator=(const TListeCleProprietaire&) = delete;

    // The object stays with the caller's pointer until the entry is in, so a
    // failed append frees it on the way out.
    void Ajouter(std::string cle, std::unique_ptr<T> objet) {
        FListe.Ajouter(std::move(cle), objet.get());
        objet.release();
    }

    // Removes the entry, then frees its object. Out of range: nothing.
    void Supprimer(int index) {
        if (!FListe.IndexValide(index)) {
            return;
        }
        std::unique_ptr<T> objet(FListe.Objet(index));
        FListe.Supprimer(index);
    }

    void Vider() {
        for (int index = FListe.Count() - 1; index >= 0; --index) {
            Supprimer(index);
        }
    }

    const TListeCle<T>& Liste() const { return FListe; }

private:
    TListeCle<T> FListe;
};
