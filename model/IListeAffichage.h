// What the model needs of a list box: its whole content replaced by these
// rows, in order, with the selection cleared and a single repaint. The window
// controls implement it and include nothing else of the model.
#pragma once

#include <string_view>
#include <vector>

class IListeAffichage {
public:
    virtual ~IListeAffichage() = default;
    virtual void RemplacerLignes(const std::vector<std::string_view>& lignes) = 0;
};
