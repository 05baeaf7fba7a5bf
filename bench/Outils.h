// The small helpers every benchmark shares: medians, numbers and columns as
// the tables print them, and letting a window paint.
#pragma once

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

// The seconds between two instants of the steady clock.
inline double Secondes(std::chrono::steady_clock::time_point debut,
                       std::chrono::steady_clock::time_point fin) {
    return std::chrono::duration<double>(fin - debut).count();
}

// The median of the measures, the mean of the middle two for an even count.
template <typename Mesure> double Mediane(std::vector<Mesure> valeurs) {
    std::sort(valeurs.begin(), valeurs.end());
    const std::size_t n = valeurs.size();
    return n % 2 == 1
               ? static_cast<double>(valeurs[n / 2])
               : (static_cast<double>(valeurs[n / 2 - 1]) + static_cast<double>(valeurs[n / 2])) /
                     2.0;
}

// The quantile q (0 to 1) of the measures, interpolated between the two
// nearest ranks, so that Quantile(v, 0.5) is the median.
template <typename Mesure> double Quantile(std::vector<Mesure> valeurs, double q) {
    std::sort(valeurs.begin(), valeurs.end());
    if (valeurs.empty()) {
        return 0;
    }
    const double rang = q * static_cast<double>(valeurs.size() - 1);
    const std::size_t bas = static_cast<std::size_t>(rang);
    const std::size_t haut = std::min(bas + 1, valeurs.size() - 1);
    const double part = rang - static_cast<double>(bas);
    return static_cast<double>(valeurs[bas]) * (1 - part) +
           static_cast<double>(valeurs[haut]) * part;
}

// n with its thousands set apart by spaces, as the tables write counts.
inline std::string Milliers(int n) {
    std::string chiffres = std::to_string(n);
    for (int i = static_cast<int>(chiffres.size()) - 3; i > 0; i -= 3) {
        chiffres.insert(static_cast<std::size_t>(i), " ");
    }
    return chiffres;
}

// Pads to a width in characters, not bytes, so that accented texts align.
inline std::string Colonne(const std::string& texte, std::size_t largeur, bool aDroite = false) {
    std::size_t caracteres = 0;
    for (const char c : texte) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++caracteres;
        }
    }
    const std::string marge(caracteres < largeur ? largeur - caracteres : 0, ' ');
    return aDroite ? marge + texte : texte + marge;
}

// Runs the event loop a few rounds, so that what was shown or refilled is
// laid out and painted. The application type is a parameter so that the
// benchmarks without Qt include this header too.
template <typename Application> void LaisserPeindre() {
    for (int i = 0; i < 20; ++i) {
        Application::processEvents();
    }
}
