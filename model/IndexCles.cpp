#include "IndexCles.h"

#include <algorithm>
#include <utility>

#include "ComparaisonLocale.h"
#include "HachageSecret.h"
#include "ParametresRegionaux.h"

namespace {

// Half full after each rebuild, so that a quarter of the table's size of
// changes passes before the next.
std::size_t CasesPour(std::size_t entrees) {
    std::size_t cases = 16;
    while (cases < 2 * entrees) {
        cases *= 2;
    }
    return cases;
}

} // namespace

TIndexCles::TIndexCles(std::size_t nombre, const LectureCle& cle, Hachage hachage)
    : FHachage(hachage != nullptr ? hachage : &HachageSecret), FGeneration(GenerationLocale()),
      FCases(CasesPour(nombre), Case{kLibre, 0}) {
    // As many places as the table is sized for, so that the list's next
    // appends do not copy every place at once.
    FPlaces.reserve(FCases.size() / 2);
    for (std::size_t i = 0; i < nombre; ++i) {
        Ajouter(cle(i), cle);
    }
}

bool TIndexCles::AJour() const {
    return FGeneration == GenerationLocale();
}

TIndexCles::Forme TIndexCles::FormeDe(std::string_view cle) const {
    return FormeDe(CleComparaison(cle));
}

TIndexCles::Forme TIndexCles::FormeDe(std::u16string unites) const {
    const std::uint64_t empreinte = FHachage(unites);
    return Forme{std::move(unites), empreinte};
}

void TIndexCles::ReserverUnDePlus() {
    if (FPlaces.size() == FPlaces.capacity()) {
        FPlaces.reserve(FPlaces.empty() ? 1 : 2 * FPlaces.size());
    }
    if (4 * (FOccupees + FOtees + 1) > 3 * FCases.size()) {
        std::vector<Case> anciennes(CasesPour(FOccupees + 1), Case{kLibre, 0});
        anciennes.swap(FCases);
        FOtees = 0;
        for (const Case& c : anciennes) {
            if (c.tete != kLibre && c.tete != kOtee) {
                Placer(c);
            }
        }
    }
}

void TIndexCles::Placer(Case c) {
    FCases[Sonder(c.empreinte, [this](std::size_t i) { return FCases[i].tete == kLibre; })] = c;
}

void TIndexCles::Ajouter(const Forme& forme, const LectureCle& lecture) {
    const std::uint64_t empreinte = forme.empreinte;
    ReserverUnDePlus();
    // The form's slot if it has one, else the first slot a search would reach.
    std::size_t libre = FCases.size();
    std::size_t i = Sonder(empreinte, [&](std::size_t j) {
        if (FCases[j].tete == kLibre) {
            return true;
        }
        if (FCases[j].tete == kOtee) {
            libre = libre < FCases.size() ? libre : j;
            return false;
        }
        return FCases[j].empreinte == empreinte &&
               CleComparaison(lecture(Position(FCases[j].tete))) == forme.unites;
    });
    // Nothing can throw from here on: the number, the place, the slot.
    const std::uint64_t numero = FProchainNumero++;
    if (FCases[i].tete == kLibre) {
        if (libre < FCases.size()) {
            i = libre;
            --FOtees;
        }
        FCases[i] = Case{numero, empreinte};
        ++FOccupees;
        FPlaces.push_back(Place{numero, empreinte, numero, numero});
        return;
    }
    // Last of its ring: after the ring's last entry, before its first.
    Place& premiere = PlaceDe(FCases[i].tete);
    Place& derniere = PlaceDe(premiere.precedente);
    const Place nouvelle{numero, empreinte, derniere.numero, premiere.numero};
    derniere.suivante = numero;
    premiere.precedente = numero;
    FPlaces.push_back(nouvelle); // room reserved: cannot throw
}

std::size_t TIndexCles::CaseDeTete(std::uint64_t numero, std::uint64_t empreinte) const {
    return Sonder(empreinte, [&](std::size_t i) { return FCases[i].tete == numero; });
}

void TIndexCles::Supprimer(std::size_t position) {
    const Place place = FPlaces[position];
    if (place.suivante == place.numero) {
        // Alone with its form: the slot goes, searches still pass it.
        FCases[CaseDeTete(place.numero, place.empreinte)].tete = kOtee;
        --FOccupees;
        ++FOtees;
    } else {
        PlaceDe(place.precedente).suivante = place.suivante;
        PlaceDe(place.suivante).precedente = place.precedente;
        // The ring runs in list order from its first entry, the only one
        // whose predecessor comes later; the next one stands for the form now.
        if (place.precedente > place.numero) {
            FCases[CaseDeTete(place.numero, place.empreinte)].tete = place.suivante;
        }
    }
    FPlaces.erase(FPlaces.begin() + static_cast<std::ptrdiff_t>(position));
}

std::size_t TIndexCles::Position(std::uint64_t numero) const {
    const auto place =
        std::lower_bound(FPlaces.begin(), FPlaces.end(), numero,
                         [](const Place& p, std::uint64_t n) { return p.numero < n; });
    return static_cast<std::size_t>(place - FPlaces.begin());
}

long TIndexCles::Chercher(const Forme& forme, const LectureCle& cle) const {
    const std::uint64_t empreinte = forme.empreinte;
    long trouvee = -1;
    Sonder(empreinte, [&](std::size_t i) {
        if (FCases[i].tete == kLibre) {
            return true;
        }
        if (FCases[i].tete != kOtee && FCases[i].empreinte == empreinte) {
            const std::size_t position = Position(FCases[i].tete);
            if (CleComparaison(cle(position)) == forme.unites) {
                trouvee = static_cast<long>(position);
                return true;
            }
        }
        return false;
    });
    return trouvee;
}
