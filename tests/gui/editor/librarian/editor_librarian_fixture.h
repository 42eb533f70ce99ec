// An opened instrument with its drum machine editor installed, a content
// root in a settings sandbox, and the librarian's lists replaced by recording
// doubles: the instrument's editor-data messages and the trace lines go into
// one record, in the order they came.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gui/editor/install_editor.h"
#include "gui/editor/vintrel_editor.h"
#include "gui/skin/skin.h"
#include "instrument/editing/editor_payloads.h"
#include "librarian_test_doubles.h"
#include "platform/os/trace.h"
#include "platform/vst2/owned_effect.h"
#include "tests/instrument/graph/test_vintrel.h"
#include "tests/platform/os/scoped_test_env.h"
#include "tests/platform/os/scripted_presenter.h"

namespace librarian_editor_test {

using Tool::Search::LibrarianKitItem_c;
using Tool::Search::LibrarianLoopItem_c;
using Tool::Search::LibrarianMidiItem_c;
using Tool::Search::LibrarianPadItem_c;

// Names each librarian event by its kind, list and code.
inline std::string describeEvent(const PSUData_i* payload) {
    using GUI::LibrarianEvent;
    // Each of the four librarian item types is tried in turn and the first match names the event.
    // A payload of any other type gives "other", and so does a null one, since dynamic_cast of a
    // null pointer yields null for every type.
    if (auto* e = dynamic_cast<const LibrarianEvent<LibrarianPadItem_c>*>(payload))
        return "pad list " + std::to_string(e->list) + " code " + std::to_string(e->code);
    if (auto* e = dynamic_cast<const LibrarianEvent<LibrarianLoopItem_c>*>(payload))
        return "loop list " + std::to_string(e->list) + " code " + std::to_string(e->code);
    if (auto* e = dynamic_cast<const LibrarianEvent<LibrarianKitItem_c>*>(payload))
        return "kit list " + std::to_string(e->list) + " code " + std::to_string(e->code);
    if (auto* e = dynamic_cast<const LibrarianEvent<LibrarianMidiItem_c>*>(payload))
        return "groove list " + std::to_string(e->list) + " code " + std::to_string(e->code);
    return "other";
}

// The base handler still runs for every message, so the instrument behaves as usual and the test
// only sees a copy of what arrived.
class RecordingVintrel : public graph_test::TestVintrel {
public:
    RecordingVintrel() : TestVintrel(8, 8) {}
    // The line is pushed before the base handler runs, so any trace line that handler writes lands
    // after its event in the shared record.
    void handleEditorData(int id, PSUData_i* payload) override {
        if (record != nullptr)
            record->push_back(describeEvent(payload) + " part " + std::to_string(id));
        TestVintrel::handleEditorData(id, payload);
    }
    // Nothing is recorded while this is null. SetUp points it at the fixture's record, and
    // TearDown clears it before the instrument is reset, so messages sent while closing are not
    // recorded.
    std::vector<std::string>* record = nullptr;
};

// Installs itself as the process trace sink for its whole lifetime and clears the sink on
// destruction. The vector it refers to must outlive it.
class RecordingTrace : public vintrel::os::TraceSink_i {
public:
    explicit RecordingTrace(std::vector<std::string>& record) : record_(record) {
        vintrel::os::setTraceSink(this);
    }
    ~RecordingTrace() override { vintrel::os::setTraceSink(nullptr); }
    void writeLine(std::string_view line) override { record_.emplace_back(line); }

private:
    std::vector<std::string>& record_;
};

// Starts with no row selected (-1). Each move is logged, then the selection is clamped to 0..127:
// from 125 a move of 3 gives 127, and from -1 a move of 1 gives 0.
class RecordingPerformanceSet : public GUI::PerformanceSetRecord_i {
public:
    int32_t selectedRow() const override { return selected; }
    // Each call replaces what was shown before, so `shown` holds only the latest set.
    void showSet(std::span<const Tool::Disk::Path_c> entries) override {
        shown.clear();
        for (const auto& entry : entries) shown.emplace_back(entry.c_str());
    }
    void setAcceptsDrops(bool accepts) override { acceptsDrops = accepts; }
    void moveSelection(int32_t rows) override {
        moves.push_back(rows);
        selected = std::clamp(selected + rows, 0, 127);
    }
    int32_t selected = -1;
    bool acceptsDrops = false;
    std::vector<std::string> shown;
    std::vector<int32_t> moves;
};

class EditorLibrarianFixture : public ::testing::Test {
protected:
    void SetUp() override {
        vintrel::skin::installSkin();
        // The folder is made before the instrument is created and opened.
        std::filesystem::create_directories(sandbox.folder / "data/Morvask/KQV");
        instrument = vst2::makeOwnedEffect<RecordingVintrel>();
        editor = vintrel::gui::installVintrelEditor(*instrument);
        instrument->open();
        ASSERT_NE(editor->librarian(), nullptr);
        // The recording doubles replace the librarian's lists only after open(), and only once the
        // assertion above has shown that a librarian exists.
        editor->setLibrarianLists({&padBrowser, &loopBrowser, &kitBrowser, &midiBrowser},
                                  &performanceSet);
        instrument->record = &record;
        // Saves of earlier tests reach every engine of the process: start empty.
        emptyEngine(editor->padEngine());
        emptyEngine(editor->loopEngine());
        emptyEngine(editor->kitEngine());
    }
    template <typename Engine>
    static void emptyEngine(Engine& engine) {
        engine.applyPending();
        engine.clearItems();
    }
    void TearDown() override {
        instrument->record = nullptr;
        instrument.reset();
    }
    std::string folder(ContentFolders::Index index) const {
        return instrument->folders().path(index).c_str();
    }
    // A library file's path in the kind's folder, as the command handler makes it.
    Tool::Disk::Path_c libraryFile(ContentFolders::Index index, const std::string& name) const {
        // The name is joined to the folder with "/", as in "<kits folder>/Alpha.KQ_V_Kit".
        return Tool::Disk::Path_c((folder(index) + "/" + name).c_str());
    }
    std::string kitName() {
        std::string text;
        instrument->kitSettings().getTextString(0, KitGlo_c::kKitName, text);
        return text;
    }

    // Members are built in this order and destroyed in reverse. The sandbox and presenter
    // therefore exist before the instrument is made and outlive it.
    vintrel::testing::SettingsSandbox sandbox;
    vintrel::testing::ScriptedPresenter presenter;
    vst2::OwnedEffect<RecordingVintrel> instrument;
    vintrel::gui::VintrelEditor_c* editor = nullptr;
    // Each recording browser is built with its engine's list set, so its records match the ones
    // the editor addresses.
    RecordingBrowser<LibrarianPadItem_c> padBrowser{Tool::Search::kPadEngineLists};
    RecordingBrowser<LibrarianLoopItem_c> loopBrowser{Tool::Search::kLoopEngineLists};
    RecordingBrowser<LibrarianKitItem_c> kitBrowser{Tool::Search::kKitEngineLists};
    RecordingBrowser<LibrarianMidiItem_c> midiBrowser{Tool::Search::kMidiEngineLists};
    RecordingPerformanceSet performanceSet;
    std::vector<std::string> record;
};

}  // namespace librarian_editor_test
