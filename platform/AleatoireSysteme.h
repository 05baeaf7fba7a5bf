// The system's random source, for the secret hash's key.
#pragma once

#include <cstddef>

// Fills the buffer with random bytes from the system; false if it cannot.
bool TirerAleatoire(void* tampon, std::size_t taille);
