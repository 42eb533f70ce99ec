// Copying a folder tree into another without replacing anything there: how a
// shared, read-only install becomes a user's own writable copy.
#pragma once

namespace vintrel::os {

// Every file below `from` that is missing below `to` is copied there, its
// folders made as needed; files already there stay as they are. True when
// nothing failed. Trees deeper than 32 levels (a folder link pointing at an
// ancestor) are not followed past that depth and count as failed.
bool copyMissingFiles(const char* from, const char* to);

}  // namespace vintrel::os
