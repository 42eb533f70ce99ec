// Writing the start-up content: the instance, the pads, the groove, the demo
// project, and the rule that no different file is ever replaced.
#include "tools/starter_content.h"

#include <filesystem>
#include <functional>
#include <memory>

#include "instrument/content/content_folders.h"
#include "instrument/settings/kit_glo.h"
#include "instrument/settings/vintrel_glo_ins.h"
#include "instrument/vintrel.h"
#include "platform/os/file_system.h"
#include "platform/os/regular_file.h"
#include "platform/vst2/owned_effect.h"
#include "sound/sources/pool/wave_ram2_layout.h"
#include "sound/sources/samples/sample_writers.h"
#include "sound/sources/slicing/wave_slicer.h"
#include "tools/private_settings.h"
#include "tools/starter_kit.h"
#include "tools/starter_samples.h"

namespace tools {

namespace {

// Files are compared in memory, so each read is capped at 64 MiB.
constexpr size_t kMaxContentBytes = 64u << 20;
constexpr unsigned kFileMode = 0644;
constexpr int kGrooveSlot = 0;

// The file's bytes; `present` false when there is none.
bool readExisting(const std::string& path, std::string& bytes, bool& present) {
    // Any result other than read or missing makes this return false.
    const int result = vintrel::os::readRegularFile(path.c_str(), kMaxContentBytes, bytes);
    present = result == vintrel::os::kFileRead;
    // A missing file is not a failure: present is false and the caller may write it.
    return present || result == vintrel::os::kFileMissing;
}

class ContentWriter {
public:
    // Every path this writer builds lies under the cellar folder of the content root.
    ContentWriter(const std::string& root, ContentReport& report)
        : cellar_(root + "/" + ContentFolders::kCellar), report_(report) {}

    std::string at(const char* relative) const { return cellar_ + "/" + relative; }
    const std::string& cellar() const { return cellar_; }

    // Puts the bytes at the path unless a different file is there.
    bool place(const std::string& path, const std::string& bytes) {
        // When identical bytes are already there, nothing is written but the path is still
        // reported. So repeated runs succeed and list the same files.
        std::string old;
        bool present = false;
        if (!readExisting(path, old, present)) return fail(path, "cannot be read");
        if (present && old != bytes) return fail(path, "differs from what would be written");
        if (!present && !vintrel::os::replaceFile(path, bytes, kFileMode)) {
            return fail(path, "cannot be written");
        }
        report_.files.push_back(path);
        return true;
    }

    // Runs one of the instrument's savers into the path; a different file
    // that was there is put back as it was.
    bool save(const std::string& path, const std::function<bool()>& saver) {
        std::string old;
        bool present = false;
        if (!readExisting(path, old, present)) return fail(path, "cannot be read");
        // The saver writes straight to the path, so the comparison can only happen afterwards;
        // this is why the old bytes were read first.
        if (!saver()) return fail(path, "cannot be written");
        std::string written;
        bool made = false;
        // When no file was there before, whatever the saver wrote is kept without a check.
        readExisting(path, written, made);
        if (present && written != old) {
            // The earlier file is written back, so a difference never leaves it replaced.
            vintrel::os::replaceFile(path, old, kFileMode);
            return fail(path, "differs from what would be written");
        }
        report_.files.push_back(path);
        return true;
    }

    bool placeWav(const std::string& path, const SampleDataView& view,
                  const std::string& scratchFolder) {
        // The WAV is rendered into the private folder first, because place compares and writes
        // whole byte strings.
        const std::string scratch = scratchFolder + "/sample.wav";
        std::string bytes;
        bool present = false;
        // writeWav24 returns the number of frames written. Anything short of the full length, or a
        // scratch file that cannot be read back, counts as a render failure.
        if (writeWav24(scratch.c_str(), view) != view.length ||
            !readExisting(scratch, bytes, present) || !present) {
            return fail(path, "cannot be rendered");
        }
        return place(path, bytes);
    }

    // Only the latest failure is kept in the report; every caller returns false right after.
    bool fail(const std::string& path, const char* why) {
        report_.error = path + ": " + why;
        return false;
    }

private:
    std::string cellar_;
    ContentReport& report_;
};

SampleDataView monoView(const std::vector<float>& frames) {
    SampleDataView view;
    view.left = frames.data();
    view.length = static_cast<int>(frames.size());
    view.channels = 1;
    // kKitSampleRate as a whole number, 44100.
    view.sampleRate = static_cast<int32_t>(kKitSampleRate);
    return view;
}

SampleDataView stereoView(const StereoSample& sample) {
    // The length comes from the left channel, so the right channel must hold at least as many
    // frames.
    SampleDataView view = monoView(sample.left);
    view.right = sample.right.data();
    view.channels = 2;
    return view;
}

void setUpPads(Vintrel_c& instrument) {
    VintrelGloIns_c& sounds = instrument.soundSettings();
    // Pads are numbered by their position in kStarterPads, from 0.
    int pad = 0;
    for (const StarterPad& p : kStarterPads) {
        sounds.setValue(pad, VintrelGloIns_c::kGeneratorType, p.generator);
        sounds.setValue(pad, VintrelGloIns_c::kSoundType, p.soundType);
        sounds.setText(pad, VintrelGloIns_c::kProgramName, p.name);
        if (p.generator == kGeneratorSampler) {
            // Each sampler pad loads the side-stick click into zone 0 by its relative file name.
            const int command = pool_layout::zoneParameter(0, pool_layout::kCmdLoadFilename);
            instrument.samplePool().setText(pad, command, kSideStickFile);
        }
        ++pad;
    }
    // The kit name is set on kit 0.
    instrument.kitSettings().setText(0, KitGlo_c::kKitName, kStarterKitName);
}

bool writeKit(Vintrel_c& instrument, ContentWriter& out, const std::string& scratch) {
    // The click sample is placed before any pad refers to it. If placing fails, the function stops
    // before the pads are touched.
    if (!out.placeWav(out.at(kSideStickFile), monoView(sideStickClick()), scratch)) return false;
    setUpPads(instrument);
    const std::string kit = out.at(kStarterKitFile);
    return out.save(kit, [&] { return instrument.saveKitFile(kit.c_str(), false, true); });
}

// The detector puts a slice a frame before its hit; the groove, in whole
// ticks, would then play it a tick (23 frames at 120 BPM) early. We know where
// the hits are: each slice begins on its own, and the groove is written again.
void placeSlicesOnHits(WaveSlicer_c& slicer) {
    // Hit n starts at n * kGrooveHitFrames; for example, hit 3 starts three hit lengths in.
    // zonesFromSlices then rebuilds the zones from these starts.
    for (int hit = 0; hit < kGrooveHits; ++hit) {
        slicer.getSlice(hit)->startFrame = hit * kGrooveHitFrames;
    }
    slicer.zonesFromSlices();
}

bool writeGroove(Vintrel_c& instrument, ContentWriter& out, const std::string& scratch) {
    const StereoSample groove = grooveLoop();
    if (!out.placeWav(out.at(kGrooveSampleFile), stereoView(groove), scratch)) return false;
    WaveSlicer_c& slicer = instrument.loopSlicer(kGrooveSlot);
    // The slicer gets only the relative name. hasSample below is the check that the file was found
    // and loaded.
    slicer.setText(0, WaveSlicer_c::kCmdLoadFilename, kGrooveSampleFile);
    if (!slicer.hasSample()) return out.fail(out.at(kGrooveSampleFile), "does not load");
    // The detector must find exactly kGrooveHits slices before they are moved onto the hits; any
    // other count is an error.
    if (slicer.getValue(0, WaveSlicer_c::kSlices) != kGrooveHits) {
        return out.fail(out.at(kGrooveSampleFile), "is not sliced at its eight hits");
    }
    placeSlicesOnHits(slicer);
    slicer.setText(0, WaveSlicer_c::kName, "Starter Groove");
    const std::string loop = out.at(kGrooveLoopFile);
    // Saves slot kGrooveSlot with the slices moved and the name set.
    return out.save(
        loop, [&] { return instrument.saveLoopFile(kGrooveSlot, loop.c_str(), false, false); });
}

bool writeDemo(Vintrel_c& instrument, ContentWriter& out, const std::string& path) {
    void* data = nullptr;
    // The chunk belongs to the instrument, so it is copied into a string before place compares or
    // writes it.
    const int32_t bytes = instrument.getChunk(&data, false);
    if (bytes <= 0 || data == nullptr) return out.fail(path, "no project chunk was made");
    return out.place(path, std::string(static_cast<const char*>(data), static_cast<size_t>(bytes)));
}

}  // namespace

ContentReport writeStarterContent(const std::string& root, const std::string& demoPath) {
    ContentReport report;
    ContentWriter out(root, report);
    // An empty or relative root is refused before any folder is made.
    if (root.empty() || root.front() != '/') {
        out.fail(root, "is not an absolute folder");
        return report;
    }
    std::error_code failed;
    // Both folders lie under the cellar. create_directories does not fail when they already exist.
    for (const char* folder : {"KQ V Kits", "KQ V Loops"}) {
        std::filesystem::create_directories(out.at(folder), failed);
        if (failed) {
            out.fail(out.at(folder), "cannot be made");
            return report;
        }
    }
    // The instance reads and writes no settings of the user's and finds no content.
    PrivateSettings settings;
    // Without a private folder the instance would use the user's settings, so nothing is made.
    if (settings.folder().empty()) {
        out.fail(root, "no private settings folder could be made");
        return report;
    }
    // Set through settings, so the destructor restores this variable too. It points into the
    // private folder, away from the system's shared data folders.
    settings.set("XDG_DATA_DIRS", settings.folder() + "/shared");
    // Closed before it is destroyed, as a host does: its idle timer ends first.
    vst2::OwnedEffect<Vintrel_c> instrument = vst2::ownEffect(createVintrel(nullptr, 8, 8));
    if (instrument == nullptr) {
        out.fail(root, "no instrument could be made");
        return report;
    }
    instrument->open();
    instrument->setSampleRate(kKitSampleRate);
    instrument->setBlockSize(256);
    instrument->resume();
    // Content folders are built under the root, and the pool searches the cellar where the samples
    // are placed, before any file is loaded.
    instrument->folders().build(Tool::Disk::Path_c(root.c_str()));
    instrument->samplePool().setSearchFolders({Tool::Disk::Path_c(out.cellar().c_str())});
    // The chain stops at the first failure. The demo is written only when the kit and groove
    // succeeded and a demo path was given; a failure there shows in report.error.
    if (writeKit(*instrument, out, settings.folder()) &&
        writeGroove(*instrument, out, settings.folder()) && !demoPath.empty()) {
        writeDemo(*instrument, out, demoPath);
    }
    instrument->suspend();
    // Released after suspend, while the private folder and variables still exist; settings is
    // destroyed only at the end of the scope.
    instrument.reset();
    return report;
}

}  // namespace tools
