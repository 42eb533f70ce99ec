// Tool_c: the common base of the framework's utility objects (the disk access,
// timers, note tables). It gives them a virtual destructor, so they can be owned
// and destroyed through the base, and the OS services they call through.
#pragma once

#include "framework/base/system/os_lib.h"

class Tool_c {
public:
    Tool_c() = default;
    virtual ~Tool_c() = default;
    Tool_c(const Tool_c&) = default;
    Tool_c& operator=(const Tool_c&) = default;

protected:
    OsLib_c osLib;
};
