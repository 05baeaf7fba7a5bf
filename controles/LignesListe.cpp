// The rows of a list box, kept as UTF-8 in one buffer.
#include "LignesListe.h"

#include <QSize>

// One end offset is stored per row, so their count is the row count; a valid parent is itself a
// row and has no children.
int TLignesListe::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(FFins.size());
}

QVariant TLignesListe::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return Texte(index.row());
    case Qt::SizeHintRole:
        return QSize(1, FHauteurLigne);
    default:
        return {};
    }
}

QString TLignesListe::Texte(int ligne) const {
    const std::string_view vue = Vue(ligne);
    return QString::fromUtf8(vue.data(), static_cast<qsizetype>(vue.size()));
}

// A row runs from the previous row's end to its own: "ab", "", "cde" give ends 2, 2, 5, so row 2
// is 3 bytes from offset 2. The row must exist, and the view lasts only until the next Remplacer.
std::string_view TLignesListe::Vue(int ligne) const {
    const std::size_t fin = FFins[static_cast<std::size_t>(ligne)];
    const std::size_t debut = ligne == 0 ? 0 : FFins[static_cast<std::size_t>(ligne) - 1];
    return std::string_view(FTexte).substr(debut, fin - debut);
}

// The given views must not point into FTexte, which is emptied before they are copied.
void TLignesListe::Remplacer(const std::vector<std::string_view>& lignes) {
    beginResetModel();
    std::size_t taille = 0;
    for (std::string_view ligne : lignes) {
        taille += ligne.size();
    }
    FTexte.clear();
    FTexte.reserve(taille);
    FFins.clear();
    FFins.reserve(lignes.size());
    for (std::string_view ligne : lignes) {
        FTexte.append(ligne);
        FFins.push_back(FTexte.size());
    }
    endResetModel();
}

void TLignesListe::SetHauteurLigne(int hauteur) {
    FHauteurLigne = hauteur;
    // Without rows there is no valid index to signal; later rows read the new height through data.
    if (!FFins.empty()) {
        emit dataChanged(index(0), index(rowCount() - 1), {Qt::SizeHintRole});
    }
}
