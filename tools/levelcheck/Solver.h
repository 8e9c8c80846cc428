// The level solver: searches the orders in which a player may remove a level's blocks, with the
// waits between taps as part of the search where something is still moving, and reports which of
// them complete the level and with how many leaves. Hints are off, so every tap is taken.
//
// Each state of the search is kept by forking the process, so a branch continues from the exact
// physics state of its parent instead of replaying the taps before it. A level at rest that was
// reached before by other taps (the same blocks gone, bodies in the same places) is not searched
// again: what was found from it the first time is reused.
#pragma once

#include <string>
#include <vector>

#include "host/scene/Template.h"
#include "tools/levelcheck/PlayWorld.h"

namespace grove::levelcheck {

struct SolveOptions {
    PlayView view;
    float delta = 0.02f;
    // Waits after a tap, tried while the level is still moving; waiting until it rests is always tried.
    std::vector<double> quickWaits{0.3};
    // Quick taps one after another before the level rests again; each one multiplies the search.
    int maxQuickInARow = 1;
    double settleMax = 8;   // longest wait for the level to come to rest
    long maxNodes = 60000;  // taps tried before the search gives up (reported as cut)
};

struct SolveResult {
    std::string name;
    int blocks = 0;
    // Tap sequences that complete the level. A tap made while something still moves (after a
    // quick wait) and the same tap once all is at rest count as two sequences.
    long orders = 0;
    long threeLeavesOrders = 0;  // of them, those that collect every leaf
    int fewestTaps = -1;      // -1: nothing completes it
    std::string fewestOrder;  // "B0 B2+0.3": +w means tapped w s after the tap before, not at rest
    int bestLeaves = 0;       // most leaves of any completing sequence
    std::string threeLeavesOrder;  // one sequence that completes with every leaf, if any
    bool trivial = false;     // a single tap completes it
    long nodes = 0;
    bool cut = false;
    std::string fault;        // the search could not run
};

SolveResult Solve(const std::vector<const Template*>& levels, int index, const std::string& name,
                  const SolveOptions& options);

}  // namespace grove::levelcheck
