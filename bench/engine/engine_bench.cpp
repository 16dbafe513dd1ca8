// The engine benchmark: each row drawn by the engine and by the raw renderer under a virtual
// display at 800x600, 20 warm-up frames and 200 measured ones, then one table of the results.
#include "bench_scene.h"
#include "bench_window.h"
#include "raw_renderer.h"

#include "graphics/engine/particle.h"

#include "app/gamedata.h"
#include "app/system.h"
#include "common/image.h"
#include "common/logger.h"

#include <benchmark/benchmark.h>

#include <GL/glew.h>
#include <SDL/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Bench;

namespace
{

//! Frames drawn before measuring: textures, buffers and caches settle
const int WARM_UP_FRAMES = 20;
//! Frames measured per row and renderer
const int MEASURED_FRAMES = 200;
//! The window of every row
const int WINDOW_WIDTH = 800;
const int WINDOW_HEIGHT = 600;

//! The rows of the table, in order
const Row ROWS[] = {
    { "a", "a: terrain 20x20 tiles", 0, false, 0, 0 },
    { "b50", "b: + 50 objects", 50, false, 0, 0 },
    { "b200", "b: + 200 objects", 200, false, 0, 0 },
    { "b500", "b: + 500 objects", 500, false, 0, 0 },
    { "c", "c: + 200 obj., water", 200, true, 0, 0 },
    { "d", "d: + 8 lights", 200, true, 8, 0 },
    { "e", "e: 2000 glyphs", 0, false, 0, 2000 },
    { "p", "p: full particle pool", 0, false, 0, 0, Gfx::PARTICLE_SLOT_COUNT },
};

//! The performance counters whose shares the table shows, with their column titles
struct CounterColumn
{
    PerformanceCounter counter;
    const char* title;
};
const CounterColumn COUNTER_COLUMNS[] = {
    { PERF_ENGINE_UPDATE, "update" },
    { PERF_TERRAIN_RENDER, "terrain" },
    { PERF_OBJECTS_RENDER, "objects" },
    { PERF_WATER_RENDER, "water" },
    { PERF_PARTICLE_RENDER, "partic." },
    { PERF_UI_RENDER, "ui" },
};
const int COUNTER_COLUMN_COUNT = sizeof(COUNTER_COLUMNS) / sizeof(COUNTER_COLUMNS[0]);

//! What one renderer measured on one row
struct Measured
{
    double meanMs = 0.0;
    double p95Ms = 0.0;
    FrameCounts counts;                         // of the last frame
    double shares[COUNTER_COLUMN_COUNT] = {};   // mean share of each counter, 0..1
};

std::map<std::string, Measured> g_engineResults;
std::map<std::string, Measured> g_rawResults;

CEngineScene* g_scene = nullptr;
CRawRenderer* g_raw = nullptr;
std::string g_screenshotDir;  // where the last engine frame of each row goes; empty none

//! Mean and 95th percentile of the frame times
void Summarise(std::vector<double> times, Measured& measured)
{
    if (times.empty())
        return;
    double sum = 0.0;
    for (double t : times)
        sum += t;
    measured.meanMs = sum / times.size();
    std::sort(times.begin(), times.end());
    size_t index = static_cast<size_t>(0.95 * (times.size() - 1) + 0.5);
    measured.p95Ms = times[index];
}

//! One more engine frame of the row, kept as "<id>.png" in the screenshot folder: frames of two
//! builds can be compared byte by byte
void SaveFrame(const Row& row)
{
    std::vector<uint8_t> pixels = g_scene->Picture();
    CImage image(Math::IntPoint(WINDOW_WIDTH, WINDOW_HEIGHT));
    image.SetDataPixels(pixels.data());
    image.flipVertically();
    std::string file = g_screenshotDir + "/" + row.id + ".png";
    if (!image.SavePNG(file))
        std::fprintf(stderr, "bench_engine: cannot write %s\n", file.c_str());
}

//! Warms up, then measures the frames of the benchmark's iterations; the frame times in ms.
//! After each frame, perFrame sees what the frame left behind.
template <class DrawFrame, class PerFrame>
std::vector<double> MeasureFrames(benchmark::State& state, DrawFrame drawFrame, PerFrame perFrame)
{
    for (int i = 0; i < WARM_UP_FRAMES; ++i)
        drawFrame();
    std::vector<double> times;
    for (auto _ : state)
    {
        auto start = std::chrono::steady_clock::now();
        drawFrame();
        auto end = std::chrono::steady_clock::now();
        double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        times.push_back(seconds * 1000.0);
        perFrame();
    }
    return times;
}

void SetCounters(benchmark::State& state, const Measured& measured)
{
    state.counters["triangles"] = static_cast<double>(measured.counts.triangles);
    state.counters["draw_calls"] = static_cast<double>(measured.counts.drawCalls);
    state.counters["set_lights"] = static_cast<double>(measured.counts.setLights);
    state.counters["p95_ms"] = measured.p95Ms;
}

void RunEngineRow(benchmark::State& state, const Row& row)
{
    g_scene->Build(row);
    Measured measured;
    std::vector<double> times = MeasureFrames(
        state,
        [] {
            g_scene->GetDevice().ResetCounts();
            g_scene->Frame();
        },
        [&measured] {
            for (int c = 0; c < COUNTER_COLUMN_COUNT; ++c)
                measured.shares[c] += g_scene->GetCounterShare(COUNTER_COLUMNS[c].counter);
        });
    for (double& share : measured.shares)
        share /= times.empty() ? 1.0 : times.size();
    measured.counts = g_scene->GetDevice().GetCounts();
    Summarise(times, measured);
    g_engineResults[row.name] = measured;
    SetCounters(state, measured);
    if (!g_screenshotDir.empty())
        SaveFrame(row);
}

void RunRawRow(benchmark::State& state, const Row& row)
{
    // The raw renderer draws what one engine frame of the row drew.
    g_scene->Build(row);
    g_scene->Frame();
    g_raw->Build(g_scene->Capture());

    Measured measured;
    std::vector<double> times = MeasureFrames(state, [] { g_raw->Frame(); }, [] {});
    measured.counts = g_raw->GetCounts();
    Summarise(times, measured);
    g_rawResults[row.name] = measured;
    SetCounters(state, measured);
}

//! The CPU side of the particle row: one frame update of the full pool of mixed kinds, or one
//! drawing of its world sheet without waiting for the picture
template <bool Update>
void RunParticleCpu(benchmark::State& state)
{
    const Row& row = ROWS[sizeof(ROWS) / sizeof(ROWS[0]) - 1];
    g_scene->Build(row);
    Gfx::CParticle* particles = g_scene->GetEngine().GetParticle();
    for (auto _ : state)
    {
        if (Update)
            particles->FrameParticle(0.02f);
        else
            particles->DrawParticle(Gfx::PARTICLE_SHEET_WORLD);
    }
    glFinish();
}

void PrintTable(const char* mode)
{
    std::printf("\nEngine frames at %dx%d, -vbo %s: %d measured frames after %d warm-up frames, ms per frame\n",
                WINDOW_WIDTH, WINDOW_HEIGHT, mode, MEASURED_FRAMES, WARM_UP_FRAMES);
    std::printf("%-26s %8s %8s %8s %8s %7s %8s %6s %6s |", "row", "mean", "p95", "raw", "raw p95", "ratio",
                "tris", "draws", "lights");
    for (const CounterColumn& column : COUNTER_COLUMNS)
        std::printf(" %7s", column.title);
    std::printf("\n");
    for (const Row& row : ROWS)
    {
        auto engine = g_engineResults.find(row.name);
        if (engine == g_engineResults.end())
            continue;
        const Measured& e = engine->second;
        auto raw = g_rawResults.find(row.name);
        std::printf("%-26s %8.3f %8.3f", row.name.c_str(), e.meanMs, e.p95Ms);
        if (raw != g_rawResults.end() && raw->second.meanMs > 0.0)
            std::printf(" %8.3f %8.3f %7.2f", raw->second.meanMs, raw->second.p95Ms, e.meanMs / raw->second.meanMs);
        else
            std::printf(" %8s %8s %7s", "-", "-", "-");
        std::printf(" %8ld %6ld %6ld |", e.counts.triangles, e.counts.drawCalls, e.counts.setLights);
        for (double share : e.shares)
            std::printf(" %6.1f%%", share * 100.0);
        std::printf("\n");
    }
    std::printf("tris, draws and lights: one engine frame's triangles, draw calls and SetLight calls;\n"
                "ratio: engine mean / raw mean; the shares are of the whole frame (the rest is clearing,\n"
                "the sky and waiting for the picture).\n");
}

int Usage(const char* program)
{
    std::fprintf(stderr, "usage: %s [-vbo enable|disable] [-screenshots DIR] [--benchmark_... options]\n", program);
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    // Our own options first; the rest goes to Google Benchmark.
    Gfx::VboMode vboMode = Gfx::VBO_MODE_ENABLE;
    std::string mode = "enable";
    std::vector<char*> rest = { argv[0] };
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "-vbo") == 0 || std::strcmp(argv[i], "-screenshots") == 0)
        {
            if (i + 1 >= argc)
                return Usage(argv[0]);
            std::string value = argv[++i];
            if (std::strcmp(argv[i - 1], "-screenshots") == 0)
                g_screenshotDir = value;
            else if (value == "enable" || value == "disable")
            {
                mode = value;
                vboMode = value == "enable" ? Gfx::VBO_MODE_ENABLE : Gfx::VBO_MODE_DISABLE;
            }
            else
                return Usage(argv[0]);
        }
        else
            rest.push_back(argv[i]);
    }
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    if (benchmark::ReportUnrecognizedArguments(restCount, rest.data()))
        return Usage(argv[0]);

    CLogger logger;
    logger.SetLogLevel(LOG_ERROR);
    CSystemUtils* system = CSystemUtils::Create();
    system->Init();

    std::string error;
    if (!Bench::OpenWindow(WINDOW_WIDTH, WINDOW_HEIGHT, error))
    {
        std::fprintf(stderr, "bench_engine: %s\n", error.c_str());
        return 1;
    }

    int status = 0;
    {
        BenchModel model;
        CEngineScene scene(vboMode, model);
        GetGameData()->SetDataDir(MORVANE_DEFAULT_DATA_DIR);
        CRawRenderer raw;
        if (!LoadBenchModel(model, error) || !scene.Create(error))
        {
            std::fprintf(stderr, "bench_engine: %s\n", error.c_str());
            status = 1;
        }
        else
        {
            g_scene = &scene;
            g_raw = &raw;
            for (const Row& row : ROWS)
            {
                benchmark::RegisterBenchmark(("engine/" + row.id).c_str(), RunEngineRow, row)
                    ->Iterations(MEASURED_FRAMES)->UseManualTime()->Unit(benchmark::kMillisecond);
                benchmark::RegisterBenchmark(("raw/" + row.id).c_str(), RunRawRow, row)
                    ->Iterations(MEASURED_FRAMES)->UseManualTime()->Unit(benchmark::kMillisecond);
            }
            benchmark::RegisterBenchmark("particles/update", RunParticleCpu<true>)
                ->Iterations(MEASURED_FRAMES)->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark("particles/draw", RunParticleCpu<false>)
                ->Iterations(MEASURED_FRAMES)->Unit(benchmark::kMicrosecond);
            benchmark::RunSpecifiedBenchmarks();
            PrintTable(mode.c_str());
            g_scene = nullptr;
            g_raw = nullptr;
        }
    }
    benchmark::Shutdown();
    delete system;
    SDL_Quit();
    return status;
}
