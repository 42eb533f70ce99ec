// The bitmap editor's frame.
#include "platform/gui/bitmap_editor.h"

#include "platform/gui/c_bitmap.h"

namespace vintrel::gui {

// The constructor decodes the bitmap only to read its size: right and bottom become its width and
// height, which stay zero for an absent or undecodable id. The editor keeps just the id and
// decodes again in makeFrame.
BitmapEditor::BitmapEditor(vst2::AudioEffect* effect, int32_t bitmapId)
    : AEffGUIEditor(effect), bitmapId_(bitmapId) {
    CBitmap* bitmap = new CBitmap(bitmapId);
    rect_.right = static_cast<int16_t>(bitmap->getWidth());
    rect_.bottom = static_cast<int16_t>(bitmap->getHeight());
    // The new bitmap is forgotten at once, since nothing here holds on to it.
    bitmap->forget();
}

BitmapEditor::~BitmapEditor() {
    // This closes and releases the same way close does, so a frame still open when the editor is
    // destroyed is let go too.
    AEffGUIEditor::close();
    releaseFrame();
}

CFrame* BitmapEditor::makeFrame(void* systemWindow) {
    auto* frame = new CFrame({0, 0, rect_.right, rect_.bottom}, systemWindow, this);
    CBitmap* bitmap = new CBitmap(bitmapId_);
    frame->setBackground(bitmap);
    // The bitmap is forgotten only after setBackground has been handed it.
    bitmap->forget();
    // Composes the whole frame into its back buffer, so the background is there before any idle
    // pass.
    frame->redrawAll();
    return frame;
}

bool BitmapEditor::open(void* parentWindow) {
    // If the base refuses to open, no frame is made and frame_ keeps its value.
    if (!AEffGUIEditor::open(parentWindow)) return false;
    frame_ = makeFrame(parentWindow);
    return true;
}

void BitmapEditor::close() {
    AEffGUIEditor::close();
    releaseFrame();
}

void BitmapEditor::releaseFrame() {
    if (frame_) frame_->forget();
    // Clearing the pointer makes a second close, or the destructor after close, do nothing.
    frame_ = nullptr;
}

}  // namespace vintrel::gui
