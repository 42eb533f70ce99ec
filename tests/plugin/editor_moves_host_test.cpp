// Editor moves as the host sees them: the instrument announces no parameters,
// so no move of the editor's reaches the host as automation; a host records
// them as the controllers the assignments send back while "MIDI CC Mode" is
// "receive+send". The instrument here is linked in, its base editor opened
// headless with one knob for the first pad's "Main Vol.", dragged with a
// scripted pointer, and our host renders the blocks that carry the messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "framework/base/threads/audio_thread.h"
#include "framework/engine/settings/syn_glo.h"
#include "gui/skin/skin.h"
#include "gui/widgets/base/c_modul_frame_vx.h"
#include "gui/widgets/continuous/c_knob_vx.h"
#include "gui/widgets/editor/base_synth_editor.h"
#include "instrument/settings/vintrel_glo_ins.h"
#include "instrument/vintrel.h"
#include "platform/gui/c_frame.h"
#include "platform/gui/input_source.h"
#include "platform/gui/kit_constants.h"
#include "platform/os/scoped_test_env.h"
#include "platform/vst2/plugin_entry.h"
#include "plugin/stored_assignments.h"
#include "tools/host_session.h"

namespace {

using namespace vintrel::gui;

constexpr int kController = 20;
constexpr int kBlock = 256;
constexpr float kRate = 44100.0f;

// The editor the entry below made last; the session owns it through the effect.
BaseSynthEditor* madeEditor = nullptr;

// The instrument as the plug-in's entry makes it: the base editor is its
// window and the engine is told of it before the host gets the effect.
vst2::AEffect* instrumentWithEditor(vst2::HostCallback host) {
    return vst2::createPluginEffect(
        host, [](vst2::HostCallback h) -> std::unique_ptr<vst2::AudioEffect> {
            std::unique_ptr<Vintrel_c> instrument = createVintrel(h, 8, 8);
            vintrel::skin::installSkin();
            auto editor =
                std::make_unique<BaseSynthEditor>(instrument.get(), Vintrel_c::kParameterTableSize);
            madeEditor = editor.get();
            instrument->setEditor(editor.get());
            instrument->vst2::AudioEffect::setEditor(std::move(editor));
            return instrument;
        });
}

// A left-button drag that rises `step` pixels at each pump, `moves` times,
// then lets go; sleeping moves a clock of its own. The host renders a block
// at each pump, as its audio thread goes on while the pointer moves.
class RisingDrag final : public InputSource {
public:
    RisingDrag(CPoint from, int32_t step, int32_t moves, std::function<void()> eachPump)
        : from_(from), step_(step), moves_(moves), eachPump_(std::move(eachPump)) {}
    CPoint pointer() override { return {from_.x, from_.y - step_ * std::min(pumps_, moves_)}; }
    int32_t buttons() override { return pumps_ <= moves_ ? kLButton : 0; }
    void pump() override {
        eachPump_();
        ++pumps_;
    }
    uint32_t nowMs() override { return now_; }
    void sleepMs(uint32_t milliseconds) override { now_ += milliseconds; }

private:
    CPoint from_;
    int32_t step_;
    int32_t moves_;
    std::function<void()> eachPump_;
    int32_t pumps_ = 0;
    uint32_t now_ = 0;
};

class EditorMovesHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        mainVolume_ = plugin_test::tableId(ownerOf(OwnerKind::SoundSettings, 0),
                                           VintrelGloIns_c::kMainVolume);
        ASSERT_GE(mainVolume_, 0);
        plugin_test::StoredAssignments assignments;
        ASSERT_TRUE(assignments.store({{kController, 0, mainVolume_}}));
        ASSERT_TRUE(session_.start(instrumentWithEditor, kRate, kBlock)) << session_.error();
        instrument_ = dynamic_cast<Vintrel_c*>(vst2::AudioEffect::fromAeffect(session_.effect()));
        ASSERT_NE(instrument_, nullptr);
        editor_ = madeEditor;
        ASSERT_TRUE(editor_->open(nullptr));
        knob_ = new CKnobVx(CRect(20, 20, 60, 60), editor_, mainVolume_, nullptr, nullptr, 300, 0);
        knob_->setCircularDrag(false);
        editor_->attachKnob(knob_, mainVolume_, editor_->frontFrame());
        render(2);
    }
    void TearDown() override {
        if (editor_ != nullptr) editor_->close();
        session_.stop();
    }

    // Blocks on a thread of the host's audio, as the engine's commands run there.
    void render(int blocks) {
        session_.schedule({}, int64_t{kBlock} * blocks);
        std::thread audio([&] {
            AudioThreadScope hostAudioCallback;
            while (session_.renderBlock()) {
            }
        });
        audio.join();
    }
    // "MIDI CC Mode" is a setting of the instrument, no parameter id of its table.
    void setCcMode(int mode) {
        instrument_->synthSettings().setValue(0, SynGlo_c::kMidiCcMode, mode);
    }
    void dragKnob(int32_t moves) {
        RisingDrag drag({40, 40}, 12, moves, [this] { render(1); });
        editor_->getFrame()->setInputSource(&drag);
        editor_->getFrame()->mouseDown({40, 40}, kLButton);
        editor_->getFrame()->setInputSource(nullptr);
    }

    vintrel::testing::SettingsSandbox sandbox_;
    tools::HostSession session_;
    Vintrel_c* instrument_ = nullptr;
    BaseSynthEditor* editor_ = nullptr;
    CKnobVx* knob_ = nullptr;
    int mainVolume_ = -1;
};

TEST_F(EditorMovesHostTest, AKnobDraggedOverNValuesSendsNControllersOnlyInReceiveAndSendMode) {
    constexpr int32_t kMoves = 6;
    struct Case {
        int ccMode;
        int32_t sent;
    };
    for (Case c : {Case{0, 0}, Case{1, kMoves}}) {
        setCcMode(c.ccMode);
        session_.clearHostRecord();
        knob_->setValue(0.0f);
        dragKnob(kMoves);
        render(2);
        EXPECT_EQ(session_.automateCalls(), 0) << c.ccMode;
        const std::vector<tools::SentMidi> sent = session_.midiSent();
        ASSERT_EQ(int32_t(sent.size()), c.sent) << c.ccMode;
        for (size_t i = 0; i < sent.size(); ++i) {
            EXPECT_EQ(sent[i][0], 0xB0);
            EXPECT_EQ(sent[i][1], kController);
            if (i > 0) {
                EXPECT_GT(sent[i][2], sent[i - 1][2]);
            }
        }
    }
}

TEST_F(EditorMovesHostTest, NoEditorMoveIsAnnouncedToTheHost) {
    setCcMode(1);
    session_.clearHostRecord();
    knob_->setValue(0.0f);
    dragKnob(4);
    editor_->instrument()->stepParameter(mainVolume_, true);
    editor_->instrument()->setParameterAutomated(mainVolume_, 0.5f);
    editor_->idle();
    render(2);
    EXPECT_EQ(session_.automateCalls(), 0);
}

}  // namespace
