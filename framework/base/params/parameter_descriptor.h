// ParameterDescriptor: everything about one parameter except its value (kind,
// name, unit, range, default, curve, decimals, list items, display flags). One
// descriptor is shared by the parameter's instances in all program slots; a
// parameter whose range is changed gets a private copy (see Parameter_c).
#pragma once

#include <cstdint>

#include "framework/base/data/flags.h"

class SlotWriteMarks;

// What a parameter holds, and so how it is shown and stored in a program block.
enum ParameterKind : int32_t {
    kKindNone = 0,         // no definer has filled the descriptor
    kKindNumber = 1,       // integer; scaled value = value / 10^decimals
    kKindList = 2,         // index into fixed-width item names; width in `decimals`
    kKindMidiChannel = 3,  // 0..15, 16 = all channels
    kKindNote = 4,         // MIDI note, with `decimals` places of cents
    kKindDecibel = 5,      // steps of 0.2 dB (5 = 1 dB); linear gain kept
    kKindOnOff = 6,        // 0 or 1, items "OffOn " of width 3
    kKindText = 7,         // text or path stored beside the value
    kKindFloatArray = 8,   // `decimals` floats stored beside the value
    kKindPan = 9,          // -100..100, 2 decimals
    kKindUnsaved = 10,     // integer that program blocks do not store
};

// Bits of ParameterDescriptor::flags.
enum ParameterFlag : int32_t {
    kFlagMinusInfinity = 1,  // the minimum means minus infinity: "-oo", gain 0
    kFlagInfinity = 2,       // the maximum means infinity: "oo"
    kFlagNoteName = 4,       // a note number is shown as a note name
    kFlagFileNameOnly = 8,   // a path is shown as its file name only
    kFlagNoExtension = 16,   // a path is shown without its extension
};

// The cached forms of a value (see Parameter_c), kept in a descriptor for its
// default with the fields they were computed from: a reset to the default
// copies them instead of computing them, and computes them afresh when any
// of those fields has changed since.
struct ParameterForms {
    float normalized = 0.0f;
    float scaled = 0.0f;
    float gain = 0.0f;
};

struct DefaultForms {
    bool kept = false;
    int32_t kind = 0;
    int32_t min = 0;
    int32_t max = 0;
    int32_t defaultValue = 0;
    int32_t decimalScale = 1;
    float curve = 0.0f;
    bool minusInfinity = false;
    ParameterForms forms;
};

struct ParameterDescriptor {
    int32_t kind = kKindNone;
    const char* name = nullptr;  // not owned, usually a literal
    const char* unit = nullptr;  // not owned; "" when there is none
    int32_t min = 0;
    int32_t max = 0;
    int32_t defaultValue = 0;
    float curve = 0.0f;  // curve factor of the normalised mapping; 0 = linear
    // Item run of a list or on/off parameter, or the default text of a text
    // parameter; not owned.
    const char* itemText = nullptr;
    // Null-terminated array of further item runs of the same layout (alternative
    // item names accepted when a stored name is read back); not owned.
    const char* const* extra = nullptr;
    // Decimal places of a number, item width of a list, element count of a float array.
    int16_t decimals = 0;
    // When above 0, a displayed number is cut to that many characters.
    int16_t displayWidth = 0;
    int32_t decimalScale = 1;  // 10^decimals for the numeric kinds
    Flags_c flags;
    // The shared descriptor this one was copied from; null in a shared descriptor.
    const ParameterDescriptor* sharedSource = nullptr;
    // Kept by the definers and range changes, which are the only writers of
    // the fields above; read by resets.
    DefaultForms defaultForms;
    // The marks of the set whose rows hold the parameter; null outside a set.
    SlotWriteMarks* writeMarks = nullptr;

    bool isPrivateCopy() const { return sharedSource != nullptr; }
};
