// The smaller records the host and the plug-in exchange through the
// dispatcher: pin properties, speaker arrangements, MIDI program and key
// names, parameter properties and the editor rectangle.
#pragma once

#include <cstdint>

#include "platform/vst2/aeffect.h"

namespace vst2 {

// Bits of VstPinProperties::flags; several may be set at once.
enum VstPinPropertiesFlags : int32_t {
    kVstPinIsActive = 1 << 0,
    kVstPinIsStereo = 1 << 1,
    kVstPinUseSpeaker = 1 << 2,
};

// label and shortLabel are fixed char arrays; copyText with an array's size fills it with at most
// size - 1 characters and a zero.
struct VstPinProperties {
    char label[kVstMaxLabelLen] = {};
    int32_t flags = 0;
    int32_t arrangementType = 0;
    char shortLabel[kVstMaxShortLabelLen] = {};
    char future[48] = {};
};
// Each size assert fixes a record at the layout the host reads: a field change, or a change to the
// length constants, fails to compile instead of shifting fields.
static_assert(sizeof(VstPinProperties) == 128);

struct VstSpeakerProperties {
    float azimuth = 0.0f;
    float elevation = 0.0f;
    float radius = 0.0f;
    float reserved = 0.0f;
    char name[kVstMaxNameLen] = {};
    int32_t type = 0;
    char future[28] = {};
};
static_assert(sizeof(VstSpeakerProperties) == 112);

// The interface declares eight speakers; hosts allocate as many as the
// arrangement holds.
struct VstSpeakerArrangement {
    int32_t type = 0;
    // Counts the used entries of speakers; reading them goes by this count, not by the eight
    // declared.
    int32_t numChannels = 0;
    VstSpeakerProperties speakers[8] = {};
};
// Eight bytes for type and numChannels, then eight 112-byte speakers: 904 in all.
static_assert(sizeof(VstSpeakerArrangement) == 8 + 8 * 112);

enum VstSpeakerArrangementType : int32_t {
    // The two negative values are the user-defined and empty arrangements, so 0 already means
    // mono.
    kSpeakerArrUserDefined = -2,
    kSpeakerArrEmpty = -1,
    kSpeakerArrMono = 0,
    kSpeakerArrStereo = 1,
};

struct MidiProgramName {
    int32_t thisProgramIndex = 0;
    char name[kVstMaxNameLen] = {};
    char midiProgram = 0;
    char midiBankMsb = 0;
    char midiBankLsb = 0;
    char reserved = 0;
    // -1 as the default: no parent category.
    int32_t parentCategoryIndex = -1;
    int32_t flags = 0;
};
static_assert(sizeof(MidiProgramName) == 80);

struct MidiProgramCategory {
    int32_t thisCategoryIndex = 0;
    char name[kVstMaxNameLen] = {};
    int32_t parentCategoryIndex = -1;
    int32_t flags = 0;
};
static_assert(sizeof(MidiProgramCategory) == 76);

struct MidiKeyName {
    int32_t thisProgramIndex = 0;
    int32_t thisKeyNumber = 0;
    char keyName[kVstMaxNameLen] = {};
    int32_t reserved = 0;
    int32_t flags = 0;
};
static_assert(sizeof(MidiKeyName) == 80);

struct VstParameterProperties {
    float stepFloat = 0.0f;
    float smallStepFloat = 0.0f;
    float largeStepFloat = 0.0f;
    char label[kVstMaxLabelLen] = {};
    int32_t flags = 0;
    int32_t minInteger = 0;
    int32_t maxInteger = 0;
    int32_t stepInteger = 0;
    int32_t largeStepInteger = 0;
    char shortLabel[kVstMaxShortLabelLen] = {};
    int16_t displayIndex = 0;
    int16_t category = 0;  // 0 none, else the category's index + 1
    int16_t numParametersInCategory = 0;
    int16_t reserved = 0;
    char categoryLabel[kVstMaxCategLabelLen] = {};
    char future[16] = {};
};
static_assert(sizeof(VstParameterProperties) == 152);

// The editor's rectangle (effEditGetRect).
struct ERect {
    // The fields are 16-bit, so every edge of the editor lies within -32768..32767.
    int16_t top = 0;
    int16_t left = 0;
    int16_t bottom = 0;
    int16_t right = 0;
};
static_assert(sizeof(ERect) == 8);

}  // namespace vst2
