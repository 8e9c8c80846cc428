// Start-up of the built game, as a player launches it: each iteration starts the `grove` program
// once (a fresh data folder each time, so every run is a first start) with `--timings`, reads the
// phase lines it prints, and waits for it with wait4 for its peak memory (ru_maxrss).
//
// The iteration time is from the launch (just before posix_spawn) to the end of the first frame:
// drawn and presented in a window, or stepped headless. Counters, averaged over the iterations:
//   before_main     launch to main's entry: exec and the loading of the shared libraries
//   <phase>         each phase the program reports (window, host, renderer, scene, first_frame...)
//   interactive     launch to the first frame that takes input
//   game_s          the game time that had passed by then: the designed start delay and the
//                   transition (in a window that is real time; headless frames do not wait for
//                   the clock)
//   start_MB        peak resident memory at the first frame (VmHWM)
//   peak_MB         the run's peak resident memory (ru_maxrss), the largest of the iterations
//
// Windowed runs use SDL's offscreen driver unless SDL_VIDEODRIVER says otherwise. Argument 0
// plays through OpenAL's null output (ALSOFT_DRIVERS=null), 1 through OpenAL's own default.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kFrames = 600;  // past the start-of-app transition (about 1.2 s of game time)

struct Run {
    bool ok = false;
    std::string error;
    double launch = 0;  // CLOCK_MONOTONIC seconds just before the spawn
    double entry = 0;   // main's entry, as the program printed it
    std::vector<std::pair<std::string, double>> phases;  // name, ms
    double firstFrameAt = -1, startMB = 0;                // ms after main
    double interactiveAt = -1, interactiveGameTime = 0;   // ms after main, s of game time
    double maxRssMB = 0;
};

double Monotonic() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Parse(const std::string& line, Run& run) {
    constexpr const char* kPrefix = "grove: timings: ";
    if (line.rfind(kPrefix, 0) != 0) return;
    const std::string rest = line.substr(std::strlen(kPrefix));
    double a = 0, b = 0, c = 0;
    char name[64] = {};
    if (std::sscanf(rest.c_str(), "main entered at %lf s", &a) == 1) {
        run.entry = a;
    } else if (std::sscanf(rest.c_str(), "interactive at %lf ms, %lf s of game time, peak memory %lf MB", &a, &b, &c) == 3) {
        run.interactiveAt = a;
        run.interactiveGameTime = b;
    } else if (std::sscanf(rest.c_str(), "first %63s frame at %lf ms, peak memory %lf MB", name, &a, &b) == 3) {
        run.firstFrameAt = a;
        run.startMB = b;
    } else if (auto ms = rest.find(" ms (at "); ms != std::string::npos) {
        auto space = rest.rfind(' ', ms - 1);
        if (space == std::string::npos) return;
        std::string phase = rest.substr(0, space);
        std::replace(phase.begin(), phase.end(), ' ', '_');
        run.phases.emplace_back(phase, std::atof(rest.c_str() + space + 1));
    }
}

// One launch of grove with `args`; `env` changes to the environment ("NAME=value", or "NAME" to
// remove it).
Run Launch(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    Run run;
    char folder[] = "/tmp/grove-startup-XXXXXX";
    if (!mkdtemp(folder)) {
        run.error = "no temporary folder";
        return run;
    }
    std::vector<std::string> words = {GROVE_PROGRAM, "--timings", "--data-dir", folder};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) environment.emplace_back(*e);
    for (const std::string& change : env) {
        const std::string name = change.substr(0, change.find('='));
        std::erase_if(environment, [&](const std::string& e) { return e.rfind(name + "=", 0) == 0; });
        if (change.find('=') != std::string::npos) environment.push_back(change);
    }
    std::vector<char*> envp;
    for (auto& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);

    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) {
        run.error = "no pipe";
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
    pid_t pid = 0;
    run.launch = Monotonic();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_fds[1]);
    if (spawned != 0) {
        close(pipe_fds[0]);
        run.error = std::string("cannot start ") + GROVE_PROGRAM + ": " + std::strerror(spawned);
        return run;
    }
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(pipe_fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, std::size_t(n));
    close(pipe_fds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    std::filesystem::remove_all(folder);
    run.maxRssMB = double(usage.ru_maxrss) / 1024;

    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) Parse(line, run);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        run.error = "grove did not end well (status " + std::to_string(status) + "): " + text.substr(0, 400);
    } else if (run.entry <= 0 || run.firstFrameAt < 0) {
        run.error = "grove printed no timings: " + text.substr(0, 400);
    } else {
        run.ok = true;
    }
    return run;
}

void Measure(benchmark::State& state, const std::vector<std::string>& args, const std::vector<std::string>& env) {
    std::map<std::string, double> sums;
    std::vector<std::string> order;
    double peak = 0, startMB = 0, beforeMain = 0, interactive = 0, gameTime = 0;
    int runs = 0, interactiveRuns = 0;
    for (auto _ : state) {
        Run run = Launch(args, env);
        if (!run.ok) {
            state.SkipWithError(run.error.c_str());
            return;
        }
        const double before = (run.entry - run.launch) * 1000;
        state.SetIterationTime((before + run.firstFrameAt) / 1000);
        beforeMain += before;
        for (auto& [phase, ms] : run.phases) {
            if (!sums.count(phase)) order.push_back(phase);
            sums[phase] += ms;
        }
        if (run.interactiveAt >= 0) {
            interactive += before + run.interactiveAt;
            gameTime += run.interactiveGameTime;
            ++interactiveRuns;
        }
        startMB += run.startMB;
        peak = std::max(peak, run.maxRssMB);
        ++runs;
    }
    if (runs == 0) return;
    state.counters["before_main"] = beforeMain / runs;
    for (const std::string& phase : order) state.counters[phase] = sums[phase] / runs;
    if (interactiveRuns) {
        state.counters["interactive"] = interactive / interactiveRuns;
        state.counters["game_s"] = gameTime / interactiveRuns;
    }
    state.counters["start_MB"] = startMB / runs;
    state.counters["peak_MB"] = peak;
}

std::vector<std::string> WindowEnvironment(bool nullAudio) {
    std::vector<std::string> env = {nullAudio ? "ALSOFT_DRIVERS=null" : "ALSOFT_DRIVERS"};
    if (!std::getenv("SDL_VIDEODRIVER")) env.push_back("SDL_VIDEODRIVER=offscreen");
    return env;
}

void BM_StartHeadless(benchmark::State& state) {
    Measure(state, {"--headless", "--frames", std::to_string(kFrames)}, {});
}
BENCHMARK(BM_StartHeadless)->Iterations(8)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StartWindowed(benchmark::State& state) {
    Measure(state, {"--frames", std::to_string(kFrames)}, WindowEnvironment(state.range(0) == 0));
}
BENCHMARK(BM_StartWindowed)->Arg(0)->Arg(1)->Iterations(8)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
