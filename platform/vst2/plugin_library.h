// PluginLibrary: the host side of loading a VST 2 plug-in library. It opens a
// shared library by path, finds its entry point ("VSTPluginMain", else
// "main") and unloads it again; our own test host and the tests use it.
#pragma once

#include <string>

#include "platform/vst2/aeffect.h"

namespace vst2 {

using PluginEntry = AEffect* (*)(HostCallback host);

class PluginLibrary {
public:
    PluginLibrary() = default;
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;
    PluginLibrary(PluginLibrary&& other) noexcept;
    PluginLibrary& operator=(PluginLibrary&& other) noexcept;

    // Loads the library, with its symbols kept to itself; false with
    // errorText() set when it cannot be loaded or has no entry point.
    bool load(const std::string& path);
    void unload();

    bool isLoaded() const { return handle_ != nullptr; }
    PluginEntry entry() const { return entry_; }
    const std::string& errorText() const { return error_; }
    // Address of any exported symbol, null when there is none.
    void* findSymbol(const char* name) const;

private:
    void* handle_ = nullptr;
    PluginEntry entry_ = nullptr;
    std::string error_;
};

}  // namespace vst2
