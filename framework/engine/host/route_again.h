// A part's routing (the output its "Output Selection" names, or the patch
// bay's routing of its program) is made inside the part's hand-over. Where
// that could not be had (the audio thread only tries; another thread's
// bounded wait gave up) the setting is written but the part still renders
// into its old buses: the idle path makes the routing again, once, and
// traces a second miss rather than trying for ever.
//
// Threads: later from any thread; make on the idle path, under the engine
// lock.
#pragma once

struct CmdRecord;
class Synth;

namespace route_again {

enum Routing { kOutput = 0, kProgram = 1 };

// Posts the idle record that makes the part's routing again.
void later(Synth& synth, int part, Routing routing);
// The idle record's work.
void make(Synth& synth, const CmdRecord& record);

}  // namespace route_again
