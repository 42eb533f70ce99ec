// The calling thread's registered holds, let go of around each box.
#include "platform/os/dialog_gap.h"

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
    bool keptOverLastDialog;
    // Boxes whose end found something changed, since the thread began.
    unsigned changesFound;
};
__attribute__((tls_model("initial-exec"))) thread_local ThreadHolds tHolds = {{}, 0, 0, true, 0};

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
    bool kept = true;
    for (int i = 0; i < tHolds.count; ++i) {
        kept = tHolds.holds[i]->takeBackAfterDialog() && kept;
    }
    tHolds.keptOverLastDialog = kept;
    if (!kept) ++tHolds.changesFound;
}

bool stateKeptOverLastDialog() {
    return tHolds.keptOverLastDialog;
}

DialogWatch::DialogWatch() : changesAtStart_(tHolds.changesFound) {}

bool DialogWatch::stateReplaced() const {
    return tHolds.changesFound != changesAtStart_;
}

}  // namespace vintrel::os
