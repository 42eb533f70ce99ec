// A part's program hand-over: every install of a part's (or send part's)
// program, from a chunk, a file, a module file or a paste, applies it with
// the part switched off and its program lock held, so the block in flight
// has left the part before its sets change and no block renders it until the
// program is applied; afterwards the part is on and its lock free.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "framework/base/threads/audio_thread.h"
#include "framework/engine/host/bank_test_support.h"
#include "framework/engine/programs/module_manager.h"

namespace {

using bank_test::BankSynth;
using bank_test::ChunkBytes;

// What an install's hook saw of the part it was applied to.
struct Seen {
    bool lockHeld = false;
    bool partOn = true;
    bool operator==(const Seen&) const = default;
};

class HandOverWatchingSynth : public BankSynth {
public:
    void partProgramChanged(int n) override {
        BankSynth::partProgramChanged(n);
        Instrument_c* part = parts()[n];
        seen.push_back({part->programLock().isHeldByCaller(), part->isActive()});
    }
    void fxProgramChanged(int n) override {
        FxSend_c* part = fxParts()[n];
        seen.push_back({part->programLock().isHeldByCaller(), part->isActive()});
    }
    // A written parameter's reactions: whether they ran holding the part.
    void parameterChanged(int slot, Part_c* owner, int id) override {
        BankSynth::parameterChanged(slot, owner, id);
        if (owner == &sound)
            reactedHoldingPart.push_back(parts()[slot]->programLock().isHeldByCaller());
    }
    void fxParameterChanged(int slot, Part_c* owner, int id) override {
        BankSynth::fxParameterChanged(slot, owner, id);
        reactedHoldingPart.push_back(fxParts()[slot]->programLock().isHeldByCaller());
    }
    std::vector<Seen> seen;
    std::vector<bool> reactedHoldingPart;
};

class SynthProgramHandOverTest : public testing::Test {
protected:
    static ChunkBytes soundBlock(int level) {
        ChunkBytes bytes;
        bytes.block("TST0", 0, {100, level});
        return bytes;
    }
    void expectReleased(Instrument_c* part) {
        EXPECT_TRUE(part->isActive());
        EXPECT_TRUE(part->programLock().tryLock());
        part->programLock().unlock();
    }

    vintrel::testing::SettingsSandbox sandbox;
    bank_test::RecordingPresenter presenter;
    HandOverWatchingSynth synth;
    const vst2::ClosedAtScopeEnd closing{synth};
};

TEST_F(SynthProgramHandOverTest, PartProgramsApplyInsideThePartsHandOver) {
    const ChunkBytes blob = soundBlock(33);
    ASSERT_GT(synth.setPartProgramData(4, blob.data(), blob.size()), 0);
    EXPECT_EQ(synth.seen, (std::vector<Seen>{{true, false}}));
    expectReleased(synth.parts()[4]);
}

TEST_F(SynthProgramHandOverTest, SendProgramsApplyInsideTheSendPartsHandOver) {
    ChunkBytes blob;
    blob.block("TST0", 5, {100, 12});
    ASSERT_GT(synth.setFxProgramData(2, blob.data(), blob.size()), 0);
    EXPECT_EQ(synth.seen, (std::vector<Seen>{{true, false}}));
    expectReleased(synth.fxParts()[2]);
}

TEST_F(SynthProgramHandOverTest, ModuleLoadsAndPastesApplyInsideThePartsHandOver) {
    TestPart module;
    ParaSet_c* moduleSet = nullptr;
    module.defineParameters(&moduleSet, 4);
    const std::string path = sandbox.folder / "ecs.mod";
    ModuleManager_c& manager = synth.moduleManager();
    ASSERT_TRUE(manager.saveFile(&module, path.c_str(), 1));
    ASSERT_TRUE(manager.copy(&module, 1));
    ASSERT_TRUE(manager.loadFile(&module, path.c_str(), 3));
    ASSERT_TRUE(manager.paste(&module, 2));
    EXPECT_EQ(synth.seen, (std::vector<Seen>{{true, false}, {true, false}}));
    expectReleased(synth.parts()[3]);
    expectReleased(synth.parts()[2]);
}

// What the audio thread writes into sound 4's first value while another
// thread does or does not hold the sound's program lock.
TEST_F(SynthProgramHandOverTest, AControllerWriteDuringTheSoundsInstallIsDropped) {
    Lock_c& program = synth.parts()[4]->programLock();
    auto writeOnAudioThread = [this](float value) {
        std::thread audio([this, value] {
            AudioThreadScope audioThread;
            synth.setNormalizedParameter(0, &synth.sound, 4, 1, value, false);
        });
        audio.join();
    };
    const int before = synth.soundSet()->getValue(4, 1);
    ASSERT_TRUE(program.lock());
    writeOnAudioThread(1.0f);
    program.unlock();
    EXPECT_EQ(synth.soundSet()->getValue(4, 1), before);
    writeOnAudioThread(1.0f);
    EXPECT_NE(synth.soundSet()->getValue(4, 1), before);
}

// A write from the editor's or the host's thread into a sound or a send part
// runs its reactions (a new output selection or send routing, an effect's
// recalculation) inside the part's hand-over: the part's program lock is
// held, so no block renders the part, or starts a note on it, with half of
// them; afterwards the lock is free.
TEST_F(SynthProgramHandOverTest, AWriteFromAnotherThreadReactsInsideThePartsHandOver) {
    synth.setNormalizedParameter(0, &synth.sound, 4, 1, 0.25f, false);
    synth.setNormalizedParameter(0, &synth.send, 2, 1, 0.25f, false);
    EXPECT_EQ(synth.reactedHoldingPart, (std::vector<bool>{true, true}));
    expectReleased(synth.parts()[4]);
    expectReleased(synth.fxParts()[2]);
    EXPECT_EQ(synth.partHolders(), 0);
}

}  // namespace
