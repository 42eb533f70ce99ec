// InterBattery_c (inter_battery.h): the element tests, and the formulas that
// turn the kit's attributes into parameter values.
#include "instrument/imports/inter_battery.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/engine/host/synth.h"
#include "instrument/imports/kit_import_ids.h"
#include "instrument/imports/kit_xml_text.h"

namespace {

using namespace kit_import;

// Bits of the slot's status attribute: reversed samples, envelope times given, and sustain and
// release given.
constexpr int kReadPiece = 4096;
constexpr int kReversed = 0x10;
constexpr int kEnvelopeGiven = 0x20;
constexpr int kSustainGiven = 0x80;
// The largest times envelopeTime gives: attack and hold reach 4900 at 127, and decay and release
// reach 19500.
constexpr double kAttackSpan = 4900.0;
constexpr double kDecaySpan = 19500.0;

bool contains(std::string_view line, std::string_view part) {
    return line.find(part) != std::string_view::npos;
}

// Any double as an int, held within the int range.
int truncated(double x) {
    // Clamping first keeps the cast within int, where an out-of-range double would be undefined
    // behaviour.
    constexpr double kLow = std::numeric_limits<int>::min();
    constexpr double kHigh = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(x, kLow, kHigh));
}

// The envelope's exponential curve over 0..127 onto 0..span.
int envelopeTime(int a, double span) {
    // x runs 0..3 for a in 0..127, so 127 gives exactly span and 0 gives 0. For a = 64 and span
    // 4900: (e^1.512 - 1) / (e^3 - 1) = 3.535 / 19.086 = 0.185, giving 907. The cap at 700 keeps
    // exp finite for large a.
    const double x = std::min(3.0 * a / 127.0, 700.0);
    return truncated((std::exp(x) - 1.0) / (std::exp(3.0) - 1.0) * span);
}

float asFloat(double v) {
    // Clamping to the float range keeps the narrowing cast from overflowing.
    constexpr double kMax = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(v, -kMax, kMax));
}

}  // namespace

bool InterBattery_c::open(const char* path) {
    // The kit's path is kept for resolveSamplePath; a null path is stored as empty and then
    // refused by the base open.
    kitPath = Tool::Disk::Path_c(path != nullptr ? path : "");
    return Inter_c::open(path);
}

bool InterBattery_c::readWholeFile(std::string& out) {
    char piece[kReadPiece];
    // Pieces are appended until readLine reports the end; once the text grows past kMaxFileBytes
    // the whole file is refused.
    for (int length; (length = file.readLine(piece, kReadPiece)) >= 0;) {
        out.append(piece, static_cast<size_t>(length));
        if (out.size() > kMaxFileBytes) return false;
    }
    return true;
}

bool InterBattery_c::parse() {
    // elements holds views into text, so text must stay alive and unchanged until apply has run.
    elements.clear();
    std::string whole;
    if (!readWholeFile(whole)) return false;
    text = kit_xml::normalise(whole);
    bool inPatch = false;
    bool inSlot = false;
    bool givesPad = false;
    for (std::string_view line : kit_xml::splitLines(text)) {
        // normalise puts each element on its own line, so each test sees one tag. A patch opens
        // only once, samples count only inside an open slot, and any slot makes the file give a
        // pad.
        if (contains(line, "<?xml ")) continue;
        if (contains(line, "<BatteryPatch ") && !inPatch) {
            elements.push_back({Element::kPatch, line});
            inPatch = true;
        }
        if (contains(line, "</BatteryPatch>") && inPatch) {
            elements.push_back({Element::kPatchEnd, line});
            inPatch = false;
        }
        if (contains(line, "<SampleSlot ") && !inSlot) {
            elements.push_back({Element::kSlot, line});
            inSlot = true;
            givesPad = true;
        }
        if (contains(line, "</SampleSlot>")) inSlot = false;
        if (contains(line, "<Sample ") && inSlot) elements.push_back({Element::kSample, line});
    }
    // A patch that is still open at the end was cut short.
    return givesPad && !inPatch;
}

void InterBattery_c::apply() {
    // Elements are applied in file order, so each sample lands in the slot last set by parseSlot,
    // and a patch end restores the part that was current when the patch began.
    for (const ElementLine& e : elements) {
        switch (e.element) {
            case Element::kPatch:
                parsePatch(e.line);
                break;
            case Element::kPatchEnd:
                owner.setCurrentPart(savedPart);
                break;
            case Element::kSlot:
                parseSlot(e.line);
                break;
            case Element::kSample:
                parseSample(e.line);
                break;
        }
    }
}

void InterBattery_c::setLevel(int id, double v) {
    const float x = asFloat(v);
    if (x <= 0.0f) {
        owner.setIntParameter(id, owner.getParameterMin(id));
        return;
    }
    // log10(x) * 3.321928 is log2(x), giving 30 steps per doubling: v = 2 gives 30, v = 1 gives 0
    // and v = 0.5 gives -30.
    owner.setIntParameter(id, truncated(std::log10(x) * 3.321928f * 30.0f));
}

void InterBattery_c::parsePatch(std::string_view line) {
    savedPart = owner.getCurrentPart();
    const std::string volume = kit_xml::getAttribute(line, "volume");
    if (!volume.empty()) setLevel(kKitVolume, kit_xml::readDecimal(volume));
}

void InterBattery_c::parseSlot(std::string_view line) {
    using kit_xml::getAttribute;
    // Each slot starts from pad 0 with no reverse; a slot without an index writes pad 0's strip
    // without changing the current part.
    pad = 0;
    reverse = false;
    const std::string index = getAttribute(line, "index");
    if (!index.empty()) {
        // An index out of range is clamped: 60 becomes pad 47, and -2 becomes pad 0.
        pad = std::clamp(kit_xml::readInteger(index), 0, kPads - 1);
        owner.setCurrentPart(pad);
    }
    const std::string label = getAttribute(line, "label");
    if (!label.empty()) owner.setProgramName(label.c_str());
    const std::string volume = getAttribute(line, "volume");
    if (!volume.empty()) setLevel(padStripId(pad, kLevel), kit_xml::readDecimal(volume));
    const std::string pan = getAttribute(line, "pan");
    if (!pan.empty()) owner.setParameter(padStripId(pad, kPan), asFloat(kit_xml::readDecimal(pan)));
    const struct {
        const char* name;
        PadStrip id;
    } integers[] = {{"output", kOut}, {"muteGroup", kGroup}, {"rootKey", kTrigger}};
    for (const auto& a : integers) {
        const std::string value = getAttribute(line, a.name);
        if (!value.empty())
            owner.setIntParameter(padStripId(pad, a.id), kit_xml::readInteger(value));
    }
    // A missing status reads as 0, so the envelope is skipped and samples are not reversed.
    const int flags = kit_xml::readInteger(getAttribute(line, "status"));
    parseEnvelope(line, flags);
    const float pitch = asFloat(kit_xml::readDecimal(getAttribute(line, "pitch")));
    // A missing or non-positive pitch leaves the tuning unset; pitch 2 gives log10(2) * 400 =
    // 120.4, which is set as 120.
    if (pitch > 0.0f)
        owner.setIntParameter(padStripId(pad, kTune), truncated(std::log10(pitch) * 400.0f));
    if ((flags & kReversed) != 0) reverse = true;
    // The layer count restarts, so this slot's samples fill zones from 0.
    layerCount = 0;
}

void InterBattery_c::parseEnvelope(std::string_view line, int flags) {
    if ((flags & kEnvelopeGiven) == 0) return;
    const struct {
        const char* name;
        int id;
        double span;
    } times[] = {{"vattack", kEnvAmpAttack, kAttackSpan},
                 {"vhold", kEnvAmpHold, kAttackSpan},
                 {"vdecay", kEnvAmpDecay, kDecaySpan}};
    for (const auto& t : times) {
        const std::string value = kit_xml::getAttribute(line, t.name);
        if (!value.empty())
            owner.setIntParameter(t.id, envelopeTime(kit_xml::readInteger(value), t.span));
    }
    // Sustain and release need their own status bit on top of the envelope bit; sustain is written
    // by host index, with 127 giving 1.0.
    if ((flags & kSustainGiven) == 0) return;
    const std::string sustain = kit_xml::getAttribute(line, "vsustain");
    if (!sustain.empty())
        owner.setParameter(hostIndex(pad, kEnvAmpSustain), kit_xml::readInteger(sustain) / 127.0f);
    const std::string release = kit_xml::getAttribute(line, "vrelease");
    if (!release.empty())
        owner.setIntParameter(kEnvAmpRelease,
                              envelopeTime(kit_xml::readInteger(release), kDecaySpan));
}

void InterBattery_c::parseSample(std::string_view line) {
    using kit_xml::getAttribute;
    // Samples past the 31st in a slot are dropped.
    if (layerCount > kMaxLayerIndex) return;
    // Six zones make a page: layer 13 goes to page 2, row 1. The page is set back to 0 after the
    // sample.
    const int row = layerCount % kZonesPerPage;
    owner.setIntParameter(kVelZone, layerCount / kZonesPerPage);
    const std::string file = getAttribute(line, "file");
    const Tool::Disk::Path_c path = resolveSamplePath(file);
    // A path that does not resolve leaves the row's file as it was.
    if (!path.isEmpty()) owner.setStringParameter(zoneRowId(kFilename, row), path.c_str());
    const std::string low = getAttribute(line, "lowVelo");
    if (!low.empty()) owner.setIntParameter(zoneRowId(kVeloLo, row), kit_xml::readInteger(low));
    const std::string high = getAttribute(line, "highVelo");
    if (!high.empty()) owner.setIntParameter(zoneRowId(kVeloHi, row), kit_xml::readInteger(high));
    const std::string volume = getAttribute(line, "layerVolume");
    if (!volume.empty()) setLevel(zoneRowId(kVolume, row), kit_xml::readDecimal(volume));
    if (reverse) owner.setIntParameter(zoneRowId(kReverse, row), 1);
    ++layerCount;
    owner.setIntParameter(kVelZone, 0);
}

Tool::Disk::Path_c InterBattery_c::resolveSamplePath(const std::string& file) const {
    // For a kit at /a/Kit.xml, a relative file x.wav is looked for as /a/Kit samples/x.wav.
    Tool::Disk::Path_c samplesFolder(kitPath.withoutExtension().getText() + " samples");
    const Tool::Disk::Path_c p(file.c_str());
    const Tool::Disk::Path_c result = p.isAbsolute() ? p : samplesFolder.append(p);
    return result.exists() == 1 ? result : Tool::Disk::Path_c();
}
