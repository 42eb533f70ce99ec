// Vintrel_c::parameterChanged: the instrument's reactions to every change of
// its parts' parameters, in their order around the engine's own reactions.
//
// Threads: a controller assignment changes parameters on the audio thread.
// The reactions that write settings, load files, open a box, call the editor
// or walk many sounds are posted from there to the idle path, which runs the
// whole change again; the rest write single atomic words the audio thread
// reads (tuning offsets, polyphony, LFO phase rates).
#include "framework/base/threads/audio_thread.h"
#include "framework/base/threads/command_codes.h"
#include "instrument/vintrel.h"
#include "sound/sources/pool/wave_ram2_layout.h"

namespace {

// One run of a part's parameters, by the part's role.
enum class Owner { Instrument, Sound, Synth, PartSettings, System };
struct ParameterRun {
    Owner owner;
    int first;
    int last;
};

// What the audio thread leaves to the idle path.
constexpr ParameterRun kIdleOnly[] = {
    {Owner::Sound, VintrelGloIns_c::kGeneratorType, VintrelGloIns_c::kGeneratorType},
    {Owner::Sound, VintrelGloIns_c::kSampleDisplayZoom, VintrelGloIns_c::kSampleDisplayZoom},
    {Owner::Sound, 71, 71},  // "File IO"
    {Owner::Sound, VintrelGloIns_c::kGroupId, VintrelGloIns_c::kGroupId},
    {Owner::Instrument, VintrelGlo_c::kLastEditedSound, VintrelGlo_c::kLastEditedSound + 8},
    {Owner::Instrument, VintrelGlo_c::kMidiChannelKit, VintrelGlo_c::kMidiChannelLoop + 5},
    {Owner::Instrument, VintrelGlo_c::kEditMode, VintrelGlo_c::kEditedPad + 2},
    {Owner::Instrument, VintrelGlo_c::kSliceSelectorMode, VintrelGlo_c::kAllSlicesInOneGroup + 5},
    {Owner::Synth, SynGlo_c::kEditPage, SynGlo_c::kEditPage},
    {Owner::Synth, 23, 23},  // "Sample Display"
    {Owner::PartSettings, SynGloIns_c::kTrigger, SynGloIns_c::kTrigger},
    {Owner::System, SysGlo_c::kNoteDisplayType, SysGlo_c::kNoteDisplayType},
    {Owner::System, SysGlo_c::kPanMode, SysGlo_c::kPanMode},
    {Owner::System, SysGlo_c::kDefaultPresetPath, SysGlo_c::kDefaultPresetPath},
};

}  // namespace

bool Vintrel_c::mustLeaveAudioThread(const ParameterChange& c) {
    if (c.p == -1) return true;
    if (c.owner == &samplePool_) {
        using namespace pool_layout;
        const int kind = kindOfParameter(c.p);
        return kind == kStartFrame || kind == kReverse || kind == kCmdLoadFilename;
    }
    const Part_c* owners[] = {&instrumentSettings_, &soundSettings_, &synthSettings(),
                              &partSettings(), &systemSettings()};
    for (const ParameterRun& run : kIdleOnly) {
        if (c.isIn(run.first, run.last, owners[static_cast<int>(run.owner)])) return true;
    }
    return false;
}

void Vintrel_c::parameterChanged(int n, Part_c* owner, int p) {
    const ParameterChange c{n, owner, p};
    if (isAudioThread() && mustLeaveAudioThread(c)) {
        pushIdleCommand(idle_command::kParameterChanged, n, p, owner, nullptr,
                        CmdBuffer_c::kAppendOnce);
        return;
    }
    reactToSlice(c);
    reactToContentRoot(c);
    reactToTunings(c);
    reactToPageSwitches(c);
    grooveParameterChanged(n, owner, p);
    reactToEditorViews(c);
    applyPanMode(c);
    if (n >= 0 && n < kSoundCount) soundParameterChanged(n, owner, p);
    reactToSoundKeys(c);
    Synth::parameterChanged(n, owner, p);
    reactToMidiChannels(c);
    if (!applyVoices(c)) return;
    reactToPadChanges(c);
    reactToExternalEditor(c);
    reactToProgramClipboard(c);
    reactToSampleDisplay(c);
    reactToFreeRunningLfos(c);
    if (c.matches(VintrelGloIns_c::kGeneratorType, &soundSettings_) && samplePool_.getAutoLoad() &&
        n >= 0 && n < kSoundCount) {
        updateSoundInfo(n);
    }
}
