/*
 * Asks the kernel for random bytes through getrandom, and reads the whole buffer from /dev/urandom
 * if that call fails for a reason other than an interruption.
 */
#include "AleatoireSysteme.h"

#include <cerrno>
#include <cstdio>

#include <sys/random.h>

namespace {
bool TirerDuNoyau(void* tampon, std::size_t taille) {
    auto* octets = static_cast<unsigned char*>(tampon);
    while (taille > 0) {
        const ssize_t lus = getrandom(octets, taille, 0);
        if (lus < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // getrandom may give fewer bytes than asked, so the next call continues after those
        // received.
        octets += lus;
        taille -= static_cast<std::size_t>(lus);
    }
    return true;
}
} // namespace

bool TirerAleatoire(void* tampon, std::size_t taille) {
    if (TirerDuNoyau(tampon, taille)) {
        return true;
    }
    // No getrandom (a kernel older than 3.17): the device, then.
    std::FILE* source = std::fopen("/dev/urandom", "rb");
    if (source == nullptr) {
        return false;
    }
    // Read as one item of taille bytes, so a short read counts as failure.
    const bool lu = std::fread(tampon, taille, 1, source) == 1;
    std::fclose(source);
    return lu;
}
