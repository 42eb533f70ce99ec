// The framework editor: construction, the binding tables and the path from
// control gestures to parameter writes.
#include "gui/widgets/editor/synth_editor.h"

#include <algorithm>

#include "framework/base/data/psu_data.h"
#include "framework/engine/host/synth.h"
#include "gui/widgets/base/c_control_vx.h"
#include "gui/widgets/base/c_modul_frame_vx.h"
#include "gui/widgets/base/shared_bitmap_table.h"
#include "gui/widgets/menus/c_menu_base.h"
#include "platform/gui/c_bitmap.h"
#include "platform/gui/c_text_edit.h"

namespace vintrel::gui {

// Key presses and releases go to the instrument's opcode entry.
constexpr int32_t kKeyDownOpcode = 5;
constexpr int32_t kKeyUpOpcode = 6;

// With an instrument, the editor owns an EditorSynth over it and synth_ points into it; with null,
// synth_ stays null and every gesture path returns early. The edits array of 8192 entries lives on
// the heap, and the binding count is clamped to 0..8192.
SynthEditor_c::SynthEditor_c(Synth* instrument, int32_t bindingCount, int32_t backgroundId,
                             int32_t backId)
    : AEffGUIEditor(instrument),
      ownAccess_(instrument ? std::make_unique<EditorSynth>(*instrument) : nullptr),
      synth_(ownAccess_.get()),
      editsOwner_(std::make_unique<std::array<Edit, kMaxBindings>>()),
      edits_(*editsOwner_),
      bindingCount_(std::clamp(bindingCount, 0, kMaxBindings)),
      backgroundId_(backgroundId),
      backId_(backId) {
    construct();
}

// Here ownAccess_ stays empty, so the caller must keep the access object alive for the editor's
// whole life.
SynthEditor_c::SynthEditor_c(vst2::AudioEffect* effect, EditorSynth_i* instrument,
                             int32_t bindingCount, int32_t backgroundId, int32_t backId)
    : AEffGUIEditor(effect),
      synth_(instrument),
      editsOwner_(std::make_unique<std::array<Edit, kMaxBindings>>()),
      edits_(*editsOwner_),
      bindingCount_(std::clamp(bindingCount, 0, kMaxBindings)),
      backgroundId_(backgroundId),
      backId_(backId) {
    construct();
}

// The tables are made ready whatever becomes of the bitmaps; a missing
// bitmap only keeps the window from opening.
void SynthEditor_c::construct() {
    // Records the constructing thread as the window thread, which onWheel checks against.
    windowThread_.store(std::this_thread::get_id());
    SharedBitmapTable& table = SharedBitmapTable::instance();
    // Bitmaps are fetched only after joining the shared table, and the destructor leaves only if
    // joined, so joins and leaves stay paired.
    tableJoined_ = table.addEditor();
    if (tableJoined_) {
        background_ = table.getBitmap(backgroundId_);
        if (backId_ >= 0) backBitmap_ = table.getBitmap(backId_);
    }
    // The bitmaps count as present when the background exists and, if a back id is given (>= 0),
    // the back bitmap too.
    bitmapsPresent_ = background_ && (backId_ < 0 || backBitmap_);
    if (bitmapsPresent_) {
        width_ = background_->getWidth();
        height_ = background_->getHeight();
        // A 600x400 background gives width_ 600, height_ 400 and a rect of {0, 0, 400, 600}.
        rect_ = {0, 0, int16_t(height_), int16_t(width_)};
    }
    resetTables();
}

SynthEditor_c::~SynthEditor_c() {
    // Close runs before the GUI is destroyed, and the bitmap table is left last.
    close();
    destroyGui();
    if (tableJoined_) SharedBitmapTable::instance().removeEditor();
}

int32_t SynthEditor_c::clampTable(int32_t binding) {
    return std::clamp(binding, 0, kMaxBindings - 1);
}

// A negative tag is binding 0, one past the count the last binding.
int32_t SynthEditor_c::clampBinding(int32_t binding) const {
    // Clamps to the live count, e.g. with 100 bindings tag -5 becomes 0 and tag 100 becomes 99. A
    // count of 0 always yields 0.
    return std::clamp(binding, 0, std::max(bindingCount_ - 1, 0));
}

void SynthEditor_c::resetTables() {
    open_.store(false);
    queue_.clear();
    posts_.clear();
    ruleCount_ = 0;
    subFrames_.fill(nullptr);
    lastTouched_ = nullptr;
    freshTables_ = true;
    for (int32_t i = 0; i < kMaxBindings; ++i) {
        // Each slot is emptied and the map becomes the identity, so binding i writes parameter i
        // until changed.
        slots_[i] = ControlSlot{};
        map_[i] = i;
    }
    // Only the pointers of the first bindingCount_ edits are dropped; the views themselves are not
    // freed here.
    for (int32_t i = 0; i < bindingCount_; ++i) edits_[i].clearValueControl();
}

void SynthEditor_c::valueChanged(CDrawContext*, CControl* control) {
    if (!synth_ || !control) return;
    EditorCallScope scope(synth_);
    // The tag is clamped to the binding count before indexing slots_, and map_ then turns the
    // binding into a parameter id.
    const int32_t b = clampBinding(control->getTag());
    switch (slots_[b].kind) {
        case ControlSlot::kMenu: {
            synth_->setParameterAutomated(map_[b], control->getValue());
            auto* menu = dynamic_cast<CMenuBase*>(control);
            // A right-button menu gesture also resets the parameter's group by sending no payload.
            if (menu && menu->isRightButtonGesture()) synth_->handleEditorData(map_[b], nullptr);
            return;
        }
        case ControlSlot::kTextEdit:
            if (auto* edit = dynamic_cast<CTextEdit*>(control))
                synth_->setStringParameter(map_[b], edit->getText());
            return;
        case ControlSlot::kStringEdit:
            // Text goes to the stringEdited hook, which is empty unless a derived editor overrides
            // it.
            if (auto* edit = dynamic_cast<CTextEdit*>(control)) stringEdited(b, edit->getText());
            return;
        default:
            // Only CControlVx controls get their edit applied, but every control is marked dirty.
            if (auto* vx = dynamic_cast<CControlVx*>(control)) applyControlEdit(vx);
            control->setDirty();
    }
}

void SynthEditor_c::applyControlEdit(CControlVx* control) {
    if (!synth_ || !control) return;
    EditorCallScope scope(synth_);
    lastTouched_ = control;
    const int32_t t = clampBinding(control->getTag());
    // Exactly one path runs per call: a step, then text mode, then the list of changed values.
    if (control->isIncrement() || control->isDecrement()) {
        applyStep(control, t, control->isIncrement());
    } else if (control->isTextMode()) {
        const float old = synth_->getNormalizedParameter(map_[t]);
        synth_->setStringParameter(map_[t], control->getEditedText().c_str());
        notifyGroupDelta(control, t, old);
    } else {
        int32_t tag;
        float value;
        // One control may report several tags. Each is clamped, mapped, written clamped to 0..1
        // and given its own group notice.
        while (control->getChangedValue(tag, value)) {
            const int32_t e = clampBinding(tag);
            const float old = synth_->getNormalizedParameter(map_[e]);
            synth_->setParameterAutomated(map_[e], std::clamp(value, 0.0f, 1.0f));
            notifyGroupDelta(control, e, old);
        }
    }
}

void SynthEditor_c::applyStep(CControlVx* control, int32_t tag, bool up) {
    // The old value is read before the step, so the group delta equals the step's size.
    const float old = synth_->getNormalizedParameter(map_[tag]);
    synth_->stepParameter(map_[tag], up);
    notifyGroupDelta(control, tag, old);
}

// A right-button gesture moves the parameter's group along: the change as a
// delta, or no payload for a reset to the default.
void SynthEditor_c::notifyGroupDelta(CControlVx* control, int32_t binding, float old) {
    if (!control->isRightButtonGesture()) return;
    if (control->isResetGesture()) {
        synth_->handleEditorData(map_[binding], nullptr);
        return;
    }
    GroupDeltaValue_c delta(synth_->getNormalizedParameter(map_[binding]) - old);
    synth_->handleEditorData(map_[binding], &delta);
}

void SynthEditor_c::controlClicked(CDrawContext*, CControl* control, bool rightButton) {
    if (!synth_ || !control) return;
    EditorCallScope scope(synth_);
    synth_->learnParameter(map_[clampBinding(control->getTag())], rightButton);
}

void SynthEditor_c::beginEdit(int32_t index) {
    // The gesture flag changes even when there is no instrument.
    gestureRunning_ = true;
    if (!synth_) return;
    EditorCallScope scope(synth_);
    synth_->beginEdit(index);
}

void SynthEditor_c::endEdit(int32_t index) {
    gestureRunning_ = false;
    if (!synth_) return;
    EditorCallScope scope(synth_);
    synth_->endEdit(index);
}

bool SynthEditor_c::onKeyDown(VstKeyCode& key) {
    // The base editor sees the key only when the instrument declines it.
    return offerKey(kKeyDownOpcode, key) || AEffGUIEditor::onKeyDown(key);
}

bool SynthEditor_c::onKeyUp(VstKeyCode& key) {
    return offerKey(kKeyUpOpcode, key) || AEffGUIEditor::onKeyUp(key);
}

// The instrument sees a key first; true when it took it.
bool SynthEditor_c::offerKey(int32_t opcode, const VstKeyCode& key) {
    if (!synth_) return false;
    EditorCallScope scope(synth_);
    // The virtual key and modifier share one value, e.g. virt 3 with modifier 2 gives 515.
    return synth_->handleOpcode(opcode, key.character, key.virt + 256 * key.modifier, nullptr);
}

bool SynthEditor_c::onWheel(int value) {
    // Wheel events on any thread other than the constructing one are refused.
    if (!onWindowThread()) return false;
    return AEffGUIEditor::onWheel(float(value));
}

uintptr_t SynthEditor_c::frameWindow() const {
    const X11Window* w = window();
    // Returns 0 while no window exists.
    return w ? w->id() : 0;
}

}  // namespace vintrel::gui
