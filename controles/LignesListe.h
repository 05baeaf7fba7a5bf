// The rows of a list box, kept as UTF-8 in one buffer.
#pragma once

#include <QAbstractListModel>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The rows of a list box, kept as UTF-8 in one buffer: a refill of many rows
// is two allocations and one model reset, and a row becomes a QString only
// when it is painted or searched.
class TLignesListe : public QAbstractListModel {
public:
    explicit TLignesListe(QObject* parent) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    QString Texte(int ligne) const;
    std::string_view Vue(int ligne) const;

    void Remplacer(const std::vector<std::string_view>& lignes);
    void SetHauteurLigne(int hauteur);

private:
    std::string FTexte;
    std::vector<std::size_t> FFins;
    int FHauteurLigne = 13;
};
