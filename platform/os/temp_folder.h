// A private temporary folder per user: $TMPDIR (or /tmp) / vintrel-<uid>, created with
// mode 0700. Shared /tmp is open to every user, so the folder is used only when it is a
// real folder (not a link) owned by us; anything else is refused rather than trusted.
#pragma once

#include <string>

namespace vintrel::os {

// The folder's path (created when missing), or empty when it cannot be made safe.
std::string privateTempFolder();

}  // namespace vintrel::os
