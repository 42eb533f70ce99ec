// Vintrel_c: the sound being edited. Selecting a sound resets its sample
// display, shows its list in the librarian and, for a pad, its bank; the pad
// and loop pages remember their last edited sound; the editor's auditions and
// slice clicks play sounds through the audio queue.
#include <algorithm>
#include <cstdint>

#include "framework/base/threads/command_codes.h"
#include "instrument/editing/editor_pages.h"
#include "instrument/params/parameter_ids.h"
#include "instrument/sounds/slice_selector_ids.h"
#include "instrument/vintrel.h"

namespace {

constexpr int kFirstScratchSound = 48;
constexpr int kZoneRoot = 10;  // sample pool: "Root" of zone 0
constexpr int kAuditionBoost = 8;

// Each page that remembers a sound has its own setting, and "MIDI channel
// Kit" follows the last of them.
static_assert(VintrelGlo_c::kLastEditedSound + editor_pages::kSoundPages ==
                  VintrelGlo_c::kMidiChannelKit,
              "one remembered sound per pad and loop page");

}  // namespace

void Vintrel_c::setCurrentPart(int n) {
    if (editorObject_ == nullptr || n < 0 || n >= kSoundCount) return;
    if (n >= kFirstScratchSound && n <= kLastPadLikeSound) return;
    plain_.displayedZone = 0;
    soundSettings_.setValue(n, VintrelGloIns_c::kSampleDisplayZone, 0);
    plain_.displayedZoneSample = samplePool_.getZone(n, 0);
    updateScrollBarSize(n);
    instrumentSettings_.setValue(0, VintrelGlo_c::kEditedPad, n + 1);
    Synth::setCurrentPart(n);
    const bool browser = instrumentSettings_.isOn(0, VintrelGlo_c::kSampleBrowser);
    if (!isPadLike(n)) {
        if (!plain_.chunkLoading) {
            scrollToStart(n);
            editorObject_->showLoopList(loopSlotOf(n), browser);
        }
        refreshEditorParameter(param_id::kCurrentSoundNotesOn, true);
        return;
    }
    editorObject_->showPadList(n, browser);
    const int page = synthSetting(SynGlo_c::kEditPage);
    const int bank = n / editor_pages::kPadsPerBank;
    // A loop page stays: the pad was played, not asked for.
    if (page != bank && page < editor_pages::kPadBanks) {
        synthSettings().setValue(0, SynGlo_c::kEditPage, bank);
        refreshEditorParameters(&synthSettings(), SynGlo_c::kEditPage, 0, true);
    }
    plain_.previewSoundPrimed = false;
}

void Vintrel_c::editPageChanged() {
    if (editorObject_ == nullptr) return;
    using namespace editor_pages;
    const int a = synthSetting(SynGlo_c::kEditPage);
    const int c = plain_.previousEditPage;
    if (isLoopPage(c) &&
        instrumentSettings_.isOn(0, VintrelGlo_c::kAllSlicesInOneGroup + c - kPadBanks)) {
        instrumentSettings_.setValue(0, VintrelGlo_c::kAllSlicesInOneGroup + c - kPadBanks, 0);
        setAllSlicesInOneGroup(c - kPadBanks, false);
    }
    if (remembersSound(c) && a != c) {
        instrumentSettings_.setValue(0, VintrelGlo_c::kLastEditedSound + c, getCurrentPart());
    }
    if (remembersSound(a) && a != c) {
        pushIdleCommand(idle_command::kSelectPart,
                        instrumentSettings_.getValue(0, VintrelGlo_c::kLastEditedSound + a), 0,
                        nullptr, nullptr, CmdBuffer_c::kReplace);
    }
    if (isLoopPage(a)) showLoopOnPage(a - kPadBanks);
    plain_.previousEditPage = a;
}

void Vintrel_c::showLoopOnPage(int loop) {
    slicers_[loop].updateDisplayData();
    showLoopInformation(loop);
    if (editorObject_ != nullptr) editorObject_->setLoopSearchHelperTarget(loop);
    clearSlicePlayingFlags();
}

void Vintrel_c::refreshVoiceDisplay(int n) {
    if (isPadLike(n)) {
        Synth::refreshVoiceDisplay(n);
    } else if (n == getCurrentPart()) {
        refreshEditorParameter(param_id::kCurrentSoundNotesOn, true);
    }
}

void Vintrel_c::audition(int tag, NoteC_c note) {
    using namespace param_id;
    // Wide arithmetic: the tag comes from the editor, whatever its value.
    int64_t sound = getCurrentPart();
    if (tag != kCurrentSoundNotesOn) {
        // A pad's or scratch sound's voice display, else a pad's key-map id.
        const int64_t t = tag;
        sound =
            t - kFirstPadNotesOn < kLastPadLikeSound + 1 ? t - kFirstPadNotesOn : t - kFirstPadKey;
    }
    sound = std::clamp<int64_t>(sound, 0, kSoundCount - 1);
    const int n = static_cast<int>(sound);
    const int key = tag == kCurrentSoundNotesOn ? samplePool_.getValue(n, kZoneRoot)
                                                : partSetting(n, SynGloIns_c::kTrigger);
    const int velocity =
        note.velocity == 0 ? 0
                           : std::min(std::clamp<int>(note.velocity, 0, 127) + kAuditionBoost, 127);
    pushNoteCommand(n, NoteC_c(std::clamp(key, 0, 127), velocity, 0), false);
    if (n != getCurrentPart()) setCurrentPart(n);
}

void Vintrel_c::playSliceFromEditor(int editorId, int slice, int note) {
    const int loop = slice_selector::loopOfId(editorId);
    const int sound = static_cast<int>(
        std::clamp<int64_t>(int64_t{firstSoundOfLoop(loop)} + slice, 0, kSoundCount - 1));
    if (!grooves_[loop + 1].isOn(0, MIDIPlayer_c::kOnOff)) {
        const NoteC_c played(std::clamp(partSetting(sound, SynGloIns_c::kTrigger), 0, 127),
                             std::clamp(note, 0, 127),
                             std::clamp(partSetting(sound, SynGloIns_c::kChannel), 0, 15));
        pushNoteCommand(sound, played, false);
    }
    if (sound != getCurrentPart()) setCurrentPart(sound);
}
