// The headless bench the controls' tests share.
#include "gui/widgets/widget_bench.h"

#include <cstring>

#include "framework/base/data/dragged_file_path.h"
#include "framework/base/data/slice_info.h"
#include "framework/base/parts/note.h"
#include "gui/skin/skin.h"

namespace widgets_test {

void RecordingListener::valueChanged(CDrawContext*, CControl* control) {
    auto* vx = dynamic_cast<CControlVx*>(control);
    // The value and the time come from the fake clock. The flags stay false and the text empty
    // unless the control is a CControlVx.
    Report r{control, control->getValue(), false, false, false, false, input_.nowMs(), {}};
    if (vx) {
        r.increment = vx->isIncrement();
        r.decrement = vx->isDecrement();
        r.reset = vx->isResetGesture();
        r.rightButton = vx->isRightButtonGesture();
        r.text = vx->getEditedText();
    }
    reports.push_back(r);
}

void PacedInput::pump() {
    // A pump at the same fake instant as the previous one moves the clock on by 1 ms, so a loop
    // that only pumps still advances time. lastPumpMs_ starts at ~0u, so the first pump does not
    // sleep.
    if (script_.nowMs() == lastPumpMs_) script_.sleepMs(1);
    lastPumpMs_ = script_.nowMs();
}

const FakeSynth::Parameter& FakeSynth::find(int id) const {
    // An unknown id returns a static default: a range of 0 to 0 and display text "-".
    static const Parameter none;
    auto found = parameters.find(id);
    return found == parameters.end() ? none : found->second;
}

const char* FakeSynth::getParameterItemText(int id) const {
    const Parameter& p = find(id);
    // An empty item table is returned as nullptr, not as an empty string.
    return p.items.empty() ? nullptr : p.items.c_str();
}

void FakeSynth::getParameterDisplayText(int id, char* out, int length) {
    ++displayTextRequests;
    // A length of 0 or less writes nothing but still counts as a request. Otherwise at most length
    // - 1 bytes are copied and the last byte is zeroed, so a length of 1 gives an empty string.
    if (length <= 0) return;
    std::strncpy(out, find(id).display.c_str(), size_t(length) - 1);
    out[length - 1] = 0;
}

bool FakeSynth::handleOpcode(int code, int part, int value, void* data) {
    // Key, velocity and channel keep -1, -1 and -99 unless the opcode is an audition with data.
    // That data is read as a NoteC_c.
    Opcode op{code, part, value, -1, -1, -99, data, input_ ? input_->nowMs() : 0};
    if ((code == kAuditionOpcode || code == kSliceAuditionOpcode) && data) {
        const auto* note = static_cast<const NoteC_c*>(data);
        op.key = note->key;
        op.velocity = note->velocity;
        op.channel = note->channel;
    }
    opcodes.push_back(op);
    return true;
}

void FakeSynth::handleEditorData(int id, PSUData_i* payload) {
    // Records only whether a payload came. The slice fields and drop fields are filled only when
    // the payload is of those types.
    EditorData d{id, payload != nullptr, -1, -1, {}, -1, {}};
    if (const auto* slice = dynamic_cast<const SliceInfo_c*>(payload)) {
        d.sliceIndex = slice->slice;
        d.sliceKind = slice->kind;
    }
    if (const auto* drop = dynamic_cast<const DraggedFilePath_c*>(payload)) {
        d.viewName = drop->viewName;
        d.viewTag = drop->tag;
        d.paths = drop->paths;
    }
    editorData.push_back(d);
}

TransportPart_i* FakeSynth::getTransportPart(int i) const {
    // Indexes outside 0 to 7 give nullptr.
    return i >= 0 && i < 8 ? players[i] : nullptr;
}

Bench::Bench(int32_t width, int32_t height)
    : frame(new CFrame(CRect(0, 0, width, height), nullptr, nullptr)) {
    // The skin is installed, and the frame set to read the script, before any control is added.
    vintrel::skin::installSkin();
    frame->setInputSource(&input);
}

Bench::~Bench() {
    // The input is detached before the frame is released.
    frame->setInputSource(nullptr);
    frame->forget();
}

// The press and release are scripted before mouseDown, because the control's tracking reads them
// from the script.
void Bench::press(CPoint where, int32_t buttons, uint32_t releaseMs) {
    const uint32_t now = input.nowMs();
    input.at(now, where, buttons);
    input.at(now + releaseMs, where, 0);
    frame->mouseDown(where, buttons);
}

void Bench::doubleClick(CPoint where) {
    const uint32_t now = input.nowMs();
    input.at(now, where, kLButton);
    input.at(now + 20, where, 0);
    // The second press comes 100 ms after the first. Once mouseDown returns, the clock is moved to
    // 200 ms, past both presses.
    input.at(now + 100, where, kLButton);
    input.at(now + 120, where, 0);
    frame->mouseDown(where, kLButton);
    input.setNow(now + 200);
}

void Bench::drag(CPoint from, CPoint to, int32_t buttons, uint32_t moveMs, uint32_t releaseMs) {
    const uint32_t now = input.nowMs();
    input.at(now, from, buttons);
    input.at(now + moveMs, to, buttons);
    // The move is only seen if moveMs is less than releaseMs.
    input.at(now + releaseMs, to, 0);
    frame->mouseDown(from, buttons);
}

uint32_t Bench::pixel(int32_t x, int32_t y) const {
    // Reads the frame's back buffer, so it shows only what the last draw left there.
    return frame->backBuffer().at(x, y);
}

}  // namespace widgets_test
