// Every form of the global operator new and delete replaced over malloc and
// free, so that a sanitizer's allocator sees matching pairs, each allocation
// first asking the program that links it whether this one is to fail, as
// when memory runs out: operator new then throws std::bad_alloc and the
// nothrow forms return null.
#pragma once

#include <cstddef>

// Defined by the program that links the replacement.
bool AllocationRefusee(std::size_t taille);
