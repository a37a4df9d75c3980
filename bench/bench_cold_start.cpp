// Start-up of Orvex BI to its login window against a bare Qt Widgets window
// (and against one that shows a line of text):
// each program is started several times, and the time from starting the
// process to its first frame on screen is taken (each program prints "shown"
// once that frame is painted and ends; see cold_start/). The CPU time the
// child used is reported too: on a busy machine it varies far less than the
// wall time. Each benchmark runs one discarded start first, so that both read
// their libraries from the page cache.
//
// The children run under the offscreen platform unless QT_QPA_PLATFORM says
// otherwise (e.g. `xvfb-run -a env QT_QPA_PLATFORM=xcb ./bench_cold_start`).
//
// The Windows builds of the three programs are timed the same way under Wine:
// ORVEX_COLD_START_DIR names the folder that holds them (the bench's own by
// default) and ORVEX_COLD_START_LAUNCHER the program that starts each of them
// (`wine`), which is then part of every start, e.g.
// `ORVEX_COLD_START_DIR=DIR ORVEX_COLD_START_LAUNCHER=wine WINEQT_QPA_PLATFORM=offscreen
// ./bench_cold_start` with a wineserver kept running (`wineserver -p`), DIR
// holding the programs beside the installed program's DLLs and plugins (and
// qoffscreen.dll); Wine hands QT_* variables to Windows programs only as WINEQT_*.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char **environ;

namespace {

std::filesystem::path g_benchDir;
std::string g_launcher; // empty: the programs are started directly
std::string g_suffix;   // ".exe" for the Windows builds
double g_bareMedianMs = 0;
double g_bareMedianCpuMs = 0;
double g_textMedianCpuMs = 0;

struct Start
{
    double seconds = -1; // negative when the program ended without a first frame
    double cpuSeconds = 0;
};

// From starting `program` until it reports its first frame.
Start startOf(const std::string &program)
{
    int out[2];
    if (pipe(out) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    std::string path = (g_benchDir / (program + g_suffix)).string();
    std::vector<char *> argv;
    if (!g_launcher.empty())
        argv.push_back(g_launcher.data());
    argv.push_back(path.data());
    argv.push_back(nullptr);

    const auto started = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    Start start;
    if (spawned == 0) {
        std::string seen;
        char buffer[64];
        ssize_t n = 0;
        // A Windows program writes its standard output as text: "shown\r\n".
        const auto reported = [&seen] {
            const std::size_t at = seen.find("shown");
            return at != std::string::npos && seen.find('\n', at) != std::string::npos;
        };
        while (!reported() && (n = read(out[0], buffer, sizeof buffer)) > 0)
            seen.append(buffer, std::size_t(n));
        if (reported())
            start.seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        start.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    }
    close(out[0]);
    return start;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

enum class Yardstick { bare, text, none };

void coldStart(benchmark::State &state, const std::string &program, Yardstick yardstick)
{
    if (startOf(program).seconds < 0) {
        state.SkipWithError(("no first frame from " + program).c_str());
        return;
    }
    std::vector<double> runs;
    std::vector<double> cpu;
    for (auto _ : state) {
        const Start start = startOf(program);
        if (start.seconds < 0) {
            state.SkipWithError(("no first frame from " + program).c_str());
            return;
        }
        runs.push_back(start.seconds * 1000);
        cpu.push_back(start.cpuSeconds * 1000);
        state.SetIterationTime(start.seconds);
    }
    const double medianMs = median(runs);
    const double medianCpuMs = median(cpu);
    state.counters["median_ms"] = medianMs;
    state.counters["min_ms"] = *std::min_element(runs.begin(), runs.end());
    state.counters["median_cpu_ms"] = medianCpuMs;
    if (yardstick == Yardstick::bare) {
        g_bareMedianMs = medianMs;
        g_bareMedianCpuMs = medianCpuMs;
        return;
    }
    if (g_bareMedianMs > 0) {
        state.counters["median_vs_bare"] = medianMs / g_bareMedianMs;
        state.counters["cpu_vs_bare"] = medianCpuMs / g_bareMedianCpuMs;
    }
    if (yardstick == Yardstick::text)
        g_textMedianCpuMs = medianCpuMs;
    else if (g_textMedianCpuMs > 0)
        state.counters["cpu_vs_text_window"] = medianCpuMs / g_textMedianCpuMs;
}

} // namespace

// Registered in this order: the bare window's median is the yardstick of the
// others, the text window's the second one of the login window.
BENCHMARK_CAPTURE(coldStart, bare_qt_window, std::string("cold_start_bare_window"), Yardstick::bare)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);
BENCHMARK_CAPTURE(coldStart, text_qt_window, std::string("cold_start_text_window"), Yardstick::text)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);
BENCHMARK_CAPTURE(coldStart,
                  orvex_login_window,
                  std::string("cold_start_orvex_window"),
                  Yardstick::none)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);

int main(int argc, char **argv)
{
    g_benchDir = std::filesystem::canonical("/proc/self/exe").parent_path();
    if (const char *dir = std::getenv("ORVEX_COLD_START_DIR"); dir && *dir)
        g_benchDir = std::filesystem::absolute(dir);
    if (const char *launcher = std::getenv("ORVEX_COLD_START_LAUNCHER"); launcher && *launcher)
        g_launcher = launcher;
    if (std::filesystem::exists(g_benchDir / "cold_start_bare_window.exe"))
        g_suffix = ".exe";
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
