// Locations a keyed list must take as one or tell apart: the same name in
// three cases, the Turkish dotted and dotless I, a decomposed accent beside
// the composed one, ß beside SS, the empty text and a byte that is no UTF-8.
#pragma once

#include <string>
#include <vector>

inline const std::vector<std::string> kLocalisationsProches = {"Paris",
                                                               "PARIS",
                                                               "paris",
                                                               "Lyon",
                                                               "İstanbul",
                                                               "istanbul",
                                                               "ISTANBUL",
                                                               "ısparta",
                                                               "Isparta",
                                                               "Orle\xCC\x81"
                                                               "ans",
                                                               "ORLÉANS",
                                                               "Straße",
                                                               "STRASSE",
                                                               "",
                                                               "\xFF"};
