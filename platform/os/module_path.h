// Where the running module (the plug-in library, or the executable that holds this code)
// lives, so that files shipped beside it can be found without the working folder.
#pragma once

#include <string>

namespace vintrel::os {

// The absolute path of the module that holds this code, or empty when unknown.
std::string modulePath();

// The folder of that module, without a trailing '/', or empty.
std::string moduleFolder();

}  // namespace vintrel::os
