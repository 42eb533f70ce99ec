// The editor base's host calls and the paced idle work.
#include "platform/gui/aeff_gui_editor.h"

#include "platform/vst2/audio_effect_x.h"

namespace vintrel::gui {

AEffGUIEditor::AEffGUIEditor(vst2::AudioEffect* effect) : effect_(effect) {}

AEffGUIEditor::~AEffGUIEditor() {
    detachFrame();
}

bool AEffGUIEditor::getRect(vst2::ERect** rect) {
    // The host gets a pointer into the editor itself, so each read sees rect_ as it stands then.
    if (!rect) return false;
    *rect = &rect_;
    return true;
}

bool AEffGUIEditor::open(void* parentWindow) {
    // A second open while a window exists is refused.
    if (window_) return false;
    window_ =
        X11Window::open(*this, parentWindow, rect_.right - rect_.left, rect_.bottom - rect_.top);
    if (!window_) return false;
    // Set only on success, so isOpen stays false after a failed open.
    systemWindow_ = parentWindow;
    return true;
}

void AEffGUIEditor::close() {
    // Runs before the reset: detachFrame needs window_ to compare menu choosers and returns at
    // once without it.
    detachFrame();
    window_.reset();
    systemWindow_ = nullptr;
}

// The frame may outlive the window until the derived editor releases it: it
// keeps no pointer into the window.
void AEffGUIEditor::detachFrame() {
    if (!frame_ || !window_) return;
    frame_->setInputSource(nullptr);
    // Only the window's own menu chooser is cleared; one set from elsewhere stays.
    if (frame_->getMenuChooser() == window_->menuChooser()) frame_->setMenuChooser(nullptr);
}

AEffGUIEditor::EventScope::EventScope(AEffGUIEditor* editor) : editor_(editor) {
    if (editor_) ++editor_->eventDepth_;
}

// The close runs last: it may release the frame whose handler held the scope.
AEffGUIEditor::EventScope::~EventScope() {
    // Nested scopes only count down; the deferred close runs when the outermost one ends.
    if (!editor_ || --editor_->eventDepth_ > 0 || !editor_->closePending_) return;
    editor_->closePending_ = false;
    editor_->close();
}

bool AEffGUIEditor::deferClose() {
    if (eventDepth_ == 0) return false;
    closePending_ = true;
    if (frame_) frame_->setInputSource(nullptr);
    return true;
}

void AEffGUIEditor::idle() {
    // A close asked during the pump or the frame's idle waits until this call returns.
    EventScope scope(this);
    if (window_) window_->pump();
    if (!frame_) return;
    frame_->idle();
    // Presented after the frame's idle, so the updated area taken covers what that idle composed.
    if (window_) window_->present(frame_->backBuffer(), frame_->takeUpdatedArea());
}

bool AEffGUIEditor::onKeyDown(VstKeyCode& key) {
    // Only a result of 1 from the frame counts as handled.
    return frame_ && frame_->keyDown(key) == 1;
}

bool AEffGUIEditor::onKeyUp(VstKeyCode& key) {
    return frame_ && frame_->keyUp(key) == 1;
}

bool AEffGUIEditor::onWheel(float distance) {
    return frame_ && frame_->wheel(frame_->input().pointer(), distance);
}

bool AEffGUIEditor::setKnobMode(int32_t mode) {
    knobMode_ = mode;
    return true;
}

void AEffGUIEditor::setParameter(int32_t, float) {}

void AEffGUIEditor::beginEdit(int32_t index) {
    if (auto* effect = dynamic_cast<vst2::AudioEffectX*>(effect_)) effect->beginEdit(index);
}

void AEffGUIEditor::endEdit(int32_t index) {
    if (auto* effect = dynamic_cast<vst2::AudioEffectX*>(effect_)) effect->endEdit(index);
}

InputSource& AEffGUIEditor::input() {
    return frame_ ? frame_->input() : idleInput_;
}

void AEffGUIEditor::doIdleStuff() {
    InputSource& in = input();
    // Taken before the pump and idle, so the pace counts from call start to call start.
    const uint32_t start = in.nowMs();
    in.pump();
    idle();
    // The first call never sleeps: there is no earlier start to measure from.
    if (idledBefore_) {
        // Unsigned subtraction keeps the difference right when nowMs wraps; e.g. the previous
        // start at 100 ms and now 102 ms gives 2, so the call sleeps 3 ms.
        const uint32_t since = in.nowMs() - lastIdleStart_;
        if (since < kIdlePaceMs) in.sleepMs(kIdlePaceMs - since);
    }
    idledBefore_ = true;
    lastIdleStart_ = start;
}

}  // namespace vintrel::gui
