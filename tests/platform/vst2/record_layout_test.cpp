// The binary layout of the interface's records, as hosts read them.
#include <gtest/gtest.h>

#include <cstddef>

#include "platform/vst2/aeffect.h"
#include "platform/vst2/vst_events.h"
#include "platform/vst2/vst_key_code.h"
#include "platform/vst2/vst_records.h"
#include "platform/vst2/vst_time_info.h"

namespace {

// The expected offsets below take their 64-bit or 32-bit value from this, as pointer-sized fields
// grow from 4 to 8 bytes.
constexpr bool k64 = sizeof(void*) == 8;

// One layout check: field labels a failure, actual is an offsetof or sizeof value fixed at compile
// time, and expected is the byte value compared against.
struct OffsetCase {
    const char* field;
    size_t actual;
    size_t expected;
};

// dispatcher follows the 4-byte magic and is aligned to its own width, giving 8 on 64-bit and 4 on
// 32-bit; numPrograms at 40 or 20 matches four pointer-sized slots from there (8 + 4*8, 4 + 4*4).
TEST(RecordLayoutTest, EffectRecordFieldsSitWhereHostsReadThem) {
    const OffsetCase cases[] = {
        {"magic", offsetof(vst2::AEffect, magic), 0},
        {"dispatcher", offsetof(vst2::AEffect, dispatcher), k64 ? 8u : 4u},
        {"numPrograms", offsetof(vst2::AEffect, numPrograms), k64 ? 40u : 20u},
        {"numOutputs", offsetof(vst2::AEffect, numOutputs), k64 ? 52u : 32u},
        {"flags", offsetof(vst2::AEffect, flags), k64 ? 56u : 36u},
        {"initialDelay", offsetof(vst2::AEffect, initialDelay), k64 ? 80u : 48u},
        {"object", offsetof(vst2::AEffect, object), k64 ? 96u : 64u},
        {"uniqueID", offsetof(vst2::AEffect, uniqueID), k64 ? 112u : 72u},
        {"processReplacing", offsetof(vst2::AEffect, processReplacing), k64 ? 120u : 80u},
        {"size", sizeof(vst2::AEffect), k64 ? 192u : 144u},
    };
    // EXPECT_EQ does not stop the loop, so every misplaced field is reported, each tagged with its
    // name.
    for (const OffsetCase& c : cases) {
        EXPECT_EQ(c.actual, c.expected) << c.field;
    }
}

// Only VstEvents.events depends on pointer width here; in VstParameterProperties the 2-byte
// category at 106 ends at 108, where numParametersInCategory begins, and ERect.right at 6 plus its
// 2 bytes fills the 8-byte record.
TEST(RecordLayoutTest, EventAndTimeRecordsKeepTheirSizes) {
    const OffsetCase cases[] = {
        {"VstMidiEvent", sizeof(vst2::VstMidiEvent), 32},
        {"midiData", offsetof(vst2::VstMidiEvent, midiData), 24},
        {"VstEvents.events", offsetof(vst2::VstEvents, events), k64 ? 16u : 8u},
        {"VstTimeInfo", sizeof(vst2::VstTimeInfo), 88},
        {"VstTimeInfo.tempo", offsetof(vst2::VstTimeInfo, tempo), 32},
        {"VstTimeInfo.flags", offsetof(vst2::VstTimeInfo, flags), 84},
        {"VstPinProperties", sizeof(vst2::VstPinProperties), 128},
        {"VstPinProperties.flags", offsetof(vst2::VstPinProperties, flags), 64},
        {"MidiKeyName.keyName", offsetof(vst2::MidiKeyName, keyName), 8},
        {"VstSpeakerProperties", sizeof(vst2::VstSpeakerProperties), 112},
        {"VstParameterProperties", sizeof(vst2::VstParameterProperties), 152},
        {"VstParameterProperties.displayIndex",
         offsetof(vst2::VstParameterProperties, displayIndex), 104},
        {"VstParameterProperties.category", offsetof(vst2::VstParameterProperties, category), 106},
        {"VstParameterProperties.category size", sizeof(vst2::VstParameterProperties::category), 2},
        {"VstParameterProperties.numParametersInCategory",
         offsetof(vst2::VstParameterProperties, numParametersInCategory), 108},
        {"VstParameterProperties.categoryLabel",
         offsetof(vst2::VstParameterProperties, categoryLabel), 112},
        {"ERect", sizeof(vst2::ERect), 8},
        {"ERect.right", offsetof(vst2::ERect, right), 6},
        {"VstKeyCode", sizeof(vst2::VstKeyCode), 8},
        {"VstKeyCode.virt", offsetof(vst2::VstKeyCode, virt), 4},
        {"VstKeyCode.modifier", offsetof(vst2::VstKeyCode, modifier), 5},
    };
    for (const OffsetCase& c : cases) {
        EXPECT_EQ(c.actual, c.expected) << c.field;
    }
}

// 'K' is 0x4B and sits in the top byte of the result, while 'q' (0x71) sits in the lowest;
// kEffectMagic is checked as a plain number so its byte order stays fixed.
TEST(RecordLayoutTest, FourCharacterCodesPutTheFirstCharacterHighest) {
    EXPECT_EQ(vst2::fourCC('K', 'v', '4', 'q'), 0x4B763471);
    EXPECT_EQ(vst2::kEffectMagic, 0x56737450);
}

}  // namespace
