// The program entry: the application, its one window, the event loop.
#include <memory>

#include "Application.h"
#include "UFichePrincipale.h"

int main(int argc, char* argv[]) {
    return TApplication::Lancer(argc, argv,
                                [] { return std::make_unique<TfrmGestionEntreprise>(); });
}
