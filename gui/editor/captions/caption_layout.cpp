// The caption search: for each control, every place of a caption's box along
// its four sides, cheapest first (above and centred costs least), and the
// first one free of obstacles and earlier captions.
#include "gui/editor/captions/caption_layout.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace vintrel::gui {

namespace {

// Pixels left free between the text and its box's edges, left and right.
constexpr int32_t kSidePadding = 1;
// How far from its control a caption may stand.
constexpr int32_t kLargestGap = 3;

enum class Side { kAbove, kBelow, kRight, kLeft };

// What a side adds to a place's cost: a caption reads best above its
// control, nearly as well below it; beside it, it may be taken for the
// neighbour's, so a caption moved a few pixels along above or below is
// better.
constexpr int32_t sideCost(Side side) {
    switch (side) {
        case Side::kAbove:
            return 0;
        case Side::kBelow:
            return 3;
        case Side::kRight:
            return 8;
        case Side::kLeft:
            return 10;
    }
    return 0;
}

// In half pixels: a pixel along the side costs half a pixel away from the
// control.
constexpr int32_t placeCost(Side side, int32_t shift, int32_t gap) {
    return 2 * sideCost(side) + std::abs(shift) + 2 * gap;
}

struct Place {
    CRect box;
    int32_t cost;
};

// Every place of a width x height box along the control's sides, cheapest
// first: the box stays close enough that either its middle lies along the
// control or the control's middle lies along the box.
std::vector<Place> placesAround(const CRect& r, int32_t width, int32_t height) {
    std::vector<Place> places;
    const int32_t cx = (r.left + r.right) / 2;
    const int32_t cy = (r.top + r.bottom) / 2;
    const int32_t reachX = std::max(r.width(), width) / 2;
    const int32_t reachY = std::max(r.height(), height) / 2;
    for (int32_t gap = 0; gap <= kLargestGap; ++gap) {
        for (int32_t shift = -reachX; shift <= reachX; ++shift) {
            const int32_t left = cx - width / 2 + shift;
            places.push_back({CRect(left, r.top - gap - height, left + width, r.top - gap),
                              placeCost(Side::kAbove, shift, gap)});
            places.push_back({CRect(left, r.bottom + gap, left + width, r.bottom + gap + height),
                              placeCost(Side::kBelow, shift, gap)});
        }
        for (int32_t shift = -reachY; shift <= reachY; ++shift) {
            const int32_t top = cy - height / 2 + shift;
            places.push_back({CRect(r.right + gap, top, r.right + gap + width, top + height),
                              placeCost(Side::kRight, shift, gap)});
            places.push_back({CRect(r.left - gap - width, top, r.left - gap, top + height),
                              placeCost(Side::kLeft, shift, gap)});
        }
    }
    std::stable_sort(places.begin(), places.end(),
                     [](const Place& a, const Place& b) { return a.cost < b.cost; });
    return places;
}

bool inside(const CRect& box, const CRect& bounds) {
    return box.left >= bounds.left && box.top >= bounds.top && box.right <= bounds.right &&
           box.bottom <= bounds.bottom;
}

bool meetsAny(const CRect& box, const std::vector<CRect>& rects) {
    return std::any_of(rects.begin(), rects.end(),
                       [&](const CRect& r) { return r.rectOverlap(box); });
}

// One request's search: its texts' widths, the rectangle its captions may
// reach, and the obstacles inside it.
struct Search {
    std::vector<int32_t> widths;
    CRect reach;
    std::vector<CRect> nearObstacles;
    int32_t freePlaces = 0;
};

Search prepare(const CaptionArea& area, const CRect& usable, const CaptionRequest& request,
               const CaptionFont& font) {
    Search s;
    int32_t widest = 0;
    for (const std::string& text : request.texts) {
        s.widths.push_back(font.width(text) + 2 * kSidePadding);
        widest = std::max(widest, s.widths.back());
    }
    s.reach = request.control;
    s.reach.left -= widest + kLargestGap;
    s.reach.right += widest + kLargestGap;
    s.reach.top -= font.height + kLargestGap;
    s.reach.bottom += font.height + kLargestGap;
    for (const CRect& o : area.obstacles)
        if (o.rectOverlap(s.reach)) s.nearObstacles.push_back(o);
    if (!s.widths.empty())
        for (const Place& p : placesAround(request.control, s.widths.front(), font.height))
            if (inside(p.box, usable) && !meetsAny(p.box, s.nearObstacles)) ++s.freePlaces;
    return s;
}

}  // namespace

std::vector<PlacedCaption> placeCaptions(const CaptionArea& area,
                                         std::span<const CaptionRequest> requests,
                                         const CaptionFont& font) {
    CRect usable = area.frame;
    usable.left += area.margin;
    usable.top += area.margin;
    usable.right -= area.margin;
    usable.bottom -= area.margin;
    std::vector<Search> searches;
    searches.reserve(requests.size());
    for (const CaptionRequest& request : requests)
        searches.push_back(prepare(area, usable, request, font));

    std::vector<size_t> order(requests.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (requests[a].first != requests[b].first) return requests[a].first;
        if (searches[a].freePlaces != searches[b].freePlaces)
            return searches[a].freePlaces < searches[b].freePlaces;
        const CRect& ra = requests[a].control;
        const CRect& rb = requests[b].control;
        return ra.top != rb.top ? ra.top < rb.top : ra.left < rb.left;
    });

    std::vector<PlacedCaption> result(requests.size());
    std::vector<CRect> taken;
    std::vector<CRect> nearTaken;
    for (size_t i : order) {
        const Search& s = searches[i];
        nearTaken.clear();
        for (const CRect& t : taken)
            if (t.rectOverlap(s.reach)) nearTaken.push_back(t);
        for (size_t t = 0; t < s.widths.size() && !result[i].placed(); ++t) {
            for (const Place& p : placesAround(requests[i].control, s.widths[t], font.height)) {
                if (!inside(p.box, usable) || meetsAny(p.box, s.nearObstacles) ||
                    meetsAny(p.box, nearTaken))
                    continue;
                result[i] = {p.box, requests[i].texts[t]};
                taken.push_back(p.box);
                break;
            }
        }
    }
    return result;
}

}  // namespace vintrel::gui
