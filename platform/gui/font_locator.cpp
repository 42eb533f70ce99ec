// One fontconfig match per call, with its configuration released afterwards
// so that nothing of fontconfig stays alive between lookups.
#include "platform/gui/font_locator.h"

#include <fontconfig/fontconfig.h>

namespace vintrel::gui {

std::string locateFontFile(const char* family, bool bold) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    // An empty path when fontconfig cannot start.
    if (!config) return {};
    std::string path;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    // Regular or bold weight with an upright slant; fontconfig answers with its nearest match,
    // which may be another family.
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // The configuration's substitutions and then the defaults fill in the pattern, as FcFontMatch
    // expects.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
            path = reinterpret_cast<const char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    // The configuration is released at the end, so every call loads it again.
    FcConfigDestroy(config);
    return path;
}

}  // namespace vintrel::gui
