// The lookup index of a keyed list: the entries found by the hash of their
// comparison form, so that finding the first entry whose key equals a text
// costs the same with a million entries as with ten. It follows the list
// position by position (appends at the end, removals that move the later
// entries up) and is built again, once, when the comparison locale changes.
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

    // Indexes the list's `nombre` entries under the current locale.
    TIndexCles(std::size_t nombre, const LectureCle& cle);

    // Whether the locale is still the one the forms were computed under.
    bool AJour() const;

    // The list appended an entry with that key. Strong guarantee: if it
    // throws, the index is as it was.
    void Ajouter(std::string_view cle);

    // The list removed the entry at that position.
    void Supprimer(std::size_t position);

    // The first position whose key has that comparison form, or -1.
    long Chercher(const std::u16string& forme, const LectureCle& cle) const;

private:
    // One slot of the open-addressing table: an entry's number (increasing
    // along the list, never reused) under the hash of its form. Entries whose
    // forms share a hash sit in the same run of slots.
    struct Case {
        std::uint64_t numero;
        std::size_t empreinte;
    };
    static constexpr std::uint64_t kLibre = ~std::uint64_t{0};

    std::size_t Position(std::uint64_t numero) const;
    std::size_t Debut(std::size_t empreinte) const { return empreinte & (FCases.size() - 1); }
    std::size_t Suivante(std::size_t i) const { return (i + 1) & (FCases.size() - 1); }
    // Room for one more entry, so that Ajouter fails before it changes anything.
    void ReserverUnDePlus();
    void Placer(Case c);
    // Removes the slot and moves the later slots of its run back, so that no
    // search ever stops early at the hole (backward-shift deletion).
    void Liberer(std::size_t i);

    unsigned FGeneration;
    std::uint64_t FProchainNumero = 0;
    std::vector<Case> FCases;  // a power of two, at most half full
    std::vector<Case> FPlaces; // parallel to the list: each entry's number and hash
};
