// The two memory figures the benchmarks read: the heap malloc has handed
// out and the process's resident size.
#pragma once

#include <malloc.h>
#include <unistd.h>

#include <fstream>

// Bytes handed out by malloc, small blocks and mapped ones alike.
inline double TasUtilise() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

inline double ResidentMo() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}
