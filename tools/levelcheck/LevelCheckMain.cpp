/*
 * The command line of the level checker. RunLevelCheck reads the arguments, takes the camera and
 * the level list from the game's scene, loads the files and passes them either to Check or to
 * SolveAll. Check plays the levels one after another in this process, while SolveAll spreads them
 * over child processes that leave their rows in shared memory. Results go to one stream and
 * progress to another, and the return value is 0 for success, 1 for a failure and 2 for bad
 * arguments.
 */
#include "tools/levelcheck/LevelCheckMain.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <ostream>

#include "host/data/Paths.h"
#include "host/data/Settings.h"
#include "host/data/TemplateStore.h"
#include "host/runtime/Log.h"
#include "host/runtime/Time.h"
#include "tools/levelcheck/LevelCheck.h"
#include "tools/levelcheck/Solver.h"

namespace grove::levelcheck {
namespace {

struct Options {
    std::string assets;
    std::string scene = "scenes/main.json";
    PlayView view;
    float delta = 0.02f;
    double reaction = 0;
    bool solve = false;
    bool trace = false;
    int jobs = 1;
    std::vector<std::string> files;
};

std::string Fixed(double v, int digits) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

// An option whose value is missing, not a number or out of range fails its own condition, falls
// through to the last branch and is refused there.
bool Parse(const std::vector<std::string>& args, Options& o, std::ostream& out) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](double& v) {
            if (i + 1 >= args.size()) return false;
            try {
                // Moves `i` on to the value, but `a` still refers to the option, so the message
                // names the option.
                v = std::stod(args[++i]);
            } catch (...) {
                return false;
            }
            return true;
        };
        double d = 0;
        if (a == "--assets" && i + 1 < args.size()) {
            o.assets = args[++i];
        } else if (a == "--scene" && i + 1 < args.size()) {
            o.scene = args[++i];
        } else if (a == "--delta" && value(d) && d > 0 && d <= 0.1) {
            o.delta = float(d);
        } else if (a == "--reaction" && value(d) && d >= 0) {
            o.reaction = d;
        } else if (a == "--jobs" && value(d) && d >= 1 && d <= 64) {
            // A fraction is cut off: 2.9 gives 2 jobs.
            o.jobs = int(d);
        } else if (a == "--trace") {
            o.trace = true;
        } else if (a == "--solve") {
            o.solve = true;
        } else if (!a.empty() && a[0] != '-') {
            o.files.push_back(a);
        } else {
            out << "levelcheck: bad argument '" << a << "'\n"
                << "usage: grove_levelcheck [--assets DIR] [--scene FILE] [--delta S (0..0.1)] [--reaction S] [--solve [--jobs N]] [--trace] [FILE.json ...]\n";
            return false;
        }
    }
    return true;
}

// One line that rewrites itself on a terminal, or a plain line now and then in a log. The test
// looks at standard error, so `to` is expected to write there.
class Progress {
public:
    Progress(std::ostream& to, std::size_t total) : to_(to), total_(total), tty_(::isatty(STDERR_FILENO)) {}
    void At(std::size_t i, const std::string& name) {
        if (tty_) {
            // The return goes back to the start of the line, and the blanks cover the rest of a
            // longer name shown before.
            to_ << "\r[" << i + 1 << "/" << total_ << "] " << name << "        " << std::flush;
        } else if (i > 0 && i % 10 == 0) {
            // Every tenth level, starting when ten are done.
            to_ << "levelcheck: " << i << " of " << total_ << " levels done\n" << std::flush;
        }
    }
    void Done() {
        if (tty_) to_ << "\r" << std::string(40, ' ') << "\r" << std::flush;
    }

private:
    std::ostream& to_;
    std::size_t total_;
    bool tty_;
};

int Check(const std::vector<LevelFile>& files, const std::vector<const Template*>& levels, const Options& o,
          std::ostream& out, std::ostream& progress) {
    CheckOptions co;
    co.delta = o.delta;
    co.reaction = o.reaction;
    co.view = o.view;
    if (o.trace) co.trace = &out;
    int passed = 0, failed = 0;
    double gameSeconds = 0;
    Progress bar(progress, files.size());
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < files.size(); ++i) {
        bar.At(i, files[i].name);
        CheckResult r;
        if (!files[i].level) {
            r.name = files[i].name;
            r.fault = "does not load: " + files[i].loadError;
        } else {
            r = CheckLevel(levels, int(i), files[i].name, co);
        }
        gameSeconds += r.time;
        (r.ok ? passed : failed) += 1;
        // Clears the progress line before the result is printed, as both may go to the same
        // terminal.
        bar.Done();
        out << FormatResult(r) << "\n" << std::flush;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    out << "levelcheck: " << files.size() << " levels, " << Fixed(gameSeconds, 1) << " game s in " << Fixed(wall, 2)
        << " wall s (" << Fixed(wall > 0 ? gameSeconds / wall : 0, 0) << " game s per wall s, frame "
        << Fixed(o.delta, 4) << " s, reaction " << Fixed(o.reaction, 2) << " s)\n";
    out << "levelcheck: " << passed << " passed, " << failed << " failed\n";
    // A run without any files counts as a failure.
    return failed == 0 && !files.empty() ? 0 : 1;
}

std::string SolveLine(const SolveResult& r) {
    // A longer row is cut at 639 characters; the fault is added afterwards and so is not cut here.
    char line[640];
    // A negative count of fewest taps is shown as "-", and a "+" after the number of nodes marks a
    // search that was cut.
    std::snprintf(line, sizeof line, "%-11s %6d  %6ld  %6ld  %6s  %-7s  %-7s  %9ld%s  %s", r.name.c_str(), r.blocks, r.orders,
                  r.threeLeavesOrders, r.fewestTaps < 0 ? "-" : std::to_string(r.fewestTaps).c_str(),
                  r.bestLeaves >= kLeavesPerLevel ? "yes" : ("no (" + std::to_string(r.bestLeaves) + ")").c_str(),
                  r.trivial ? "YES" : "no", r.nodes, r.cut ? "+" : " ", r.threeLeavesOrder.c_str());
    return std::string(line) + (r.fault.empty() ? "" : "  (" + r.fault + ")");
}

// One level's row, filled in by the process that solved it.
struct SolvedRow {
    char line[768];
    bool trivial;
    bool three;
    bool done;
};

// Needs at least one file, since a mapping of zero bytes is refused; RunLevelCheck returns earlier
// when there is none.
int SolveAll(const std::vector<LevelFile>& files, const std::vector<const Template*>& levels, const Options& o,
             std::ostream& out, std::ostream& progress) {
    SolveOptions so;
    so.delta = o.delta;
    so.view = o.view;
    const std::size_t n = files.size();
    // Shared, so that the parent sees what the children write. Anonymous memory starts as zeros,
    // so each row begins with all its flags false.
    void* mem = ::mmap(nullptr, sizeof(SolvedRow) * n, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (mem == MAP_FAILED) {
        out << "levelcheck: no shared memory for the solver\n";
        return 1;
    }
    auto* rows = static_cast<SolvedRow*>(mem);
    auto solveOne = [&](std::size_t i) {
        SolvedRow& row = rows[i];
        if (!files[i].level) {
            std::snprintf(row.line, sizeof row.line, "%s  does not load: %s", files[i].name.c_str(), files[i].loadError.c_str());
        } else {
            SolveResult r = Solve(levels, int(i), files[i].name, so);
            std::snprintf(row.line, sizeof row.line, "%s", SolveLine(r).c_str());
            row.trivial = r.trivial;
            row.three = r.bestLeaves >= kLeavesPerLevel;
        }
        // Set last, so a child that dies on the way leaves it false and the table says that the
        // search did not finish.
        row.done = true;
    };
    // Levels are independent: up to `jobs` of them are solved at once, each in its own process.
    std::size_t next = 0, running = 0, finished = 0;
    while (finished < n) {
        while (running < std::size_t(o.jobs) && next < n) {
            // Empties the C streams first, or the child would hold a copy of unwritten output that
            // could be printed twice.
            std::fflush(nullptr);
            pid_t pid = ::fork();
            if (pid == 0) {
                // The child fills in its row and leaves by _exit, which skips the exit handlers
                // and stream buffers it copied from the parent.
                solveOne(next);
                ::_exit(0);
            }
            // A level solved here is counted neither as running nor as finished.
            if (pid < 0) solveOne(next);  // no process to spare: solve it here
            else ++running;
            ++next;
        }
        // Needed when some levels were solved in this process: `finished` then never reaches n,
        // and the loop ends here once no child is left.
        if (running == 0) break;
        int status = 0;
        // Takes whichever child ends first and frees its place. The exit status is not used; the
        // row's `done` flag tells how it went.
        if (::wait(&status) > 0) {
            --running;
            ++finished;
            progress << "\rlevelcheck: solved " << finished << " of " << n << (::isatty(STDERR_FILENO) ? "   " : "\n")
                     << std::flush;
        }
    }
    if (::isatty(STDERR_FILENO)) progress << "\r" << std::string(40, ' ') << "\r" << std::flush;
    // The titles line up with the column widths in SolveLine, so the two must change together.
    out << "level       blocks  orders  with 3  fewest  leaves3  trivial  taps tried  an order with 3 leaves\n";
    int trivialAfterTutorial = 0, noThree = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const SolvedRow& row = rows[i];
        out << (row.done ? row.line : (files[i].name + "  the search did not finish").c_str()) << "\n";
        // The first three levels, with indices 0 to 2, may be trivial.
        if (row.trivial && i >= 3) ++trivialAfterTutorial;
        // Rows that did not load or did not finish are counted here too, so they make the run
        // fail.
        if (!row.three) ++noThree;
    }
    ::munmap(mem, sizeof(SolvedRow) * n);
    out << "levelcheck: solved " << n << " levels; trivial after the first three: " << trivialAfterTutorial
        << "; without three leaves reachable: " << noThree << "\n";
    return trivialAfterTutorial == 0 && noThree == 0 ? 0 : 1;
}

}  // namespace

int RunLevelCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& progress) {
    Options o;
    if (!Parse(args, o, out)) return 2;
    Settings::Load();
    // Has to come before the scene and the levels are read, as both are looked up under the asset
    // root.
    if (!o.assets.empty()) Paths::SetAssetRoot(o.assets);
    TemplateStore::Reset();
    // The game's scene gives the camera the levels are seen through and, unless files are named,
    // the level list itself; every file in levels/ must be on that list.
    std::vector<std::string> notListed;
    GameScene scene = ReadGameScene(o.scene);
    if (scene.error.empty()) {
        o.view = scene.view;
    } else {
        out << "levelcheck: " << scene.error << "; using the default camera\n";
    }
    if (o.files.empty()) {
        std::vector<std::string> onDisk = DefaultLevelPaths();
        if (scene.levels.empty()) {
            o.files = onDisk;
            // Said only when the scene was read and its list is empty; a scene that could not be
            // read has been reported above.
            if (scene.error.empty()) out << "levelcheck: " << o.scene << " lists no levels; checking every file in levels/\n";
        } else {
            for (const std::string& l : scene.levels) o.files.push_back((Paths::AssetRoot() / l).string());
            for (const std::string& f : onDisk) {
                bool listed = false;
                std::error_code ec;
                // Compares the files themselves and not the spelling of their paths. With an error
                // code, a listed file that does not exist gives no match instead of an exception.
                for (const std::string& l : o.files) listed = listed || std::filesystem::equivalent(f, l, ec);
                if (!listed) notListed.push_back(f);
            }
        }
    }
    if (o.files.empty()) {
        out << "levelcheck: no level files in " << (Paths::AssetRoot() / "levels").string() << "\n";
        return 1;
    }
    std::vector<LevelFile> files = LoadLevels(o.files);
    std::vector<const Template*> levels;
    for (auto& f : files) levels.push_back(f.level.get());
    // A level that failed to load leaves a gap; the game's list would hold an empty template there.
    Template empty("empty", std::make_unique<SceneObject>("Empty"));
    // Keeps the length and order of `files`, so index i means the same level in both. It holds
    // bare pointers, so `files` and `empty` must outlive the run.
    std::vector<const Template*> list = levels;
    for (auto& l : list)
        if (!l) l = &empty;
    int rc = o.solve ? SolveAll(files, list, o, out, progress) : Check(files, list, o, out, progress);
    // A file the scene does not list fails the run even when all the levels played have passed.
    // The list is empty when files were named on the command line.
    for (const std::string& f : notListed) {
        out << std::filesystem::path(f).stem().string() << "  FAIL  not in the GameManager's Levels list of " << o.scene
            << ", so the game never shows it\n";
        rc = 1;
    }
    TemplateStore::Reset();
    return rc;
}

}  // namespace grove::levelcheck
