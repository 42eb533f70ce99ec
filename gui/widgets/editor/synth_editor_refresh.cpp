// The framework editor's return path: changed parameters reach the controls
// bound to them at the next idle, which also follows the control under the
// pointer; the knob mode, the control colour and the note displays.
#include <algorithm>

#include "gui/widgets/base/c_control_vx.h"
#include "gui/widgets/base/c_modul_frame_vx.h"
#include "gui/widgets/editor/synth_editor.h"
#include "gui/widgets/menus/c_menu_simple.h"
#include "platform/gui/c_frame.h"
#include "platform/gui/c_text_edit.h"

namespace vintrel::gui {

// Reports a changed binding; bindings outside 0..bindingCount_-1 and a closed editor are ignored.
// Off the window thread the binding only goes to the post box, and drainPosts queues it at the
// next idle. On the window thread it is queued at once, refreshed on the spot when `immediate` is
// non-zero, and the knob-mode binding also reapplies the drag mode.
void SynthEditor_c::parameterChanged(int binding, int immediate) {
    if (!open_.load() || binding < 0 || binding >= bindingCount_) return;
    if (!onWindowThread()) {
        posts_.postBinding(binding);
        return;
    }
    queueRefresh(binding, immediate != 0);
    if (binding == knobModeBinding_) applyDragMode();
}

void SynthEditor_c::queueRefresh(int32_t binding, bool immediate) {
    if (!open_.load()) return;
    queue_.add(binding);
    // The refresh here passes true, so the frame switches for this binding are applied as well as
    // its value.
    if (open_.load() && immediate) refreshBinding(binding, true);
}

void SynthEditor_c::requestFullRefresh() {
    if (!open_.load()) return;
    // The full refresh itself waits for refreshPass at the next idle, on either path.
    if (onWindowThread())
        queue_.fullRefresh = true;
    else
        posts_.postFullRefresh();
}

void SynthEditor_c::refreshBinding(int32_t binding, bool applySwitches) {
    if (!synth_) return;
    const int32_t b = clampTable(binding);
    if (applySwitches) applyFrameSwitches(b);
    Edit& edit = edits_[b];
    // A binding whose edit has a parameter index refreshes only that edit, from the parameter at
    // the edit's own index; its slot is left alone.
    if (edit.index() >= 0) {
        edit.refreshValue(synth_->getNormalizedParameter(edit.index()));
        return;
    }
    const ControlSlot& slot = slots_[b];
    if (!slot.control && !slot.valueControl) return;
    // The zeroed buffer leaves an empty string if the synth writes no display text.
    char text[320] = {};
    synth_->getParameterDisplayText(b, text, 320);
    const float v = synth_->getNormalizedParameter(b);
    if (slot.valueControl) {
        if (slot.kind == ControlSlot::kMenu) {
            // A control of an unexpected type fails the cast and is skipped without an error.
            if (auto* menu = dynamic_cast<CMenuSimple*>(slot.valueControl))
                menu->setNormalizedValue(v);
        } else if (slot.kind == ControlSlot::kTextEdit || slot.kind == ControlSlot::kStringEdit) {
            if (auto* textEdit = dynamic_cast<CTextEdit*>(slot.valueControl)) {
                textEdit->setText(text);
                textEdit->setValue(v);
            }
        }
    }
    if (slot.control) {
        slot.control->setText(text);
        slot.control->setValueByTag(b, v);
    }
}

void SynthEditor_c::refreshAll() {
    // Switches are off per binding here and applied once with -1 after the loop, not once per
    // binding.
    for (int32_t b = 0; b < bindingCount_; ++b) refreshBinding(b, false);
    applyFrameSwitches(-1);
    if (knobModeBinding_ >= 0) applyDragMode();
}

void SynthEditor_c::idle() {
    if (!synth_ || !open_.load()) return;
    EditorCallScope scope(synth_);
    synth_->idleTick();
    // Posts are drained before the refresh pass, so bindings posted from other threads are
    // refreshed within this same idle.
    drainPosts();
    // Hover tracking pauses while a gesture runs or while the last touched control holds
    // refreshes.
    if (!gestureRunning_ && !(lastTouched_ && lastTouched_->holdsRefresh())) hoverPass();
    refreshPass();
    AEffGUIEditor::idle();
}

// What other threads posted becomes window-thread work here.
void SynthEditor_c::drainPosts() {
    int32_t binding;
    while (posts_.takeBinding(binding)) {
        queue_.add(binding);
        if (binding == knobModeBinding_) applyDragMode();
    }
    if (posts_.takeFullRefresh()) queue_.fullRefresh = true;
    if (posts_.takeColor()) applyControlColor(0);
    for (int32_t swaps = posts_.takeBackFrameSwaps(); swaps > 0; --swaps) toggleBackFrame();
    if (posts_.takeNoteReset()) resetNoteDisplays();
    for (int32_t d = 0; d < kNoteDisplays; ++d) {
        const int32_t note = posts_.takeNote(d);
        // A negative value means no note is waiting for display d; otherwise the key is above bit
        // 8 and the velocity is in the low seven bits.
        if (note >= 0) showNoteNow(d, note >> 8, note & 0x7f);
    }
}

void SynthEditor_c::refreshPass() {
    // While bitmaps are absent, the queue is kept for a later idle rather than cleared.
    if (!bitmapsPresent_ || (!queue_.fullRefresh && queue_.count == 0)) return;
    queue_.refreshing = true;
    if (queue_.fullRefresh) {
        refreshAll();
    } else {
        while (queue_.count != 0) refreshBinding(queue_.bindings[--queue_.count], true);
    }
    // Requests made during the pass are dropped.
    queue_.count = 0;
    queue_.fullRefresh = false;
    queue_.refreshing = false;
}

// Descends through the module frames under the pointer; the candidate is the
// view under it in the deepest one.
CControlVx* SynthEditor_c::controlUnderPointer() const {
    if (!frame_) return nullptr;
    CPoint where = frame_->input().pointer();
    CView* view = frame_->getViewAt(where);
    where = frame_->toChild(where);
    while (auto* modul = dynamic_cast<CModulFrameVx*>(view)) {
        view = modul->getViewAt(where);
        where = modul->toChild(where);
    }
    return dynamic_cast<CControlVx*>(view);
}

void SynthEditor_c::hoverPass() {
    CControlVx* candidate = controlUnderPointer();
    if (!candidate) {
        // The pointer is over no control, so the hovered control gets its end notice.
        if (hovered_) hovered_->onHoverEnd();
        hovered_ = nullptr;
        return;
    }
    if (candidate != hovered_) {
        if (hovered_) hovered_->onHoverEnd();
        // hoverTicks_ counts consecutive idles over the same control and restarts at 0 on a new
        // one.
        hoverTicks_ = 0;
    }
    if (!candidate->hasHoverTracking()) {
        hovered_ = nullptr;
        return;
    }
    candidate->onHover();
    // With hoverThreshold_ 3, the name groups update on the fourth idle over the same control and
    // on every idle after that.
    if (++hoverTicks_ > hoverThreshold_) synth_->updateNameGroupsForParameter(candidate->getTag());
    hovered_ = candidate;
}

bool SynthEditor_c::setKnobMode(int32_t mode) {
    AEffGUIEditor::setKnobMode(mode);
    if (!synth_ || !synth_->isAllocated()) return true;
    // Only mode 2 writes 1 to the knob-mode binding; modes 0 and 1 (and anything clamped to them)
    // write 0.
    mode = std::clamp(mode, 0, 2);
    EditorCallScope scope(synth_);
    if (knobModeBinding_ >= 0) {
        synth_->setIntParameter(knobModeBinding_, mode == 2 ? 1 : 0);
        applyDragMode();
        parameterChanged(knobModeBinding_, true);
    }
    return true;
}

void SynthEditor_c::applyDragMode() {
    if (!open_.load() || knobModeBinding_ < 0 || !synth_) return;
    // A normalized value below 0.5 means circular drag; 0.5 or more turns it off for every bound
    // control.
    const bool circular = synth_->getNormalizedParameter(knobModeBinding_) < 0.5f;
    for (int32_t b = 0; b < bindingCount_; ++b) {
        if (CControlVx* control = edits_[b].valueControl()) control->setCircularDrag(circular);
        if (CControlVx* control = slots_[b].control) control->setCircularDrag(circular);
    }
}

void SynthEditor_c::setControlColor(int32_t red, int32_t green, int32_t blue, int32_t alpha) {
    // The colour is stored even when the editor is closed, so applyControlColor can apply it
    // later.
    controlColor_ = CColor{uint8_t(red), uint8_t(green), uint8_t(blue), uint8_t(alpha)};
    if (!open_.load()) return;
    // Walks kMaxBindings slots, not bindingCount_. A slot with a control is tinted, a menu without
    // one gets the font colour, and a mod-depth slot tints its edit's control.
    for (int32_t b = 0; b < kMaxBindings; ++b) {
        const ControlSlot& slot = slots_[b];
        if (slot.control) {
            slot.control->setColor(controlColor_);
        } else if (slot.kind == ControlSlot::kMenu) {
            if (auto* menu = dynamic_cast<CParamDisplay*>(slot.valueControl))
                menu->setFontColor(controlColor_);
        } else if (slot.kind == ControlSlot::kModDepth && edits_[b].valueControl()) {
            edits_[b].valueControl()->setColor(controlColor_);
        }
    }
}

void SynthEditor_c::applyControlColor(int /*value*/) {
    if (!onWindowThread()) {
        posts_.postColor();
        return;
    }
    // Re-applies the stored colour on the window thread.
    setControlColor(controlColor_.red, controlColor_.green, controlColor_.blue,
                    controlColor_.alpha);
}

// Off the window thread a note only lands in the post box; nothing allocates
// or waits there.
void SynthEditor_c::showNote(bool all, const NoteC_c& note) {
    for (int32_t d = 0; d < kNoteDisplays; ++d) {
        // With `all` false, only the display whose number equals the note's channel is touched.
        if (!all && d != note.channel) continue;
        if (onWindowThread())
            showNoteNow(d, note.key, note.velocity);
        else
            posts_.postNote(d, note.key, note.velocity);
    }
}

void SynthEditor_c::showNoteNow(int32_t display, int32_t key, int32_t velocity) {
    CControlVx* shown = noteDisplays_[display];
    if (!shown || !open_.load() || backFrameShown_) return;
    // A display shows the key; a velocity of 0 is the key released.
    shown->setValue(velocity > 0 ? float(key) / 127 : 0);
    // Queues the display's tag so that it is redrawn at the next refresh pass.
    parameterChanged(shown->getTag(), false);
}

void SynthEditor_c::resetNoteDisplays() {
    if (!onWindowThread()) {
        posts_.postNoteReset();
        return;
    }
    for (CControlVx* shown : noteDisplays_) {
        if (!shown) continue;
        shown->setValue(0);
        parameterChanged(shown->getTag(), false);
    }
}

}  // namespace vintrel::gui
