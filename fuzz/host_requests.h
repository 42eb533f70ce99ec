// The requests the host opcodes fuzz target makes, and its input, shared
// with the program that writes its seeds. The input is a stream of steps: a
// 12-byte head {op, a, b, c, index (int32), value (int32), little-endian},
// the request kRequests[op % kRequestCount]; opt is b as a signed number, or
// the value's bits as a float when c is odd. A request that takes a record
// reads it whole from the bytes after the head (zeros past the input's end);
// one that takes a text reads a % kMaxTextIn bytes after the head and ends
// them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "framework/engine/host/synth.h"
#include "platform/vst2/aeffect.h"

namespace fuzzing {

// What a request's pointer is.
enum class Pointer {
    kNone,
    kTextOut,  // a text the request fills, of `size` bytes
    kTextIn,   // a text the host hands in
    kPin,
    kParameterProperties,
    kMidiProgramName,
    kMidiProgramCategory,
    kMidiKeyName,
    kSpeakerSet,  // value and pointer: the input and output arrangements
    kSpeakerGet,  // value and pointer: places for the two arrangements
};

struct Request {
    int32_t opcode;
    Pointer pointer;
    int size;      // for kTextOut
    bool changes;  // may change the program or its name
};

constexpr int kProgramName = vst2::kVstMaxProgNameLen;
constexpr int kParameterText = Synth::kHostTextLength;

constexpr Request kRequests[] = {
    {vst2::effSetProgram, Pointer::kNone, 0, true},
    {vst2::effGetProgram, Pointer::kNone, 0, false},
    {vst2::effSetProgramName, Pointer::kTextIn, 0, true},
    {vst2::effGetProgramName, Pointer::kTextOut, kProgramName, false},
    {vst2::effGetParamLabel, Pointer::kTextOut, kParameterText, false},
    {vst2::effGetParamDisplay, Pointer::kTextOut, kParameterText, false},
    {vst2::effGetParamName, Pointer::kTextOut, kParameterText, false},
    {vst2::effCanBeAutomated, Pointer::kNone, 0, false},
    {vst2::effString2Parameter, Pointer::kTextIn, 0, true},
    {vst2::effGetProgramNameIndexed, Pointer::kTextOut, kProgramName, false},
    {vst2::effGetInputProperties, Pointer::kPin, 0, false},
    {vst2::effGetOutputProperties, Pointer::kPin, 0, false},
    {vst2::effGetPlugCategory, Pointer::kNone, 0, false},
    {vst2::effSetSpeakerArrangement, Pointer::kSpeakerSet, 0, true},
    {vst2::effGetSpeakerArrangement, Pointer::kSpeakerGet, 0, false},
    {vst2::effSetBypass, Pointer::kNone, 0, true},
    {vst2::effGetEffectName, Pointer::kTextOut, vst2::kVstMaxEffectNameLen, false},
    {vst2::effGetVendorString, Pointer::kTextOut, vst2::kVstMaxVendorStrLen, false},
    {vst2::effGetProductString, Pointer::kTextOut, vst2::kVstMaxProductStrLen, false},
    {vst2::effGetVendorVersion, Pointer::kNone, 0, false},
    {vst2::effVendorSpecific, Pointer::kNone, 0, true},
    {vst2::effCanDo, Pointer::kTextIn, 0, false},
    {vst2::effGetTailSize, Pointer::kNone, 0, false},
    {vst2::effIdle, Pointer::kNone, 0, true},
    {vst2::effGetParameterProperties, Pointer::kParameterProperties, 0, false},
    {vst2::effKeysRequired, Pointer::kNone, 0, false},
    {vst2::effGetVstVersion, Pointer::kNone, 0, false},
    {vst2::effEditKeyDown, Pointer::kNone, 0, true},
    {vst2::effEditKeyUp, Pointer::kNone, 0, true},
    {vst2::effSetEditKnobMode, Pointer::kNone, 0, true},
    {vst2::effGetMidiProgramName, Pointer::kMidiProgramName, 0, false},
    {vst2::effGetCurrentMidiProgram, Pointer::kMidiProgramName, 0, false},
    {vst2::effGetMidiProgramCategory, Pointer::kMidiProgramCategory, 0, false},
    {vst2::effHasMidiProgramsChanged, Pointer::kNone, 0, false},
    {vst2::effGetMidiKeyName, Pointer::kMidiKeyName, 0, false},
    {vst2::effBeginSetProgram, Pointer::kNone, 0, true},
    {vst2::effEndSetProgram, Pointer::kNone, 0, true},
    {vst2::effStartProcess, Pointer::kNone, 0, true},
    {vst2::effStopProcess, Pointer::kNone, 0, true},
    {vst2::effSetProcessPrecision, Pointer::kNone, 0, true},
    {vst2::effGetNumMidiInputChannels, Pointer::kNone, 0, false},
    {vst2::effGetNumMidiOutputChannels, Pointer::kNone, 0, false},
};
constexpr size_t kRequestCount = sizeof kRequests / sizeof kRequests[0];

constexpr size_t kHeadBytes = 12;
constexpr size_t kMaxTextIn = 64;

// A seed's stream of requests, each with the record or text it hands over.
class HostRequestStream {
public:
    HostRequestStream& request(int32_t opcode, int32_t index = 0, int32_t value = 0,
                               const std::string& payload = {}) {
        uint8_t head[kHeadBytes] = {opOf(opcode), static_cast<uint8_t>(payload.size())};
        std::memcpy(head + 4, &index, sizeof index);
        std::memcpy(head + 8, &value, sizeof value);
        bytes_.append(reinterpret_cast<const char*>(head), sizeof head);
        bytes_ += payload;
        return *this;
    }
    const std::string& bytes() const { return bytes_; }

private:
    static uint8_t opOf(int32_t opcode) {
        for (size_t op = 0; op < kRequestCount; ++op) {
            if (kRequests[op].opcode == opcode) return static_cast<uint8_t>(op);
        }
        return 0;
    }
    std::string bytes_;
};

}  // namespace fuzzing
