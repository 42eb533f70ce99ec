// BaseSynthEditor: the framework editor with no pages of its own - the main
// frame over the background bitmap, every binding of the instrument's table
// and no back frame. It is the plug-in's editor until the instrument brings
// one that builds pages.
#pragma once

#include "gui/widgets/editor/synth_editor.h"

namespace vintrel::gui {

class BaseSynthEditor final : public SynthEditor_c {
public:
    static constexpr int32_t kBackgroundId = 1;

    // One binding per id of the instrument's parameter table.
    BaseSynthEditor(Synth* instrument, int32_t bindingCount)
        : SynthEditor_c(instrument, bindingCount, kBackgroundId, -1) {}

    // Opens the frame and counts as built at once: there are no pages to add.
    bool open(void* parentWindow) override {
        if (!SynthEditor_c::open(parentWindow)) return false;
        clearFreshTables();
        markOpen();
        requestFullRefresh();
        return true;
    }
};

}  // namespace vintrel::gui
