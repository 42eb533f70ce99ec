// PluginLibrary: dlopen-based loading of a plug-in library.
#include "platform/vst2/plugin_library.h"

#include <dlfcn.h>

#include <utility>

namespace vst2 {

PluginLibrary::~PluginLibrary() {
    unload();
}

// The moved-from object keeps no handle or entry, so its destructor closes nothing.
PluginLibrary::PluginLibrary(PluginLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)),
      entry_(std::exchange(other.entry_, nullptr)),
      error_(std::move(other.error_)) {}

PluginLibrary& PluginLibrary::operator=(PluginLibrary&& other) noexcept {
    if (this != &other) {
        // Closes the library this object held before taking the other's, which would otherwise
        // stay open.
        unload();
        handle_ = std::exchange(other.handle_, nullptr);
        entry_ = std::exchange(other.entry_, nullptr);
        error_ = std::move(other.error_);
    }
    return *this;
}

bool PluginLibrary::load(const std::string& path) {
    unload();
    error_.clear();
    // RTLD_NOW resolves every undefined symbol at open, so a library with missing symbols fails
    // here rather than at a later call.
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        const char* why = dlerror();
        // dlerror can answer null; then the text names the path.
        error_ = why != nullptr ? why : "cannot load " + path;
        return false;
    }
    void* symbol = findSymbol("VSTPluginMain");
    if (symbol == nullptr) {
        symbol = findSymbol("main");
    }
    if (symbol == nullptr) {
        error_ = "no VST 2 entry point in " + path;
        // unload leaves error_ alone, so errorText() still holds the reason.
        unload();
        return false;
    }
    entry_ = reinterpret_cast<PluginEntry>(symbol);
    return true;
}

void PluginLibrary::unload() {
    if (handle_ != nullptr) {
        dlclose(handle_);
    }
    handle_ = nullptr;
    entry_ = nullptr;
}

void* PluginLibrary::findSymbol(const char* name) const {
    if (handle_ == nullptr || name == nullptr) {
        return nullptr;
    }
    return dlsym(handle_, name);
}

}  // namespace vst2
