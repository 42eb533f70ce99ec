// The synthesised drum voices of the current sound, ids 774..877: the controls
// of each generator of voice 0, in the order the drum pages show them.
#include "instrument/params/sound_parameter_rows.h"

namespace {

// Pairs a generator with its controls as (name, index within that generator). The list order, not
// the index, decides the id each control gets, which is why different generators reuse indices
// such as 0..9.
struct DrumVoiceControls {
    DrumGenerator generator;
    std::initializer_list<NamedParameter> controls;
};

// Names keep their blanks and repeats: hosts and saved assignments show them.
const DrumVoiceControls kDrumVoices[] = {
    {DrumGenerator::FirstKick,
     {{"Kick P-EnvDpt", 5}, {"Kick P-EnvDec", 6}, {"Kick Waveshape", 3}, {"Kick A-EnvDec", 9},
      {"Kick BaseFreq", 4}, {"Kick P-EnvShp", 7}, {"Kick A-EnvAtt", 8}, {"Kick N-Volume", 10},
      {"Kick N-Cutoff", 11}, {"Kick N-EnvDec", 12}, {"Kick Body Delay", 13}}},
    {DrumGenerator::SecondKick,
     {{"Kick P-EnvDpt", 2}, {"Kick P-EnvDec", 3}, {"Kick N-Volume", 7}, {"Kick A-EnvDec", 5},
      {"Kick Waveshape", 0}, {"Kick BaseFreq", 1}, {"Kick P-EnvShp", 4},
      {"Kick Body Delay", 8}, {"Kick Osc Phase", 9}}},
    {DrumGenerator::FirstSnare,
     {{"Snare 1 Osc Volume", 2}, {"Snare 1 Decay", 7}, {"Snare 1 Cutoff", 8},
      {"Snare 1 Noise Dec", 9}, {"Snare 1 Waveshape", 3}, {"Snare 1 Base Freq", 4},
      {"Snare 1 Pit Depth", 5}, {"Snare 1 Attack", 6}, {"Snare 1 Resonance", 10},
      {"Snare 1 Fil Depth", 11}, {"Snare 1 HPF", 12}}},
    {DrumGenerator::SecondSnare,
     {{"Snare 2 Color", 2}, {"Snare 2 Decay", 1}, {"Snare 2 Mix", 6}, {"Snare 2 Knarks", 7},
      {"Snare 2 Freq", 0}, {"Snare 2 N-Dec", 3}, {"Snare 2 Reso.", 4}, {"Snare 2 Depth", 5},
      {"Snare 2 Body Delay", 8}}},
    {DrumGenerator::Tom,
     {{"Tom P-EnvDpt", 4}, {"Tom P-EnvShp", 5}, {"Tom A-EnvDec", 7}, {"Tom N-Volume", 8},
      {"Tom Waveshape", 2}, {"Tom BaseFreq", 3}, {"Tom A-EnvAtt", 6}}},
    {DrumGenerator::OpenHiHat,
     {{"OHH Color", 0}, {"OHH Decay", 1}, {"OHH Shape", 5}, {"OHH Resonance", 2},
      {"OHH Filt-Env", 3}, {"OHH Thin", 4}}},
    {DrumGenerator::ClosedHiHat,
     {{"CHH Color", 0}, {"CHH Decay", 1}, {"CHH Shape", 5}, {"CHH Resonance", 2},
      {"CHH Filt-Env", 3}, {"OHH Thin", 4}}},
    {DrumGenerator::Claps,
     {{"Claps Decay     ", 3}, {"Claps GapScaling", 4}, {"Claps Release   ", 5},
      {"Claps Cutoff    ", 7}, {"Claps Claps     ", 2}, {"Claps EnvShape  ", 6}}},
    {DrumGenerator::Ride,
     {{"Ride AEnvDecay", 3}, {"Ride Cutoff   ", 6}, {"Ride NEnvDecay", 5},
      {"Ride OVolume  ", 0}, {"Ride BaseFreq ", 1}, {"Ride ModOffset ", 2},
      {"Ride Mod.Freq", 4}, {"Ride Mod.Depth", 7}, {"Ride PEnvDepth", 8}}},
    {DrumGenerator::Plop,
     {{"Plop Tim Range", 2}, {"Plop Env Depth", 4}, {"Plop Bas Range", 6},
      {"Plop Bas Decay", 7}, {"Plop Tim Decay", 3}, {"Plop Drive ", 5}, {"Plop Sound", 8},
      {"Plop Velocity", 9}}},
    {DrumGenerator::Cymbal,
     {{"Cym2 Density", 2}, {"Cym2 Decay", 3}, {"Cym2 Release", 4}, {"Cym2 EnvShape", 5},
      {"Cym2 Tone", 6}}},
    {DrumGenerator::DrumSynth,
     {{"DS Wave", 1}, {"DS Freq", 3}, {"DS Phase", 2}, {"DS Mix", 18}, {"DS Cutoff", 12},
      {"DS Resonance", 13}, {"DS Osc Delay", 4}, {"DS Osc Decay", 5}, {"DS Noise Delay", 14},
      {"DS Noise Attack", 15}, {"DS Noise Decay", 16}, {"DS Noise Dec.Cur", 17},
      {"DS Pitch Env Amount", 7}, {"DS Pitch Env Decay", 6}, {"DS Pitch Mod Amount", 10},
      {"DS Pitch Mod Freq", 9}, {"DS Pitch Mod Wave", 8}}},
};

}  // namespace

void addDrumVoices(ParameterTableBuilder& table) {
    // Anchors this section at kFirstDrumVoice before the first row is added, so the counts of the
    // earlier sections must end exactly here.
    table.expectNext(param_id::kFirstDrumVoice);
    for (const DrumVoiceControls& voice : kDrumVoices) {
        // Only the tom's controls show their values in the pads' names.
        const bool showsValue = voice.generator == DrumGenerator::Tom;
        // Every row takes its owner from the voice's generator and soundBlock 0. c.parameter is
        // the generator's own index, so the same number means different controls in different
        // generators. The rows keep the builder's default partCode.
        for (const NamedParameter& c : voice.controls)
            table.add({.name = c.name, .showsValue = showsValue,
                       .owner = drumGenerator(voice.generator), .parameter = c.parameter,
                       .soundBlock = 0});
    }
}
