// GenDrumSynth_c ("Drum Synth"): a small subtractive drum synthesiser. A
// band-limited wavetable oscillator with a start phase, a decaying pitch
// envelope and a pitch-modulation oscillator (sine, triangle, saw or noise),
// plus noise through a multimode filter, each under a delay-attack-decay
// envelope. It owns none of these helpers: its voice lends it two EnvDAD_c
// envelopes, the FilterXM_c and two scratch buses, and the generator copies
// its parameters into them and steps the envelopes itself. The oscillator
// reads the instrument's wavetable bank, taking the table again whenever the
// pitch crosses a step of three semitones.
//
// Threads: note start and rendering on the audio thread; parameter changes
// arrive on whichever thread makes them and only copy values and update the
// shared per-sound noise gains.
#pragma once

#include <cstdint>

#include "framework/engine/modulation/modulator.h"
#include "sound/processors/part_id.h"
#include "sound/sources/generators/generator.h"

class EnvDAD_c;
class FilterXM_c;
class InBuffer2_c;
class WaveROM3M_c;
struct DrumSynthSoundTables;

class GenDrumSynth_c : public Generator_c {
public:
    static constexpr int32_t kPartId = partIdOf("GDS1");
    enum Param : int {
        kVersion,
        kOscWaveform,
        kPhase,
        kOscFreq,
        kOscDelayTime,
        kOscDecayTime,
        kOscPitchEnvDecay,
        kOscPitchEnvAmount,
        kOscPitchmodWaveform,
        kOscPitchOscFreq,
        kOscPitchOscAmount,
        kNoiseFilterType,
        kNoiseFilterCutoff,
        kNoiseFilterQ,
        kNoiseDelayTime,
        kNoiseAttackTime,
        kNoiseDecayTime,
        kNoiseDecayCurve,
        kMixNoise,
        kParameterCount
    };
    // The pitch-modulation waveform that draws from the noise table.
    static constexpr int kNoiseWaveform = 3;
    // Sounds whose noise gain follows their "Noise Filter Q": the pads and
    // the three pad-like sounds.
    static constexpr int kNoiseGainSounds = 51;
    // At or below this rate the drum synthesiser is not ready.
    static constexpr float kMinSampleRate = 1000.0f;

    GenDrumSynth_c();
    ~GenDrumSynth_c() override = default;

    // Called once by the voice: attaches the generator, keeps everything it
    // is lent, and, with both envelopes and the filter, attaches them, binds
    // the envelopes' outputs to its own cells, gives the filter its two buses
    // and refreshes. sounds is the instrument's per-sound noise state.
    void bindVoice(PartEngine_i* engine, WaveROM3M_c* bank, EnvDAD_c* oscillatorEnvelope,
                   EnvDAD_c* noiseEnvelope, FilterXM_c* noiseFilter, InBuffer2_c* filterInput,
                   InBuffer2_c* filterOutput, const float* pitchArray,
                   DrumSynthSoundTables* sounds);

    // Called by the instrument when a sound's program changes: shapes the
    // envelopes' parameters for the drum synthesiser.
    void adjustEnvelopeParameters(int slot);

    void setSampleRate(float rate) override;
    void defineParameters(ParaSet_c** shared, int programs) override;
    int getPartId() const override { return kPartId; }
    // Copies the sound's values into the envelopes and the filter, then
    // updates the sound's noise gain.
    void parameterChanged(int slot, int param) override;
    // A note start (reason 4) prepares the note; any other reason updates
    // the noise gains of the sound (all sounds for slot -1).
    void recalculate(int reason, int slot, int param) override;
    void beginNote(int slot, Note_c note, bool keepState) override;
    void validate() override;
    bool render(int frames) override;

    // ---- state for tests ----
    int getOscillatorKey() const { return oscillatorKey; }
    int getPitchModKey() const { return pitchModKey; }
    double getPhaseIncrement() const { return oscillatorIncrement; }
    double getPhase() const { return oscillatorPhase; }
    double getPitchModPhase() const { return pitchModPhase; }
    float getPitchEnvelopeSign() const { return pitchEnvelopeSign; }
    float getPitchEnvelopeLevel() const { return pitchEnvelopeLevel; }
    float getPitchEnvelopeStep() const { return pitchEnvelopeStep; }
    float getNoiseMix() const { return noiseMix; }
    float getOscillatorMix() const { return oscillatorMix; }
    float getNoiseInputGain() const { return noiseInputGain; }
    int getTableStep() const { return tableStep; }
    const float* getOscillatorTable() const { return oscillatorTable; }
    const float* getNoiseTable() const { return noiseTable; }
    const ModulatorCells& getOscillatorCells() const { return oscillatorCells; }
    const ModulatorCells& getNoiseCells() const { return noiseCells; }

private:
    // Copies the sound's values into the rows of the envelopes and the
    // filter; false when a row is missing.
    bool forwardParameters(int slot);
    void updateNoiseGain(int sound);
    void prepareNote();
    void restartPitchEnvelope();
    // Takes the tables for the current pitch step again (inside a read scope).
    void refreshTables();
    void renderSlice(float* out, int frames);
    void addNoise(int frames);
    void controlTick(float pitch);

    const float* pitchArray = nullptr;
    ModulatorCells oscillatorCells;
    ModulatorCells noiseCells;
    float oscillatorAmplitude = 0.0f;
    float amplitudeStep = 0.0f;
    float noiseMix = 0.35f;
    float oscillatorMix = 0.5f;
    float pitchModAmount = 0.0f;
    float pitchEnvelopeLevel = 0.0f;
    float pitchEnvelopeStep = 0.0f;
    float pitchEnvelopeAmount = 0.0f;
    float pitchEnvelopeSign = 1.0f;
    int32_t oscillatorWaveform = 0;
    int32_t pitchModWaveform = 0;
    EnvDAD_c* oscillatorEnvelope = nullptr;
    EnvDAD_c* noiseEnvelope = nullptr;
    FilterXM_c* noiseFilter = nullptr;
    InBuffer2_c* filterInput = nullptr;
    InBuffer2_c* filterOutput = nullptr;
    bool pitchModIsNoise = false;
    double oscillatorPhase = 0.0;
    double pitchModPhase = 0.0;
    int32_t oscillatorKey = 60;
    int32_t pitchModKey = 60;
    int32_t tableStep = 0;
    double oscillatorIncrement = 0.0;
    // The table the oscillator increment modulation reads, its index mask and
    // its phase increment per frame.
    const float* pitchModTable = nullptr;
    int32_t pitchModMask = 0;
    double pitchModIncrement = 0.0;
    // The per-tick oscillator step before the modulation oscillator bends it.
    double tickIncrement = 0.0;
    float noiseInputGain = 0.1f;
    DrumSynthSoundTables* sounds = nullptr;
    const float* oscillatorTable = nullptr;
    const float* pitchModWavetable = nullptr;
    WaveROM3M_c* bank = nullptr;
    const float* noiseTable = nullptr;
};
