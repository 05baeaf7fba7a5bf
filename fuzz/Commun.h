// What every fuzz target shares: the split of the input, the comparison of
// production with the exact reference, and a loud stop on any disagreement.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "EcritureNombres.h"
#include "LectureNombres.h"
#include "ParametresRegionaux.h"
#include "ReferenceExacte.h"
#include "UClassesGestionEntreprise.h"
#include "VirguleFlottante.h"

namespace fuzz {

// The first byte chooses the separator: 0xFF the two-byte Arabic decimal
// separator, '.' or any other odd byte a point, a comma otherwise. The rest
// is the text.
struct Entree {
    std::string separateur;
    std::string texte;
};

inline std::string SeparateurDeOctet(std::uint8_t octet) {
    if (octet == 0xFF) {
        return "\xD9\xAB";
    }
    return (octet == '.' || (octet & 1) != 0) ? "." : ",";
}

inline std::optional<Entree> Decouper(const std::uint8_t* donnees, std::size_t taille) {
    if (taille == 0) {
        return std::nullopt;
    }
    const std::string sep = SeparateurDeOctet(donnees[0]);
    return Entree{sep, std::string(reinterpret_cast<const char*>(donnees + 1), taille - 1)};
}

[[noreturn]] inline void Desaccord(const char* quoi, const std::string& texte,
                                   const std::string& detail) {
    std::fprintf(stderr, "DISAGREEMENT in %s for text of %zu bytes:", quoi, texte.size());
    for (unsigned char c : texte) {
        std::fprintf(stderr, " %02X", c);
    }
    std::fprintf(stderr, "\n%s\n", detail.c_str());
    std::abort();
}

inline void Verifier(bool condition, const char* quoi, const std::string& texte,
                     const std::string& detail) {
    if (!condition) {
        Desaccord(quoi, texte, detail);
    }
}

inline std::string Bits(Etendu x) {
    char h[32];
    std::snprintf(h, sizeof h, "%04X%016llX", x.ExposantBiaise() | (x.Negatif() ? 0x8000u : 0u),
                  static_cast<unsigned long long>(x.Significande()));
    return h;
}

// Number to text on both sides; a finite value's text must read back.
inline void VerifierEcriture(Etendu x, const std::string& sep, const std::string& origine) {
    const std::string p = NombreVersTexte(x, sep);
    const std::string r = reference::EcrireNombre(reference::DepuisEtendu(x), sep);
    Verifier(p == r, "number to text", origine,
             Bits(x) + ": production \"" + p + "\", reference \"" + r + "\"");
    const reference::Flottant f = reference::DepuisEtendu(x);
    if (f.EstFini()) {
        Etendu relu;
        Verifier(TexteVersDecimal(p, sep, relu), "number to text", origine,
                 Bits(x) + ": \"" + p + "\" does not read back");
        const auto attendu = reference::LireDecimal(p, sep);
        Verifier(attendu && reference::MemesBitsEtendu(relu, reference::VersEtendu(*attendu)),
                 "number to text", origine, "\"" + p + "\" reads back differently");
    }
}

// A salary on both sides: the same count and label, or the same error.
inline void VerifierSalaire(const TEmploye& e, std::optional<std::int64_t> attendu,
                            const std::string& prefixe, const std::string& sep,
                            const std::string& origine) {
    std::optional<std::int64_t> obtenu;
    std::string libelle;
    try {
        obtenu = e.CalculerSalaire();
        libelle = e.Libelle();
    } catch (const EInvalidOp&) {
        obtenu.reset();
    }
    Verifier(obtenu == attendu, "salary", origine,
             "production " + (obtenu ? std::to_string(*obtenu) : std::string("EInvalidOp")) +
                 ", reference " + (attendu ? std::to_string(*attendu) : std::string("EInvalidOp")));
    if (attendu) {
        const std::string libelleAttendu = prefixe + reference::TexteSalaire(*attendu, sep);
        Verifier(libelle == libelleAttendu, "label", origine,
                 "production \"" + libelle + "\", reference \"" + libelleAttendu + "\"");
    }
}

} // namespace fuzz
