// The program entry: the application object, its one window, the event loop.
#include "Application.h"
#include "UFichePrincipale.h"

int main(int argc, char* argv[]) {
    TApplication application(argc, argv);
    TfrmGestionEntreprise frmGestionEntreprise;
    frmGestionEntreprise.show();
    // Closing the window ends the loop; the window, and with it the company,
    // is freed on the way out.
    return application.exec();
}
