// Creation of the plug-in object for the library's entry points.
#include "platform/vst2/plugin_entry.h"

#include "platform/vst2/entry_guard.h"

namespace vst2 {

AEffect* createPluginEffect(HostCallback host, EffectFactory factory) {
    if (host == nullptr || factory == nullptr) {
        return nullptr;
    }
    return callGuarded("VSTPluginMain", static_cast<AEffect*>(nullptr), [&]() -> AEffect* {
        if (host(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0) {
            return nullptr;
        }
        std::unique_ptr<AudioEffect> effect = factory(host);
        if (!effect) {
            return nullptr;
        }
        // From here on the host holds the object through its record.
        return effect.release()->getAeffect();
    });
}

}  // namespace vst2
