// The installed presenter, or the desktop one, behind a gate that lets go of
// whatever the calling thread holds for the length of each box.
#include "platform/os/presenter.h"

#include <atomic>

#include "platform/os/desktop_presenter.h"
#include "platform/os/dialog_gap.h"

namespace vintrel::os {
namespace {

std::atomic<Presenter_i*> installedPresenter{nullptr};

Presenter_i& shown() {
    if (Presenter_i* installed = installedPresenter.load()) return *installed;
    static DesktopPresenter desktop;
    return desktop;
}

// Every box of the program passes here, so none is ever shown under a lock
// its thread registered (see dialog_gap.h).
class GatedPresenter final : public Presenter_i {
public:
    void showError(const std::string& caption, const std::string& text) override {
        const DialogGap gap;
        shown().showError(caption, text);
    }
    bool askYesNo(const std::string& caption, const std::string& text) override {
        const DialogGap gap;
        return shown().askYesNo(caption, text);
    }
    std::string choosePath(const ChooserRequest& request) override {
        const DialogGap gap;
        return shown().choosePath(request);
    }
};

}  // namespace

Presenter_i& presenter() {
    static GatedPresenter gated;
    return gated;
}

void setPresenter(Presenter_i* replacement) {
    installedPresenter.store(replacement);
}

}  // namespace vintrel::os
