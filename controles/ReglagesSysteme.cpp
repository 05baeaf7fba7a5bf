#include "ReglagesSysteme.h"

void SuivreReglagesSysteme(QCoreApplication&) {
    // No message to watch: the settings are read at start, and again on Qt's
    // locale change event.
}
