// Where the plug-in tests find the built plug-in libraries.
#pragma once

#include <cstdlib>
#include <string>

namespace plugin_test {

// The build of one output configuration ("s8m8", "s32m0", "s8m20").
inline std::string pluginPath(const std::string& configuration) {
    const char* build = std::getenv("VINTREL_BUILD_DIR");
    return std::string(build != nullptr ? build : ".") + "/plugin/" + configuration +
           "/Vintrel2.so";
}

}  // namespace plugin_test
