// Test support: a REX library that answers a scripted code and counts its
// loads and unloads; a load may be held until the test lets it go, so that
// another thread finds the share's lock taken.
#pragma once

#include <atomic>
#include <future>
#include <string>

#include "platform/rex/rex_library.h"

namespace vintrel::testing {

class ScriptedRexLibrary final : public vintrel::rex::RexLibrary_i {
public:
    int load(const std::string& path) override {
        ++loads;
        lastPath = path;
        if (hold) released.get_future().wait();
        loaded = code == vintrel::rex::kRexOk;
        return code;
    }
    void unload() override {
        if (loaded) ++unloads;
        loaded = false;
    }
    const vintrel::rex::RexEntryPoints* entryPoints() const override {
        return loaded ? &points : nullptr;
    }

    int code = vintrel::rex::kRexOk;
    std::atomic<int> loads{0};
    int unloads = 0;
    bool loaded = false;
    bool hold = false;
    std::promise<void> released;
    std::string lastPath;
    vintrel::rex::RexEntryPoints points;
};

}  // namespace vintrel::testing
