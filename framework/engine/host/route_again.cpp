// The idle path's second try at a part's routing, and the trace of its miss.
#include "framework/engine/host/route_again.h"

#include "framework/base/system/os_lib.h"
#include "framework/base/threads/command_codes.h"
#include "framework/engine/host/synth.h"

namespace {

// Set on the idle thread while it makes a routing again: a miss then is
// traced, not posted, so that a hand-over never to be had is not tried for
// ever.
thread_local bool routingAgain = false;

}  // namespace

void route_again::later(Synth& synth, int part, Routing routing) {
    if (routingAgain) {
        debugTrace("engine: part %d keeps its old routing: its hand-over was not to be had", part);
        return;
    }
    synth.pushIdleCommand(idle_command::kRouteAgain, part, routing, nullptr, nullptr,
                          CmdBuffer_c::kAppend);
}

void route_again::make(Synth& synth, const CmdRecord& record) {
    routingAgain = true;
    if (record.second == kProgram) {
        synth.patchRouteProgram(record.first);
    } else {
        synth.applyPartOutput(record.first);
    }
    routingAgain = false;
}
