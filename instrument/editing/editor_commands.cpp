// Vintrel_c: the editor's numbered commands. The targets a command names are
// worked out once, from the two values and the current sound, and checked
// there: a value that names no sound, zone or loop slot leaves the commands
// that need one without effect, so no table row ever reaches past its
// sounds, zones or slots. The rows themselves live with their families.
#include <array>
#include <string>

#include "framework/base/system/os_lib.h"
#include "framework/engine/host/synth_host_call_depth.h"
#include "instrument/editing/editor_command.h"
#include "instrument/editing/zone_slot.h"
#include "instrument/vintrel.h"
#include "platform/os/dialog_gap.h"

namespace {

bool isSound(int n) {
    return n >= 0 && n < Vintrel_c::kSoundCount;
}

EditorCommand describe(Vintrel_c& instrument, int code, int a, int b, const void* payload) {
    EditorCommand c;
    c.code = code;
    c.a = a;
    c.b = b;
    c.payload = payload;
    const int target = a != -1 ? a : instrument.getCurrentPart();
    if (isSound(target)) {
        c.sound = target;
        c.loop = Vintrel_c::isPadLike(target) ? 0 : Vintrel_c::loopSlotOf(target);
    }
    c.zone = zone_slot::zoneOf(instrument.soundSettings(), instrument.getCurrentPart(), b);
    return c;
}

EditorCommandAction actionOf(int code) {
    using namespace editor_commands;
    for (auto rows : {sampleRows(), libraryRows(), dialogRows(), pageRows()}) {
        for (const EditorCommandRow& row : rows) {
            if (row.code == code) return row.run;
        }
    }
    return nullptr;
}

}  // namespace

int EditorCommand::loopSlotFromA() const {
    if (a == -1) return hasSound() ? loop : -1;
    return a >= 0 && a < Vintrel_c::kLoopSlots ? a : -1;
}

namespace editor_commands {

void refresh(Vintrel_c& instrument) {
    instrument.refreshEditor();
}

void refreshAndRemap(Vintrel_c& instrument) {
    instrument.refreshEditor();
    instrument.updateKeyMap();
}

// The question lets go of the engine's lock while it waits for its answer
// (the presenter's dialog gap): a Yes counts only when no load replaced the
// sounds it was about meanwhile.
bool confirm(const char* caption, const char* text) {
    return OsLib_c::askYesNo(caption, text) && vintrel::os::stateKeptOverLastDialog();
}

}  // namespace editor_commands

bool Vintrel_c::handleCommand(int code, int a, int b, void* payload) {
    if (editorObject_ == nullptr) return false;
    const HostCallDepth scope(hostCallDepthCounter());
    const EditorCommandAction action = actionOf(code);
    if (action == nullptr) return Synth::handleOpcode(code, a, b, payload);
    action(*this, describe(*this, code, a, b, payload));
    return true;
}

void Vintrel_c::stepKit(bool next) {
    if (editorObject_ == nullptr) return;
    std::string name;
    kitSettings_.getTextString(0, KitGlo_c::kKitName, name);
    editorObject_->stepKit(name, next);
}
