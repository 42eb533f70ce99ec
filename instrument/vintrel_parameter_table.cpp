// Vintrel_c's parameter table in the engine: the rows of the table (data made
// before any part exists) bound to this instance's parts when the host opens
// the plug-in, the links that redraw aliases together, the ids the engine
// treats specially, its page groups and naming groups, and the ids whose owner
// follows the loop page shown.
#include <algorithm>

#include "instrument/params/parameter_table.h"
#include "instrument/sounds/vintrel_fx_send.h"
#include "instrument/sounds/vintrel_inst.h"
#include "instrument/vintrel.h"
#include "instrument/voices/vintrel_tone.h"

namespace {

using namespace param_id;

// Naming groups: the pads' composed names and the current slice's.
struct NameGroupSetup {
    int displayId;
    int firstPart;
    int endPart;
    int rangeFlag;
};
constexpr NameGroupSetup kNameGroups[] = {{kFirstPadName, 0, 48, 1},
                                          {kCurrentSoundName, 51, 435, 0}};
constexpr int kNameFormatValueAndUnit = 2;

// The "Gen 0 Type" of each synthesised generator the table names.
constexpr int kGeneratorTypeOf[] = {
    1,   // FirstKick
    2,   // SecondKick
    3,   // FirstSnare
    4,   // SecondSnare
    5,   // Tom
    6,   // OpenHiHat
    7,   // ClosedHiHat
    10,  // Claps
    8,   // Ride
    11,  // Plop
    9,   // Cymbal
    12,  // DrumSynth
};

Part_c* effectChild(const auto& slots, int child) {
    return slots.effect(child / ParameterOwner::kChildrenPerSlot,
                        child % ParameterOwner::kChildrenPerSlot);
}

}  // namespace

Part_c* Vintrel_c::voiceModule(const ParameterOwner& owner) const {
    VintrelTone_c* voice = soundVoice(0);
    if (voice == nullptr) return nullptr;
    switch (owner.kind) {
        case OwnerKind::PitchEnvelope:
            return &voice->pitchEnvelope();
        case OwnerKind::AmpEnvelope:
            return &voice->ampEnvelope();
        case OwnerKind::FilterEnvelope:
            return &voice->filterEnvelope();
        case OwnerKind::Lfo:
            return owner.index >= 0 && owner.index < 3 ? &voice->lfo(owner.index) : nullptr;
        case OwnerKind::VoiceFilter:
            return &voice->filter();
        case OwnerKind::Distortion:
            return &voice->distortion();
        case OwnerKind::Crusher:
            return &voice->crusher();
        case OwnerKind::Hum:
            return &voice->hum();
        case OwnerKind::DrumGenerator:
            if (owner.index < 0 || owner.index >= static_cast<int>(std::size(kGeneratorTypeOf)))
                return nullptr;
            return voice->generatorPart(kGeneratorTypeOf[owner.index]);
        default:
            return nullptr;
    }
}

Part_c* Vintrel_c::soundModule(const ParameterOwner& owner) const {
    VintrelInst_c* sound = soundInstrument(0);
    if (sound == nullptr) return nullptr;
    switch (owner.kind) {
        case OwnerKind::InstrumentEq:
            return &sound->equaliser();
        case OwnerKind::InstrumentSendLevel:
            return owner.index >= 0 && owner.index < VintrelInst_c::kLevelStages
                       ? &sound->levelStage(owner.index)
                       : nullptr;
        case OwnerKind::InstrumentEffect:
            return effectChild(sound->slots(), owner.child);
        default:
            return nullptr;
    }
}

Part_c* Vintrel_c::sendModule(const ParameterOwner& owner) const {
    VintrelFxSend_c* unit = sendUnit(owner.index);
    if (unit == nullptr) return nullptr;
    switch (owner.kind) {
        case OwnerKind::SendUnit:
            return unit;
        case OwnerKind::SendEq:
            return &unit->equaliser();
        case OwnerKind::SendLevel:
            return &unit->levelStage();
        case OwnerKind::SendEffect:
            return effectChild(unit->slots(), owner.child);
        default:
            return nullptr;
    }
}

Part_c* Vintrel_c::ownerPart(const ParameterOwner& owner) {
    switch (owner.kind) {
        case OwnerKind::None:
            return nullptr;
        case OwnerKind::SoundSettings:
            return &soundSettings_;
        case OwnerKind::InstrumentSettings:
            return &instrumentSettings_;
        case OwnerKind::KitSettings:
            return &kitSettings_;
        case OwnerKind::SystemSettings:
            return &noteSwitches_;
        case OwnerKind::PadMapper:
            return &padMapper_;
        case OwnerKind::SynthSettings:
            return &synthSettings();
        case OwnerKind::SynthSoundSettings:
            return &partSettings();
        case OwnerKind::SynthSystemSettings:
            return &systemSettings();
        case OwnerKind::SamplePool:
            return &samplePool_;
        case OwnerKind::Slicer:
            return owner.index >= 0 && owner.index < kLoopSlots ? &loopSlicer(owner.index)
                                                                : nullptr;
        case OwnerKind::ControllerSettings:
            return &controllerAssignments();
        case OwnerKind::GroovePlayer:
            return owner.index >= 0 && owner.index < kGroovePlayers ? &grooves_[owner.index]
                                                                    : nullptr;
        case OwnerKind::InstrumentEq:
        case OwnerKind::InstrumentSendLevel:
        case OwnerKind::InstrumentEffect:
            return soundModule(owner);
        case OwnerKind::SendUnit:
        case OwnerKind::SendEq:
        case OwnerKind::SendLevel:
        case OwnerKind::SendEffect:
            return sendModule(owner);
        default:
            return voiceModule(owner);
    }
}

EPASCallback Vintrel_c::callbackOf(ParameterCallback kind) {
    switch (kind) {
        case ParameterCallback::ApplyVolumeLevels:
            return [this](int, Part_c*, int) { applyVolumeLevels(); };
        case ParameterCallback::ApplyAutoVelocity:
            return [this](int, Part_c*, int) { applyAutoVelocity(); };
        case ParameterCallback::None:
            break;
    }
    return {};
}

void Vintrel_c::buildParameterTable() {
    std::vector<ParameterTableRow> rows = buildParameterRows();
    std::vector<EPAS_c>& table = parameterTable();
    const int count = std::min(static_cast<int>(rows.size()), static_cast<int>(table.size()));
    clearParameterLinkRows();
    for (int id = 0; id < count; ++id) {
        ParameterTableRow& row = rows[id];
        Part_c* owner = ownerPart(row.owner);
        // A row whose part this instance lacks holds no value and links to nothing.
        if (owner == nullptr) row.owner = {};
        table[id].define(id, row.name.c_str(), row.showsValue ? 1 : 0, row.partCode, row.pageGroup,
                         owner, owner != nullptr ? row.parameter : -1, row.writeProtected ? 1 : 0,
                         row.soundBlock, callbackOf(row.callback), static_cast<int>(row.callback));
    }
    const AddParameterLink link = [this](int id, int linked) { addParameterLink(id, linked); };
    ::linkParameterAliases(rows, link);
    addFixedParameterLinks(link);
}

void Vintrel_c::configureParameterIds() {
    // The controller-assignment switches, linked both ways and never learned.
    addParameterLink(kControllerSwitch, kControllerMode);
    addParameterLink(kControllerMode, kControllerSwitch);
    setSoundSettingsPart(&soundSettings_);
    setLearnExcludedIndices(kControllerSwitch, kControllerMode);
    setVoiceDisplay(kFirstPadNotesOn, 1);
    // The pads' "Edited" flags are not written through the table.
    setReservedWriteRange(kFirstPadEdited, kLastPadEdited + 1);
    setChangeNoticeIndex(kChangeNotice);
    for (int g = 0; g < static_cast<int>(std::size(kPageGroups)); ++g)
        setSlotGroup(g + 1, kPageGroups[g].selectorId, kPageGroups[g].stride, kPageGroups[g].end);
    for (const NameGroupSetup& group : kNameGroups)
        addNameGroup(group.displayId, group.firstPart, group.endPart, group.rangeFlag,
                     kNameFormatValueAndUnit);
}

void Vintrel_c::updateNameGroupsForParameter(int index) {
    const ParameterTarget t = resolveParameter(index % kParameterStride);
    const bool pad = t.resolved() && t.part >= 0 && t.part < kPadCount;
    const bool level = t.owner == &soundSettings_ && t.id == VintrelGloIns_c::kMainVolume;
    if (pad && !level) return;
    Synth::updateNameGroupsForParameter(index);
}

void Vintrel_c::showPadLevels() {
    // Composing the first pad's level shows every pad's level.
    Synth::updateNameGroupsForParameter(param_id::padStrip(0, param_id::kPadLevel));
}

void Vintrel_c::showLoopInformation(int loop) {
    std::vector<EPAS_c>& table = parameterTable();
    if (static_cast<int>(table.size()) <= kLastLoopInformation) return;
    Part_c* slicer = ownerPart(ownerOf(OwnerKind::Slicer, std::clamp(loop, 0, kLoopSlots - 1)));
    for (int id = kFirstLoopInformation; id <= kLastLoopInformation; ++id)
        table[id].setOwner(slicer);
}

// With no user map active the key-map ids address the neighbouring pad's
// fourth map: reading them shows that, but a write would change a map the
// user is not looking at.
bool Vintrel_c::isWriteRefused(int index) const {
    return index >= kFirstPadKey && index <= kLastPadKey && !padMapper_.isMapActive();
}
