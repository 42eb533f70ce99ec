// The framework editor's access to the instrument through the engine's plug-in object.
#include "gui/widgets/editor/editor_synth.h"

#include "framework/engine/host/synth.h"

namespace vintrel::gui {

// Each method here forwards unchanged to the call of the same name on the plug-in object, with no
// check of the id.
float EditorSynth::getNormalizedParameter(int id) const {
    return synth_.getNormalizedParameter(id);
}
float EditorSynth::getNormalizedParameterDefault(int id) const {
    return synth_.getNormalizedParameterDefault(id);
}
int EditorSynth::getParameterDefault(int id) const {
    return synth_.getParameterDefault(id);
}
float EditorSynth::getParameterCurve(int id) const {
    return synth_.getParameterCurve(id);
}
void EditorSynth::setParameterAutomated(int id, float value) {
    synth_.setParameterAutomated(id, value);
}
void EditorSynth::setIntParameter(int id, int value) {
    synth_.setIntParameter(id, value);
}
void EditorSynth::stepParameter(int id, bool up) {
    synth_.stepParameter(id, up);
}
void EditorSynth::setStringParameter(int id, const char* text) {
    synth_.setStringParameter(id, text);
}
// The payload goes through as given; the editors here pass null for a reset to the default and a
// group delta otherwise.
void EditorSynth::handleEditorData(int id, PSUData_i* payload) {
    synth_.handleEditorData(id, payload);
}
// A right-button gesture learns a grouped assignment.
void EditorSynth::learnParameter(int id, bool rightButton) {
    synth_.learnParameter(id, rightButton);
}
void EditorSynth::beginEdit(int id) {
    synth_.beginEdit(id);
}
void EditorSynth::endEdit(int id) {
    synth_.endEdit(id);
}
void EditorSynth::idleTick() {
    synth_.idleTick();
}
void EditorSynth::updateNameGroupsForParameter(int id) {
    synth_.updateNameGroupsForParameter(id);
}
bool EditorSynth::isAllocated() const {
    return synth_.isAllocated();
}
int EditorSynth::getHostKind() const {
    return synth_.getHostKind();
}
// These map to the plug-in's editor-call enter and leave. EditorCallScope pairs them, so each
// enter must be matched by one leave.
void EditorSynth::enterCall() {
    synth_.enterEditorCall();
}
void EditorSynth::leaveCall() {
    synth_.leaveEditorCall();
}

}  // namespace vintrel::gui
