// An employee and a subsidiary that log their destruction, to check each is
// freed once, in order.
#pragma once

#include <string>
#include <vector>

#include "UClassesGestionEntreprise.h"

// Where the objects below log; the test points it at its own list.
inline std::vector<std::string>* journal = nullptr;

class EmployeJournalise : public TEmployeBureau {
public:
    ~EmployeJournalise() override { journal->push_back("employe " + Nom()); }
};

class FilialeJournalisee : public TFiliale {
public:
    ~FilialeJournalisee() override {
        // Runs before the base destructor frees the employees.
        journal->push_back("debut filiale " + Localisation());
    }
};
