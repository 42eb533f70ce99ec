// BitmapEditor: the kit's own editor, a window showing one bitmap by id at
// its own size. A plug-in registers it while it has no editor of its own, so
// that a host opens a window of the right size showing the skin's panel.
#pragma once

#include <cstdint>

#include "platform/gui/aeff_gui_editor.h"

namespace vintrel::gui {

class BitmapEditor : public AEffGUIEditor {
public:
    // The editor rectangle is the bitmap's size (empty for an absent id).
    BitmapEditor(vst2::AudioEffect* effect, int32_t bitmapId);
    ~BitmapEditor() override;

    bool open(void* parentWindow) override;
    void close() override;

    // A frame of the editor's size with the bitmap as its background, drawn
    // whole; the caller owns it (forget ends it). Open shows the same.
    CFrame* makeFrame(void* systemWindow);

private:
    void releaseFrame();

    int32_t bitmapId_;
};

}  // namespace vintrel::gui
