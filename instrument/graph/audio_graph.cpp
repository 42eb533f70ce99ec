// Vintrel_c::buildAudioGraph: the voices bound to the engine, every module
// that owns parameters registered as a block (which gives it its shared
// parameter set, its program rows and its place in saved chunks), the shared
// buses, each module's input bus, the patch bay's output connections, and the
// 435 instruments and 21 send units on their program rows. The blocks'
// order, tags, orders and kinds are those of saved chunks and never change.
#include <cstdio>

#include "framework/engine/buses/near_silence.h"
#include "framework/engine/buses/unity_block.h"
#include "instrument/graph/graph_tables.h"
#include "instrument/sounds/vintrel_fx_send.h"
#include "instrument/sounds/vintrel_inst.h"
#include "instrument/vintrel.h"
#include "instrument/voices/vintrel_tone.h"

using namespace graph_tables;

// Runs once: graphBuilt_ is set only after every step, so a second call returns at once. The bus
// and patch steps read the graphBlocks_ entries that the register calls receive by address, so
// registration must come first.
void Vintrel_c::buildAudioGraph() {
    if (graphBuilt_) return;
    // Rows are counted from 1, so the vector gets one spare slot. -1 marks a row that has not been
    // registered.
    graphBlocks_.assign(kBlockRows + 1, -1);
    initConstantBuffers();
    bindVoices();
    samplePool_.setSingleKeyZones(true);
    // Samples are stored as they are, not as running sums.
    samplePool_.setIntegrateSamples(false);
    registerSettingsBlocks();
    registerVoiceBlocks();
    registerSoundBlocks();
    registerSendBlocks();
    setUpBuses();
    setInputBuses();
    connectPatchBay();
    bindSoundsAndSends();
    graphBuilt_ = true;
}

// Gives -1 for row 0, for negative rows and for rows past the vector, so a caller can pass any
// int.
int Vintrel_c::graphBlock(int row) const {
    return row >= 1 && row < static_cast<int>(graphBlocks_.size()) ? graphBlocks_[row] : -1;
}

// Each voice gets its own index and shares soundSettings_, controls_ and humaniseRandom_ with the
// others. The engine's voice array then holds a pointer to the same voice at slot i.
void Vintrel_c::bindVoices() {
    for (int i = 0; i < kVoiceCount; ++i) {
        voices_[i].bind({this, &soundSettings_, i, &controls_, &humaniseRandom_});
        voiceArray()[i] = &voices_[i];
    }
}

// Send units get their output counts before they join kSendUnitsRow as members
// 0..kSendUnitCount-1, all with order 0.
void Vintrel_c::registerSettingsBlocks() {
    registerBlock(&graphBlocks_[kSoundSettingsRow], &soundSettings_, 0, 1, kPartPrograms);
    registerBlock(&graphBlocks_[kInstrumentSettingsRow], &instrumentSettings_, 0, 1, kSingle);
    registerBlock(&graphBlocks_[kWavetablesRow], &wavetables_, 0, 1, kPartPrograms);
    registerBlock(&graphBlocks_[kKitSettingsRow], &kitSettings_, 0, 1, kSingle);
    registerBlock(&graphBlocks_[kSamplePoolRow], &samplePool_, 0, 1, kPartPrograms);
    // Each loop slicer brings its own one-row set.
    for (int k = 0; k < kLoopSlots; ++k) {
        registerBlock(&graphBlocks_[kFirstSlicerRow + k], &slicers_[k], k, 1, kSingle);
    }
    const int stereo = counts().stereoOutputs;
    const int mono = counts().monoOutputs;
    for (int n = 0; n < kSendUnitCount; ++n) {
        sendUnits_[n].setOutputCounts(stereo, mono);
        addBlockMember(&graphBlocks_[kSendUnitsRow], n, &sendUnits_[n], 0, kSendUnitCount,
                       kFxPrograms);
    }
}

// Every voice joins each of the kVoiceRows rows as member i. The row table supplies which part of
// the voice is added and its order.
void Vintrel_c::registerVoiceBlocks() {
    for (int i = 0; i < kVoiceCount; ++i) {
        for (int r = 0; r < kVoiceRows; ++r) {
            const VoiceRow& row = kVoiceBlockRows[r];
            addBlockMember(&graphBlocks_[kFirstVoiceRow + r], i, row.member(voices_[i]), row.order,
                           kVoiceCount, kPartPrograms);
        }
    }
}

// The kinds' rows fill the places between an equaliser's row and the level
// rows, in the order saved chunks hold them: 41..67 kind by kind, 75..101 slot
// by slot. A further kind's rows cannot join these loops without moving every
// row after them: they go after the last row.
static_assert(kFirstSoundRow + 1 + kEffectKinds * kEffectSlots == kFirstLevelRow,
              "a further effect kind's insert rows go after the last row");
static_assert(kFirstSendRow + 1 + kEffectKinds * kEffectSlots == kSendLevelRow,
              "a further effect kind's send rows go after the last row");

// Each sound walks r from kFirstSoundRow: first the equaliser, then the effects kind by kind with
// the slot inside. Effect (slot s, kind k) lands on row kFirstSoundRow + 1 + k * kEffectSlots + s
// with order s. The level stages and the insert LFOs follow. Reordering these loops moves members
// onto other rows.
void Vintrel_c::registerSoundBlocks() {
    for (int n = 0; n < kSoundCount; ++n) {
        VintrelInst_c& sound = sounds_[n];
        int r = kFirstSoundRow;
        addBlockMember(&graphBlocks_[r++], n, &sound.equaliser(), 0, kSoundCount, kPartPrograms);
        for (int kind = 0; kind < kEffectKinds; ++kind) {
            for (int slot = 0; slot < kEffectSlots; ++slot) {
                addBlockMember(&graphBlocks_[r++], n, sound.slots().effect(slot, kind), slot,
                               kSoundCount, kPartPrograms);
            }
        }
        for (int i = 0; i < VintrelInst_c::kLevelStages; ++i) {
            addBlockMember(&graphBlocks_[r++], n, &sound.levelStage(i), i, kSoundCount,
                           kPartPrograms);
        }
        for (int slot = 0; slot < kEffectSlots; ++slot) {
            addBlockMember(&graphBlocks_[r++], n, &sound.slots().filter(slot).lfoPart(),
                           kFirstInsertLfoOrder + slot, kSoundCount, kPartPrograms);
        }
    }
}

// Unlike the insert rows, the send loops run slot first and kind inside. Effect (slot s, kind k)
// lands on row kFirstSendRow + 1 + s * kEffectKinds + k with order kFirstSendEffectOrder + s. The
// equaliser takes order 1.
void Vintrel_c::registerSendBlocks() {
    for (int n = 0; n < kSendUnitCount; ++n) {
        VintrelFxSend_c& unit = sendUnits_[n];
        int r = kFirstSendRow;
        addBlockMember(&graphBlocks_[r++], n, &unit.equaliser(), 1, kSendUnitCount, kFxPrograms);
        for (int slot = 0; slot < kEffectSlots; ++slot) {
            for (int kind = 0; kind < kEffectKinds; ++kind) {
                addBlockMember(&graphBlocks_[r++], n, unit.slots().effect(slot, kind),
                               kFirstSendEffectOrder + slot, kSendUnitCount, kFxPrograms);
            }
        }
        addBlockMember(&graphBlocks_[r++], n, &unit.levelStage(), kSendLevelOrder, kSendUnitCount,
                       kFxPrograms);
        for (int slot = 0; slot < kEffectSlots; ++slot) {
            addBlockMember(&graphBlocks_[r++], n, &unit.slots().filter(slot).lfoPart(),
                           kFirstSendLfoOrder + slot, kSendUnitCount, kFxPrograms);
        }
    }
}

// Every bus gets kBusFrames frames and the shared near-silence block.
void Vintrel_c::setUpBuses() {
    const float* silence = NearSilenceBlock::shared().data();
    struct BusRow {
        const char* name;
        int channels;
        bool beforeEachVoice;
    };
    const BusRow rows[kVoiceBusCount] = {{"DS FilBuf", 1, true},
                                         {"DS OutBuf", 1, true},
                                         {"FilBuf", 2, true},
                                         {"PanBuf", 2, true},
                                         {"InsBuf", 2, false}};
    // The fifth argument is beforeEachVoice and the sixth its opposite, so only InsBuf, whose flag
    // is false, is set up with true as its sixth argument.
    for (int i = 0; i < kVoiceBusCount; ++i) {
        voiceBuses_[i].setup(rows[i].name, kBusFrames, rows[i].channels, silence,
                             rows[i].beforeEachVoice, !rows[i].beforeEachVoice);
    }
    for (InBuffer2_c& bus : sendBuses_) {
        bus.setup("Fx Send Buf", kBusFrames, 2, silence, false, false);
    }
    const int stereo = counts().stereoOutputs;
    // The first stereoOutputs buses are stereo and every later one is mono. For example, with
    // stereoOutputs 2, buses 0 and 1 are stereo and bus 2 is mono.
    for (int i = 0; i < outputBusCount_; ++i) {
        const bool isStereo = i < stereo;
        outputBuses_[i].setupExternal(isStereo ? "Stereo OutBuf" : "Mono OutBuf", kBusFrames,
                                      isStereo ? 2 : 1, silence);
    }
    discard_.assign(kDiscardFloats, 0.0f);
}

// The voice rows read the buses their table names. The insert rows, through kFirstLevelRow
// inclusive, read InsBuf.
void Vintrel_c::setInputBuses() {
    for (const InputRow& row : kVoiceInputRows) {
        setBlockInputBus(graphBlocks_[row.row], -1, &voiceBuses_[row.bus], false);
    }
    for (int r = kFirstSoundRow; r <= kFirstLevelRow; ++r) {
        setBlockInputBus(graphBlocks_[r], -1, &voiceBuses_[kInsBuf], false);
    }
    // Each send unit's rows are set once per unit n, each unit reading its own sendBuses_[n].
    for (int n = 0; n < kSendUnitCount; ++n) {
        for (int r = kFirstSendRow; r <= kSendLevelRow; ++r) {
            setBlockInputBus(graphBlocks_[r], n, &sendBuses_[n], false);
        }
    }
    // The two rows after the level row also read InsBuf. These are the rows whose outputs
    // connectSendRoutes sends to the send buses.
    setBlockInputBus(graphBlocks_[kFirstLevelRow + 1], -1, &voiceBuses_[kInsBuf], false);
    setBlockInputBus(graphBlocks_[kFirstLevelRow + 2], -1, &voiceBuses_[kInsBuf], false);
}

void Vintrel_c::connectPatchBay() {
    for (const OutputRow& row : kVoiceOutputRows) {
        patchConnectAlways(row.name, static_cast<int16_t>(graphBlocks_[row.row]),
                           &voiceBuses_[row.bus], nullptr, nullptr, -1, 0);
    }
    char name[32];
    // The insert effect rows, which stop before the level row, write back into InsBuf. They are
    // named "Ins FX 00" upward by their offset from kFirstSoundRow.
    for (int r = kFirstSoundRow; r < kFirstLevelRow; ++r) {
        std::snprintf(name, sizeof name, "Ins FX %02d", r - kFirstSoundRow);
        patchConnectAlways(name, static_cast<int16_t>(graphBlocks_[r]), &voiceBuses_[kInsBuf],
                           nullptr, nullptr, -1, 0);
    }
    // The level row gets one connection per output bus. Each connection carries the part setting
    // kOutputSelection and that bus's index.
    for (int bus = 0; bus < outputBusCount_; ++bus) {
        patchConnectAlways("InsVolPan", static_cast<int16_t>(graphBlocks_[kFirstLevelRow]),
                           &outputBuses_[bus], nullptr, &partSettings(),
                           SynGloIns_c::kOutputSelection, static_cast<int16_t>(bus));
    }
    connectSendRoutes();
    // Each unit's rows before its level row connect only member n to sendBuses_[n].
    for (int n = 0; n < kSendUnitCount; ++n) {
        std::snprintf(name, sizeof name, "Snd Fx %d", n);
        for (int r = kFirstSendRow; r < kSendLevelRow; ++r) {
            patchConnect(name, static_cast<int16_t>(graphBlocks_[r]), static_cast<int16_t>(n),
                         static_cast<int16_t>(n), &sendBuses_[n], nullptr, nullptr, -1, 0);
        }
    }
    patchConnectAlways("DS Fil", static_cast<int16_t>(graphBlocks_[kDrumNoiseFilterRow]),
                       &voiceBuses_[kDsOutBuf], nullptr, nullptr, -1, 0);
}

// Level stages 2 and 3 of a sound feed one of the three send buses of its
// group, chosen by "SFx 0 Route" and "SFx 1 Route".
void Vintrel_c::connectSendRoutes() {
    char name[32];
    // Group 0 covers sounds 0..kLastPadLikeSound, and group g covers loop g - 1's slices, so the
    // loop runs kLoopSlots + 1 times. Group g owns send buses kSendsPerGroup * g through
    // kSendsPerGroup * g + kSendsPerGroup - 1.
    for (int group = 0; group <= kLoopSlots; ++group) {
        const int first = group == 0 ? 0 : firstSoundOfLoop(group - 1);
        const int last = group == 0 ? kLastPadLikeSound : first + kSlicesPerLoop - 1;
        for (int send = 0; send < 2; ++send) {
            if (group == 0) {
                std::snprintf(name, sizeof name, "Kit Fxs %d", send);
            } else {
                std::snprintf(name, sizeof name, "Sli %d Fxs %d", group - 1, send);
            }
            // One connection per bus of the group, tagged with the send's route setting and value
            // v. For group 1, v 2 it is bus kSendsPerGroup + 2.
            for (int v = 0; v < kSendsPerGroup; ++v) {
                patchConnect(name, static_cast<int16_t>(graphBlocks_[kFirstLevelRow + 1 + send]),
                             static_cast<int16_t>(first), static_cast<int16_t>(last),
                             &sendBuses_[kSendsPerGroup * group + v], nullptr, &soundSettings_,
                             static_cast<int16_t>(VintrelGloIns_c::kSend1Route + send),
                             static_cast<int16_t>(v));
            }
        }
    }
}

// Each sound's program setting is set to its own index n. Sounds are listed in soundingSounds_ and
// send units in soundingSends_.
void Vintrel_c::bindSoundsAndSends() {
    for (int n = 0; n < kSoundCount; ++n) {
        sounds_[n].bind(this, n, &soundSettings_);
        sounds_[n].setSoundingList(&soundingSounds_);
        partSettings().setValue(n, SynGloIns_c::kProgram, n);
    }
    for (int n = 0; n < kSendUnitCount; ++n) {
        sendUnits_[n].bind(this, n);
        sendUnits_[n].setSoundingList(&soundingSends_);
    }
}

// Returns nullptr while voices_ is unset or when i is out of range. The two accessors below follow
// the same rule.
VintrelTone_c* Vintrel_c::soundVoice(int i) const {
    return voices_ && i >= 0 && i < kVoiceCount ? &voices_[i] : nullptr;
}

VintrelInst_c* Vintrel_c::soundInstrument(int n) const {
    return sounds_ && n >= 0 && n < kSoundCount ? &sounds_[n] : nullptr;
}

VintrelFxSend_c* Vintrel_c::sendUnit(int n) const {
    return sendUnits_ && n >= 0 && n < kSendUnitCount ? &sendUnits_[n] : nullptr;
}
