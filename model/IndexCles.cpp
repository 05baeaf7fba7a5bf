#include "IndexCles.h"

#include <algorithm>

#include "ComparaisonLocale.h"
#include "ParametresRegionaux.h"

namespace {

std::size_t Empreinte(const std::u16string& forme) {
    return std::hash<std::u16string>{}(forme);
}

// At most half full, so that runs of slots stay short.
std::size_t CasesPour(std::size_t entrees) {
    std::size_t cases = 16;
    while (cases < 2 * entrees) {
        cases *= 2;
    }
    return cases;
}

} // namespace

TIndexCles::TIndexCles(std::size_t nombre, const LectureCle& cle)
    : FGeneration(GenerationLocale()), FCases(CasesPour(nombre), Case{kLibre, 0}) {
    FPlaces.reserve(nombre);
    for (std::size_t i = 0; i < nombre; ++i) {
        Ajouter(cle(i));
    }
}

bool TIndexCles::AJour() const {
    return FGeneration == GenerationLocale();
}

void TIndexCles::ReserverUnDePlus() {
    if (FPlaces.size() == FPlaces.capacity()) {
        FPlaces.reserve(FPlaces.empty() ? 1 : 2 * FPlaces.size());
    }
    if (2 * (FPlaces.size() + 1) > FCases.size()) {
        std::vector<Case> anciennes(2 * FCases.size(), Case{kLibre, 0});
        anciennes.swap(FCases);
        for (const Case& c : anciennes) {
            if (c.numero != kLibre) {
                Placer(c);
            }
        }
    }
}

void TIndexCles::Placer(Case c) {
    std::size_t i = Debut(c.empreinte);
    while (FCases[i].numero != kLibre) {
        i = Suivante(i);
    }
    FCases[i] = c;
}

void TIndexCles::Ajouter(std::string_view cle) {
    const Case c{FProchainNumero, Empreinte(CleComparaison(cle))};
    ReserverUnDePlus();
    Placer(c);
    FPlaces.push_back(c); // room reserved: cannot throw
    ++FProchainNumero;
}

void TIndexCles::Supprimer(std::size_t position) {
    const Case place = FPlaces[position];
    std::size_t i = Debut(place.empreinte);
    while (FCases[i].numero != place.numero) {
        i = Suivante(i);
    }
    Liberer(i);
    FPlaces.erase(FPlaces.begin() + static_cast<std::ptrdiff_t>(position));
}

void TIndexCles::Liberer(std::size_t trou) {
    for (std::size_t j = Suivante(trou);; j = Suivante(j)) {
        if (FCases[j].numero == kLibre) {
            FCases[trou].numero = kLibre;
            return;
        }
        // The slot at j may fill the hole unless its run starts after the
        // hole (cyclically, within (trou, j]).
        const std::size_t debut = Debut(FCases[j].empreinte);
        const bool resteApres =
            trou <= j ? (trou < debut && debut <= j) : (trou < debut || debut <= j);
        if (!resteApres) {
            FCases[trou] = FCases[j];
            trou = j;
        }
    }
}

std::size_t TIndexCles::Position(std::uint64_t numero) const {
    const auto place =
        std::lower_bound(FPlaces.begin(), FPlaces.end(), numero,
                         [](const Case& p, std::uint64_t n) { return p.numero < n; });
    return static_cast<std::size_t>(place - FPlaces.begin());
}

long TIndexCles::Chercher(const std::u16string& forme, const LectureCle& cle) const {
    const std::size_t empreinte = Empreinte(forme);
    std::vector<std::uint64_t> candidats;
    for (std::size_t i = Debut(empreinte); FCases[i].numero != kLibre; i = Suivante(i)) {
        if (FCases[i].empreinte == empreinte) {
            candidats.push_back(FCases[i].numero);
        }
    }
    // In list order; a hash names its form almost always, the form settles it.
    std::sort(candidats.begin(), candidats.end());
    for (const std::uint64_t numero : candidats) {
        const std::size_t position = Position(numero);
        if (CleComparaison(cle(position)) == forme) {
            return static_cast<long>(position);
        }
    }
    return -1;
}
