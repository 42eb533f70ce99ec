// The settings every sound shares while a box opened inside the editor's
// write of one of them waits for its answer: the controller assignments'
// "Clear All" asks inside the write of their "Mode", and their "Load" opens
// a chooser there. Meanwhile a controller on the audio thread and the host
// on a thread of its own move Master Volume at once, and the Yes still
// clears the assignments; a bank the host loads meanwhile voids the answer,
// and a module file chosen meanwhile is not loaded into it. The editor's
// events arrive inside the host's editor idle, under the engine lock, as a
// window's do; the other threads act from inside the open box and end
// before it closes, so the overlap is certain.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "framework/engine/midi/controller_test_support.h"
#include "instrument/params/parameter_ids.h"
#include "support/host_chunk.h"
#include "tests/instrument/graph/opened_instrument.h"
#include "tests/platform/os/scripted_presenter.h"

namespace {

using graph_test::TestVintrel;

constexpr int kFrames = 256;
constexpr int kVolumeController = 7;
// The instrument's "Mode" menu ends at "Save": its last command is not offered.
constexpr float kModeSteps = 5.0f;

// The editor's events run inside the host's editor idle, under the engine
// lock, as a window's do.
class EditedVintrel : public TestVintrel {
public:
    using TestVintrel::TestVintrel;
    void idleEditor() override {
        if (editorEvents) editorEvents();
        TestVintrel::idleEditor();
    }
    std::function<void()> editorEvents;
};

// Answers from its script; while its first box is open it runs the test's
// other thread to its end.
class OpenBox : public vintrel::testing::ScriptedPresenter {
public:
    bool askYesNo(const std::string& caption, const std::string& text) override {
        runWhileOpen();
        return ScriptedPresenter::askYesNo(caption, text);
    }
    std::string choosePath(const vintrel::os::ChooserRequest& request) override {
        runWhileOpen();
        return ScriptedPresenter::choosePath(request);
    }
    std::function<void()> whileOpen;

private:
    void runWhileOpen() {
        std::function<void()> other = std::move(whileOpen);
        whileOpen = nullptr;
        if (other) std::thread(other).join();
    }
};

class SharedSettingsWhileAskingTest : public graph_test::OpenedInstrument {
protected:
    void SetUp() override {
        open();
        plugin().setCurrentPart(0);
        setMasterVolume(1.0f);
    }
    vst2::OwnedEffect<TestVintrel> makeInstrument(int stereo, int mono) override {
        return vst2::makeOwnedEffect<EditedVintrel>(stereo, mono, host);
    }
    EditedVintrel& plugin() { return static_cast<EditedVintrel&>(*instrument); }
    ECS2_c& assignments() { return plugin().controllerAssignments(); }

    // The editor's choice in the controller assignments' "Mode" menu.
    void chooseInEditor(int command) {
        const float value = static_cast<float>(command) / kModeSteps;
        plugin().editorEvents = [this, value] {
            plugin().setParameterAutomated(param_id::kControllerMode, value);
        };
        request(vst2::effEditIdle);
        plugin().editorEvents = nullptr;
    }
    intptr_t request(int32_t opcode, intptr_t value = 0, void* ptr = nullptr) {
        return plugin().dispatcher(opcode, 0, value, ptr, 0.0f);
    }
    std::vector<uint8_t> project() { return test_support::hostChunk(plugin().getAeffect()); }
    void loadProject(std::vector<uint8_t>& bank) {
        ASSERT_GT(request(vst2::effSetChunk, static_cast<intptr_t>(bank.size()), bank.data()), 0);
    }
    // The host's automation, through the plug-in record.
    void setMasterVolume(float value) {
        vst2::AEffect* effect = plugin().getAeffect();
        effect->setParameter(effect, param_id::kMasterVolume, value);
    }
    float masterVolume() { return plugin().getParameter(param_id::kMasterVolume); }
    // The host's audio callback: the controller at 0, then a block.
    void moveVolumeControllerToZero() {
        vst2::VstMidiEvent event{};
        event.type = vst2::kVstMidiType;
        event.byteSize = sizeof event;
        event.midiData[0] = static_cast<char>(0xB0);
        event.midiData[1] = static_cast<char>(kVolumeController);
        vst2::VstEvents events{};
        events.numEvents = 1;
        events.events[0] = reinterpret_cast<vst2::VstEvent*>(&event);
        request(vst2::effProcessEvents, 0, &events);
        renderBlock(kFrames);
    }
    bool assigned(int entry) {
        ControllerAssignment a;
        return assignments().getAssignment(entry, &a) && a.active();
    }

    OpenBox presenter;
};

// What another thread does while "Clear All" asks (a controller or the
// host moves Master Volume from 1 to 0, or the host loads its project), the
// Master Volume then, and whether the Yes cleared the assignments.
struct Meanwhile {
    const char* name;
    enum Act { kController, kHostWrite, kHostLoad } act;
    float masterVolume;
    bool cleared;
};

class ClearAllQuestionTest : public SharedSettingsWhileAskingTest,
                             public testing::WithParamInterface<Meanwhile> {};

TEST_P(ClearAllQuestionTest, SharedSettingsMoveWhileClearAllAsksAndALoadVoidsTheAnswer) {
    const Meanwhile& c = GetParam();
    assignments().setAssignment(
        0, controller_test::activeAssignment(kVolumeController, 0, param_id::kMasterVolume, 0));
    std::vector<uint8_t> bank = project();
    ASSERT_FALSE(bank.empty());
    presenter.answers = {true};
    float whileOpen = -1.0f;
    presenter.whileOpen = [&] {
        if (c.act == Meanwhile::kController) moveVolumeControllerToZero();
        if (c.act == Meanwhile::kHostWrite) setMasterVolume(0.0f);
        if (c.act == Meanwhile::kHostLoad) loadProject(bank);
        whileOpen = masterVolume();
    };
    chooseInEditor(ECS2_c::kCommandClearAll);
    ASSERT_EQ(presenter.questions.size(), 1u);
    EXPECT_FLOAT_EQ(whileOpen, c.masterVolume);
    EXPECT_FLOAT_EQ(masterVolume(), c.masterVolume);
    EXPECT_EQ(assigned(0), !c.cleared);
    EXPECT_EQ(assignments().getValue(0, ECS2_c::kMode), ECS2_c::kCommandOff);
    renderBlock(kFrames);
    EXPECT_FLOAT_EQ(masterVolume(), c.masterVolume);
}

INSTANTIATE_TEST_SUITE_P(
    Meanwhile, ClearAllQuestionTest,
    testing::Values(Meanwhile{"AControllerMovesMasterVolume", Meanwhile::kController, 0.0f, true},
                    Meanwhile{"TheHostMovesMasterVolume", Meanwhile::kHostWrite, 0.0f, true},
                    Meanwhile{"TheHostLoadsItsProject", Meanwhile::kHostLoad, 1.0f, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct HostMeanwhile {
    const char* name;
    bool loadsProject;
};

class LoadChooserTest : public SharedSettingsWhileAskingTest,
                        public testing::WithParamInterface<HostMeanwhile> {};

// The chosen file holds an assignment the project does not: it loads unless
// the host loaded its project while the chooser was open.
TEST_P(LoadChooserTest, AModuleFileChosenWhileTheHostLoadedItsProjectIsNotLoaded) {
    assignments().setAssignment(
        0, controller_test::activeAssignment(kVolumeController, 0, param_id::kMasterVolume, 0));
    const std::string file = sandbox.folder / "assignments.mod";
    ASSERT_TRUE(plugin().moduleManager().saveFile(&assignments(), file.c_str(), 0));
    assignments().setAssignment(0, ControllerAssignment{});
    std::vector<uint8_t> bank = project();
    presenter.choices = {file};
    presenter.whileOpen = [&] {
        if (GetParam().loadsProject) {
            loadProject(bank);
        } else {
            EXPECT_FALSE(project().empty());
        }
    };
    chooseInEditor(ECS2_c::kCommandLoad);
    ASSERT_EQ(presenter.requests.size(), 1u);
    EXPECT_EQ(assigned(0), !GetParam().loadsProject);
    EXPECT_EQ(assignments().getValue(0, ECS2_c::kMode), ECS2_c::kCommandOff);
}

INSTANTIATE_TEST_SUITE_P(Host, LoadChooserTest,
                         testing::Values(HostMeanwhile{"ReadsItsProject", false},
                                         HostMeanwhile{"LoadsItsProject", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
