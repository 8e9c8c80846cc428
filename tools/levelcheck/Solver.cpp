/*
 * Counts the tap orders that complete a level by a depth-first search over forked processes.
 * AfterTap branches on how long to wait, AtRest and Taps go on from there, and Taps calls AfterTap
 * again for each block it removes. Every branch runs through InChild, which leaves the parent's
 * world untouched and hands back a Found through shared memory. Results are added up on the way
 * out, each tap putting its name in front of the orders below it. Parents wait for their child, so
 * one process of a search works at a time and the shared block needs no locks.
 */
#include "tools/levelcheck/Solver.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>

#include "host/runtime/Time.h"
#include "level/Block.h"
#include "level/Seed.h"
#include "level/Star.h"
#include "host/physics/Rigidbody.h"
#include "tools/levelcheck/LevelCheck.h"
#include "tools/levelcheck/PlayWorld.h"

namespace grove::levelcheck {
namespace {

// Fixed size, so that a Found holds no pointers into one process's heap. Text beyond 119
// characters is cut off.
constexpr std::size_t kOrderText = 120;

// What was found from one state: how many tap sequences complete the level from there, the
// fewest taps among them, and the best leaves. Plain data: it crosses processes in shared memory.
struct Found {
    long count = 0;
    long threeCount = 0;  // of them, those that collect every leaf
    int fewest = -1;
    int bestLeaves = -1;
    char fewestOrder[kOrderText] = {};
    char threeOrder[kOrderText] = {};
};

void SetText(char* to, const std::string& s) {
    std::snprintf(to, kOrderText, "%s", s.c_str());
}

// `tap` done before everything in `from`.
Found After(const std::string& tap, const Found& from) {
    Found f = from;
    if (f.count == 0) return f;
    f.fewest = from.fewest + 1;
    SetText(f.fewestOrder, from.fewestOrder[0] ? tap + " " + from.fewestOrder : tap);
    // A completion right here has no order text yet; one further down already has its own.
    if (from.threeOrder[0] || (from.threeCount > 0 && from.fewest == 0))
        SetText(f.threeOrder, from.threeOrder[0] ? tap + " " + from.threeOrder : tap);
    return f;
}

// Merges a sibling branch. On equal tap counts the earlier order stays, and threeOrder is the
// first one found, not the shortest.
void Add(Found& into, const Found& f) {
    if (f.count == 0) return;
    into.count += f.count;
    into.threeCount += f.threeCount;
    if (into.fewest < 0 || f.fewest < into.fewest) {
        into.fewest = f.fewest;
        std::memcpy(into.fewestOrder, f.fewestOrder, kOrderText);
    }
    if (f.bestLeaves > into.bestLeaves) into.bestLeaves = f.bestLeaves;
    if (!into.threeOrder[0] && f.threeOrder[0]) std::memcpy(into.threeOrder, f.threeOrder, kOrderText);
}

constexpr std::size_t kMemoSize = 1 << 15;  // settled states remembered per level
// Slots 1 to 255 are used. Each tap nests two forks, one for the tap and one for the wait after
// it, so completing with n taps needs depth 2n + 1, which allows 127 taps.
constexpr int kMaxDepth = 256;

// Lives in mapped memory where no constructor runs, so all zeros must be a valid start for it: no
// nodes, no flags, and a key of 0 for a free memo entry.
struct Shared {
    long nodes;
    long maxNodes;
    bool cut;
    bool failed;
    Found slots[kMaxDepth];  // a child's result, by its nesting depth
    struct Entry {
        std::uint64_t key;
        Found found;
    } memo[kMemoSize];
};

// Multiplying after each value makes the result depend on the order of the values as well as on
// the values.
std::uint64_t Mix(std::uint64_t h, std::int64_t v) {
    h ^= std::uint64_t(v);
    return h * 1099511628211ull;
}
// Rounds to the nearest cell, so small physics differences fall together: with a cell of 0.1, both
// 0.26 and 0.34 give 3.
std::int64_t Grid(float v, float cell) { return std::llround(v / cell); }

class Search {
public:
    Search(PlayWorld& w, const SolveOptions& o, Shared* s) : w_(w), o_(o), s_(s) {}

    // From the state right after a tap (or the level's start); `quickInARow` taps since the level
    // was last at rest.
    Found AfterTap(int quickInARow = 0) {
        Found total;
        // The level's start counts as a node too. Once cut is set, InChild starts nothing more, so
        // the search unwinds and keeps what it has found so far.
        if (++s_->nodes > s_->maxNodes) {
            s_->cut = true;
            return total;
        }
        Add(total, InChild([&] { return AtRest(); }));
        // With the default limit of 1, a tap made at rest may be followed by a quick one, but
        // after that the level has to rest before the next. The level's start is treated like a
        // tap, so even the first tap can carry a wait.
        if (quickInARow >= o_.maxQuickInARow) return total;
        for (double wait : o_.quickWaits) {
            Add(total, InChild([&]() -> Found {
                // The small margin absorbs rounding in the summed frame times: 0.3 s at 0.02 s a
                // frame should take 15 steps, not 16. The wait starts after the tap's two frames.
                const double until = Time::time() + wait - 1e-9;
                while (!w_.Over() && Time::time() < until) w_.host.Step();
                // Over or at rest already: the wait until rest covers this branch.
                if (w_.Over() || w_.Quiet()) return {};
                return Taps(wait, quickInARow + 1);
            }));
        }
        return total;
    }

private:
    Found AtRest() {
        // The result is not checked: a level still moving after settleMax is searched from where
        // it stands.
        w_.Settle(o_.settleMax);
        if (w_.Completed()) {
            // A completion ends the branch with no taps of its own and no order text. After adds
            // both as the calls return.
            Found f;
            f.count = 1;
            f.fewest = 0;
            f.bestLeaves = w_.Leaves();
            f.threeCount = f.bestLeaves >= kLeavesPerLevel ? 1 : 0;
            return f;
        }
        if (w_.Lost()) return {};
        const std::uint64_t key = StateKey();
        std::size_t slot = key % kMemoSize;
        // Looks through up to 64 entries from the key's own slot. Entries are never removed, so a
        // free one means the key was not stored.
        for (std::size_t probe = 0; probe < 64; ++probe) {
            auto& e = s_->memo[(slot + probe) % kMemoSize];
            if (e.key == key) return e.found;
            if (e.key == 0) break;
        }
        // The level is at rest, so the tap gets no wait suffix and the count of quick taps starts
        // again from 0.
        Found f = Taps(-1, 0);
        // Probes again from the start, because the searches below may have filled entries that
        // were free before. A cut search is not stored, as its result is only partial. With no
        // free entry in reach the state is just searched again next time.
        for (std::size_t probe = 0; probe < 64 && !s_->cut; ++probe) {
            auto& e = s_->memo[(slot + probe) % kMemoSize];
            if (e.key == 0) {
                e.key = key;
                e.found = f;
                break;
            }
        }
        return f;
    }

    Found Taps(double wait, int quickInARow) {
        Found total;
        // Stays valid through the loop, since taps happen in children and this process's level
        // does not move.
        const std::size_t count = w_.Blocks().size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!w_.Blocks()[i]->onTouchEnable) continue;
            Add(total, InChild([&]() -> Found {
                Block* b = w_.Blocks()[i];
                std::string tap = b->gameObject().name;
                // A wait of 0.3 turns "B0" into "B0+0.3"; a negative wait marks a tap made at
                // rest.
                if (wait >= 0) {
                    char buf[16];
                    std::snprintf(buf, sizeof buf, "+%g", wait);
                    tap += buf;
                }
                if (!w_.Tap(*b)) return {};  // another collider took the tap
                return After(tap, AfterTap(quickInARow));
            }));
        }
        return total;
    }

    // The level at rest, as far as what can still happen goes.
    std::uint64_t StateKey() const {
        std::uint64_t h = 1469598103934665603ull;
        for (Block* b : w_.Blocks()) {
            // Blocks are mixed in child order, so it matters which one was tapped and not just how
            // many. Places are added only for blocks whose bodies can move by themselves.
            h = Mix(h, b->onTouchEnable ? 1 : 2);
            Rigidbody* body = b->GetComponent<Rigidbody>();
            if (body && !body->isKinematic) {
                Vec3 p = b->transform().position();
                h = Mix(Mix(Mix(h, Grid(p.x, 0.1f)), Grid(p.y, 0.1f)), Grid(b->transform().eulerAngles().z, 3));
            }
        }
        SceneObject* root = w_.level();
        for (Seed* seed : root->GetComponentsInChildren<Seed>()) {
            Vec3 p = seed->transform().position();
            h = Mix(Mix(Mix(h, Grid(p.x, 0.1f)), Grid(p.y, 0.1f)), seed->GetComponent<Rigidbody>() ? 3 : 4);
        }
        for (Star* star : root->GetComponentsInChildren<Star>()) h = Mix(h, Grid(star->transform().position().x, 0.1f));
        // Leaves belong in the key because the stored bestLeaves is a total for the whole level:
        // two states alike but for the leaves taken so far must not share a result.
        h = Mix(Mix(h, w_.SeedsLeft()), w_.Leaves());
        // 0 marks a free memo entry, so no state may have it as its key.
        return h == 0 ? 1 : h;
    }

    Found InChild(const std::function<Found()>& body) {
        Found none;
        if (s_->cut || depth_ + 1 >= kMaxDepth) return none;
        // A child inherits unwritten stdio text, and its own nested call here would write it a
        // second time. Flushing before the fork leaves nothing to repeat.
        std::fflush(nullptr);
        const int mine = ++depth_;
        // Siblings at one depth share a slot in turn, which works because the parent copies each
        // result out before starting the next. Deeper branches use higher slots.
        s_->slots[mine] = Found{};
        pid_t pid = ::fork();
        if (pid < 0) {
            s_->failed = true;
            --depth_;
            return none;
        }
        // The child leaves by _exit, so it does not unwind into the parent's callers or run exit
        // handlers and destructors on its copy of the world.
        if (pid == 0) {
            s_->slots[mine] = body();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        --depth_;
        // A crashed or failed child loses only its own branch. The search goes on, and Solve
        // reports the fault beside the counts.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            s_->failed = true;
            return none;
        }
        return s_->slots[mine];
    }

    PlayWorld& w_;
    const SolveOptions& o_;
    Shared* s_;
    int depth_ = 0;
};

}  // namespace

SolveResult Solve(const std::vector<const Template*>& levels, int index, const std::string& name,
                  const SolveOptions& options) {
    SolveResult r;
    r.name = name;
    // An anonymous shared mapping is inherited across fork, so writes by any descendant are seen
    // here. Ordinary memory would be copied and the results lost.
    void* mem = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (mem == MAP_FAILED) {
        r.fault = std::string("no shared memory for the search: ") + std::strerror(errno);
        return r;
    }
    auto* shared = static_cast<Shared*>(mem);  // zero-filled by the kernel
    shared->maxNodes = options.maxNodes;
    Found found;
    {
        PlayWorld w(levels, options.delta, options.view);
        if (w.Open(index, false)) {
            r.blocks = int(w.Blocks().size());
            Search search(w, options, shared);
            found = search.AfterTap();
        } else {
            r.fault = "the level's clone never appeared";
        }
    }
    // The counters must be read before the mapping is released; found is already a copy of its
    // own.
    r.nodes = shared->nodes;
    r.cut = shared->cut;
    if (shared->failed && r.fault.empty()) r.fault = "a branch of the search could not be run";
    ::munmap(mem, sizeof(Shared));

    r.orders = found.count;
    r.threeLeavesOrders = found.threeCount;
    // When nothing completes the level, fewestTaps is -1 and bestLeaves is reported as 0, not the
    // internal -1. A level that completes with no tap gives 0 with an empty order, and so is not
    // trivial.
    r.fewestTaps = found.count ? found.fewest : -1;
    r.fewestOrder = found.fewestOrder;
    r.bestLeaves = found.count ? found.bestLeaves : 0;
    r.threeLeavesOrder = found.threeOrder;
    r.trivial = r.fewestTaps == 1;
    return r;
}

}  // namespace grove::levelcheck
