// TextKitImporter (text_kit_importer.h): the list's header lines, the sample
// folder, and the values of each layer line with their formulas.
#include "instrument/imports/text_kit_importer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "framework/base/files/disk.h"
#include "framework/engine/host/synth.h"
#include "instrument/files/kit_file_layout.h"
#include "instrument/imports/kit_import_ids.h"

namespace {

using namespace kit_import;

constexpr int kLineBuffer = 320;
constexpr int kFolderLine = 2;
constexpr int kFirstLayerLine = 4;
// "Choke" items 4 and 5: choke groups 1 and 2.
constexpr int kFirstChokeGroup = 4;
constexpr int kSecondChokeGroup = 5;

// Volume in steps of 0.2 dB from the mean of the two levels.
int volumeSteps(const TextKitLine& l) {
    const float m = (l.level1 + l.level2) * 0.5f;
    if (!(m >= 0.000001f)) return 0;
    return static_cast<int>(static_cast<double>(std::log(m)) * 19.9315 + 0.5);
}

// Two levels of 0 have no balance: the pan stays centred.
int panOf(const TextKitLine& l) {
    const float sum = l.level1 + l.level2;
    if (sum <= 0.0f) return 0;
    return static_cast<int>(l.level1 / sum * 200.0f - 100.0f);
}

// The folder of line 2: the text before its first comma; a bare name lies
// in the kit file's folder.
std::string sampleFolderOf(const char* line, const char* kitFolder) {
    char folder[Disk_c::kPathSize];
    std::strncpy(folder, line, sizeof folder - 1);
    folder[sizeof folder - 1] = '\0';
    if (char* comma = std::strchr(folder, ',')) *comma = '\0';
    Disk_c::qualifyFileName(kitFolder, folder);
    return folder;
}

}  // namespace

TextKitImporter::TextKitImporter(Synth& owner) : owner(owner) {
    padGroup.fill(-1);
}

bool TextKitImporter::read(const char* path) {
    noteToPad.fill(-1);
    padCount = 0;
    layers.clear();
    Disk_c disk;
    if (path == nullptr || !disk.openReadText(path)) return false;
    char kitFolder[Disk_c::kPathSize] = "";
    Disk_c::getDirectory(path, kitFolder);
    char line[kLineBuffer];
    int64_t bytesRead = 0;
    for (int n = 0; layers.size() < kMaxLayers && bytesRead <= kit_file::kMaxFileBytes;
         n = std::min(n + 1, kFirstLayerLine)) {
        const int length = disk.readLine(line, kLineBuffer);
        if (length < 0) break;
        bytesRead += length + 1;
        if (n == kFolderLine) {
            folder = sampleFolderOf(line, kitFolder);
        } else if (n >= kFirstLayerLine) {
            parsePadLine(line);
        }
    }
    disk.close();
    return !layers.empty();
}

void TextKitImporter::parsePadLine(const char* line) {
    const std::optional<TextKitLine> l = parseTextKitLine(line);
    if (!l) return;
    int& pad = noteToPad[l->note];
    if (pad < 0) pad = padCount++;
    if (pad < kPads) layers.push_back({pad, *l});
}

// The lines of notes past the 48th set nothing but the current sound, which
// every layer sets back to 0 as well.
void TextKitImporter::apply() {
    owner.applyParameter(kAutomatik1, 0.0f);
    for (const Layer& layer : layers) {
        applyLayer(layer);
        owner.setCurrentPart(0);
    }
}

void TextKitImporter::applyLayer(const Layer& layer) {
    const int pad = layer.pad;
    const TextKitLine& l = layer.line;
    padGroup[pad] = l.group;
    std::string samplePath = folder + Disk_c::getSeparator() + l.fileName;
    // A cut path would name another file: the zone then keeps its own.
    if (samplePath.size() > kMaxSamplePath) samplePath.clear();
    owner.setCurrentPart(pad);
    owner.setProgramName(l.padName.c_str());
    const int zoneLayer = layerCount[pad]++;
    setZoneRow(pad, zoneLayer, samplePath, l);
    if (zoneLayer == 0) setFirstLayer(pad, l);
    if (l.exclusive) setChoke(pad, l);
    owner.setIntParameter(kVelZone, 0);
}

// Layers 0..29 reach zones 0..29; from the 31st on the page stays at the
// last and the layer replaces zone 24 + row again.
void TextKitImporter::setZoneRow(int pad, int layer, const std::string& samplePath,
                                 const TextKitLine& l) {
    const int page = std::min(layer / kZonesPerPage, kLastZonePage);
    const int row = layer % kZonesPerPage;
    owner.setIntParameter(kVelZone, page);
    owner.setCurrentPart(pad);
    if (!samplePath.empty())
        owner.setStringParameter(zoneRowId(kFilename, row), samplePath.c_str());
    owner.applyParameter(hostIndex(pad, zoneRowId(kVeloLo, row)), l.lowVelocity / 127.0f);
    owner.applyParameter(hostIndex(pad, zoneRowId(kVeloHi, row)), l.highVelocity / 127.0f);
    owner.setIntParameter(zoneRowId(kVolume, row), volumeSteps(l));
    // The start frame's row follows "SD Sample", not the zone page: it is
    // pointed at the layer's own zone for this one write.
    const int shownZone = owner.getIntParameter(kSdSample);
    owner.setIntParameter(kSdSample, kZonesPerPage * page);
    owner.setIntParameter(zoneRowId(kStartFrame, row), l.sampleStart);
    owner.setIntParameter(kSdSample, shownZone);
}

void TextKitImporter::setFirstLayer(int pad, const TextKitLine& l) {
    owner.applyParameter(padStripId(pad, kTrigger), l.note / 127.0f);
    owner.setIntParameter(padStripId(pad, kPan), panOf(l));
}

void TextKitImporter::setChoke(int pad, const TextKitLine& l) {
    if (firstExclusiveGroup < 0) firstExclusiveGroup = l.group;
    owner.setCurrentPart(pad);
    owner.setIntParameter(kChoke,
                          l.group == firstExclusiveGroup ? kFirstChokeGroup : kSecondChokeGroup);
}
