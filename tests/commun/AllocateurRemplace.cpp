/*
 * Serves the global operator new and delete forms below from malloc and free. Throwing forms pass
 * through AllouerOuLancer, nothrow forms stop at Allouer, and both consult AllocationRefusee
 * before any memory is taken.
 */
#include "AllocateurRemplace.h"

#include <cstdlib>
#include <new>

namespace {
void* Allouer(std::size_t taille) {
    // The hook sees the size as requested, zero included; an operator new made inside it would
    // come back here.
    if (AllocationRefusee(taille)) {
        return nullptr;
    }
    // malloc(0) may return null, which would pass for exhaustion, so zero becomes one byte.
    return std::malloc(taille == 0 ? 1 : taille);
}
void* AllouerOuLancer(std::size_t taille) {
    void* bloc = Allouer(taille);
    if (bloc == nullptr) {
        throw std::bad_alloc();
    }
    return bloc;
}
} // namespace

void* operator new(std::size_t taille) {
    return AllouerOuLancer(taille);
}
void* operator new[](std::size_t taille) {
    return AllouerOuLancer(taille);
}
void* operator new(std::size_t taille, const std::nothrow_t&) noexcept {
    return Allouer(taille);
}
void* operator new[](std::size_t taille, const std::nothrow_t&) noexcept {
    return Allouer(taille);
}
void operator delete(void* bloc) noexcept {
    std::free(bloc);
}
void operator delete[](void* bloc) noexcept {
    std::free(bloc);
}
void operator delete(void* bloc, std::size_t) noexcept {
    std::free(bloc);
}
void operator delete[](void* bloc, std::size_t) noexcept {
    std::free(bloc);
}
void operator delete(void* bloc, const std::nothrow_t&) noexcept {
    std::free(bloc);
}
void operator delete[](void* bloc, const std::nothrow_t&) noexcept {
    std::free(bloc);
}
