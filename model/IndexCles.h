// The lookup index of a keyed list: the entries found by the hash of their
// comparison form, so that finding the first entry whose key equals a text
// costs the same with a million entries as with ten. It follows the list
// position by position (appends at the end, removals that move the later
// entries up) and is built again, once, when the comparison locale changes.
//
// No text can make it slow: the hash is keyed by a secret drawn for the run,
// entries whose forms are equal share one slot (the first of them stands for
// all), and texts whose hashes still meet on a group of slots part at the
// next group, a step away that comes from other bits of their hashes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TIndexCles {
public:
    // The key at a position of the list the index follows.
    using LectureCle = std::function<std::string_view(std::size_t)>;
    // The hash of a comparison form; the run's secret hash unless a test
    // gives one whose collisions it chooses.
    using Hachage = std::uint64_t (*)(std::u16string_view);

    // Indexes the list's `nombre` entries under the current locale.
    TIndexCles(std::size_t nombre, const LectureCle& cle, Hachage hachage = nullptr);

    // Whether the locale is still the one the forms were computed under.
    bool AJour() const;

    // A text's comparison form and its hash under this index: computed once
    // for a search, then given again to the append that follows it.
    struct Forme {
        std::u16string unites;
        std::uint64_t empreinte = 0;
    };
    Forme FormeDe(std::string_view cle) const;
    Forme FormeDe(std::u16string unites) const;

    // The list is appending an entry with that key, after its `Count()`
    // current entries that `cle` reads. Strong guarantee: if it throws, the
    // index is as it was.
    void Ajouter(const Forme& forme, const LectureCle& lecture);
    void Ajouter(std::string_view cle, const LectureCle& lecture) {
        Ajouter(FormeDe(cle), lecture);
    }

    // The list removed the entry at that position. Never throws.
    void Supprimer(std::size_t position);

    // The first position whose key has that comparison form, or -1.
    long Chercher(const Forme& forme, const LectureCle& cle) const;
    long Chercher(const std::u16string& forme, const LectureCle& cle) const {
        return Chercher(FormeDe(forme), cle);
    }

private:
    // One slot of the open-addressing table: the first entry of one
    // comparison form (entries are numbered in list order, numbers never
    // reused) and the form's hash.
    struct Case {
        std::uint64_t tete;
        std::uint64_t empreinte;
    };
    // Each entry of the list, in list order: its number, its form's hash and
    // its neighbours in the ring of entries that share its form, by number.
    struct Place {
        std::uint64_t numero;
        std::uint64_t empreinte;
        std::uint64_t precedente;
        std::uint64_t suivante;
    };
    static constexpr std::uint64_t kLibre = ~std::uint64_t{0};
    static constexpr std::uint64_t kOtee = ~std::uint64_t{0} - 1; // ends no search

    std::size_t Position(std::uint64_t numero) const;
    Place& PlaceDe(std::uint64_t numero) { return FPlaces[Position(numero)]; }
    // The slots a form's search visits, in order, until `arret` says stop:
    // the four of its first group (one cache line), then the groups a step
    // apart, the step coming from other bits of the hash and odd, so that
    // every group is visited. Returns the slot it stopped at.
    template <typename Arret> std::size_t Sonder(std::uint64_t empreinte, Arret arret) const {
        const std::size_t groupes = FCases.size() / kParGroupe - 1;
        const std::size_t pas = static_cast<std::size_t>(empreinte >> 32) | 1;
        for (std::size_t groupe = static_cast<std::size_t>(empreinte) & groupes;;
             groupe = (groupe + pas) & groupes) {
            for (std::size_t i = groupe * kParGroupe; i < (groupe + 1) * kParGroupe; ++i) {
                if (arret(i)) {
                    return i;
                }
            }
        }
    }
    static constexpr std::size_t kParGroupe = 4;
    // The slot whose first entry is that number, or FCases.size().
    std::size_t CaseDeTete(std::uint64_t numero, std::uint64_t empreinte) const;
    // Room for one more entry, so that Ajouter fails before it changes anything.
    void ReserverUnDePlus();
    void Placer(Case c);

    Hachage FHachage;
    unsigned FGeneration;
    std::uint64_t FProchainNumero = 0;
    std::size_t FOccupees = 0; // slots holding a form
    std::size_t FOtees = 0;    // slots whose form left: searches go past them
    std::vector<Case> FCases;  // a power of two, at most three quarters used
    std::vector<Place> FPlaces;
};
