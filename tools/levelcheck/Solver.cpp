#include "tools/levelcheck/Solver.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <set>
#include <sstream>

#include "host/runtime/Time.h"
#include "level/Block.h"
#include "tools/levelcheck/LevelCheck.h"
#include "tools/levelcheck/PlayWorld.h"

namespace grove::levelcheck {
namespace {

// Shared by every process of one search.
struct SearchState {
    long nodes;
    long maxNodes;
    bool cut;
    bool forkFailed;
};

struct Tap {
    std::string block;
    double wait;  // < 0: waited until the level came to rest
};

class Search {
public:
    Search(PlayWorld& w, const SolveOptions& o, SearchState* shared, int recordFd)
        : w_(w), o_(o), shared_(shared), fd_(recordFd) {}

    // The state right after the last tap of `path` (or the level's start).
    void Explore(std::vector<Tap>& path) {
        if (++shared_->nodes > shared_->maxNodes) {
            shared_->cut = true;
            return;
        }
        InChild([&] {
            w_.Settle(o_.settleMax);
            if (w_.Completed()) return Record(path);
            if (w_.Lost()) return;
            Expand(path, -1);
        });
        for (double wait : o_.quickWaits) {
            InChild([&] {
                const double until = Time::time() + wait - 1e-9;
                while (!w_.Over() && Time::time() < until) w_.host.Step();
                // Over or at rest already: the wait until rest covers this branch.
                if (w_.Over() || w_.Quiet()) return;
                Expand(path, wait);
            });
        }
    }

private:
    void Expand(std::vector<Tap>& path, double wait) {
        std::vector<Block*> blocks = w_.Blocks();
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            if (!blocks[i]->onTouchEnable) continue;
            InChild([&] {
                Block* b = w_.Blocks()[i];
                if (!w_.Tap(*b)) return;  // another collider took the tap
                path.push_back({b->gameObject().name, wait});
                Explore(path);
            });
        }
    }

    void Record(const std::vector<Tap>& path) {
        std::ostringstream line;
        line << w_.Leaves();
        for (auto& t : path) {
            line << ' ' << t.block;
            if (t.wait >= 0) line << '+' << t.wait;
        }
        line << '\n';
        std::string s = line.str();
        // Processes of one search run one after another, so lines never interleave.
        if (::write(fd_, s.data(), s.size()) < 0) shared_->forkFailed = true;
    }

    void InChild(const std::function<void()>& body) {
        if (shared_->cut) return;
        std::fflush(nullptr);
        pid_t pid = ::fork();
        if (pid < 0) {
            shared_->forkFailed = true;
            return;
        }
        if (pid == 0) {
            body();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
    }

    PlayWorld& w_;
    const SolveOptions& o_;
    SearchState* shared_;
    int fd_;
};

std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

std::string BlockOf(const std::string& tap) { return tap.substr(0, tap.find('+')); }

}  // namespace

SolveResult Solve(const std::vector<const Template*>& levels, int index, const std::string& name,
                  const SolveOptions& options) {
    SolveResult r;
    r.name = name;
    std::vector<SolutionStep> order = SolutionOrder(*levels[index], nullptr);
    std::string solution;
    for (auto& s : order) solution += (solution.empty() ? "" : " ") + s.block;

    void* mem = ::mmap(nullptr, sizeof(SearchState), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (mem == MAP_FAILED) {
        r.fault = std::string("no shared memory for the search: ") + std::strerror(errno);
        return r;
    }
    auto* shared = new (mem) SearchState{0, options.maxNodes, false, false};
    std::FILE* records = std::tmpfile();
    if (!records) {
        ::munmap(mem, sizeof(SearchState));
        r.fault = "no temporary file for the search's records";
        return r;
    }
    {
        PlayWorld w(levels, options.delta);
        if (w.Open(index, false)) {
            r.blocks = int(w.Blocks().size());
            Search search(w, options, shared, ::fileno(records));
            std::vector<Tap> path;
            search.Explore(path);
        } else {
            r.fault = "the level's clone never appeared";
        }
    }
    r.nodes = shared->nodes;
    r.cut = shared->cut;
    if (shared->forkFailed && r.fault.empty()) r.fault = "a branch of the search could not be started";

    std::set<std::string> orders;
    std::rewind(records);
    char buf[4096];
    while (std::fgets(buf, sizeof buf, records)) {
        std::vector<std::string> words = Split(buf);
        if (words.empty()) continue;
        const int leaves = std::stoi(words[0]);
        std::string taps, blocks;
        for (std::size_t i = 1; i < words.size(); ++i) {
            taps += (i > 1 ? " " : "") + words[i];
            blocks += (i > 1 ? " " : "") + BlockOf(words[i]);
        }
        const int count = int(words.size()) - 1;
        orders.insert(blocks);
        if (r.fewestTaps < 0 || count < r.fewestTaps) {
            r.fewestTaps = count;
            r.fewestOrder = taps;
        }
        if (leaves > r.bestLeaves) r.bestLeaves = leaves;
        if (leaves >= kLeavesPerLevel && r.threeLeavesOrder.empty()) r.threeLeavesOrder = taps;
        if (blocks == solution) r.solutionCompletes = true;
    }
    std::fclose(records);
    ::munmap(mem, sizeof(SearchState));
    r.orders = int(orders.size());
    r.trivial = r.fewestTaps == 1;
    return r;
}

}  // namespace grove::levelcheck
