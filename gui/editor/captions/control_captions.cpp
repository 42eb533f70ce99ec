// One row per binding (or run of bindings) whose caption its parameter's
// name does not give; the radio grids' cell words; the switches' and
// menus' faces; the controls captioned together.
#include "gui/editor/captions/control_captions.h"

#include <string_view>

#include "instrument/params/parameter_ids.h"

namespace vintrel::gui {

namespace {

// Bindings first, first + stride, ... (count of them); "{n}" in a form
// stands for the binding's place in the run, from 1.
struct BindingRow {
    int32_t first;
    int32_t count;
    int32_t stride;
    std::string_view forms[3];
};

constexpr int32_t kPads = 48;
constexpr int32_t kPadStrip = 12;
constexpr int32_t kPadStrips = 161;
constexpr int32_t kLoops = 6;
constexpr int32_t kLoopStride = 9;
constexpr int32_t kEffectInstances = 69;

constexpr BindingRow kBindings[] = {
    // The main frame: master, controller learn, the kit's and loops' strips.
    {4400, 1, 1, {"Master", "Vol"}},
    {4498, 1, 1, {"MIDI CC"}},
    {4499, 1, 1, {"CC Mode", "Mode"}},
    {4501, 1, 1, {"Note Selects Pad", "Note Select", "Note Sel"}},
    {4401, 1, 1, {"Kit"}},
    {4402, kLoops, 1, {"Loop {n}"}},
    {4408, 1 + kLoops, 1, {"Tune"}},
    {4985, 1 + kLoops, 1, {"Mute"}},
    {4992, 1 + kLoops, 1, {"Solo"}},
    // The pad cells.
    {161, kPads, kPadStrip, {"Pan"}},
    // A cell holds "Key" and its output's caption side by side within its
    // rim, a selected cell's two pixels wide: "Output" leaves "Key" no room.
    {162, kPads, kPadStrip, {"Out"}},
    {163, kPads, kPadStrip, {"Key"}},
    {164, kPads, kPadStrip, {"Tune"}},
    {165, kPads, kPadStrip, {"Level"}},
    {166, kPads, kPadStrip, {"Mute"}},
    {167, kPads, kPadStrip, {"Solo"}},
    {168, kPads, kPadStrip, {"Group", "Grp"}},
    {169, kPads, kPadStrip, {"Send 1", "Snd 1"}},
    {170, kPads, kPadStrip, {"Send 2", "Snd 2"}},
    {171, kPads, kPadStrip, {"Route 1", "Rt 1"}},
    {172, kPads, kPadStrip, {"Route 2", "Rt 2"}},
    {4827, kPads, 1, {"Name"}},
    // The kit file frame and the pad edit frame's top row.
    {5007, 1, 1, {"Kit Name", "Kit"}},
    {5200, 1, 1, {"Groove"}},
    {5409, 1, 1, {"Groove On", "Play"}},
    {5412, 1, 1, {"Host Sync", "Sync"}},
    {5221, 1, 1, {"Drag MIDI", "Drag"}},
    {4971, 1, 1, {"Pad"}},
    {5230, 1, 1, {"Sound"}},
    {5232, 1, 1, {"Choke"}},
    {5233, 1, 1, {"Voices"}},
    // The sampler's layer table and sample display.
    {5034, 1, 1, {"Zones", "Zone"}},
    {5188, 1, 1, {"Start"}},
    {5189, 1, 1, {"End"}},
    {5193, 1, 1, {"No X-Fade", "No XF"}},
    {5258, 1, 1, {"Zoom"}},
    {5280, kLoops, 22, {"Zoom"}},
    // Envelope curves, matrix, LFO pages, equaliser and insert slots.
    {4, 1, 1, {"Curve 1"}},
    {5, 1, 1, {"Curve 2"}},
    {84, 1, 1, {"Curve 1"}},
    {85, 1, 1, {"Curve 2"}},
    // The matrix's screen selector: beside it, where the table's column
    // headings take the line under it, its last word says it.
    {15, 1, 1, {"Matrix Screen", "Screen"}},
    {95, 1, 1, {"Matrix Screen", "Screen"}},
    {4514, 2, 1, {"LFO"}},
    {4516, 2, 1, {"EQ"}},
    {5237, 2, 1, {"Insert", "Fx"}},
    {4677, 6, 1, {"Effect", "Fx"}},
    // The drum synthesiser's pitch envelope and pitch modulation knobs, one
    // row of four a knob's width apart, and the modulation's wave grid over
    // the last two: the full names do not fit side by side in one size, so
    // each says what it sets under its part's name, the envelope's heading
    // over its pair and the modulation's over its grid, whose cells picture
    // the waves.
    {param_id::kFirstDrumSynth + 12, 1, 1, {"Amount"}},
    {param_id::kFirstDrumSynth + 13, 1, 1, {"Decay"}},
    {param_id::kFirstDrumSynth + 14, 1, 1, {"Amount"}},
    {param_id::kFirstDrumSynth + 15, 1, 1, {"Freq"}},
    // The plop's timbre range and decay, under their "Timbre" heading.
    {param_id::kFirstPlop, 1, 1, {"Range"}},
    {param_id::kFirstPlop + 4, 1, 1, {"Decay"}},
    // The delays' and the flanger's feedback: one word names it on every
    // panel, short enough to stand under its knob in the panels' size, by
    // the panel's top right corner.
    {param_id::kFirstDelay + 3, kEffectInstances, 5, {"Fdbk"}},
    {param_id::kFirstPingPong + 3, kEffectInstances, 7, {"Fdbk"}},
    {param_id::kFirstFlanger + 4, kEffectInstances, 6, {"Fdbk"}},
    // The send pages.
    {4614, 63, 1, {"Effect", "Fx"}},
    {4518, 21, 1, {"EQ"}},
    // The loop pages.
    {5001, kLoops, 1, {"Loop Name", "Name"}},
    {5420, kLoops, kLoopStride, {"File"}},
    {5574, 1, 1, {"Sample Editor", "Editor"}},
    {5419, kLoops, kLoopStride, {"Groove On", "Play"}},
    {5222, kLoops, 1, {"Drag MIDI", "Drag"}},
    {5422, kLoops, kLoopStride, {"Threshold", "Thresh"}},
    {5424, kLoops, kLoopStride, {"Bars"}},
    {4508, kLoops, 1, {"One Group", "Group"}},
    {4502, kLoops, 1, {"Select Mode", "Mode"}},
    // The slice inspector.
    {4479, 1, 1, {"Group", "Grp"}},
    {4480, 1, 1, {"Pan"}},
    {4481, 1, 1, {"Key"}},
    {4482, 1, 1, {"Output", "Out"}},
    {4483, 1, 1, {"Tune"}},
    {4484, 1, 1, {"Level"}},
    // The pad librarian: the current pad's fields, then the search's.
    {737, 1, 1, {"Name"}},
    {738, 1, 1, {"Type"}},
    {5231, 1, 1, {"Sound"}},
    {741, 1, 1, {"Sample Rate", "Rate"}},
    {742, 1, 1, {"Bit Depth", "Bits"}},
    {743, 1, 1, {"Channels"}},
    {740, 1, 1, {"Length"}},
    {739, 1, 1, {"Description", "Desc"}},
    {744, 1, 1, {"Rating"}},
    {745, 4, 1, {"User {n}"}},
    {755, 1, 1, {"Type"}},
    {756, 1, 1, {"Sound"}},
    {773, 1, 1, {"Match"}},
    // The MIDI librarian.
    {5201, 1, 1, {"File"}},
    {5203, 1, 1, {"Style"}},
    {5202, 1, 1, {"Tempo"}},
    {5206, 1, 1, {"Style"}},
    {5209, 1, 1, {"Match"}},
    // The kit librarian.
    {5008, 1, 1, {"Name"}},
    {5009, 1, 1, {"Type"}},
    {5010, 1, 1, {"Multisampled", "Multi"}},
    {5011, 1, 1, {"Rating"}},
    {5012, 1, 1, {"Style"}},
    {5013, 4, 1, {"User {n}"}},
    {5018, 1, 1, {"Type"}},
    {5019, 1, 1, {"Multisampled", "Multi"}},
    {5033, 1, 1, {"Match"}},
    // The loop librarian.
    {5476, 1, 1, {"Name"}},
    {5474, 1, 1, {"Bars"}},
    {5481, 1, 1, {"Rating"}},
    {5478, 1, 1, {"Sample Rate", "Rate"}},
    {5479, 1, 1, {"Bit Depth", "Bits"}},
    {5475, 1, 1, {"Tempo"}},
    {5473, 1, 1, {"Slices"}},
    {5480, 1, 1, {"Channels"}},
    {5477, 1, 1, {"Description", "Desc"}},
    {5482, 4, 1, {"User {n}"}},
    {5512, 1, 1, {"Match"}},
    // The settings page.
    {5410, 1, 1, {"Startup Kit"}},
    {5039, 1, 1, {"Pan Law"}},
    {5038, 1, 1, {"Pad Velocity"}},
    {5197, 1, 1, {"Knob Mode"}},
    {5036, 1, 1, {"Note Names"}},
    {5037, 1, 1, {"Map 35 to 84"}},
    {5041, 1, 1, {"Pad Keys"}},
    {5089, 1, 1, {"Key Map"}},
    {5035, 1, 1, {"Velocity Curve"}},
    {5194, 1, 1, {"Version"}},
    {5513, 1, 1, {"Kit Channel", "Kit Ch"}},
    {5425, kLoops, kLoopStride, {"Loop {n} Channel", "Loop {n}"}},
};

std::string filled(std::string_view form, int32_t place) {
    std::string text(form);
    if (const size_t at = text.find("{n}"); at != std::string::npos)
        text.replace(at, 3, std::to_string(place));
    return text;
}

// Bindings first, first + stride, ... (count of them), as in the caption
// rows.
struct RadioRow {
    int32_t first;
    int32_t count;
    int32_t stride;
    int32_t band;
    std::string_view words[10];
};

// The page buttons show their words in the strip above the main frames.
constexpr int32_t kPageButtonBand = 24;

constexpr RadioRow kRadios[] = {
    {4497,
     1,
     1,
     kPageButtonBand,
     {"Pads 1-16", "Pads 17-32", "Pads 33-48", "Loop 1", "Loop 2", "Loop 3", "Loop 4", "Loop 5",
      "Loop 6", "Settings"}},
    {4500, 1, 1, 0, {"Edit", "Sends"}},
    {15, 1, 1, 0, {"1", "2", "3"}},
    {95, 1, 1, 0, {"1", "2", "3"}},
    {4514, 1, 1, 0, {"1", "2", "3"}},
    {4515, 1, 1, 0, {"1", "2", "3"}},
    // The insert slots' numbers under their "Insert" caption: a cell too
    // narrow for "Fx1" in the size of the "On" switches beside it.
    {5237, 1, 1, 0, {"1", "2", "3"}},
    {5238, 1, 1, 0, {"1", "2", "3"}},
    {5089, 1, 1, 0, {"1", "2", "3", "4", "5"}},
    {5034, 1, 1, 0, {"1", "2", "3", "4", "5"}},
};

// The grids whose cells are too small for a readable word with room round
// it: their pictures draw each option's shape (the filter effect's and the
// crusher's filter types in every slot, the drum synth's pitch modulation
// waves).
struct PicturedRow {
    int32_t first;
    int32_t count;
    int32_t stride;
};

constexpr PicturedRow kPictured[] = {
    {2125, kEffectInstances, 6},
    {3781, kEffectInstances, 6},
    {param_id::kDsPitchModWave, 1, 1},
};

struct FaceRow {
    int32_t first;
    int32_t count;
    int32_t stride;
    std::string_view label;
    FaceSymbol symbol;
    // The label's shorter form, for a face too small for it.
    std::string_view shorter = {};
};

constexpr FaceRow kFaces[] = {
    // The pad cells' corners select the pad; their file menus copy and paste.
    {4923, kPads, 1, "", FaceSymbol::kSelect},
    {4683, kPads, 1, "", FaceSymbol::kCopy},
    {4478, 1, 1, "", FaceSymbol::kSelect},
    {5575, 1, 1, "", FaceSymbol::kCopy},
    {4499, 1, 1, "", FaceSymbol::kMenu},
    // The layer table's velocity menu draws no value: its word stands on
    // it, where a press opens it, over the velocity columns; in the size of
    // the column captions beside it only "Auto" finds room inside its rim.
    {5095, 1, 1, "Auto Vel", FaceSymbol::kNone, "Auto"},
    {5568, 6, 1, "", FaceSymbol::kEdit},
    {5574, 1, 1, "", FaceSymbol::kEdit},
    {5411, 1, 1, "", FaceSymbol::kFile},
    {5221, 1 + kLoops, 1, "MIDI", FaceSymbol::kNote},
    {4985, 1 + kLoops, 1, "M", FaceSymbol::kNone},
    {4992, 1 + kLoops, 1, "S", FaceSymbol::kNone},
    {166, kPads, kPadStrip, "M", FaceSymbol::kNone},
    {167, kPads, kPadStrip, "S", FaceSymbol::kNone},
    {161, kPads, kPadStrip, "", FaceSymbol::kPan},
    {4480, 1, 1, "", FaceSymbol::kPan},
    // Effect slots' and insert slots' switches, the controller switch, the
    // kit groove's switches.
    {4539, 6, 1, "On", FaceSymbol::kNone},
    {4545, 63 + 6, 1, "On", FaceSymbol::kNone},
    {4498, 1, 1, "CC", FaceSymbol::kNone},
    {5409, 1, 1, "Play", FaceSymbol::kNone},
    {5412, 1, 1, "", FaceSymbol::kStartStop},
    {5413, kLoops, 1, "", FaceSymbol::kStartStop},
    // The zoom steppers under the waveforms.
    {5258, 1, 1, "", FaceSymbol::kZoom},
    {5280, kLoops, 22, "", FaceSymbol::kZoom},
};

void addRun(std::vector<int32_t>& bindings, int32_t first, int32_t count, int32_t stride) {
    for (int32_t i = 0; i < count; ++i) bindings.push_back(first + i * stride);
}

// A search row: its comparison menu, then its field.
struct SearchRow {
    int32_t compare;
    int32_t field;
    std::string_view forms[2];
};

constexpr SearchRow kSearchRows[] = {
    {762, 749, {"Name"}},
    {764, 751, {"Sample Rate", "Rate"}},
    {765, 752, {"Bit Depth", "Bits"}},
    {768, 757, {"Channels"}},
    {763, 750, {"Length"}},
    {767, 754, {"Description", "Desc"}},
    {766, 753, {"Rating"}},
    {769, 758, {"User 1"}},
    {770, 759, {"User 2"}},
    {771, 760, {"User 3"}},
    {772, 761, {"User 4"}},
    {5207, 5204, {"Name"}},
    {5208, 5205, {"Tempo"}},
    {5026, 5017, {"Name"}},
    {5027, 5020, {"Rating"}},
    {5028, 5021, {"Style"}},
    {5029, 5022, {"User 1"}},
    {5030, 5023, {"User 2"}},
    {5031, 5024, {"User 3"}},
    {5032, 5025, {"User 4"}},
    {5499, 5486, {"Name"}},
    {5501, 5488, {"Bars"}},
    {5507, 5494, {"Rating"}},
    {5504, 5491, {"Sample Rate", "Rate"}},
    {5505, 5492, {"Bit Depth", "Bits"}},
    {5503, 5490, {"Tempo"}},
    {5502, 5489, {"Slices"}},
    {5506, 5493, {"Channels", "Chans"}},
    {5500, 5487, {"Description", "Desc"}},
    {5508, 5495, {"User 1"}},
    {5509, 5496, {"User 2"}},
    {5510, 5497, {"User 3"}},
    {5511, 5498, {"User 4"}},
};

std::vector<std::string> formsOf(std::initializer_list<std::string_view> forms) {
    std::vector<std::string> texts;
    for (std::string_view form : forms)
        if (!form.empty()) texts.emplace_back(form);
    return texts;
}

// The kit frame's two rows of previous, list and next buttons, each under
// the field whose items it steps through: one caption names each row, as
// its list button's word did.
void addBrowseGroups(std::vector<CaptionGroup>& groups) {
    groups.push_back({{5198, 5517, 5199}, {"Kits"}});
    groups.push_back({{5210, 5518, 5212}, {"Grooves"}});
}

// Rows of knobs whose full names do not fit side by side in one size: a
// heading over the controls of one section says the section's words once,
// and each control's caption what it sets there (the drum synthesiser's
// pitch envelope, "Amount" and "Decay" under "Pitch Env", beside the pitch
// modulation's knobs under their "Pitch Mod" grid; the plop's timbre,
// "Range" and "Decay" under "Timbre"). A grid whose cells picture its
// options under a heading is named by the heading alone.
void addRowHeadings(std::vector<CaptionGroup>& groups) {
    groups.push_back({{param_id::kFirstDrumSynth + 12, param_id::kFirstDrumSynth + 13},
                      {"Pitch Env"},
                      {},
                      true});
    groups.push_back({{param_id::kDsPitchModWave, param_id::kFirstDrumSynth + 14,
                       param_id::kFirstDrumSynth + 15},
                      {"Pitch Mod"},
                      {},
                      true});
    groups.push_back({{param_id::kFirstPlop, param_id::kFirstPlop + 4}, {"Timbre"}, {}, true});
}

// A gate's two step bars, the left channel's over the right's.
void addGateGroups(std::vector<CaptionGroup>& groups) {
    constexpr int32_t kFirstGateId = 2879, kGateIds = 4, kInstances = 69;
    for (int32_t i = 0; i < kInstances; ++i) {
        const int32_t first = kFirstGateId + kGateIds * i;
        groups.push_back({{first + 2, first + 3}, {"Left / Right", "L / R"}});
    }
}

// Each envelope stage's column, its curve knob over its time slider: the
// stage's caption names the slider from over the knob; one caption names
// the three curve knobs, but on the filter frame, whose curve knobs stand
// by the filter's own knobs with no room beside them: there the stage's
// caption names its column, knob and slider. The sustain's level and time
// share one caption over both: two words over sliders a pixel apart read as
// one line.
void addEnvelopeGroups(std::vector<CaptionGroup>& groups) {
    struct Stage {
        int32_t slider;
        int32_t knob;
        std::string_view forms[2];
    };
    constexpr Stage kStages[] = {
        {0, 6, {"Attack", "Att"}}, {2, 7, {"Decay", "Dec"}}, {5, 8, {"Release", "Rel"}}};
    constexpr int32_t kSustain = 3, kSustainTime = 4;
    for (int32_t block : {0, 80})
        for (int32_t first : {block + 6, block + 51}) {
            const bool filter = first == block + 51;
            for (const Stage& s : kStages) {
                const std::vector<std::string> forms = formsOf({s.forms[0], s.forms[1]});
                if (filter)
                    groups.push_back({{first + s.slider, first + s.knob}, forms});
                else
                    groups.push_back({{first + s.slider}, forms, {first + s.knob}});
            }
            if (!filter) groups.push_back({{first + 6, first + 7, first + 8}, {"Curve"}});
            groups.push_back({{first + kSustain, first + kSustainTime}, {"Sustain", "Sus"}});
        }
}

// An equaliser's knobs stand in a grid, a column per band and a row per
// quantity: a heading names each band's column, a caption each row.
void addEqGroups(std::vector<CaptionGroup>& groups, int32_t first) {
    // "Hi" where "High" has no room by the frame's edge: it reads as "Hi
    // Mid" beside it does.
    struct Band {
        int32_t offsets[3];
        std::string_view forms[2];
    };
    constexpr Band kBands[] = {{{0, 1, -1}, {"Low"}},
                               {{2, 3, 4}, {"Lo Mid"}},
                               {{5, 6, 7}, {"Hi Mid"}},
                               {{8, 9, -1}, {"High", "Hi"}}};
    for (const Band& band : kBands) {
        CaptionGroup heading{{}, formsOf({band.forms[0], band.forms[1]}), {}, true};
        for (int32_t offset : band.offsets)
            if (offset >= 0) heading.bindings.push_back(first + offset);
        groups.push_back(heading);
    }
    groups.push_back({{first, first + 2, first + 5, first + 8}, {"Freq"}});
    groups.push_back({{first + 1, first + 3, first + 6, first + 9}, {"Gain"}});
    groups.push_back({{first + 4, first + 7}, {"Q"}});
}

std::vector<CaptionGroup> makeGroups() {
    std::vector<CaptionGroup> groups;
    for (const SearchRow& row : kSearchRows)
        groups.push_back({{row.compare, row.field}, formsOf({row.forms[0], row.forms[1]})});
    addBrowseGroups(groups);
    addGateGroups(groups);
    // The layer table's columns, six rows of 14 bindings.
    constexpr int32_t kRows = 6, kRowStride = 14;
    CaptionGroup velocity{{}, {"Velocity", "Vel"}};
    addRun(velocity.bindings, 5101, kRows, kRowStride);
    addRun(velocity.bindings, 5102, kRows, kRowStride);
    groups.push_back(velocity);
    CaptionGroup delay{{}, {"Delay"}}, volume{{}, {"Volume", "Vol"}};
    CaptionGroup reverse{{}, {"Reverse", "Rev"}}, external{{}, {"Ext Edit", "Ext"}};
    addRun(delay.bindings, 5103, kRows, kRowStride);
    addRun(volume.bindings, 5107, kRows, kRowStride);
    addRun(reverse.bindings, 5108, kRows, kRowStride);
    addRun(external.bindings, 5568, kRows, 1);
    groups.insert(groups.end(), {delay, volume, reverse, external});
    // The layer table's buttons: the file before, the sample browser and
    // the file after, whose arrows and folder say which, under one caption;
    // unload, show in the display.
    CaptionGroup files{{}, {"Files"}};
    CaptionGroup clear{{}, {"Clear"}}, show{{}, {"Show"}};
    for (int32_t row = 0; row < kRows; ++row)
        for (int32_t first : {5098, 5097, 5099}) files.bindings.push_back(first + row * kRowStride);
    addRun(clear.bindings, 5100, kRows, kRowStride);
    addRun(show.bindings, 5393, kRows, 1);
    groups.insert(groups.end(), {files, clear, show});
    // The sample display's file before, sample browser and file after.
    groups.push_back({{5182, 5181, 5183}, {"File"}});
    // The sample display's column of zone steps, first, previous, next and
    // last, whose shapes say which: one caption under them says what they
    // step through (over them it would stand by the file row's first arrow,
    // and read as its name).
    groups.push_back({{5090, 5091, 5092, 5093}, {"Zone"}, {}, false, KeptSide::kUnder});
    addRowHeadings(groups);
    addEnvelopeGroups(groups);
    for (int32_t first : {60, 140}) addEqGroups(groups, first);
    constexpr int32_t kSendEqs = 21, kEqIds = 10;
    for (int32_t i = 0; i < kSendEqs; ++i) addEqGroups(groups, 4190 + kEqIds * i);
    // The modulation matrices' columns, four rows of 3 bindings, each
    // headed over its column, on one line, clear of the switches' captions
    // over the table.
    for (int32_t block : {0, 80}) {
        CaptionGroup source{{}, {"Source"}, {}, false, KeptSide::kOver};
        CaptionGroup amount{{}, {"Amount", "Amt"}, {}, false, KeptSide::kOver};
        CaptionGroup destination{{}, {"Destination", "Dest"}, {}, false, KeptSide::kOver};
        addRun(source.bindings, block + 19, 4, 3);
        addRun(amount.bindings, block + 18, 4, 3);
        addRun(destination.bindings, block + 20, 4, 3);
        groups.insert(groups.end(), {source, amount, destination});
    }
    return groups;
}

}  // namespace

std::vector<std::string> bindingCaption(int32_t binding) {
    for (const BindingRow& row : kBindings) {
        const int32_t offset = binding - row.first;
        if (offset < 0 || offset % row.stride != 0 || offset / row.stride >= row.count) continue;
        std::vector<std::string> texts;
        for (std::string_view form : row.forms)
            if (!form.empty()) texts.push_back(filled(form, offset / row.stride + 1));
        return texts;
    }
    return {};
}

RadioWords radioWords(int32_t binding) {
    for (const RadioRow& row : kRadios) {
        const int32_t offset = binding - row.first;
        if (offset < 0 || offset % row.stride != 0 || offset / row.stride >= row.count) continue;
        RadioWords words{{}, row.band};
        for (std::string_view word : row.words)
            if (!word.empty()) words.words.emplace_back(word);
        return words;
    }
    return {};
}

bool picturesItsCells(int32_t binding) {
    for (const PicturedRow& row : kPictured) {
        const int32_t offset = binding - row.first;
        if (offset >= 0 && offset % row.stride == 0 && offset / row.stride < row.count) return true;
    }
    return false;
}

ControlFace bindingFace(int32_t binding) {
    for (const FaceRow& row : kFaces) {
        const int32_t offset = binding - row.first;
        if (offset < 0 || offset % row.stride != 0 || offset / row.stride >= row.count) continue;
        ControlFace face;
        face.label = row.label;
        face.symbol = row.symbol;
        return face;
    }
    return {};
}

std::vector<std::string> bindingFaceWords(int32_t binding) {
    for (const FaceRow& row : kFaces) {
        const int32_t offset = binding - row.first;
        if (offset < 0 || offset % row.stride != 0 || offset / row.stride >= row.count) continue;
        return formsOf({row.label, row.shorter});
    }
    return {};
}

bool saidByItsRouteWord(int32_t binding) {
    constexpr int32_t kFirstSend = 8, kLastRoute = 11;
    const int32_t offset = binding - kPadStrips;
    const int32_t control = offset % kPadStrip;
    const bool padCell =
        offset >= 0 && offset < kPads * kPadStrip && control >= kFirstSend && control <= kLastRoute;
    const bool slice =
        binding >= param_id::kSliceSend1Amount && binding <= param_id::kSliceSend2Routing;
    return padCell || slice;
}

int32_t captionBlock(int32_t binding) {
    // Drive, crush, cutoff, resonance and envelope depth of the current
    // pad's sound; the loop slice's sound has the same layout 80 on.
    constexpr int32_t kFilterKnobs[] = {70, 71, 46, 47, 50};
    constexpr int32_t kSoundStride = 80;
    for (int32_t sound = 0; sound < 2; ++sound)
        for (int32_t knob : kFilterKnobs)
            if (binding == knob + sound * kSoundStride) return sound;
    return -1;
}

bool saidByItsField(int32_t binding) {
    constexpr int32_t kUnloadPads = 5214, kUnloadGroove = 5213;
    return binding == kUnloadPads || binding == kUnloadGroove;
}

bool showsItsName(int32_t binding) {
    return binding >= param_id::kFirstPadProgramName &&
           binding < param_id::kFirstPadProgramName + kPads;
}

const std::vector<CaptionGroup>& captionGroups() {
    static const std::vector<CaptionGroup> groups = makeGroups();
    return groups;
}

}  // namespace vintrel::gui
