// The folders the desktop's base-directory rules name for application data:
// the user's own data home and the shared data folders searched after it.
#pragma once

#include <string>
#include <vector>

namespace vintrel::os {

// The user's home folder ($HOME when absolute, else the account's); empty
// when neither is known.
std::string homeFolder();

struct DataFolders {
    // $XDG_DATA_HOME when absolute, else ~/.local/share; empty without a home.
    std::string home;
    // The absolute entries of $XDG_DATA_DIRS in their order; unset or empty,
    // /usr/local/share and /usr/share.
    std::vector<std::string> shared;

    static DataFolders fromEnvironment();
};

}  // namespace vintrel::os
