// The pad sample browser and the folder setup of the opened editor, headless:
// a pad slot switch onto a folder of 4096 sample files, cold (the folder
// filled just before, never listed, the list's rows not yet made for it) and
// warm (switching back to it again and again); and the settings page's
// folder list rebuilt with 100 folders, alone and as a drop stores it through
// the instrument (both browsers' folder lists follow).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/gui/editor/bench_instrument.h"
#include "bench/support/pad_samples.h"
#include "bench/support/private_settings.h"
#include "gui/editor/samples/sample_browser_pages.h"
#include "gui/editor/samples/sample_dir_browser.h"
#include "gui/editor/settings/sample_browser_setup.h"
#include "gui/editor/settings/settings_panels.h"
#include "gui/skin/skin.h"

namespace {

namespace fs = std::filesystem;
using editor_bench::EditedInstrument;

const bench::PrivateSettings kSettings("vintrel-sample-browser-bench");

constexpr int kFiles = 4096;
constexpr int kFolders = 100;

// The first user folder, where every slot starts, and the big one.
std::string rootFolder() {
    return kSettings.folder + "/samples";
}
std::string bigFolder() {
    return rootFolder() + "/Big";
}

// One sample file, then every further name a link to it: a listing reads
// names only, and 4096 files of their own would fill the temporary folder.
void fillBigFolder() {
    const std::string first = bench::padSamplePath(bigFolder(), 0);
    bench::writePadWav(first, 0);
    for (int i = 1; i < kFiles; ++i)
        fs::create_hard_link(first, bench::padSamplePath(bigFolder(), i));
}

void emptyBigFolder() {
    fs::remove_all(bigFolder());
    fs::create_directories(bigFolder());
}

// An opened editor whose pad sample browser shows the first user folder for
// pad 0 and the big folder, chosen in the folder list while still empty, for
// pad 1; pad 0 shown.
struct BrowsingEditor {
    BrowsingEditor() {
        emptyBigFolder();
        edited.instrument->sampleFolders().setUserFolders(
            {{Tool::Disk::Path_c(rootFolder().c_str()), "Samples"},
             {Tool::Disk::Path_c(bigFolder().c_str()), "Big"}});
        ok = edited.editor->open(nullptr);
        pages = &edited.editor->sampleBrowsers();
        files = pages->padFiles();
        if (!ok || !files) return;
        pages->showPadSlot(1, false);
        pages->padFolders()->itemSelected(1, vintrel::gui::kLButton);
        pages->showPadSlot(0, false);
    }
    // A pad's slot shown, as the instrument shows it when the pad is chosen.
    void show(int pad) { pages->showPadSlot(pad, false); }
    EditedInstrument edited;
    GUI::SampleBrowserPages* pages = nullptr;
    GUI::SampleBrowser_c* files = nullptr;
    bool ok = false;
};

void BM_PadSlotSwitchOnto4096FilesCold(benchmark::State& state) {
    vintrel::skin::installSkin();
    for (auto _ : state) {
        state.PauseTiming();
        auto browsing = std::make_unique<BrowsingEditor>();
        if (!browsing->ok) {
            state.SkipWithError("the editor did not open");
            break;
        }
        fillBigFolder();
        state.ResumeTiming();
        browsing->show(1);
        state.PauseTiming();
        if (browsing->files->files().size() != size_t(kFiles)) state.SkipWithError("not listed");
        browsing.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PadSlotSwitchOnto4096FilesCold)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_PadSlotSwitchOnto4096FilesWarm(benchmark::State& state) {
    vintrel::skin::installSkin();
    BrowsingEditor browsing;
    if (!browsing.ok) {
        state.SkipWithError("the editor did not open");
        return;
    }
    fillBigFolder();
    browsing.show(1);
    for (auto _ : state) {
        state.PauseTiming();
        browsing.show(0);
        state.ResumeTiming();
        browsing.show(1);
    }
    if (browsing.files->files().size() != size_t(kFiles)) state.SkipWithError("not listed");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PadSlotSwitchOnto4096FilesWarm)->Unit(benchmark::kMillisecond);

SampleFolders::UserList hundredFolders() {
    SampleFolders::UserList folders;
    for (int i = 0; i < kFolders; ++i) {
        const std::string folder = rootFolder() + "/Folder " + std::to_string(i);
        fs::create_directories(folder);
        folders.push_back(
            {Tool::Disk::Path_c(folder.c_str()), ("Folder " + std::to_string(i)).c_str()});
    }
    return folders;
}

// The settings page's list shown with 100 folders (each rebuild after one
// with 99, so every row's path and name change).
void BM_SetupListRebuiltWith100Folders(benchmark::State& state) {
    vintrel::skin::installSkin();
    BrowsingEditor browsing;
    GUI::SampleBrowserSetup_c* setup = browsing.edited.editor->settingsPanels().setup();
    if (!browsing.ok || !setup) {
        state.SkipWithError("no folder list");
        return;
    }
    const SampleFolders::UserList all = hundredFolders();
    const SampleFolders::UserList fewer(all.begin() + 1, all.end());
    for (auto _ : state) {
        state.PauseTiming();
        setup->setFolders(fewer);
        state.ResumeTiming();
        setup->setFolders(all);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetupListRebuiltWith100Folders)->Unit(benchmark::kMicrosecond);

// As a drop or removal stores the list: the instrument keeps it and hands it
// back to the setup list and both browsers' folder lists.
void BM_HundredFoldersStoredThroughTheInstrument(benchmark::State& state) {
    vintrel::skin::installSkin();
    BrowsingEditor browsing;
    if (!browsing.ok) {
        state.SkipWithError("the editor did not open");
        return;
    }
    const SampleFolders::UserList all = hundredFolders();
    const SampleFolders::UserList fewer(all.begin() + 1, all.end());
    for (auto _ : state) {
        state.PauseTiming();
        browsing.edited.instrument->setUserSamplePaths(fewer);
        state.ResumeTiming();
        browsing.edited.instrument->setUserSamplePaths(all);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HundredFoldersStoredThroughTheInstrument)->Unit(benchmark::kMicrosecond);

}  // namespace
