// The memory figures of the memory benchmarks, read from the C library's
// allocator and from Linux's /proc, and the platform they draw on.
#pragma once

#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

// Bytes handed out by malloc, small blocks and mapped ones alike.
inline double TasUtilise() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

// The process's resident size, in MB.
inline double ResidentMo() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// The resident high-water mark (VmHWM), in MB.
inline double PicMo() {
    std::ifstream status("/proc/self/status");
    std::string ligne;
    while (std::getline(status, ligne)) {
        if (ligne.rfind("VmHWM:", 0) == 0) {
            return std::atof(ligne.c_str() + 6) / 1024.0;
        }
    }
    return 0;
}

// Benchmarks draw on the offscreen platform unless told otherwise.
inline void PlateformeHorsEcranParDefaut() {
    const char* plateforme = std::getenv("QT_QPA_PLATFORM");
    if (plateforme == nullptr || *plateforme == '\0') {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
}
