// Inter_c (inter.h).
#include "instrument/imports/inter.h"

// A null or empty path fails unopened; the file closes whatever parse returns.
bool Inter_c::open(const char* path) {
    if (path == nullptr || path[0] == '\0' || !file.openRead(path)) return false;
    const bool givesPads = parse();
    file.close();
    return givesPads;
}
