// SampleBrowserHost_i: what the sample file lists ask of the instrument, a
// preview of a file (an empty path stops it) and the assignment of the
// selected files after a double click on a file name. EditorSampleHost sends
// both through the editor's instrument access, the GUI-busy counter raised.
#pragma once

#include <cstdint>

#include "gui/widgets/editor/editor_synth.h"
#include "instrument/editing/editor_payloads.h"

namespace GUI {

class SampleBrowserHost_i {
public:
    virtual ~SampleBrowserHost_i() = default;
    virtual void preview(SamplePreviewItem_c& item) = 0;
    // `listName` is "PadSampleBrowser" or "LoopSampleBrowser".
    virtual void assignSelection(int32_t slot, const char* listName) = 0;
};

class EditorSampleHost final : public SampleBrowserHost_i {
public:
    static constexpr int kAssignFromBrowserOpcode = 132;

    explicit EditorSampleHost(vintrel::gui::EditorSynth_i* synth) : synth_(synth) {}

    void preview(SamplePreviewItem_c& item) override {
        if (!synth_) return;
        vintrel::gui::EditorCallScope busy(synth_);
        synth_->handleEditorData(-1, &item);
    }
    void assignSelection(int32_t slot, const char* listName) override {
        if (synth_)
            synth_->handleOpcode(kAssignFromBrowserOpcode, slot, 0, const_cast<char*>(listName));
    }

private:
    vintrel::gui::EditorSynth_i* synth_;
};

}  // namespace GUI
