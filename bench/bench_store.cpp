// SetInt and GetInt through the whole stack: key hashing, DES, Base64, UTF-16 and the SQLite store
// on disk (WAL, one transaction per set). Goals: GetInt at most 20 us; SetInt p99 at most 1 ms.
// The in-memory variants show how much of that is the file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "host/data/Paths.h"
#include "host/data/Settings.h"
#include "host/runtime/Log.h"
#include "host/store/MemoryPreferenceStore.h"
#include "host/store/PreferenceStore.h"
#include "persistence/SPlayerPrefs.h"

namespace {
using namespace grove;
namespace fs = std::filesystem;

// A scratch user folder, so that the benchmark never touches a real home.
void UseScratchFolder() {
    static bool done = false;
    if (done) return;
    done = true;
    Log::SetQuiet(true);
    char pattern[] = "/tmp/grove-bench-XXXXXX";
    static fs::path dir = mkdtemp(pattern);
    Paths::SetUserDir(dir);
    Settings::Set("store.deviceId", "bench-device");
    std::atexit([] {
        PreferenceStore::SetActive(nullptr);
        std::error_code ec;
        fs::remove_all(dir, ec);
    });
}

void UseFileStore() {
    UseScratchFolder();
    PreferenceStore::SetActive(nullptr);
    PreferenceStore::Active();  // opens Paths::DataDir()/prefs.db
}

void UseMemoryStore() {
    UseScratchFolder();
    PreferenceStore::SetActive(std::make_unique<MemoryPreferenceStore>());
}

// Times each call on its own so that the tail shows, not only the mean.
void SetIntWithPercentiles(benchmark::State& state) {
    std::vector<double> us;
    us.reserve(1 << 16);
    int i = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        SPlayerPrefs::SetInt("CompleteCounter", ++i);
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(us.begin(), us.end());
    auto at = [&](double q) { return us[std::min(us.size() - 1, static_cast<std::size_t>(q * us.size()))]; };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = us.back();
}

void BM_SetInt_File(benchmark::State& state) {
    UseFileStore();
    SetIntWithPercentiles(state);
}
BENCHMARK(BM_SetInt_File);

void BM_GetInt_File(benchmark::State& state) {
    UseFileStore();
    SPlayerPrefs::SetInt("CompleteCounter", 12345);
    for (auto _ : state) benchmark::DoNotOptimize(SPlayerPrefs::GetInt("CompleteCounter", 0));
}
BENCHMARK(BM_GetInt_File);

void BM_GetIntMissing_File(benchmark::State& state) {
    UseFileStore();
    for (auto _ : state) benchmark::DoNotOptimize(SPlayerPrefs::GetInt("NeverWritten", 0));
}
BENCHMARK(BM_GetIntMissing_File);

void BM_SetInt_Memory(benchmark::State& state) {
    UseMemoryStore();
    SetIntWithPercentiles(state);
}
BENCHMARK(BM_SetInt_Memory);

void BM_GetInt_Memory(benchmark::State& state) {
    UseMemoryStore();
    SPlayerPrefs::SetInt("CompleteCounter", 12345);
    for (auto _ : state) benchmark::DoNotOptimize(SPlayerPrefs::GetInt("CompleteCounter", 0));
}
BENCHMARK(BM_GetInt_Memory);

}  // namespace
