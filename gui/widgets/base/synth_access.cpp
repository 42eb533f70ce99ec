// The controls' access to the instrument through the engine's plug-in object.
#include "gui/widgets/base/synth_access.h"

#include "framework/engine/host/synth.h"

namespace vintrel::gui {

// Each method forwards its arguments unchanged to the referenced plug-in object and returns its
// answer as is. The access adds no checks of its own, and since it holds a reference, the plug-in
// object must outlive it.
int SynthAccess::getParameterMin(int id) const {
    return synth_.getParameterMin(id);
}
int SynthAccess::getParameterMax(int id) const {
    return synth_.getParameterMax(id);
}
int SynthAccess::getParameterDecimals(int id) const {
    return synth_.getParameterDecimals(id);
}
const char* SynthAccess::getParameterItemText(int id) const {
    return synth_.getParameterItemText(id);
}
int SynthAccess::getParameterKind(int id) const {
    return synth_.getParameterKind(id);
}
int SynthAccess::getIntParameter(int id) const {
    return synth_.getIntParameter(id);
}
void SynthAccess::getParameterDisplayText(int id, char* out, int length) {
    synth_.getParameterDisplayText(id, out, length);
}
// The opcode, part, value and data pointer pass straight through. kAuditionOpcode with a NoteC_c
// in data auditions a control's sound, and kSliceAuditionOpcode auditions a slice.
bool SynthAccess::handleOpcode(int code, int part, int value, void* data) {
    return synth_.handleOpcode(code, part, value, data);
}
TransportPart_i* SynthAccess::getTransportPart(int i) const {
    return synth_.getTransportPart(i);
}
// Unlike the interface's default, which drops the payload, this hands it on to the plug-in object.
void SynthAccess::handleEditorData(int id, PSUData_i* payload) {
    synth_.handleEditorData(id, payload);
}

}  // namespace vintrel::gui
