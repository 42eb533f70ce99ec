// GlyphCache: the process-wide store of rendered glyphs, one table per face
// and pixel size, shared by every editor (they may draw on different host
// threads, so every use holds the cache's lock). Faces are found through
// fontconfig on first use; without a loadable face the pixel font draws.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/gui/font_face.h"
#include "platform/gui/font_table.h"
#include "platform/gui/glyph.h"

namespace vintrel::gui {

class GlyphCache {
public:
    static GlyphCache& shared();

    // Held while glyphs and metrics are read; references stay valid under it.
    std::mutex& mutex() { return mutex_; }
    FontMetrics metricsLocked(const FontLook& look);
    const Glyph& glyphLocked(const FontLook& look, char32_t code);

    // Tests: draw with the pixel font only, or take the faces from these files
    // (empty: find them through fontconfig again). Both empty the cache.
    void forcePixelFont(bool on);
    void useFaceFiles(const std::string& regular, const std::string& bold);
    // True when text of this face is drawn from an outline font.
    bool hasOutlineFace(bool bold);
    // How many times the faces changed: what was measured in them before
    // a change is no longer true.
    uint64_t faceChanges() const { return faceChanges_.load(); }

private:
    struct SizeTable {
        FontMetrics metrics;
        std::unordered_map<char32_t, Glyph> glyphs;
    };
    struct FaceSlot {
        bool tried = false;
        std::string path;  // empty: ask fontconfig
        std::unique_ptr<FontFace> face;
    };

    FontFace* faceLocked(bool bold);
    SizeTable& tableLocked(const FontLook& look);
    void clearLocked();

    std::mutex mutex_;
    std::atomic<uint64_t> faceChanges_{0};
    bool pixelFontOnly_ = false;
    FaceSlot faces_[2];
    std::map<std::pair<bool, int32_t>, SizeTable> tables_;
    Glyph scratch_;  // a glyph past a full table, valid until the next lookup
};

}  // namespace vintrel::gui
