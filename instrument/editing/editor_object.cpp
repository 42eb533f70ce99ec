// Vintrel_c and its editor object: the hand-over of the editor's own object,
// the redraw requests that reach it, and the content scan of open.
#include "instrument/vintrel.h"

void Vintrel_c::setEditorObject(std::unique_ptr<InstrumentEditor_i> editor) {
    if (editor != nullptr) editorObject_ = std::move(editor);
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
