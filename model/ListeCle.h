// An ordered list of (text key, object) entries: append, delete at an index,
// object at an index and the first entry whose key equals a text with letter
// case ignored under the user's locale. Duplicate keys are allowed. The list
// does not own its objects; TListeCleProprietaire below is the one that does.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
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

    void Ajouter(std::string cle, T* objet) { FEntrees.push_back(Entree{std::move(cle), objet}); }

    // Moves the later entries up by one. Out of range: nothing.
    void Supprimer(int index) {
        if (IndexValide(index)) {
            FEntrees.erase(FEntrees.begin() + index);
            const auto position = static_cast<std::size_t>(index);
            if (position < FFormes.size()) {
                FFormes.erase(FFormes.begin() + index);
                FEmpreintes.erase(FEmpreintes.begin() + index);
            }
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
            FFormes.clear();
            FEmpreintes.clear();
            FGenerationLocale = GenerationLocale();
        }
        const std::u16string cherchee = CleComparaison(texte);
        const std::size_t empreinte = std::hash<std::u16string>{}(cherchee);
        for (std::size_t i = 0; i < FEntrees.size(); ++i) {
            // Each key's form is computed once, the first time it is compared;
            // its hash settles nearly every comparison without reading it.
            if (i == FFormes.size()) {
                FFormes.push_back(CleComparaison(FEntrees[i].cle));
                FEmpreintes.push_back(std::hash<std::u16string>{}(FFormes.back()));
            }
            if (FEmpreintes[i] == empreinte && FFormes[i] == cherchee) {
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
    };
    std::vector<Entree> FEntrees;
    // The comparison forms of the first entries and their hashes, filled by
    // the lookup only: a list that is never searched (the employees) holds
    // none.
    mutable std::vector<std::u16string> FFormes;
    mutable std::vector<std::size_t> FEmpreintes;
    mutable unsigned FGenerationLocale = 0;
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
