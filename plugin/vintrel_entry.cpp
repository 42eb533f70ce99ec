// The plug-in library's entry points. Hosts on Linux look for
// "VSTPluginMain" or "main"; both create the instrument for this build's
// output configuration, with its editor, and are the only symbols the library
// exports.
#include <memory>

#include "framework/base/threads/process_globals.h"
#include "gui/editor/install_editor.h"
#include "gui/skin/skin.h"
#include "instrument/vintrel.h"
#include "platform/vst2/plugin_entry.h"

#if !defined(VINTREL_STEREO_OUTPUTS) || !defined(VINTREL_MONO_OUTPUTS)
#error "each plug-in build names its stereo and mono output counts"
#endif

namespace {

std::unique_ptr<vst2::AudioEffect> makeInstrument(vst2::HostCallback host) {
    // The process-wide objects are built at library load and write the
    // librarian caches at unload; asking for them here keeps them linked into
    // every build even before an instance uses them.
    processGlobals();
    std::unique_ptr<vst2::AudioEffect> effect =
        createVintrel(host, VINTREL_STEREO_OUTPUTS, VINTREL_MONO_OUTPUTS);
    // The instrument's editor is in place, known to the engine and to the
    // instrument, before the host gets the effect: the audio thread reads the
    // engine's pointer unguarded.
    if (auto* instrument = dynamic_cast<Vintrel_c*>(effect.get())) {
        vintrel::skin::installSkin();
        vintrel::gui::installVintrelEditor(*instrument);
    }
    return effect;
}

}  // namespace

#define VINTREL_EXPORT extern "C" __attribute__((visibility("default")))

VINTREL_EXPORT vst2::AEffect* VSTPluginMain(vst2::HostCallback host) {
    return vst2::createPluginEffect(host, makeInstrument);
}

// Older hosts look the entry up as "main"; a C++ function cannot carry that
// name, so the symbol is named through the assembler.
VINTREL_EXPORT vst2::AEffect* vintrelLegacyMain(vst2::HostCallback host) __asm__("main");
vst2::AEffect* vintrelLegacyMain(vst2::HostCallback host) {
    return vst2::createPluginEffect(host, makeInstrument);
}
