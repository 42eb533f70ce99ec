// One instrument instance: its members after construction, the content
// folders made (or not) by the constructor, an open that runs once, an
// engine that could not allocate everything, and settings-store changes made
// on the audio thread that the idle path writes.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "framework/base/params/para_set.h"
#include "framework/base/system/os_lib.h"
#include "framework/base/threads/audio_thread.h"
#include "instrument/vintrel.h"
#include "platform/os/scoped_test_env.h"
#include "platform/vst2/aeff_editor.h"
#include "platform/vst2/owned_effect.h"
#include "support/realtime_check.h"

namespace {

// A host that drives the idle calls itself, so no idle timer of the instance
// runs beside the test.
intptr_t idleSupplyingHost(vst2::AEffect*, int32_t opcode, int32_t, intptr_t, void* ptr, float) {
    if (opcode == vst2::audioMasterVersion) return vst2::kVstVersion;
    if (opcode == vst2::audioMasterCanDo && ptr != nullptr &&
        std::strcmp(static_cast<const char*>(ptr), "supplyIdle") == 0) {
        return 1;
    }
    return 0;
}

class VintrelInstanceTest : public ::testing::Test {
protected:
    vintrel::testing::SettingsSandbox sandbox;
    vintrel::testing::TempFolder content;
};

TEST_F(VintrelInstanceTest, MembersAfterConstruction) {
    const auto instance = vst2::ownEffect(createVintrel(nullptr, 8, 20));
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->constructingCount(), 0);
    EXPECT_EQ(instance->outputBusCount(), 28);
    EXPECT_NE(instance->outputBuses(), nullptr);
    const VintrelPlainState& plain = instance->plainState();
    EXPECT_EQ(plain.previousEditPage, -1);
    EXPECT_FALSE(plain.kitLoading);
    EXPECT_FALSE(plain.libraryScan);
    for (const auto& entry : instance->performanceSet()) EXPECT_TRUE(entry.isEmpty());
    EXPECT_EQ(instance->noteSwitches().valueName(), "KQVSysGloVintrelProdSpec");
    EXPECT_EQ(instance->padMapper().valueName(), "KQVPadMapper");
    EXPECT_FALSE(instance->opened());
    EXPECT_EQ(instance->wavetables().getSlots(), 435);
    EXPECT_FALSE(instance->wavetables().isReady());
    for (int sound : {0, 434}) {
        EXPECT_FLOAT_EQ(instance->drumSynthCache().lastValue[sound], -9999.9f);
        EXPECT_FLOAT_EQ(instance->drumSynthCache().coefficient[sound], 0.1f);
    }
}

TEST_F(VintrelInstanceTest, SoundNumbering) {
    EXPECT_TRUE(Vintrel_c::isPadLike(50));
    EXPECT_FALSE(Vintrel_c::isPadLike(51));
    EXPECT_EQ(Vintrel_c::firstSoundOfLoop(5), 371);
    EXPECT_EQ(Vintrel_c::loopSlotOf(114), 0);
    EXPECT_EQ(Vintrel_c::loopSlotOf(115), 1);
    EXPECT_EQ(Vintrel_c::sliceIndexOf(434), 63);
}

TEST_F(VintrelInstanceTest, ConstructionMakesTheMissingLibrariesUnderTheRoot) {
    const std::string root = content / "KQV";
    ASSERT_TRUE(OsLib_c::writeRegistryString("KQVData", root.c_str()));
    const auto instance = vst2::ownEffect(createVintrel(nullptr, 8, 8));
    const std::string cellar = root + "/KQ V Beat Cellars/";
    for (const char* made : {"KQ V Pads", "KQ V Loops", "KQ V Kits", "Temp"}) {
        EXPECT_TRUE(std::filesystem::is_directory(cellar + made)) << made;
    }
    EXPECT_FALSE(std::filesystem::exists(cellar + "KQ V MIDI"));
    EXPECT_EQ(std::string(instance->tempFolder().c_str()), cellar + "Temp");
}

// A host scanning plug-ins without any content configured: the instance is
// built, opened and deleted, and neither the working folder nor the settings
// folder gains anything.
TEST_F(VintrelInstanceTest, WithoutARootNothingIsCreated) {
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(content.path());
    {
        const auto instance = vst2::ownEffect(createVintrel(nullptr, 8, 8));
        instance->open();
        EXPECT_FALSE(instance->folders().hasRoot());
        EXPECT_TRUE(instance->tempFolder().isEmpty());
    }
    std::filesystem::current_path(previous);
    EXPECT_TRUE(std::filesystem::is_empty(content.path()));
    // The settings store holds the kit's and loops' MIDI channels, and no root.
    char root[64] = {};
    EXPECT_FALSE(OsLib_c::readRegistryString("KQVData", root, sizeof root));
}

TEST_F(VintrelInstanceTest, OpenTwiceIsOpenOnce) {
    ASSERT_TRUE(OsLib_c::writeRegistryString("KQVData", content.path().c_str()));
    const auto instance = vst2::ownEffect(createVintrel(nullptr, 8, 8));
    instance->drumSynthCache().coefficient[3] = 0.7f;
    instance->open();
    EXPECT_FLOAT_EQ(instance->drumSynthCache().coefficient[3], 0.1f);
    EXPECT_TRUE(instance->wavetables().isReady());
    EXPECT_TRUE(instance->wavetables().buildsOnRateChange());
    EXPECT_NE(instance->wavetables().tableFor(60, WaveROM3M_c::kSaw), nullptr);
    EXPECT_TRUE(instance->opened());
    EXPECT_TRUE(instance->allocated());
    EXPECT_EQ(instance->constructingCount(), 0);
    const int blocks = instance->registeredBlocks().count();
    const size_t records = instance->parameterTable().size();
    instance->drumSynthCache().lastValue[7] = 40.0f;
    instance->open();
    EXPECT_FLOAT_EQ(instance->drumSynthCache().lastValue[7], 40.0f);
    EXPECT_EQ(instance->registeredBlocks().count(), blocks);
    EXPECT_EQ(instance->parameterTable().size(), records);
    EXPECT_EQ(instance->constructingCount(), 0);
    EXPECT_TRUE(instance->allocated());
}

TEST_F(VintrelInstanceTest, OpenLoadsTheStoredNoteSwitchesAndPadMaps) {
    {
        SysGloVintrel_c switches("KQV");
        switches.setOn(0, SysGloVintrel_c::kMap35To84, true);
        PadMapper_c mapper("KQV");
        mapper.setValue(0, PadMapper_c::keyParameter(3, 1), 30);
        mapper.setValue(0, PadMapper_c::kActiveMap, 1);
    }
    const auto instance = vst2::ownEffect(createVintrel(nullptr, 8, 8));
    EXPECT_FALSE(instance->noteSwitches().map35To84());
    instance->open();
    EXPECT_TRUE(instance->noteSwitches().isLoaded());
    EXPECT_TRUE(instance->noteSwitches().map35To84());
    EXPECT_EQ(instance->padMapper().activeMap(), 1);
    EXPECT_EQ(instance->padMapper().mapKey(1, 3), 82);  // 30 repaired: 35 is pad 0's
}

// An engine whose open left its arrays incomplete: the instance stays silent
// and a second open registers nothing twice.
class IncompleteEngine : public Vintrel_c {
public:
    IncompleteEngine() : Vintrel_c(nullptr, 8, 8) {}
    bool isAllocated() const override { return false; }
};

TEST_F(VintrelInstanceTest, IncompleteEngineStaysSilentAndOpensOnce) {
    IncompleteEngine instance;
    const vst2::ClosedAtScopeEnd closing(instance);
    instance.open();
    const int blocks = instance.registeredBlocks().count();
    EXPECT_GT(blocks, 0);
    EXPECT_FALSE(instance.allocated());
    EXPECT_EQ(instance.constructingCount(), 0);
    EXPECT_FALSE(instance.noteSwitches().isLoaded());
    // What the first open made stays as it is: the engine is not opened again.
    ASSERT_FALSE(instance.parameterTable().empty());
    instance.parameterTable()[7].index = 7;
    instance.open();
    EXPECT_EQ(instance.registeredBlocks().count(), blocks);
    EXPECT_EQ(instance.parameterTable()[7].index, 7);
    instance.setSampleRate(44100.0f);
    instance.resume();
    EXPECT_FALSE(instance.renderReady());
}

// A host without idle calls of its own, which notes, when the instance first
// asks whether it supplies them (just before the instance starts its idle
// timer), whether the instance was already wired.
Vintrel_c* gAsking = nullptr;
bool gWiredWhenAsked = false;
int gIdleQuestions = 0;

intptr_t hostWithoutIdle(vst2::AEffect*, int32_t opcode, int32_t, intptr_t, void* ptr, float) {
    if (opcode == vst2::audioMasterVersion) return vst2::kVstVersion;
    if (opcode == vst2::audioMasterCanDo && ptr != nullptr &&
        std::strcmp(static_cast<const char*>(ptr), "supplyIdle") == 0 && gAsking != nullptr) {
        if (gIdleQuestions++ == 0) {
            gWiredWhenAsked = gAsking->allocated() && gAsking->graphBuilt();
        }
    }
    return 0;
}

TEST_F(VintrelInstanceTest, TheIdleTimerStartsOnlyOnceOpenHasWiredTheInstrument) {
    const auto instance = vst2::ownEffect(createVintrel(hostWithoutIdle, 8, 8));
    gAsking = instance.get();
    instance->open();
    gAsking = nullptr;
    EXPECT_EQ(gIdleQuestions, 1);
    EXPECT_TRUE(gWiredWhenAsked);
    EXPECT_TRUE(instance->idleTimerRunning());
    instance->close();
}

// A change arriving on the audio thread is kept there and written by the
// idle path; the audio thread neither allocates nor waits for it.
TEST_F(VintrelInstanceTest, AudioThreadChangesAreWrittenByTheIdlePath) {
    const auto instance = vst2::ownEffect(createVintrel(idleSupplyingHost, 8, 8));
    instance->open();
    ASSERT_FALSE(instance->idleTimerRunning());
    RealtimeCheck check;
    std::thread audio([&] {
        AudioThreadScope audioThread;
        instance->padMapper().setValue(0, PadMapper_c::kActiveMap, 2);
        instance->noteSwitches().setOn(0, SysGloVintrel_c::kNoteSelectsPad, true);
    });
    audio.join();
    EXPECT_TRUE(check.clean()) << check.report();
    char text[4096];
    EXPECT_FALSE(OsLib_c::readRegistryString("KQVPadMapper", text, sizeof text));
    EXPECT_FALSE(OsLib_c::readRegistryString("KQVSysGloVintrelProdSpec", text, sizeof text));
    instance->idleTick();
    PadMapper_c mapper("KQV");
    EXPECT_TRUE(mapper.loadFromRegistry());
    EXPECT_EQ(mapper.activeMap(), 2);
    SysGloVintrel_c switches("KQV");
    EXPECT_TRUE(switches.loadFromRegistry());
    EXPECT_TRUE(switches.noteSelectsPad());
}

// An editor that notes, as it goes, whether the instance was still open.
class ClosingWatchEditor : public vst2::AEffEditor {
public:
    ClosingWatchEditor(const Vintrel_c& instance, bool& openAtEnd)
        : instance_(instance), openAtEnd_(openAtEnd) {}
    ~ClosingWatchEditor() override {
        openAtEnd_ = instance_.allocated() || instance_.idleTimerRunning();
    }
    bool getRect(vst2::ERect**) override { return false; }
    bool open(void*) override { return false; }
    void close() override {}
    void idle() override {}
    bool onKeyDown(vst2::VstKeyCode&) override { return false; }
    bool onKeyUp(vst2::VstKeyCode&) override { return false; }
    bool setKnobMode(int32_t) override { return false; }

private:
    const Vintrel_c& instance_;
    bool& openAtEnd_;
};

// Destroyed without the host's close (which the plug-in entry makes first),
// the instance closes before its editor goes: no idle tick meets an editor
// half-released.
TEST_F(VintrelInstanceTest, DestructionClosesBeforeTheEditorGoes) {
    bool openAtEnd = true;
    {
        auto instance = createVintrel(hostWithoutIdle, 8, 8);
        instance->open();
        ASSERT_TRUE(instance->idleTimerRunning());
        instance->vst2::AudioEffect::setEditor(
            std::make_unique<ClosingWatchEditor>(*instance, openAtEnd));
    }
    EXPECT_FALSE(openAtEnd);
}

}  // namespace
