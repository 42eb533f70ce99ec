// The instances' REX share and the failure report of a library that did not load.
#include "instrument/loops/instance_rex_share.h"

#include <atomic>

#include "framework/base/system/os_lib.h"
#include "platform/rex/rex_api.h"

namespace instrument_rex {

namespace {

// Holds the share set by useShare; currentShare reads it again on every call, so a new share
// affects only instances that ask after it is stored. Null falls back to the process's own share.
std::atomic<vintrel::rex::RexShare*> replacement{nullptr};

constexpr const char* kErrorCaption = "Error!";
constexpr const char* kQuestionCaption = "REX Load Error";
constexpr const char* kQuestion = "Shall KQV suppress further REX load Errors ?";
constexpr const char* kSuppressedNote =
    "KQV will suppress further REX load Errors for the next 100 Starts.";

// Maps a failure code to its box text. A null text skips the box, but reportLoadFailure still asks
// the suppress question for that code.
struct FailureRow {
    int code;
    const char* text;  // null: no box
};

constexpr FailureRow kFailureTexts[] = {
    {vintrel::rex::kRexNoMemory,
     "Not enough memory to load REX shared library. REX support will be disabled"},
    {vintrel::rex::kRexLoadFailed,
     "REX shared library could not be loaded for unknown reason. REX support will be "
     "disabled!"},
    {vintrel::rex::kRexTooOld,
     "Installed REX shared library file is too old to be used with KQ V. REX support will "
     "be disabled!"},
    {vintrel::rex::kRexNotFound,
     "Can't find REX shared library file! REX support will be disabled!"},
    {vintrel::rex::kRexTooNew,
     "Your system has newer REX shared library, that KQ V cannot handle. REX support will "
     "be disabled!"},
    {vintrel::rex::kRexOutOfMemory,
     "REX shared library reported OutOfMemory condition. REX support will be disabled!"},
    {vintrel::rex::kRexUnsupportedSystem,
     "REX handling isn't supported on your operating system, therefore REX functionality "
     "won't be available!"},
    {vintrel::rex::kRexQuietFailure, nullptr},
};

// This is returned for any code not in the table, so an unknown code still gets a box.
constexpr const char* kOtherFailure =
    "A serious error occured while loading REX shared library. REX support will be disabled!";

}  // namespace

vintrel::rex::RexShare& currentShare() {
    vintrel::rex::RexShare* share = replacement.load();
    return share != nullptr ? *share : vintrel::rex::processRexShare();
}

void useShare(vintrel::rex::RexShare* share) {
    replacement.store(share);
}

const char* failureText(int code) {
    // The table is scanned in order and the first row whose code matches wins.
    for (const FailureRow& row : kFailureTexts) {
        if (row.code == code) return row.text;
    }
    return kOtherFailure;
}

void reportLoadFailure(int code) {
    int32_t quietStarts = 0;
    // A stored 100 stays silent for 100 calls, writing 99, 98 and so on down to 0; the call after
    // that shows the box again. A value that cannot be read counts like 0.
    if (OsLib_c::readRegistryInt(kSuppressValue, &quietStarts) && quietStarts > 0) {
        OsLib_c::writeRegistryInt(kSuppressValue, quietStarts - 1);
        return;
    }
    if (const char* text = failureText(code); text != nullptr) {
        OsLib_c::showError(kErrorCaption, text);
    }
    // A yes stores kSuppressedStarts. The note is shown only if that write succeeded, so a failed
    // write ends silently.
    if (OsLib_c::askYesNo(kQuestionCaption, kQuestion) &&
        OsLib_c::writeRegistryInt(kSuppressValue, kSuppressedStarts)) {
        OsLib_c::showError(kQuestionCaption, kSuppressedNote);
    }
}

}  // namespace instrument_rex
