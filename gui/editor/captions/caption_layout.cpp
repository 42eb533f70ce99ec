// The caption search: for each control, every place of a caption's box along
// its four sides, cheapest first (above and centred costs least), and the
// first one free of obstacles and earlier captions.
#include "gui/editor/captions/caption_layout.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <numeric>
#include <tuple>

namespace vintrel::gui {

namespace {

// Pixels left free between the text and its box's edges, left and right.
constexpr int32_t kSidePadding = 1;
// How far from its control a caption may stand.
constexpr int32_t kLargestGap = 5;

enum class Side { kAbove, kBelow, kRight, kLeft };

// A control at least this many times as wide as high is a field or a row:
// its caption reads best before it, as a form's label does.
constexpr int32_t kFieldShape = 3;

// What a side adds to a place's cost: a caption reads best above a knob or
// a button, nearly as well below it; beside it, it may be taken for the
// neighbour's, so a caption moved a few pixels along above or below is
// better. A field's caption reads best on its left, then above it.
constexpr int32_t sideCost(Side side, bool field) {
    switch (side) {
        case Side::kAbove:
            return field ? 4 : 0;
        case Side::kBelow:
            return field ? 6 : 3;
        case Side::kRight:
            return field ? 12 : 8;
        case Side::kLeft:
            return field ? 0 : 10;
    }
    return 0;
}

// In half pixels: a pixel along the side costs half a pixel away from the
// control.
constexpr int32_t placeCost(Side side, bool field, int32_t shift, int32_t gap) {
    return 2 * sideCost(side, field) + std::abs(shift) + 2 * gap;
}

struct Place {
    CRect box;
    int32_t cost;
};

// Every place of a width x height box along the control's sides, nearest
// first, above and below before beside: the box stays close enough that either its middle lies
// along the control or the control's middle lies along the box.
std::vector<Place> placesAround(const CRect& r, bool slider, int32_t width, int32_t height) {
    std::vector<Place> places;
    const int32_t cx = (r.left + r.right) / 2;
    const int32_t cy = (r.top + r.bottom) / 2;
    const int32_t reachX = std::max(r.width(), width) / 2;
    const int32_t reachY = std::max(r.height(), height) / 2;
    const bool field = !slider && r.width() >= kFieldShape * r.height();
    for (int32_t gap = 0; gap <= kLargestGap; ++gap) {
        for (int32_t shift = -reachX; shift <= reachX; ++shift) {
            const int32_t left = cx - width / 2 + shift;
            places.push_back({CRect(left, r.top - gap - height, left + width, r.top - gap),
                              placeCost(Side::kAbove, field, shift, gap)});
            places.push_back({CRect(left, r.bottom + gap, left + width, r.bottom + gap + height),
                              placeCost(Side::kBelow, field, shift, gap)});
        }
        for (int32_t shift = -reachY; shift <= reachY; ++shift) {
            const int32_t top = cy - height / 2 + shift;
            places.push_back({CRect(r.right + gap, top, r.right + gap + width, top + height),
                              placeCost(Side::kRight, field, shift, gap)});
            places.push_back({CRect(r.left - gap - width, top, r.left - gap, top + height),
                              placeCost(Side::kLeft, field, shift, gap)});
        }
    }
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

// Pixels between two rectangles, 0 where they touch or overlap.
int32_t distance(const CRect& a, const CRect& b) {
    return std::max({a.left - b.right, b.left - a.right, a.top - b.bottom, b.top - a.bottom, 0});
}

CRect grown(CRect box, int32_t across, int32_t down) {
    box.left -= across;
    box.right += across;
    box.top -= down;
    box.bottom += down;
    return box;
}

// A box grown by the most any gap kept to another caption asks.
CRect apart(const CRect& box) {
    return grown(box, kPhraseGap, std::max(kCaptionLineGap, kCaptionColumnGap));
}

bool meetsAnyCaption(const PlacedCaption& caption, const std::vector<PlacedCaption>& captions) {
    return std::any_of(captions.begin(), captions.end(),
                       [&](const PlacedCaption& c) { return captionsMeet(caption, c); });
}

bool severalWords(const std::string& text) {
    return text.find(' ') != std::string::npos;
}

// One request's search: its texts' widths, the rectangle its captions may
// reach, the obstacles inside it, and the places free of them of each text
// in each font, cheapest first: only the captions placed meanwhile change
// while the search runs, so each list is built once, when first asked for.
struct Search {
    std::vector<int32_t> widths;
    CRect reach;
    std::vector<CRect> nearObstacles;
    std::vector<CRect> nearControls;
    int32_t freePlaces = 0;
    // By font, then by text; built where `built` says so.
    std::vector<std::vector<Place>> usablePlaces;
    std::vector<bool> built;
};

// Whether a box stands over or under the middle of a control: it reads as
// that control's name.
bool overTheMiddleOf(const CRect& box, const CRect& control) {
    const int32_t middle = (control.left + control.right) / 2;
    return middle >= box.left && middle < box.right &&
           (box.bottom <= control.top || box.top >= control.bottom);
}

// Whether a caption (its box, or its ink) stands nearer some other control
// than its own, or as near while over or under that one's middle and not
// its own's: either way it reads as the other's name.
bool nearerAnother(const CRect& caption, const CaptionRequest& request, const Search& s) {
    const int32_t own = distance(caption, request.control);
    const bool overOwn = overTheMiddleOf(caption, request.control);
    for (const CRect& c : s.nearControls) {
        CRect common = c;
        if (common.bound(request.control) == c) continue;  // one of its own
        const int32_t gap = distance(caption, c);
        if (gap < own || (gap == own && !overOwn && overTheMiddleOf(caption, c))) return true;
    }
    return false;
}

// A place inside the frame's usable part, on no obstacle; its ink (`guard`:
// with `clear` pixels round it) inside the usable part and on no obstacle
// too; box and ink nearest its own control; a heading's over its column, a
// caption kept to one side of its controls on that side.
bool usableFor(const CRect& box, const CRect& guard, int32_t clear, const CRect& usable,
               const CaptionRequest& request, const Search& s) {
    const bool overColumn = !request.heading || box.bottom <= request.control.top;
    const bool onItsSide =
        (request.kept != KeptSide::kUnder || box.top >= request.control.bottom) &&
        (request.kept != KeptSide::kOver || box.bottom <= request.control.top);
    return overColumn && onItsSide && inside(box, usable) && inside(guard, usable) &&
           !meetsAny(box, s.nearObstacles) && !meetsAny(guard, s.nearObstacles) &&
           !nearerAnother(box, request, s) &&
           !nearerAnother(grown(guard, -clear, -clear), request, s);
}

// The places of a width x height box around the request's control that are
// usable for it, its ink at `ink` in the box kept `clear` pixels from what
// it must not meet, cheapest first; among places of one cost, in the order
// placesAround makes them.
std::vector<Place> usablePlaces(const CRect& usable, const CaptionRequest& request, const Search& s,
                                int32_t width, int32_t height, const CRect& ink, int32_t clear) {
    std::vector<Place> places = placesAround(request.control, request.slider, width, height);
    const CRect inkGuard = grown(ink, clear, clear);
    std::erase_if(places, [&](const Place& p) {
        CRect guard = inkGuard;
        guard.offset(p.box.left, p.box.top);
        return !usableFor(p.box, guard, clear, usable, request, s);
    });
    std::stable_sort(places.begin(), places.end(),
                     [](const Place& a, const Place& b) { return a.cost < b.cost; });
    return places;
}

// The usable places of text t in font f, built on first use.
const std::vector<Place>& placesOf(Search& s, const CRect& usable, const CaptionRequest& request,
                                   std::span<const CaptionFont> fonts, size_t f, size_t t) {
    const size_t at = f * request.texts.size() + t;
    if (!s.built[at]) {
        const CaptionFont& font = fonts[f];
        const int32_t width = font.width(request.texts[t]) + 2 * kSidePadding;
        const CRect ink = font.ink ? font.ink(request.texts[t]) : CRect(0, 0, width, font.height);
        s.usablePlaces[at] = usablePlaces(usable, request, s, width, font.height, ink, font.clear);
        s.built[at] = true;
    }
    return s.usablePlaces[at];
}

// A heading's free places are not counted: it is served by its place in its
// row.
Search prepare(const CaptionArea& area, const CRect& usable, const CaptionRequest& request,
               std::span<const CaptionFont> fonts) {
    Search s;
    const CaptionFont& font = fonts.front();
    int32_t widest = 0;
    for (const std::string& text : request.texts) {
        s.widths.push_back(font.width(text) + 2 * kSidePadding);
        widest = std::max(widest, s.widths.back());
    }
    s.reach = grown(request.control, widest + kLargestGap + kCaptionGap + area.clear,
                    font.height + kLargestGap + area.clear);
    for (const CRect& o : area.obstacles)
        if (o.rectOverlap(s.reach)) s.nearObstacles.push_back(o);
    for (const CRect& c : area.controls)
        if (c.rectOverlap(s.reach)) s.nearControls.push_back(c);
    s.usablePlaces.resize(fonts.size() * request.texts.size());
    s.built.resize(s.usablePlaces.size());
    if (!s.widths.empty() && !request.heading)
        s.freePlaces = int32_t(placesOf(s, usable, request, fonts, 0, 0).size());
    return s;
}

// Whether the middle of `box`, across, stands within `span`'s width.
bool middleWithin(const CRect& box, const CRect& span) {
    const int32_t middle = (box.left + box.right) / 2;
    return middle >= span.left && middle < span.right;
}

// Whether a caption stands over or under the middle of its control.
bool standsOverItsControl(const PlacedCaption& c) {
    return middleWithin(c.box, c.control) &&
           (c.box.bottom <= c.control.top || c.box.top >= c.control.bottom);
}

// Whether a caption stands beside its control, level with it: a form's
// label, read on its control's line.
bool levelBesideItsControl(const PlacedCaption& c) {
    const int32_t middle = (c.box.top + c.box.bottom) / 2;
    return (c.box.right <= c.control.left || c.box.left >= c.control.right) &&
           middle >= c.control.top && middle < c.control.bottom;
}

// Whether one caption's control holds the other's: a heading over the
// controls one of them names.
bool nameOneControl(const PlacedCaption& a, const PlacedCaption& b) {
    CRect common = a.control;
    common.bound(b.control);
    return !common.isEmpty() && (common == a.control || common == b.control);
}

// Whether two captions stand one over the other, the middle of one over the
// other, close enough to read as one name of two lines.
bool readAsOneColumn(const PlacedCaption& a, const PlacedCaption& b) {
    const CRect& over = a.box.top <= b.box.top ? a.box : b.box;
    const CRect& under = a.box.top <= b.box.top ? b.box : a.box;
    const int32_t gap = under.top - over.bottom;
    const bool column = middleWithin(over, under) || middleWithin(under, over);
    return column && gap >= 0 && gap < kCaptionColumnGap && !nameOneControl(a, b) &&
           !(levelBesideItsControl(a) && levelBesideItsControl(b));
}

}  // namespace

bool captionsMeet(const PlacedCaption& a, const PlacedCaption& b) {
    const bool sameWay = standsOverItsControl(a) && standsOverItsControl(b) &&
                         (a.box.bottom <= a.control.top) == (b.box.bottom <= b.control.top);
    const bool wordsApart = !severalWords(a.text) && !severalWords(b.text) && sameWay;
    const bool phrases = !(a.heading && b.heading) && !wordsApart;
    return (phrases && grown(a.box, kPhraseGap, 0).rectOverlap(b.box)) ||
           grown(a.box, kCaptionGap, kCaptionLineGap).rectOverlap(b.box) || readAsOneColumn(a, b);
}

namespace {

// What taking a shorter form of a caption costs, in half pixels: a shorter
// form on the side that reads best beats the full caption on a poor one.
constexpr int32_t kShorterFormCost = 12;

// The cheapest free place of the request's texts in font f, each shorter
// form costing more.
PlacedCaption placeIn(const CaptionRequest& request, std::span<const CaptionFont> fonts, size_t f,
                      const CRect& usable, Search& s, const std::vector<PlacedCaption>& nearTaken) {
    PlacedCaption best;
    int32_t bestCost = INT32_MAX;
    for (size_t t = 0; t < request.texts.size(); ++t) {
        const int32_t formCost = int32_t(t) * kShorterFormCost;
        if (formCost >= bestCost) break;
        for (const Place& p : placesOf(s, usable, request, fonts, f, t)) {
            if (p.cost + formCost >= bestCost) break;
            const PlacedCaption here{p.box, request.texts[t], fonts[f].size, request.heading,
                                     request.control};
            if (meetsAnyCaption(here, nearTaken)) continue;
            best = here;
            bestCost = p.cost + formCost;
            break;
        }
    }
    return best;
}

// The search over all requests: each placed in turn, then each left without
// a place tried again where moving one caption placed before makes room.
class Placer {
public:
    Placer(const CaptionArea& area, std::span<const CaptionRequest> requests,
           std::span<const CaptionFont> fonts)
        : requests_(requests), fonts_(fonts), result_(requests.size()) {
        usable_ = area.frame;
        usable_.left += area.margin;
        usable_.top += area.margin;
        usable_.right -= area.margin;
        usable_.bottom -= area.margin;
        for (const CaptionRequest& request : requests)
            searches_.push_back(prepare(area, usable_, request, fonts));
    }

    std::vector<PlacedCaption> run() {
        const std::vector<size_t> order = servingOrder();
        for (size_t i : order) result_[i] = placeAny(i, i);
        for (size_t i : order)
            if (!result_[i].placed()) makeRoom(i);
        for (size_t i : order)
            if (result_[i].placed() && result_[i].text != requests_[i].texts.front())
                regainFullForm(i);
        evenRows();
        evenBlocks();
        return result_;
    }

private:
    // First requests, headings before the others, headings left to right,
    // the rest fewest free places first; then top to bottom, left to right.
    std::vector<size_t> servingOrder() const {
        auto key = [&](size_t i) {
            const CaptionRequest& r = requests_[i];
            return std::tuple(!r.first, !r.heading,
                              r.heading ? r.control.left : searches_[i].freePlaces, r.control.top,
                              r.control.left);
        };
        std::vector<size_t> order(requests_.size());
        std::iota(order.begin(), order.end(), size_t{0});
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return key(a) < key(b); });
        return order;
    }

    // The placed captions near request i's reach, but `except`'s.
    std::vector<PlacedCaption> nearTaken(size_t i, size_t except) const {
        std::vector<PlacedCaption> near;
        for (size_t j = 0; j < result_.size(); ++j)
            if (j != except && result_[j].placed() &&
                apart(result_[j].box).rectOverlap(searches_[i].reach))
                near.push_back(result_[j]);
        return near;
    }

    // Request i's first free place in the first font that has one, with
    // `except`'s caption out of the way.
    PlacedCaption placeAny(size_t i, size_t except) {
        const std::vector<PlacedCaption> near = nearTaken(i, except);
        for (size_t f = 0; f < fonts_.size(); ++f)
            if (PlacedCaption placed =
                    placeIn(requests_[i], fonts_, f, usable_, searches_[i], near);
                placed.placed())
                return placed;
        return {};
    }

    // Each place of request i that only one caption stands in the way of:
    // that caption moves to another place of its own if it has one.
    void makeRoom(size_t i) {
        const CaptionRequest& request = requests_[i];
        for (size_t f = 0; f < fonts_.size(); ++f)
            for (size_t t = 0; t < request.texts.size(); ++t)
                for (const Place& p : placesOf(searches_[i], usable_, request, fonts_, f, t))
                    if (tryPlace(i, {p.box, request.texts[t], fonts_[f].size, request.heading,
                                     request.control}))
                        return;
    }

    // What request i's caption costs where it stands, its form's cost
    // included.
    int32_t costOf(size_t i) {
        const CaptionRequest& request = requests_[i];
        const PlacedCaption& placed = result_[i];
        for (size_t f = 0; f < fonts_.size(); ++f) {
            if (fonts_[f].size != placed.fontSize) continue;
            for (size_t t = 0; t < request.texts.size(); ++t) {
                if (request.texts[t] != placed.text) continue;
                for (const Place& p : placesOf(searches_[i], usable_, request, fonts_, f, t))
                    if (p.box == placed.box) return p.cost + int32_t(t) * kShorterFormCost;
            }
        }
        return INT32_MAX;
    }

    // Whether request i's caption stands where its font keeps the area's
    // clear pixels round its ink.
    bool keepsClear(size_t i) {
        const CaptionRequest& request = requests_[i];
        const PlacedCaption& placed = result_[i];
        for (size_t f = 0; f < fonts_.size(); ++f) {
            if (fonts_[f].size != placed.fontSize || fonts_[f].clear < fonts_.front().clear)
                continue;
            for (size_t t = 0; t < request.texts.size(); ++t) {
                if (request.texts[t] != placed.text) continue;
                for (const Place& p : placesOf(searches_[i], usable_, request, fonts_, f, t))
                    if (p.box == placed.box) return true;
            }
        }
        return false;
    }

    // A caption placed in a shorter form ("Dec" of "Pitch Env Decay") takes
    // its full form in its size at a place that costs no more, where moving
    // one caption, which keeps its own words and size, makes room: a form
    // that leaves out a word says less. A caption keeping its clear pixels
    // keeps them in its full form too: a word meeting a line reads worse
    // than a shorter one.
    void regainFullForm(size_t i) {
        const CaptionRequest& request = requests_[i];
        const int32_t cost = costOf(i);
        const bool clear = keepsClear(i);
        for (size_t f = 0; f < fonts_.size(); ++f) {
            if (fonts_[f].size != result_[i].fontSize ||
                (clear && fonts_[f].clear < fonts_.front().clear))
                continue;
            for (const Place& p : placesOf(searches_[i], usable_, request, fonts_, f, 0)) {
                if (p.cost > cost) break;
                if (tryPlace(
                        i,
                        {p.box, request.texts[0], fonts_[f].size, request.heading, request.control},
                        true))
                    return;
            }
        }
    }

    // Request i at `wanted`, moving the one caption in the way, if any, to
    // another place of its own (in the same text and size, when asked).
    bool tryPlace(size_t i, const PlacedCaption& wanted, bool sameForm = false) {
        size_t blocker = result_.size();
        for (size_t j = 0; j < result_.size(); ++j) {
            if (j == i || !result_[j].placed() || !captionsMeet(wanted, result_[j])) continue;
            if (blocker != result_.size()) return false;
            blocker = j;
        }
        const PlacedCaption before = result_[i];
        result_[i] = wanted;
        if (blocker == result_.size()) return true;
        const PlacedCaption moved = result_[blocker];
        result_[blocker] = placeAny(blocker, blocker);
        const PlacedCaption& now = result_[blocker];
        if (now.placed() &&
            (!sameForm || (now.text == moved.text && now.fontSize == moved.fontSize)))
            return true;
        result_[blocker] = moved;
        result_[i] = before;
        return false;
    }

    // The side of its control a placed caption stands on.
    static Side sideOf(const PlacedCaption& c) {
        if (c.box.bottom <= c.control.top) return Side::kAbove;
        if (c.box.top >= c.control.bottom) return Side::kBelow;
        return c.box.right <= c.control.left ? Side::kLeft : Side::kRight;
    }

    // Each row of like controls whose captions stand on different sides or
    // in different sizes, or of which one found no place, is placed again,
    // whole, on one side in one size.
    void evenRows() {
        std::map<int32_t, std::vector<size_t>> rows;
        for (size_t i = 0; i < requests_.size(); ++i)
            if (requests_[i].row >= 0) rows[requests_[i].row].push_back(i);
        for (auto& [row, members] : rows) {
            std::sort(members.begin(), members.end(), [&](size_t a, size_t b) {
                return requests_[a].control.left < requests_[b].control.left;
            });
            const PlacedCaption& first = result_[members.front()];
            const bool even = std::all_of(members.begin(), members.end(), [&](size_t m) {
                return result_[m].placed() && sideOf(result_[m]) == sideOf(first) &&
                       result_[m].fontSize == first.fontSize;
            });
            if (!even) placeRowOnOneSide(members);
        }
    }

    // Whether the members of one row among these stand on one side in one
    // size.
    bool rowsEven(const std::vector<size_t>& members) const {
        for (size_t a : members)
            for (size_t b : members)
                if (requests_[a].row >= 0 && requests_[a].row == requests_[b].row &&
                    (sideOf(result_[a]) != sideOf(result_[b]) ||
                     result_[a].fontSize != result_[b].fontSize))
                    return false;
        return true;
    }

    // Each block's captions placed again, on the one side that takes the
    // most of them.
    void evenBlocks() {
        std::map<int32_t, std::vector<size_t>> blocks;
        for (size_t i = 0; i < requests_.size(); ++i)
            if (requests_[i].block >= 0) blocks[requests_[i].block].push_back(i);
        for (auto& [block, members] : blocks) {
            std::sort(members.begin(), members.end(), [&](size_t a, size_t b) {
                const CRect &ra = requests_[a].control, &rb = requests_[b].control;
                return std::pair(ra.top, ra.left) < std::pair(rb.top, rb.left);
            });
            placeBlockOnOneSide(members);
        }
    }

    // How a block's arrangement ranks, least first: the fewest captions off
    // its side, then the fewest words left out, the cheapest places.
    using BlockRank = std::tuple<int32_t, int32_t, int32_t>;

    // The block's captions above, then below, each member on that side in
    // the first font that keeps its clear pixels there, else where it finds
    // room; the arrangement that ranks best, or the block as it was where
    // none places every member.
    void placeBlockOnOneSide(const std::vector<size_t>& members) {
        const std::vector<PlacedCaption> before = result_;
        std::vector<PlacedCaption> best;
        BlockRank bestRank{INT32_MAX, INT32_MAX, INT32_MAX};
        for (Side side : {Side::kAbove, Side::kBelow}) {
            for (size_t m : members) result_[m] = {};
            BlockRank rank{0, 0, 0};
            for (size_t m : members) {
                int32_t dropped = INT32_MAX, cost = INT32_MAX;
                for (size_t f = 0; f < fonts_.size() && !result_[m].placed(); ++f)
                    if (fonts_[f].clear >= fonts_.front().clear)
                        result_[m] = placeOnSide(m, f, side, 0, dropped, cost);
                if (!result_[m].placed()) {
                    result_[m] = placeAny(m, m);
                    ++std::get<0>(rank);
                    dropped = 0;
                    cost = 0;
                }
                if (!result_[m].placed()) std::get<0>(rank) = INT32_MAX;
                std::get<1>(rank) += dropped;
                std::get<2>(rank) += cost;
            }
            if (!rowsEven(members)) std::get<0>(rank) = INT32_MAX;
            if (rank < bestRank) {
                bestRank = rank;
                best = result_;
            }
            result_ = before;
        }
        if (std::get<0>(bestRank) != INT32_MAX) result_ = std::move(best);
    }

    // How a row's arrangement ranks, least first: one keeping the clear
    // pixels round its words before one without, then the fewest words left
    // out (a form that leaves out a word says less, and a row of shortened
    // captions reads as one of different things), the larger font, the
    // cheaper places.
    using RowRank = std::tuple<bool, int32_t, size_t, int32_t>;

    // The row's captions on one side in one font, each member left to right
    // at its place leaving out the fewest words, then cheapest, from its
    // form `shortest` on (a member taking its full form may leave its
    // neighbour no room for any); the best arrangement of every font, side
    // and first form, or the row as it was where none takes it whole.
    void placeRowOnOneSide(const std::vector<size_t>& members) {
        const std::vector<PlacedCaption> before = result_;
        std::vector<PlacedCaption> best;
        RowRank bestRank{true, INT32_MAX, SIZE_MAX, INT32_MAX};
        size_t forms = 0;
        for (size_t m : members) forms = std::max(forms, requests_[m].texts.size());
        for (size_t f = 0; f < fonts_.size(); ++f)
            for (Side side : {Side::kAbove, Side::kBelow, Side::kLeft, Side::kRight})
                for (size_t shortest = 0; shortest < forms; ++shortest) {
                    const RowRank rank = placeRow(members, f, side, shortest);
                    if (std::get<1>(rank) != INT32_MAX && rank < bestRank) {
                        bestRank = rank;
                        best = result_;
                    }
                    result_ = before;
                }
        if (!best.empty()) result_ = std::move(best);
    }

    // The row placed in font f on one side from each member's form
    // `shortest` on, and how it ranks; words left out INT32_MAX where a
    // member finds no place.
    RowRank placeRow(const std::vector<size_t>& members, size_t f, Side side, size_t shortest) {
        for (size_t m : members) result_[m] = {};
        RowRank rank{fonts_[f].clear < fonts_.front().clear, 0, f, 0};
        for (size_t m : members) {
            int32_t dropped = INT32_MAX, cost = INT32_MAX;
            const size_t forms = requests_[m].texts.size();
            if (forms > 0)
                result_[m] = placeOnSide(m, f, side, std::min(shortest, forms - 1), dropped, cost);
            if (!result_[m].placed()) {
                std::get<1>(rank) = INT32_MAX;
                return rank;
            }
            std::get<1>(rank) += dropped;
            std::get<3>(rank) += cost;
        }
        return rank;
    }

    static int32_t wordCount(const std::string& text) {
        return int32_t(std::count(text.begin(), text.end(), ' ')) + 1;
    }

    // Request i's free place on one side of its control in font f: the
    // form from `from` on leaving out the fewest words, at its cheapest
    // place.
    PlacedCaption placeOnSide(size_t i, size_t f, Side side, size_t from, int32_t& dropped,
                              int32_t& cost) {
        const CaptionRequest& request = requests_[i];
        const std::vector<PlacedCaption> near = nearTaken(i, i);
        PlacedCaption best;
        for (size_t t = from; t < request.texts.size(); ++t) {
            const int32_t left = wordCount(request.texts[0]) - wordCount(request.texts[t]);
            const int32_t formCost = int32_t(t) * kShorterFormCost;
            for (const Place& p : placesOf(searches_[i], usable_, request, fonts_, f, t)) {
                if (std::pair(left, p.cost + formCost) >= std::pair(dropped, cost)) break;
                const PlacedCaption here{p.box, request.texts[t], fonts_[f].size, request.heading,
                                         request.control};
                if (sideOf(here) != side || meetsAnyCaption(here, near)) continue;
                best = here;
                dropped = left;
                cost = p.cost + formCost;
                break;
            }
        }
        return best;
    }

    std::span<const CaptionRequest> requests_;
    std::span<const CaptionFont> fonts_;
    CRect usable_;
    std::vector<Search> searches_;
    std::vector<PlacedCaption> result_;
};

}  // namespace

namespace {

// The search in these fonts, every font keeping the area's clear pixels
// before every font without.
std::vector<PlacedCaption> placeInFonts(const CaptionArea& area,
                                        std::span<const CaptionRequest> requests,
                                        std::span<const CaptionFont> fonts) {
    std::vector<CaptionFont> tiers;
    for (int32_t clear : {area.clear, 0}) {
        for (CaptionFont font : fonts) {
            font.clear = clear;
            tiers.push_back(std::move(font));
        }
        if (area.clear == 0) break;
    }
    return Placer(area, requests, tiers).run();
}

bool allInSize(const std::vector<PlacedCaption>& placed, int32_t size) {
    return std::all_of(placed.begin(), placed.end(), [size](const PlacedCaption& c) {
        return !c.placed() || c.fontSize == size;
    });
}

}  // namespace

// A frame reads in one size: where a caption finds room only in a smaller
// font than the others, the frame's captions all take the smaller fonts.
std::vector<PlacedCaption> placeCaptions(const CaptionArea& area,
                                         std::span<const CaptionRequest> requests,
                                         std::span<const CaptionFont> fonts) {
    if (fonts.empty() || requests.empty()) return std::vector<PlacedCaption>(requests.size());
    for (size_t first = 0;; ++first) {
        std::vector<PlacedCaption> placed = placeInFonts(area, requests, fonts.subspan(first));
        if (first + 1 == fonts.size() || allInSize(placed, fonts[first].size)) return placed;
    }
}

std::vector<PlacedCaption> placeCaptions(const CaptionArea& area,
                                         std::span<const CaptionRequest> requests,
                                         const CaptionFont& font) {
    const CaptionFont fonts[] = {font};
    return placeCaptions(area, requests, fonts);
}

}  // namespace vintrel::gui
