// The strips of the sounds: every pad's strip (ids 161..736), the information
// fields of the current sound (737..773), the volumes and tunings of the kit
// and the loops (4400..4414) and the strip of the current slice (4478..4489).
#include "instrument/params/sound_parameter_rows.h"

namespace {

// Forty-eight pads of twelve controls each give the 576 rows 161..736 that the header names.
constexpr int kPads = 48;

// One control of a pad's strip, repeated for every pad; name is passed with the pad's loop index
// to formattedName, so each pad's row gets its own label.
struct StripControl {
    const char* name;  // a format of the pad's number
    ParameterOwner owner;
    int parameter;
    bool showsValue;
};

// The order here is the order of ids within a pad: a row's id is the first pad strip id plus pad
// times twelve plus the entry's position. addPadStrips compares that position with
// param_id::kPadMute, so moving the Mute entry means moving that constant too.
const StripControl kPadStrip[] = {
    {"Pad %d Pan", soundSettings(), 2, true},
    {"Pad %d Out", synthSoundSettings(), 31, false},
    {"Pad %d Trigger", synthSoundSettings(), 17, false},
    {"Pad %d Tune", soundSettings(), 3, true},
    {"Pad %d Level", soundSettings(), 4, true},
    {"Pad %d Mute", synthSoundSettings(), 4, false},
    {"Pad %d Solo", synthSoundSettings(), 5, false},
    {"Pad %d Group", soundSettings(), 76, false},
    {"Pad %d Snd 1 Amt", ownerOf(OwnerKind::InstrumentSendLevel, 1), 1, true},
    {"Pad %d Snd 2 Amt", ownerOf(OwnerKind::InstrumentSendLevel, 2), 1, true},
    {"Pad %d Snd 1 Rou", soundSettings(), 122, false},
    {"Pad %d Snd 2 Rou", soundSettings(), 123, false},
};

// The 37 rows 737..773 come in table order, not parameter order: SSoundDesc (90) follows SRating
// (96), for example, so a row's id says nothing of its parameter number.
const NamedParameter kInformationFields[] = {
    {"Name", 1},         {"Type", 77},       {"Description", 78}, {"Length", 79},
    {"SampleRate", 80},  {"BitDepth", 81},   {"Channels", 82},    {"Rating", 83},
    {"User1", 84},       {"User2", 85},      {"User3", 86},       {"User4", 87},
    {"SPadName", 88},    {"SLength", 92},    {"SSampleRate", 93}, {"SBitDepth", 94},
    {"SRating", 96},     {"SSoundDesc", 90}, {"SSoundType", 89},  {"SSoundGenType", 91},
    {"SChannels", 95},   {"SUser1", 97},     {"SUser2", 98},      {"SUser3", 99},
    {"SUser4", 100},     {"CPadName", 101},  {"CLength", 103},    {"CSampleRate", 104},
    {"CBitDepth", 105},  {"CRating", 107},   {"CSoundDesc", 102}, {"CChannels", 106},
    {"CUser1", 108},     {"CUser2", 109},    {"CUser3", 110},     {"CUser4", 111},
    {"CFulfilAll", 112},
};

// Like StripControl, but with a sound block per control and a write-protect flag; a soundBlock of
// -1 is passed on as given.
struct SliceControl {
    const char* name;
    ParameterOwner owner;
    int parameter;
    int soundBlock;
    bool showsValue;
    bool writeProtected;
};

// The twelve rows 4478..4489. Unlike the pad rows these set no partCode, and only the Trigger row
// is write-protected.
const SliceControl kCurrentSliceStrip[] = {
    {"-", synthSoundSettings(), 10, -1, false, false},
    {"Slice Group", soundSettings(), 76, 1, false, false},
    {"Slice Pan", soundSettings(), 2, 1, true, false},
    {"Slice Trigger", synthSoundSettings(), 17, -1, false, true},
    {"Slice Output", synthSoundSettings(), 31, 1, false, false},
    {"Slice Tuning", soundSettings(), 3, 1, true, false},
    {"Slice Level", soundSettings(), 4, 1, true, false},
    {"Slice Snd 1 Amt", ownerOf(OwnerKind::InstrumentSendLevel, 1), 1, 1, true, false},
    {"Slice Snd 2 Amt", ownerOf(OwnerKind::InstrumentSendLevel, 2), 1, 1, true, false},
    {"Slice Send 1 Rou", soundSettings(), 122, 1, false, false},
    {"Slice Send 2 Rou", soundSettings(), 123, 1, false, false},
    {"-", synthSoundSettings(), 6, 1, false, false},
};

}  // namespace

// Pad-major order: all twelve controls of pad 0, then those of pad 1, and so on; expectNext checks
// that the table stands at the strips' first id before any row is added.
void addPadStrips(ParameterTableBuilder& table) {
    table.expectNext(param_id::kFirstPadStrip);
    for (int pad = 0; pad < kPads; ++pad) {
        for (int j = 0; j < static_cast<int>(std::size(kPadStrip)); ++j) {
            const StripControl& c = kPadStrip[j];
            // Muting a pad leaves the current sound where it is.
            const int partCode =
                j == param_id::kPadMute ? ParameterTableRow::kNoSelection + pad : pad;
            // Every pad row takes sound block 0, whatever its owner.
            table.add({.name = formattedName(c.name, pad),
                       .showsValue = c.showsValue,
                       .partCode = partCode,
                       .owner = c.owner,
                       .parameter = c.parameter,
                       .soundBlock = 0});
        }
    }
}

// Each field is a plain row of the sound settings, with no part code, display flag or sound block
// set here.
void addInformationFields(ParameterTableBuilder& table) {
    table.expectNext(param_id::kFirstInformation);
    for (const NamedParameter& field : kInformationFields)
        table.add({.name = field.name, .owner = soundSettings(), .parameter = field.parameter});
}

void addVolumesAndTunings(ParameterTableBuilder& table) {
    table.expectNext(param_id::kMasterVolume);
    // Every row of this family names no selected part and takes its owner by kind alone.
    const auto add = [&](std::string name, OwnerKind owner, int parameter,
                         ParameterCallback callback) {
        table.add({.name = std::move(name),
                   .partCode = ParameterTableRow::kNoSelection,
                   .owner = ownerOf(owner),
                   .parameter = parameter,
                   .callback = callback});
    };
    // Only the volume rows carry a callback; the tuning rows pass None.
    constexpr auto kLevels = ParameterCallback::ApplyVolumeLevels;
    add("Master Volume", OwnerKind::SynthSettings, 28, kLevels);
    add("Kit Volume", OwnerKind::InstrumentSettings, 31, kLevels);
    // Loop volumes take parameters 32..37, so loop k = 5 lands on 37, just below the kit tuning at
    // 38; the loop tunings follow at 39..44. With the two single rows this makes fifteen rows,
    // 4400..4414.
    for (int k = 0; k < 6; ++k)
        add(formattedName("Loop %d Volume", k), OwnerKind::InstrumentSettings, 32 + k, kLevels);
    add("Kit Tuning", OwnerKind::InstrumentSettings, 38, ParameterCallback::None);
    for (int k = 0; k < 6; ++k)
        add(formattedName("Loop %d Tuning", k), OwnerKind::InstrumentSettings, 39 + k,
            ParameterCallback::None);
}

void addCurrentSliceStrip(ParameterTableBuilder& table) {
    table.expectNext(param_id::kSliceEdited);
    for (const SliceControl& c : kCurrentSliceStrip)
        table.add({.name = c.name,
                   .showsValue = c.showsValue,
                   .owner = c.owner,
                   .parameter = c.parameter,
                   .writeProtected = c.writeProtected,
                   .soundBlock = c.soundBlock});
}
