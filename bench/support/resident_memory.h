// The process's resident memory, for benchmarks that report what a step adds.
#pragma once

#include <unistd.h>

#include <cstdio>

namespace bench {

inline long residentBytes() {
    long pages = 0, resident = 0;
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (file == nullptr) return 0;
    if (std::fscanf(file, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(file);
    return resident * ::sysconf(_SC_PAGESIZE);
}

}  // namespace bench
