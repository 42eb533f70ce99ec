// Glyph tables filled on demand, from the outline face when one loads and
// from the pixel font otherwise.
#include "platform/gui/glyph_cache.h"

#include "platform/gui/font_locator.h"
#include "platform/gui/pixel_font.h"

namespace vintrel::gui {

namespace {

constexpr const char* kFamily = "DejaVu Sans";
// Texts may hold any characters; beyond this many per size, glyphs are drawn
// without being kept, so a hostile text cannot grow the cache without end.
constexpr size_t kMaxGlyphsPerSize = 2048;

}  // namespace

GlyphCache& GlyphCache::shared() {
    // A function-local static, made once and thread-safely on first use.
    static GlyphCache cache;
    return cache;
}

FontFace* GlyphCache::faceLocked(bool bold) {
    if (pixelFontOnly_) return nullptr;
    FaceSlot& slot = faces_[bold ? 1 : 0];
    // A face is looked for only once per slot, so a missing face is not searched on every glyph
    // until clearLocked resets `tried`.
    if (!slot.tried) {
        slot.tried = true;
        // A path given by useFaceFiles takes precedence over fontconfig.
        const std::string path = slot.path.empty() ? locateFontFile(kFamily, bold) : slot.path;
        slot.face = FontFace::open(path);
    }
    return slot.face.get();
}

GlyphCache::SizeTable& GlyphCache::tableLocked(const FontLook& look) {
    const auto key = std::make_pair(look.bold, look.pixelSize);
    auto found = tables_.find(key);
    if (found != tables_.end()) return found->second;
    SizeTable& table = tables_[key];
    FontFace* face = faceLocked(look.bold);
    // Metrics are taken once, when the table is made; a face change goes through clearLocked,
    // which drops all tables.
    table.metrics = face ? face->metrics(look.pixelSize) : PixelFont::metrics(look.pixelSize);
    return table;
}

FontMetrics GlyphCache::metricsLocked(const FontLook& look) {
    return tableLocked(look).metrics;
}

const Glyph& GlyphCache::glyphLocked(const FontLook& look, char32_t code) {
    SizeTable& table = tableLocked(look);
    auto found = table.glyphs.find(code);
    if (found != table.glyphs.end()) return found->second;
    FontFace* face = faceLocked(look.bold);
    Glyph g = face ? face->glyph(code, look.pixelSize) : PixelFont::glyph(code, look.pixelSize);
    // A full table keeps what it has; a character not in it is rendered again on every request.
    if (table.glyphs.size() >= kMaxGlyphsPerSize) return scratch_ = std::move(g);
    // References into an unordered_map survive later insertions, so the returned glyph stays valid
    // while the table lives.
    return table.glyphs.emplace(code, std::move(g)).first->second;
}

void GlyphCache::clearLocked() {
    // The counter moves first so that anything measured before this change can be seen as stale.
    ++faceChanges_;
    tables_.clear();
    for (FaceSlot& slot : faces_) {
        slot.tried = false;
        // Tables and faces are dropped together; the next lookup opens the faces again and refills
        // the tables.
        slot.face.reset();
    }
}

void GlyphCache::forcePixelFont(bool on) {
    std::lock_guard<std::mutex> lock(mutex_);
    pixelFontOnly_ = on;
    clearLocked();
}

void GlyphCache::useFaceFiles(const std::string& regular, const std::string& bold) {
    std::lock_guard<std::mutex> lock(mutex_);
    faces_[0].path = regular;
    faces_[1].path = bold;
    clearLocked();
}

bool GlyphCache::hasOutlineFace(bool bold) {
    std::lock_guard<std::mutex> lock(mutex_);
    // This may open the face, paying the lookup that drawing would otherwise pay.
    return faceLocked(bold) != nullptr;
}

}  // namespace vintrel::gui
