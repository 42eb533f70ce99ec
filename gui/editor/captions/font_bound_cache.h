// A process-wide store of what is worked out from the caption font's glyphs
// (a text's width, a frame's caption layout): every window open and every
// editor, on whichever thread, works out the same again. It empties when the
// glyph cache's faces change, since what it holds was measured in the old
// ones.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/gui/glyph_cache.h"

namespace vintrel::gui {

template <class Value>
class FontBoundCache {
public:
    // The value kept for the key, else the one `make` works out (outside
    // the lock, so that other threads' look-ups do not wait for it).
    template <class Make>
    Value get(const std::string& key, Make make) {
        const uint64_t faces = GlyphCache::shared().faceChanges();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (faces != faces_) {
                values_.clear();
                faces_ = faces;
            }
            if (const auto found = values_.find(key); found != values_.end()) return found->second;
        }
        Value value = make();
        std::lock_guard<std::mutex> lock(mutex_);
        if (faces == faces_) values_.try_emplace(key, value);
        return value;
    }

private:
    std::mutex mutex_;
    uint64_t faces_ = 0;
    std::unordered_map<std::string, Value> values_;
};

}  // namespace vintrel::gui
