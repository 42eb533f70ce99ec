// Three pad engines of one process, each made with the same scanned items, run
// a program of saves, overwrites, removals, criteria, requests and
// re-creations. After every step a valid list holds exactly the items its
// criteria select, in name order; at the end, once each has applied the shared
// log, every engine holds the items of a serial replay of that log, in order.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>

#include "fuzz/engine_ops.h"
#include "librarian/search/librarian_engines.h"

namespace {

using namespace Tool::Search;
using fuzzing::EngineOp;

// The path is the name with ".KQ_V_Pad" appended, so "kick" gives "kick.KQ_V_Pad".
LibrarianPadItem_c pad(const char* name, int32_t rating) {
    LibrarianPadItem_c item;
    item.name = name;
    item.path = TextString(name) + ".KQ_V_Pad";
    item.rating = rating;
    return item;
}

// Owns the shared globals and three engines built from them; step() runs one operation and then
// checks all of them.
class EngineRun {
public:
    EngineRun() {
        for (auto& engine : engines_) engine = makeEngine();
    }

    void step(fuzzing::EngineOpReader& in) {
        // The op byte is taken modulo Count, so the Count case below is never reached; missing
        // bytes read as 0, so a truncated input decodes as a Save on engine 0.
        const auto op = static_cast<EngineOp>(in.byte() % static_cast<uint8_t>(EngineOp::Count));
        PadEngine& engine = *engines_[in.byte() % fuzzing::kEngines];
        switch (op) {
            case EngineOp::Save:
                // The rating is 0..10; false marks a user save, unlike the scanned items that
                // makeEngine adds with true.
                engine.addItem(pad(name(in), in.byte() % 11), false);
                break;
            case EngineOp::Overwrite:
                overwrite(engine, name(in), in.byte() % 11);
                break;
            case EngineOp::Remove:
                engine.removeItemByName(name(in));
                break;
            case EngineOp::SetCriteria:
                setCriteria(engine, in);
                break;
            case EngineOp::Results:
                // The list index reaches kPadEngineLists + 1, two beyond the count the engines are
                // built with.
                engine.getResults(in.byte() % (kPadEngineLists + 2));
                break;
            case EngineOp::Recreate:
                recreate(engine);
                break;
            case EngineOp::Count:
                break;
        }
        // Every engine is checked, not only the one stepped, since they share state through
        // shared_.
        for (const auto& e : engines_) checkValidLists(*e);
    }

    // Every engine, having applied the log, holds what a fresh engine does.
    void checkAgainstSerialReplay() {
        // A fresh engine applies the whole shared log, serving as the serial replay to compare
        // against.
        const auto replay = makeEngine();
        replay->applyPending();
        for (const auto& engine : engines_) {
            engine->applyPending();
            if (engine->items().size() != replay->items().size()) std::abort();
            for (size_t i = 0; i < replay->items().size(); ++i) {
                // Items must match one by one in the same order, compared through their cache
                // lines.
                if (engine->items()[i]->toCacheLine() != replay->items()[i]->toCacheLine())
                    std::abort();
            }
        }
    }

private:
    static const char* name(fuzzing::EngineOpReader& in) {
        return fuzzing::kNames[in.byte() % fuzzing::kNameCount];
    }

    // Every engine starts with kick, snare and hat at rating 1, then markFilled("").
    std::unique_ptr<PadEngine> makeEngine() {
        auto engine = std::make_unique<PadEngine>(kPadEngineLists, shared_);
        for (const char* scanned : {"kick", "snare", "hat"}) engine->addItem(pad(scanned, 1), true);
        engine->markFilled("");
        return engine;
    }

    static void overwrite(PadEngine& engine, const char* name, int32_t rating) {
        engine.removeItemByName(name);
        engine.addItem(pad(name, rating), false);
    }

    // Assigning the new engine destroys the old one, so `engine` must not be used after this call;
    // step only breaks out of the switch.
    void recreate(PadEngine& engine) {
        for (auto& e : engines_) {
            if (e.get() == &engine) e = makeEngine();
        }
    }

    static void setCriteria(PadEngine& engine, fuzzing::EngineOpReader& in) {
        // The bytes are read in order: list, name flag, name index only if bit 7 is set, name
        // operator, rating, rating operator, match-all.
        const uint32_t list = in.byte() % (kPadEngineLists + 2);
        LibrarianPadCriteria_c criteria;
        const uint8_t nameByte = in.byte();
        // With 0x83 the template name is the first 3 characters of the next name, e.g. "kick"
        // becomes "kic".
        if (nameByte & 0x80) criteria.getTemplate().name = TextString(name(in)).left(nameByte & 3);
        criteria.nameOperator = in.byte() % 4;
        // The byte is read as signed, so the rating is -11..11; 0xF5 gives -11.
        criteria.getTemplate().rating = static_cast<int8_t>(in.byte()) % 12;
        criteria.ratingOperator = in.byte() % 6;
        criteria.matchAll = (in.byte() & 1) != 0;
        engine.setCriteria(list, criteria);
    }

    // A valid list holds each selected item once, nothing else, in name order.
    static void checkValidLists(const PadEngine& engine) {
        std::set<const LibrarianPadItem_c*> held;
        for (const auto& item : engine.items()) held.insert(item.get());
        for (uint32_t i = 0; i < engine.listCount(); ++i) {
            const auto& list = engine.list(i);
            if (!list.valid) continue;
            size_t selected = 0;
            for (const auto& item : engine.items())
                selected += selects(list.criteria, *item) ? 1 : 0;
            // The count must equal the number of items selected, and the set built below must be
            // the same size, which rules out duplicates.
            if (list.results.size() != selected) std::abort();
            const std::set<const LibrarianPadItem_c*> listed(list.results.begin(),
                                                             list.results.end());
            if (listed.size() != selected) std::abort();
            for (size_t r = 0; r < list.results.size(); ++r) {
                const LibrarianPadItem_c* item = list.results[r];
                // Each entry must be an item the engine holds, and one the criteria select.
                if (!held.count(item) || !selects(list.criteria, *item)) std::abort();
                // Neighbours must not go down in name order.
                if (r > 0 && list.results[r - 1]->getName().compareTo(item->getName(), false) > 0)
                    std::abort();
            }
        }
    }

    static bool selects(const LibrarianPadCriteria_c& criteria, const LibrarianPadItem_c& item) {
        // Empty criteria select every item.
        return criteria.isEmpty() || criteria.matches(item);
    }

    // Destroyed after the engines (members go in reverse order).
    LibrarianKindGlobals shared_;
    std::array<std::unique_ptr<PadEngine>, fuzzing::kEngines> engines_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EngineRun run;
    fuzzing::EngineOpReader in(data, size);
    // Stops after 400 steps or when the input runs out, then checks the replay once.
    for (int steps = 0; !in.done() && steps < 400; ++steps) run.step(in);
    run.checkAgainstSerialReplay();
    return 0;
}
