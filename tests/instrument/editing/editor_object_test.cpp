// The instrument's editor object: held from construction on without showing
// the host an editor, handed over by the editor, and asked for the content
// scan while open keeps samples from loading.
#include <gtest/gtest.h>

#include "instrument/graph/opened_instrument.h"
#include "tests/instrument/editing/recording_editor.h"

namespace {

using editing_test::RecordingEditor;
using graph_test::OpenedInstrument;
using graph_test::TestVintrel;

class EditorObjectTest : public OpenedInstrument {};

TEST_F(EditorObjectTest, AFreshInstanceHoldsAnEditorObjectButShowsTheHostNone) {
    TestVintrel instance(8, 8);
    EXPECT_NE(instance.editorObject(), nullptr);
    EXPECT_EQ(instance.editor(), nullptr);
    // The editor object exists, yet the effect's flags do not announce an editor and effEditOpen
    // answers 0.
    EXPECT_EQ(instance.getAeffect()->flags & vst2::effFlagsHasEditor, 0);
    EXPECT_EQ(instance.dispatcher(vst2::effEditOpen, 0, 0, nullptr, 0.0f), 0);
}

TEST_F(EditorObjectTest, OpenScansTheContentWithoutLoadingSamples) {
    TestVintrel instance(8, 8);
    // The instance is opened below, so it is closed when the test ends.
    const vst2::ClosedAtScopeEnd closing(instance);
    // The editor gets the instance so that scanContent can note the pool's auto-load and the
    // library-scan flag at the moment of the scan.
    auto editor = std::make_unique<RecordingEditor>(&instance);
    RecordingEditor* seen = editor.get();
    instance.setEditorObject(std::move(editor));
    instance.open();
    EXPECT_EQ(seen->scans, 1);
    // During the scan samples must not load and the library-scan flag must be raised; the two
    // checks after it show open restores both afterwards.
    EXPECT_FALSE(seen->autoLoadDuringScan);
    EXPECT_TRUE(seen->libraryScanDuringScan);
    EXPECT_TRUE(instance.samplePool().getAutoLoad());
    EXPECT_FALSE(instance.plainState().libraryScan);
}

TEST_F(EditorObjectTest, OpenLeavesTheEngineSuspendedUntilTheHostResumes) {
    TestVintrel instance(8, 8);
    const vst2::ClosedAtScopeEnd closing(instance);
    instance.open();
    // Opening alone does not resume; the engine runs only after a sample rate is set and resume is
    // called.
    EXPECT_FALSE(instance.resumed());
    instance.setSampleRate(44100.0f);
    instance.resume();
    EXPECT_TRUE(instance.resumed());
}

TEST_F(EditorObjectTest, RefreshingTheEditorReachesTheEditorObject) {
    open();
    // Built without an instance; a scan would only count, and refresh only records its text.
    auto editor = std::make_unique<RecordingEditor>();
    RecordingEditor* seen = editor.get();
    instrument->setEditorObject(std::move(editor));
    instrument->refreshEditor();
    EXPECT_TRUE(seen->has("refresh()"));
}

}  // namespace
