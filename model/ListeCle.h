// An ordered list of (text key, object) entries: append, delete at an index,
// object at an index and the first entry whose key equals a text with letter
// case ignored under the user's locale. Duplicate keys are allowed. The list
// does not own its objects: whoever holds it frees them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ComparaisonLocale.h"
#include "ParametresRegionaux.h"

template <typename T> class TListeCle {
public:
    int Count() const { return static_cast<int>(FEntrees.size()); }

    bool IndexValide(int index) const { return index >= 0 && index < Count(); }

    void Ajouter(std::string cle, T* objet) {
        FEntrees.push_back(Entree{std::move(cle), objet, {}, false});
    }

    // Moves the later entries up by one. Out of range: nothing.
    void Supprimer(int index) {
        if (IndexValide(index)) {
            FEntrees.erase(FEntrees.begin() + index);
        }
    }

    // nullptr when out of range.
    T* Objet(int index) const {
        return IndexValide(index) ? FEntrees[static_cast<std::size_t>(index)].objet : nullptr;
    }

    const std::string& Cle(int index) const {
        return FEntrees[static_cast<std::size_t>(index)].cle;
    }

    // First index whose key equals the text, case ignored; -1 when none.
    int IndexDe(std::string_view texte) const {
        if (FGenerationLocale != GenerationLocale()) {
            for (Entree& entree : FEntrees) {
                entree.formeCalculee = false;
            }
            FGenerationLocale = GenerationLocale();
        }
        const std::u16string cherchee = CleComparaison(texte);
        for (std::size_t i = 0; i < FEntrees.size(); ++i) {
            Entree& entree = FEntrees[i];
            // Each key's form is computed once, the first time it is compared.
            if (!entree.formeCalculee) {
                entree.forme = CleComparaison(entree.cle);
                entree.formeCalculee = true;
            }
            if (entree.forme == cherchee) {
                return static_cast<int>(i);
            }
        }
        return -1;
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
        std::u16string forme;
        bool formeCalculee;
    };
    mutable std::vector<Entree> FEntrees;
    mutable unsigned FGenerationLocale = 0;
};
