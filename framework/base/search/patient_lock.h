// lockPatiently: for the librarian's shared records, whose changes must not be
// lost to a slow holder: asks again after each timed-out wait until it has the
// lock. Only a lock without a mutex, whose every take fails at once, makes it
// give up (false) instead of spinning for ever.
#pragma once

#include "framework/base/threads/lock.h"

inline bool lockPatiently(Lock_c& lock) {
    while (lock.hasMutex()) {
        if (lock.lock()) return true;
    }
    return false;
}
