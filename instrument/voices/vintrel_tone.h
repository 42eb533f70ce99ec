// VintrelTone_c: one voice of the drum machine's shared pool of 64. It owns
// one of every module a sound can play with (13 generators, three LFOs, the
// pitch, filter and amplitude envelopes, the drum synthesiser's envelopes and
// noise filter, and the tone chain of crusher, distortion, filter, hum and
// panner) and keeps no sound settings of its own: each module reads the
// sound's row of its block, the voice reads the sound's row of the per-sound
// settings. Per note it picks a generator by "Gen 0 Type", compiles the
// sound's modulation matrix and draws its humanising; per block it computes
// control values every 8 frames and renders the generator through the tone
// chain into the sound's insert bus.
//
// Threads: note start and render run on the audio thread inside the
// instrument's block; nothing here allocates after construction.
#pragma once

#include <cstdint>

#include "framework/engine/modulation/env_ahdsr.h"
#include "framework/engine/modulation/env_dad.h"
#include "framework/engine/modulation/env_ptpt.h"
#include "framework/engine/modulation/lfo_simp.h"
#include "framework/engine/voices/tone.h"
#include "instrument/voices/voice_control_arrays.h"
#include "platform/os/random.h"
#include "sound/processors/voice/crush.h"
#include "sound/processors/voice/dist_simp2.h"
#include "sound/processors/voice/filter_sv3.h"
#include "sound/processors/voice/filter_xm.h"
#include "sound/processors/voice/pan_vol.h"
#include "sound/processors/voice/pha_hum.h"
#include "sound/sources/drums/hat_open1.h"
#include "sound/sources/drums/kick1.h"
#include "sound/sources/drums/plop.h"
#include "sound/sources/drums/ride1.h"
#include "sound/sources/drums/snare2.h"
#include "sound/sources/drums/zr_claps.h"
#include "sound/sources/drums/zr_cymbal.h"
#include "sound/sources/drums/zr_kick.h"
#include "sound/sources/drums/zr_snare.h"
#include "sound/sources/drums/zr_toms.h"
#include "sound/sources/drumsynth/gen_drum_synth.h"
#include "sound/sources/generators/sam_kq.h"

class InBuffer2_c;
class Parameter_c;
class VintrelGloIns_c;
class Vintrel_c;

// What the voice is lent by its instrument at binding.
struct VoiceBinding {
    Vintrel_c* instance = nullptr;
    VintrelGloIns_c* settings = nullptr;
    int index = 0;
    VoiceControlArrays* controls = nullptr;
    vintrel::os::RandomState* random = nullptr;
};

class VintrelTone_c : public Tone_c {
public:
    // Children, in child order.
    enum Child : int {
        kPitchEnvelope = 0,
        kFilterEnvelope,
        kAmpEnvelope,
        kSampler,
        kPanner,
        kFilter,
        kHum,
        kDistortion,
        kCrusher,
        kLfo1,
        kLfo2,
        kLfo3,
        kFirstSynthesised = 12,  // "Gen 0 Type" 1..12 at 11 + type
        kDrumOscEnvelope = 24,
        kDrumNoiseEnvelope,
        kDrumNoiseFilter,
        kChildCount
    };
    // The six modulators whose cells the voice steps, in segment order.
    enum Ramp : int { kPitchRamp, kFilterRamp, kAmpRamp, kLfo1Ramp, kLfo2Ramp, kLfo3Ramp, kRamps };
    static constexpr int kSources = 23;
    static constexpr int kDestinations = 26;
    static constexpr int kGenerators = 13;
    static constexpr int kDrawsPerNote = 21;

    // The five values the matrix modulates, in the order of the state blocks.
    struct Values {
        float amplitude = 0.0f;
        float cutoffOffset = 0.0f;
        float resonance = 0.0f;
        float pitch = 0.0f;
        float pan = 0.0f;
    };

    VintrelTone_c();
    ~VintrelTone_c() override = default;

    // Once per voice, by the audio graph; nothing without an instance.
    void bind(const VoiceBinding& binding);
    void startVoice(int programSlot, NoteC_c note, bool keepLevel, bool keepPhase) override;
    bool render(int frames) override;

    // ---- state for the instrument and tests ----
    Generator_c* generator() const { return generator_; }
    Generator_c* generatorOf(int type);
    bool isSynthesised() const { return synthesised_; }
    int controlPhase() const { return controlPhase_; }
    int lastSteps() const { return lastSteps_; }
    const ModulatorCells& ramp(int r) const { return ramps_[r]; }
    const Values& baseValues() const { return base_; }
    const Values& workingValues() const { return working_; }
    float pitchHumanise() const { return pitchHumanise_; }
    float gainHumanise() const { return gainHumanise_; }
    float randomUnipolar() const { return randomUnipolar_; }
    float randomBipolar() const { return randomBipolar_; }
    float cutoffFollower() const { return cutoffFollower_; }
    const Parameter_c* soundRow() const { return soundRow_; }
    // Which modules of the tone chain the last block ran.
    struct ChainUse {
        bool crusher = false;
        bool distortion = false;
        bool filter = false;
        bool hum = false;
    };
    const ChainUse& lastChain() const { return lastChain_; }
    EnvAHDSR_c& ampEnvelope() { return ampEnvelope_; }
    EnvAHDSR_c& filterEnvelope() { return filterEnvelope_; }
    EnvPTPT_c& pitchEnvelope() { return pitchEnvelope_; }
    LFOSimp_c& lfo(int k) { return k == 0 ? lfo1_ : k == 1 ? lfo2_ : lfo3_; }
    SamKQ_c& sampler() { return sampler_; }
    FilterSV3_c& filter() { return filter_; }
    PanVol_c& panner() { return panner_; }
    Crush_c& crusher() { return crusher_; }
    DistSimp2_c& distortion() { return distortion_; }
    PhaHum_c& hum() { return hum_; }
    GenDrumSynth_c& drumSynth() { return drumSynth_; }
    EnvDAD_c& drumOscEnvelope() { return drumOscEnvelope_; }
    EnvDAD_c& drumNoiseEnvelope() { return drumNoiseEnvelope_; }
    FilterXM_c& drumNoiseFilter() { return drumNoiseFilter_; }
    // The 13 generators' parts in "Gen 0 Type" order (the hats open, closed).
    Generator_c* generatorPart(int i) const { return generators_[i]; }

private:
    void bindMatrix();
    void bindControllerSources(const Instrument_c& part);
    void chooseGenerator(int storedType);
    void humanise();
    void writeBaseValues();
    float draw();
    void runControlSteps(int frames, bool filterOn);
    void stepBack();
    void stepRamps(int steps, int* cursor, float cutoffNow, float target);
    template <bool kCutoff>
    void stepRampsUnmodulated(int steps, int* cursor, float cutoffNow, float target);
    void nextSegments(int steps);
    bool renderAudio(int frames, bool filterOn);

    // Members in construction order.
    LFOSimp_c lfo1_;
    LFOSimp_c lfo2_;
    LFOSimp_c lfo3_;
    EnvPTPT_c pitchEnvelope_;
    EnvAHDSR_c filterEnvelope_;
    EnvAHDSR_c ampEnvelope_;
    SamKQ_c sampler_;
    ZRKick_c zrKick_;
    Kick1_c kick1_;
    ZRSnare_c zrSnare_;
    Snare2_c snare2_;
    ZRToms_c toms_;
    HatOpen1_c openHat_;
    HatOpen1_c closedHat_;
    Ride1_c ride_;
    ZRCymbal_c cymbal_;
    ZRClaps_c claps_;
    Plop_c plop_;
    GenDrumSynth_c drumSynth_;
    EnvDAD_c drumOscEnvelope_;
    EnvDAD_c drumNoiseEnvelope_;
    FilterXM_c drumNoiseFilter_;
    DistSimp2_c distortion_;
    Crush_c crusher_;
    FilterSV3_c filter_;
    PhaHum_c hum_;
    PanVol_c panner_;

    Generator_c* generators_[kGenerators] = {};
    Modulator_c* modulators_[kRamps] = {};
    ModulatorCells ramps_[kRamps];

    Vintrel_c* instance_ = nullptr;
    VintrelGloIns_c* settings_ = nullptr;
    VoiceControlArrays* controls_ = nullptr;
    vintrel::os::RandomState* random_ = nullptr;
    InBuffer2_c* filBuf_ = nullptr;
    InBuffer2_c* panBuf_ = nullptr;
    const Parameter_c* soundRow_ = nullptr;
    Generator_c* generator_ = nullptr;

    // The note's values: base values at note start, working values per
    // block; the save area and the working values are the matrix's state
    // blocks (five floats each).
    Values base_;
    Values save_;
    Values working_;
    float pitchHumanise_ = 0.0f;
    float gainHumanise_ = 1.0f;
    float cutoffHumanise_ = 0.0f;
    float resonanceHumanise_ = 0.0f;
    float randomUnipolar_ = 0.0f;
    float randomBipolar_ = 0.0f;
    float cutoffFollower_ = 0.0f;
    float envelopeDepth_ = 0.0f;
    bool envelopeInvert_ = false;
    float envelopeAmount_ = 0.0f;
    bool synthesised_ = false;
    int controlPhase_ = 0;
    int lastSteps_ = 0;
    ChainUse lastChain_;
    // A source for sources that are not bound before the first note.
    float zero_ = 0.0f;
    float constant_ = 1.0f;
};
