// The installed presenter, or the desktop one.
#include "platform/os/presenter.h"

#include <atomic>

#include "platform/os/desktop_presenter.h"

namespace vintrel::os {
namespace {

std::atomic<Presenter_i*> installedPresenter{nullptr};

}  // namespace

Presenter_i& presenter() {
    if (Presenter_i* installed = installedPresenter.load()) return *installed;
    static DesktopPresenter desktop;
    return desktop;
}

void setPresenter(Presenter_i* replacement) {
    installedPresenter.store(replacement);
}

}  // namespace vintrel::os
