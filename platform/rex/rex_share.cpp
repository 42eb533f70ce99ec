// The process-wide REX library share and where its library is configured.
#include "platform/rex/rex_share.h"

#include <cstdlib>

#include "platform/os/settings_store.h"
#include "platform/os/trace.h"

namespace vintrel::rex {

std::string configuredRexLibraryPath() {
    // A non-empty variable wins; the setting is read only as text, so another type under that name
    // gives an empty path.
    if (const char* variable = std::getenv(kRexLibraryVariable); variable && *variable) {
        return variable;
    }
    os::SettingTypes text;
    text.text = true;
    const auto stored =
        os::settingsStoreFromEnvironment().read("Software\\Morvask", kRexLibrarySetting, text);
    return stored ? stored->text : std::string();
}

RexShare::RexShare(PathSource path, std::chrono::milliseconds wait)
    : path_(std::move(path)),
      wait_(wait),
      ownLibrary_(makeSharedObjectRexLibrary()),
      library_(ownLibrary_.get()) {}

RexShare::~RexShare() {
    // Entry points are cleared before unloading so no reader is handed pointers into a closed
    // module.
    entryPoints_.store(nullptr);
    library_->unload();
}

int RexShare::acquire() {
    std::unique_lock<std::timed_mutex> hold(mutex_, wait_);
    if (!hold.owns_lock()) return kRexShareBusy;
    // Later shares only count; the path is asked for, and the library loaded, only when the count
    // is 0.
    if (count_.load() > 0) {
        count_.fetch_add(1);
        return kRexOk;
    }
    const std::string path = path_ ? path_() : std::string();
    if (path.empty()) {
        os::trace("No REX library configured (%s or the setting %s): REX files are unavailable",
                  kRexLibraryVariable, kRexLibrarySetting);
        return kRexNotConfigured;
    }
    const int code = library_->load(path);
    // A failed load returns its code with the count still 0 and no entry points published.
    if (code != kRexOk) return code;
    entryPoints_.store(library_->entryPoints());
    count_.store(1);
    return kRexOk;
}

bool RexShare::release() {
    std::unique_lock<std::timed_mutex> hold(mutex_, wait_);
    if (!hold.owns_lock() || count_.load() < 1) return false;
    // fetch_sub answers the old count: from 2 it answers 2 and nothing unloads; from 1 the library
    // is unloaded.
    if (count_.fetch_sub(1) == 1) {
        entryPoints_.store(nullptr);
        library_->unload();
    }
    return true;
}

void RexShare::setLibrary(RexLibrary_i* replacement) {
    std::unique_lock<std::timed_mutex> hold(mutex_, wait_);
    // Refused while shares are held, since their entry points belong to the current library.
    if (!hold.owns_lock() || count_.load() > 0) return;
    library_->unload();
    library_ = replacement != nullptr ? replacement : ownLibrary_.get();
}

RexShare& processRexShare() {
    // A function-local static, built once on first call even when several threads call at once.
    static RexShare share;
    return share;
}

}  // namespace vintrel::rex
