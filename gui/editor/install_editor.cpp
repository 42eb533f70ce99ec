// The instrument's window editor put in place.
#include "gui/editor/install_editor.h"

#include <memory>
#include <new>

#include "gui/editor/vintrel_editor.h"
#include "instrument/vintrel.h"

namespace vintrel::gui {

VintrelEditor_c* installVintrelEditor(Vintrel_c& instrument) {
    // With nothrow, a failed allocation yields null instead of throwing, so the caller gets
    // nullptr and nothing is registered anywhere.
    std::unique_ptr<VintrelEditor_c> editor(new (std::nothrow) VintrelEditor_c(&instrument));
    if (!editor) return nullptr;
    VintrelEditor_c* made = editor.get();
    instrument.Synth::setEditor(made);
    instrument.useEditorObject(*made);
    // Ownership moves to the effect last; made keeps naming the same object, now held by the
    // effect.
    instrument.vst2::AudioEffect::setEditor(std::move(editor));
    return made;
}

}  // namespace vintrel::gui
