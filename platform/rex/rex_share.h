// RexShare: the REX library shared by every instrument instance in the process.
// A use count under one lock: the first instance to take a share loads the
// library, later ones only count, and the last one to give its share back
// unloads it. The lock is waited for at most kWait; a time-out changes
// nothing and is answered as such, so the caller decides what to do.
//
// Where the library lies: VINTREL_REX_LIBRARY when it is set and not empty,
// else the setting "KQVRexLibrary" under "Software\Morvask". With neither, REX
// is simply unavailable.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/rex/rex_library.h"

namespace vintrel::rex {

inline constexpr const char* kRexLibraryVariable = "VINTREL_REX_LIBRARY";
inline constexpr const char* kRexLibrarySetting = "KQVRexLibrary";

// The configured library path, read now; empty when none is configured.
std::string configuredRexLibraryPath();

class RexShare {
public:
    static constexpr std::chrono::milliseconds kWait{5000};
    using PathSource = std::function<std::string()>;

    // `path` is asked for the library's path each time a first share loads it.
    explicit RexShare(PathSource path = configuredRexLibraryPath,
                      std::chrono::milliseconds wait = kWait);
    // Unloads a library still loaded.
    ~RexShare();
    RexShare(const RexShare&) = delete;
    RexShare& operator=(const RexShare&) = delete;

    // kRexOk when the caller now holds a share. Otherwise the count is
    // unchanged and the answer says why: kRexNotConfigured, kRexShareBusy (the
    // lock timed out) or the failure code of the load.
    int acquire();
    // Gives one share back; the last unloads the library. False, with the
    // count and the library unchanged, when the lock timed out or no share
    // is held.
    bool release();
    int count() const { return count_.load(); }
    // The loaded library's entry points, null while none is loaded; they
    // stay valid while the caller holds a share.
    const RexEntryPoints* entryPoints() const { return entryPoints_.load(); }
    // Replaces the library that shares load (which must outlive its use);
    // null restores the shared-object library. Ignored while shares are held.
    void setLibrary(RexLibrary_i* replacement);

private:
    PathSource path_;
    std::chrono::milliseconds wait_;
    std::timed_mutex mutex_;
    std::atomic<int> count_{0};
    std::atomic<const RexEntryPoints*> entryPoints_{nullptr};
    std::unique_ptr<RexLibrary_i> ownLibrary_;
    RexLibrary_i* library_;
};

// The process's one share, built at first use and gone when the plug-in
// library is unloaded.
RexShare& processRexShare();

}  // namespace vintrel::rex
