#include "AleatoireSysteme.h"

#include <climits>

#include <windows.h>

#include <bcrypt.h>

bool TirerAleatoire(void* tampon, std::size_t taille) {
    if (taille > ULONG_MAX) {
        return false;
    }
    // The system's preferred generator, no algorithm handle to open.
    return BCRYPT_SUCCESS(BCryptGenRandom(nullptr, static_cast<PUCHAR>(tampon),
                                          static_cast<ULONG>(taille),
                                          BCRYPT_USE_SYSTEM_PREFERRED_RNG));
}
