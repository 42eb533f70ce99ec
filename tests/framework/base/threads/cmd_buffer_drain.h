// Empties a command queue for a test's comparison: every record popped in
// order as "code:second" ("0" for a cancelled code), its owned data freed.
#pragma once

#include <string>
#include <vector>

#include "framework/base/threads/cmd_buffer.h"

inline std::vector<std::string> drainAsText(CmdBuffer_c& queue) {
    std::vector<std::string> out;
    CmdRecord r;
    while (queue.pop(&r)) {
        out.push_back(std::string(1, r.code ? static_cast<char>(r.code) : '0') + ":" +
                      std::to_string(r.second));
        r.releaseOwned();
    }
    return out;
}
