// The patch bay's connections and their delivery to block members.
#include "framework/engine/buses/audio_patch_bay.h"

#include <new>

#include "framework/base/parts/part.h"
#include "framework/engine/blocks/registered_blocks.h"

namespace {

// A negative capacity gives no list, which makes the patch bay invalid; with nothrow, a failed
// allocation does the same instead of throwing.
std::unique_ptr<BusConnection[]> allocateList(int capacity) {
    if (capacity < 0) return nullptr;
    return std::unique_ptr<BusConnection[]>(new (std::nothrow)
                                                BusConnection[static_cast<size_t>(capacity)]);
}

}  // namespace

AudioPatchBay_c::AudioPatchBay_c(int fixedCapacity, int conditionalCapacity,
                                 const RegisteredBlocks* blocks)
    : fixedCapacity_(fixedCapacity),
      conditionalCapacity_(conditionalCapacity),
      fixedList_(allocateList(fixedCapacity)),
      conditionalList_(allocateList(conditionalCapacity)),
      blocks_(blocks) {
    // Calls that reach the lists or the block table test valid_ first, so an invalid bay leaves
    // them untouched.
    valid_ = fixedList_ != nullptr && conditionalList_ != nullptr && blocks_ != nullptr;
}

AudioPatchBay_c::~AudioPatchBay_c() = default;

BusConnection* AudioPatchBay_c::entries(List list) const {
    // Any value other than kFixedList selects the conditional list.
    return list == kFixedList ? fixedList_.get() : conditionalList_.get();
}

const BusConnection* AudioPatchBay_c::entry(List list, int index) const {
    // This also guards notifyTargets: an invalid bay, or the index -1 that connect passes when no
    // fixed entry exists, gives null.
    if (!valid_ || index < 0 || index >= count(list)) return nullptr;
    return &entries(list)[index];
}

bool AudioPatchBay_c::addEntry(List list, const char* name, int16_t blockIndex, int16_t firstSlot,
                               int16_t lastSlot, InBuffer2_c* mainBus, InBuffer2_c* auxBus,
                               Part_c* selectorPart, int16_t selectorParameter,
                               int16_t selectorValue) {
    if (!valid_) return false;
    // A selector parameter is read from its part at every delivery.
    if (selectorParameter != -1 && selectorPart == nullptr) return false;
    const BusConnection added{name,     blockIndex,   mainBus,           auxBus,       firstSlot,
                              lastSlot, selectorPart, selectorParameter, selectorValue};
    BusConnection* rows = entries(list);
    int* n = counter(list);
    // This linear scan of the list so far runs only while connections are made.
    for (int i = 0; i < *n; ++i) {
        if (rows[i].duplicates(added)) return false;
    }
    // The list never grows past its capacity, whoever calls.
    if (*n >= capacity(list)) return false;
    // The entry is filed before the count rises, so its index is its list position; indices reach
    // the slot index in rising order, which its merge walk needs.
    if (list == kConditionalList) conditionalBySlot_.add(*n, firstSlot, lastSlot);
    rows[(*n)++] = added;
    return true;
}

int AudioPatchBay_c::connect(const char* name, int16_t blockIndex, int16_t firstSlot,
                             int16_t lastSlot, InBuffer2_c* mainBus, InBuffer2_c* auxBus,
                             Part_c* selectorPart, int16_t selectorParameter,
                             int16_t selectorValue) {
    const bool fixed = firstSlot == -1 && lastSlot == -1 && selectorParameter == -1;
    const List list = fixed ? kFixedList : kConditionalList;
    // A full list answers its capacity without trying to append.
    if (count(list) >= capacity(list)) return capacity(list);
    // The result is not needed: a duplicate appends nothing, and the count returned below shows
    // that.
    addEntry(list, name, blockIndex, firstSlot, lastSlot, mainBus, auxBus, selectorPart,
             selectorParameter, selectorValue);
    // A fixed entry is delivered at once with slot -1, so every member's buses are set;
    // conditional entries wait for routeProgram or routePart.
    if (fixed) notifyTargets(kFixedList, -1, fixedCount_ - 1);
    return count(list);
}

int AudioPatchBay_c::connectAlways(const char* name, int16_t blockIndex, InBuffer2_c* mainBus,
                                   InBuffer2_c* auxBus, Part_c* selectorPart,
                                   int16_t selectorParameter, int16_t selectorValue) {
    // With both slots -1 the connection is fixed only when selectorParameter is also -1; otherwise
    // it is conditional on the selector alone.
    return connect(name, blockIndex, -1, -1, mainBus, auxBus, selectorPart, selectorParameter,
                   selectorValue);
}

template <typename Visit>
void AudioPatchBay_c::forEachHolding(int slot, Visit&& visit) const {
    // One reader serves the whole walk, so consecutive entries with the same selector part and
    // parameter read the value once.
    SelectorReader selector(slot);
    const auto holding = [this, slot, &selector, &visit](int i) {
        const BusConnection& c = conditionalList_[i];
        // An entry that does not hold answers true so the walk goes on; one that holds answers
        // what visit answers. Range and selector are tested here because the index only narrows
        // the candidates.
        return !(c.inRange(slot) && selector.matches(c)) || visit(i, c);
    };
    // True means the index answered, including a stop by visit. False means it could not, so the
    // whole list is walked in the same order.
    if (conditionalBySlot_.forEachFor(slot, holding)) return;
    for (int i = 0; i < conditionalCount_; ++i) {
        if (!holding(i)) return;
    }
}

// The slot is a part program's. Blocks of fx programs number their slots
// otherwise (their slot n is send unit n, which part n's program does not
// concern): their members take their connections when they start (routePart),
// never from another part's routing, which would rewrite them beside their
// render.
void AudioPatchBay_c::routeProgram(int slot) {
    if (!valid_) return;
    forEachHolding(slot, [this, slot](int i, const BusConnection& c) {
        const RegisteredBlock* block = blocks_->at(c.blockIndex);
        // Blocks of other kinds, and indices outside the table, are skipped.
        if (block != nullptr && block->kind == kBlockPartPrograms) {
            notifyTargets(kConditionalList, slot, i);
        }
        // Always true, so every holding entry is delivered, not only the first.
        return true;
    });
}

void AudioPatchBay_c::routePart(Part_c* part, int slot) {
    if (!valid_ || part == nullptr) return;
    forEachHolding(slot, [this, part, slot](int, const BusConnection& c) {
        const RegisteredBlock* block = blocks_->at(c.blockIndex);
        // Entries whose block does not list the part are passed over.
        if (block == nullptr || block->indexOf(part) < 0) return true;
        part->routeOutputBuses(slot, c.mainBus, c.auxBus);
        // False stops the walk: the first holding entry wins, so list order decides between
        // overlapping connections.
        return false;
    });
}

void AudioPatchBay_c::notifyTargets(List list, int slot, int index) {
    const BusConnection* c = entry(list, index);
    if (c == nullptr) return;
    const RegisteredBlock* block = blocks_->at(c->blockIndex);
    if (block == nullptr) return;
    // A real slot reaches only the members currently on that slot, through the block table.
    if (slot != -1) {
        // Only the members playing the slot take its routing.
        blocks_->forEachMemberOnSlot(c->blockIndex, slot, [c, slot](Part_c& part) {
            part.routeOutputBuses(slot, c->mainBus, c->auxBus);
        });
        return;
    }
    // With slot -1, every present member, last to first, has its buses set outright; null members
    // are skipped.
    for (int i = block->count - 1; i >= 0; --i) {
        if (Part_c* part = block->member(i)) part->setOutputBuses(c->mainBus, c->auxBus);
    }
}
