// Vintrel_c and its editor object: the hand-over of the editor's own object,
// the redraw requests that reach it, and the content scan of open.
#include "instrument/vintrel.h"

void Vintrel_c::setEditorObject(std::unique_ptr<InstrumentEditor_i> editor) {
    if (editor == nullptr) return;
    ownedEditorObject_ = std::move(editor);
    editorObject_ = ownedEditorObject_.get();
}

void Vintrel_c::useEditorObject(InstrumentEditor_i& editor) {
    editorObject_ = &editor;
}

// The window editor reaches the instrument while it closes its window and
// drops its views: it goes while the instrument is still whole, not in the
// effect base's destructor after the instrument's members are gone.
void Vintrel_c::releaseEditor() {
    Synth::setEditor(nullptr);
    editorObject_ = ownedEditorObject_.get();
    vst2::AudioEffect::setEditor(std::unique_ptr<vst2::AEffEditor>());
}

void Vintrel_c::refreshEditor() {
    Synth::refreshEditor();
    if (editorObject_ != nullptr) editorObject_->refresh();
}

// The scan only lists the content: loading the samples its kits name would
// make every open as slow as a kit load.
void Vintrel_c::runLibraryScan() {
    samplePool_.setAutoLoad(false);
    plain_.libraryScan = true;
    if (editorObject_ != nullptr) editorObject_->scanContent();
    samplePool_.setAutoLoad(true);
    plain_.libraryScan = false;
}
