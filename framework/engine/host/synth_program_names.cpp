// Synth: program names for the host, the program number it is told, the
// per-part preset lists, and the naming groups that compose a part's
// "Global Display" text from the value of the parameter last changed.
#include <algorithm>

#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter.h"
#include "framework/base/parts/part.h"
#include "framework/engine/host/synth.h"
#include "framework/engine/host/synth_host_call_depth.h"
#include "platform/vst2/host_text.h"

namespace {
constexpr int kKoreHost = 19;
constexpr int kProgramNameParameter = 1;  // "PrgName" of the instrument's per-sound part
constexpr int kNameBlock = 2;             // the first block the instrument registers
}  // namespace

void Synth::getProgramName(char* name) {
    if (name == nullptr || !allocated_) return;
    // The guard counts this call as a host call for its scope; composeProgramName checks that
    // depth to choose how it refreshes the editor.
    HostCallDepth depth(hostCallDepth_);
    // This host asks for names where no idle call has run yet.
    if (getHostKind() == kKoreHost) idleTick();
    // Category 0 is passed, and the index is the current part's program, so the host gets the name
    // of the preset the current part has selected.
    getProgramNameIndexed(0, getCurrentProgram(false), name);
}

bool Synth::getProgramNameIndexed(int32_t /*category*/, int32_t index, char* text) {
    // A negative index or one at or past the host program count fails before anything is written
    // to text.
    if (text == nullptr || index < 0 || index >= counts_.hostProgramCount) return false;
    if (!allocated_) open();
    if (!defaultsLoaded_) {
        HostCallDepth depth(hostCallDepth_);
        // Defaults load with display notification turned off, so loading them does not notify from
        // inside this call; the previous flag is then restored.
        const bool notify = displayNotification_;
        displayNotification_ = false;
        loadDefaults();
        displayNotification_ = notify;
    }
    // Names come from the current part's preset file list. A part outside the list range, or an
    // index with no name, yields "unknown".
    const FileList_c* files = partFileList(currentPart_.load());
    const char* name = files != nullptr ? files->getName(index) : nullptr;
    vst2::copyText(text, vst2::kVstMaxProgNameLen, name != nullptr ? name : "unknown");
    return true;
}

void Synth::setProgramName(const char* name) {
    HostCallDepth depth(hostCallDepth_);
    setPartProgramName(currentPart_.load(), name);
}

void Synth::setPartProgramName(int program, const char* text) {
    // Program names are kept as text in the parameter set of the block at kNameBlock; with no such
    // block or set, the rename is dropped.
    const RegisteredBlock* record = blocks_.at(kNameBlock);
    if (record == nullptr || record->parameterSet == nullptr) return;
    // A null name is stored as an empty string.
    record->parameterSet->setText(program, kProgramNameParameter, text != nullptr ? text : "");
    // The editor is refreshed only when the block has a first member to refresh through.
    if (Part_c* member = record->member(0)) {
        refreshEditorParameters(member, kProgramNameParameter, program, true);
    }
}

int Synth::getCurrentProgram(bool useGlobal) const {
    return useGlobal ? synthSetting(SynGlo_c::kProgram)
                     : partSetting(currentPart_.load(), SynGloIns_c::kProgram);
}

int Synth::setCurrentProgram(int program, bool useGlobal) {
    // useGlobal picks the single synth-global slot 0; otherwise the current part's slot in the
    // part settings is used.
    ParaSet_c* set = useGlobal ? synthSettings_.getParaSet() : partSettings_.getParaSet();
    const int slot = useGlobal ? 0 : currentPart_.load();
    const int param =
        useGlobal ? static_cast<int>(SynGlo_c::kProgram) : static_cast<int>(SynGloIns_c::kProgram);
    if (set != nullptr) set->setValue(slot, param, program);
    // The value is read back rather than copied from program, so currentProgram_ is what the set
    // holds. With no set, it is just the existing setting.
    currentProgram_ = getCurrentProgram(useGlobal);
    return currentProgram_;
}

int Synth::getPartProgram(int part) const {
    return partSetting(part, SynGloIns_c::kProgram);
}

FileList_c* Synth::partFolderList(int part) {
    // Out-of-range parts, including negative ones, give null instead of an element.
    const bool inside = part >= 0 && part < static_cast<int>(partFolderLists_.size());
    return inside ? &partFolderLists_[part] : nullptr;
}

FileList_c* Synth::partFileList(int part) {
    const bool inside = part >= 0 && part < static_cast<int>(partFileLists_.size());
    return inside ? &partFileLists_[part] : nullptr;
}

// ---- naming groups ----

void Synth::addNameGroup(int displayIndex, int firstPart, int endPart, int rangeFlag, int format) {
    nameGroups_.add(displayIndex, firstPart, endPart, rangeFlag, format);
}

void Synth::updateNameGroupsForParameter(int index) {
    // The parameter is resolved to its part, and every group whose range holds that part is
    // recomposed; an unresolved parameter changes nothing.
    const ParameterTarget t = resolveParameter(entryOf(index));
    if (!t.resolved()) return;
    for (int g = 0; g < nameGroups_.count(); ++g) {
        if (nameGroups_.at(g).holds(t.part)) updateNameGroup(g, index);
    }
}

// A change of the display itself composes nothing.
void Synth::updateNameGroup(int group, int index) {
    if (group < 0 || group >= nameGroups_.count()) return;
    const NameGroup& row = nameGroups_.at(group);
    // A displayIndex of -1 marks a group with no display to compose.
    if (row.displayIndex == -1 || row.displayIndex == index) return;
    // A positive rangeFlag composes the text for every part in the group; otherwise only the
    // changed parameter's own part is composed.
    if (row.rangeFlag > 0) {
        composeProgramNames(group, index);
    } else {
        composeProgramName(group, index);
    }
}

void Synth::composeProgramName(int group, int index) {
    if (group < 0 || group >= nameGroups_.count()) return;
    const NameGroup& row = nameGroups_.at(group);
    if (row.rangeFlag != 0) return;
    // Zeroed so the name stays terminated even if no text is written.
    char name[kHostTextSize] = {};
    getParameterNameText(index, name, sizeof name);
    const ParameterTarget t = resolveParameterWithFlag(index);
    // Parameters without a naming flag never change the display.
    if (t.namingFlag == 0 || !t.resolved()) return;
    composeInto(t.part, row, name, t.owner, t.id);
    refreshEditorParameter(row.displayIndex, hostCallDepth_.load() > 0);
}

void Synth::composeProgramNames(int group, int index) {
    if (group < 0 || group >= nameGroups_.count()) return;
    const NameGroup& row = nameGroups_.at(group);
    if (row.rangeFlag <= 0) return;
    char name[kHostTextSize] = {};
    getParameterNameText(index, name, sizeof name);
    const ParameterTarget t = resolveParameterWithFlag(index);
    if (t.namingFlag == 0 || !t.resolved()) return;
    // The range is half open and clamped to the parts that exist. For example, firstPart -2,
    // endPart 10 and partCount 8 compose parts 0 through 7.
    const int end = std::min(row.endPart, counts_.partCount);
    for (int part = std::max(row.firstPart, 0); part < end; ++part) {
        composeInto(part, row, name, t.owner, t.id);
    }
    // A single full editor refresh follows the loop instead of one refresh per part.
    refreshEditor();
}

// Each part shows its own value of the parameter.
void Synth::composeInto(int part, const NameGroup& row, const char* name, Part_c* owner, int id) {
    // One byte more than the length passed to getDisplayText leaves room for the terminator.
    char value[kDisplayTextLength + 1] = {};
    char unit[Parameter_c::kNameLength] = {};
    owner->getDisplayText(part, id, value, kDisplayTextLength);
    owner->getUnit(part, id, unit);
    const std::string text = NameGroups::compose(row.format, name, value, unit);
    partSettings_.setText(part, SynGloIns_c::kGlobalDisplay, text.c_str());
}
