// ModulationMatrix: binding, compilation into the nine lists, and the three
// list kernels.
#include "framework/engine/voices/modulation_matrix.h"

#include <algorithm>
#include <iterator>

using modulation::Kind;
using modulation::Link;
using modulation::Rate;

namespace {

void applyAdd(const Link* link, int count) {
    for (int i = 0; i < count; ++i, ++link) {
        *link->destination = *link->source * *link->depth + *link->destination;
    }
}

void applyMultiply(const Link* link, int count) {
    for (int i = 0; i < count; ++i, ++link) {
        *link->destination = (*link->source * *link->depth + 1.0f) * *link->destination;
    }
}

// A positive depth pulls the value down towards (1 - depth) as the source
// falls from 1 to 0; a negative depth scales as the multiply kind does.
void applyBipolarScale(const Link* link, int count) {
    for (int i = 0; i < count; ++i, ++link) {
        const float s = *link->source;
        const float d = *link->depth;
        const float factor = d > 0.0f ? 1.0f - (1.0f - s) * d : d * s + 1.0f;
        *link->destination = factor * *link->destination;
    }
}

}  // namespace

ModulationMatrix::ModulationMatrix() {
    for (modulation::Source& s : sources_) s.value = &oneForSources_;
    for (int i = 0; i < kConnections; ++i) destinations_[i].value = &oneForDestinations_;
}

void ModulationMatrix::setSource(int index, const float* value, bool blockRate,
                                 bool bipolarCapable) {
    if (index < 0 || index >= kSources || value == nullptr) return;
    sources_[index] = {value, blockRate, bipolarCapable};
}

void ModulationMatrix::setDestination(int index, float* value, bool additive, bool noteStart) {
    if (index < 0 || index >= kDestinations || value == nullptr) return;
    destinations_[index] = {value, additive, noteStart, true};
}

// A connection is compiled only when both numbers lie inside the tables and
// its destination was bound: a stored program can name anything.
bool ModulationMatrix::compilable(const Connections& c, int j) const {
    const int s = c.sources[j];
    const int d = c.destinations[j];
    return s >= 0 && s < kSources && d >= 0 && d < kDestinations && destinations_[d].bound;
}

// Block rate when the source changes at most once per block and nothing that
// changes faster modulates the connection's depth. Several connections on
// one depth must all be block rate.
bool ModulationMatrix::isBlockRate(const Connections& c, int j, int depth) const {
    if (depth > kMaxRateDepth) return true;
    if (!sources_[c.sources[j]].blockRate) return false;
    if (c.firstDepthDestination < 0 || j >= c.depthDestinations) return true;
    for (int i = 0; i < c.count; ++i) {
        if (c.destinations[i] == c.firstDepthDestination + j && compilable(c, i) &&
            !isBlockRate(c, i, depth + 1)) {
            return false;
        }
    }
    return true;
}

void ModulationMatrix::append(Rate rate, Kind kind, const Link& link) {
    int& n = counts_[rate][kind];
    if (n < kConnections) lists_[rate][kind][n++] = link;
}

void ModulationMatrix::compile(const Connections& given, const float* depths, bool bipolarScale) {
    bipolarScale_ = bipolarScale;
    for (auto& rate : counts_) std::fill(std::begin(rate), std::end(rate), 0);
    const bool readable =
        given.sources != nullptr && given.destinations != nullptr && depths != nullptr;
    Connections c = given;
    c.count = readable ? std::clamp(given.count, 0, kConnections) : 0;
    c.depthDestinations =
        c.firstDepthDestination < 0 ? 0 : std::clamp(c.depthDestinations, 0, kConnections);
    const int n = c.count;

    // A connection that modulates another's depth is applied before it: its
    // level is one above the level of the connection it modulates.
    int level[kConnections] = {};
    const int cap = c.depthDestinations + 1;
    for (bool changed = true; changed && c.depthDestinations > 0;) {
        changed = false;
        for (int j = 0; j < n; ++j) {
            if (c.destinations[j] < c.firstDepthDestination) continue;
            const int target = c.destinations[j] - c.firstDepthDestination;
            if (target >= c.depthDestinations || target >= n) continue;
            const int next = std::min(level[target] + 1, cap);
            if (next != level[j]) {
                level[j] = next;
                changed = true;
            }
        }
    }
    const int top = *std::max_element(level, level + std::max(n, 1));
    for (int l = top; l >= 0; --l) {
        for (int j = 0; j < n; ++j) {
            if (level[j] != l || !compilable(c, j)) continue;
            const modulation::Source& s = sources_[c.sources[j]];
            const modulation::Destination& d = destinations_[c.destinations[j]];
            const Rate rate = d.noteStart            ? modulation::kNoteStart
                              : isBlockRate(c, j, 0) ? modulation::kBlock
                                                     : modulation::kControlStep;
            const Kind kind = d.additive                         ? modulation::kAdd
                              : bipolarScale && s.bipolarCapable ? modulation::kBipolarScale
                                                                 : modulation::kMultiply;
            append(rate, kind, Link{s.value, &depths[j], d.value});
        }
    }
    for (int r = 0; r < modulation::kRates; ++r) {
        for (int k = 0; k < modulation::kKinds; ++k) {
            std::fill(&lists_[r][k][counts_[r][k]], &lists_[r][k][kConnections + 1], Link{});
        }
    }
}

void ModulationMatrix::applyList(Rate rate, Kind kind) const {
    const Link* list = lists_[rate][kind];
    const int count = counts_[rate][kind];
    switch (kind) {
        case modulation::kAdd:
            applyAdd(list, count);
            break;
        case modulation::kMultiply:
            applyMultiply(list, count);
            break;
        default:
            applyBipolarScale(list, count);
            break;
    }
}

void ModulationMatrix::applyRate(Rate rate) const {
    applyList(rate, modulation::kAdd);
    applyList(rate, modulation::kMultiply);
    if (bipolarScale_) applyList(rate, modulation::kBipolarScale);
}

void ModulationMatrix::applyNoteStart() const {
    applyList(modulation::kNoteStart, modulation::kMultiply);
    applyList(modulation::kNoteStart, modulation::kAdd);
}
