// The calling thread's registered holds, let go of around each box.
#include "platform/os/dialog_gap.h"

#include <algorithm>

#include "platform/os/trace.h"

namespace vintrel::os {
namespace {

// Holds nest a few deep at most (an engine lock inside another instance's
// request); more are not let go of, and traced.
constexpr int kMaxHolds = 8;

// Static TLS (initial-exec), as the audio-thread mark: no allocation on a
// thread's first use inside the loaded plug-in.
struct ThreadHolds {
    HeldOverDialogs_i* holds[kMaxHolds];
    int count;
    int gapDepth;
    // The most the latest box's end found replaced.
    FoundAfterDialog foundAfterLastDialog;
    // Boxes whose end found the whole of something replaced, since the
    // thread began.
    unsigned wholeReplacementsFound;
};
__attribute__((tls_model("initial-exec"))) thread_local ThreadHolds tHolds = {
    {}, 0, 0, FoundAfterDialog::kUnchanged, 0};

}  // namespace

HoldOverDialogs::HoldOverDialogs(HeldOverDialogs_i& held) : registered_(tHolds.count < kMaxHolds) {
    if (!registered_) {
        trace("dialogs: more than %d holds on one thread; the latest stays held", kMaxHolds);
        return;
    }
    tHolds.holds[tHolds.count++] = &held;
}

HoldOverDialogs::~HoldOverDialogs() {
    if (registered_) --tHolds.count;
}

DialogGap::DialogGap() {
    if (tHolds.gapDepth++ != 0) return;
    for (int i = tHolds.count - 1; i >= 0; --i) tHolds.holds[i]->letGoForDialog();
}

DialogGap::~DialogGap() {
    if (--tHolds.gapDepth != 0) return;
    FoundAfterDialog found = FoundAfterDialog::kUnchanged;
    for (int i = 0; i < tHolds.count; ++i) {
        found = std::max(found, tHolds.holds[i]->takeBackAfterDialog());
    }
    tHolds.foundAfterLastDialog = found;
    if (found == FoundAfterDialog::kWholeReplaced) ++tHolds.wholeReplacementsFound;
}

bool stateKeptOverLastDialog() {
    return tHolds.foundAfterLastDialog == FoundAfterDialog::kUnchanged;
}

bool wholeStateKeptOverLastDialog() {
    return tHolds.foundAfterLastDialog != FoundAfterDialog::kWholeReplaced;
}

DialogWatch::DialogWatch() : changesAtStart_(tHolds.wholeReplacementsFound) {}

bool DialogWatch::stateReplaced() const {
    return tHolds.wholeReplacementsFound != changesAtStart_;
}

}  // namespace vintrel::os
