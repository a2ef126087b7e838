// What the user-interface thread waits for when it touches stored state: a
// save of the whole settings catalogue (one locked, flushed hive write), a load,
// and the first lookup of each text in a full language file.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>

#include <filesystem>
#include <string>

#include "lang/LangTable.h"
#include "settings/AppSettings.h"

namespace {

// A private registry and program folder under $TMPDIR for the whole run,
// removed at the end.
struct ScratchFolder {
    ScratchFolder()
    {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/velmora-bench-XXXXXX";
        if (mkdtemp(pattern.data()))
            path = pattern;
        setenv("VELMORA_REGISTRY_DIR", path.c_str(), 1);
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

const std::string& Scratch()
{
    static const ScratchFolder folder;
    return folder.path;
}

velmora::AppSettings Catalogue()
{
    Scratch();
    velmora::AppSettings settings;
    settings.SetKeyPath(velmora::AppSettings::kKeyPath);
    return settings;
}

void SaveSettings(benchmark::State& state)
{
    velmora::AppSettings settings = Catalogue();
    for (auto _ : state)
        benchmark::DoNotOptimize(settings.SaveSettings());
}
BENCHMARK(SaveSettings)->Unit(benchmark::kMillisecond);

void LoadSettings(benchmark::State& state)
{
    velmora::AppSettings settings = Catalogue();
    settings.SaveSettings();
    for (auto _ : state)
        benchmark::DoNotOptimize(settings.LoadSettings());
}
BENCHMARK(LoadSettings)->Unit(benchmark::kMicrosecond);

// Every text of a 400-key language file looked up once, as a dialog does when it opens.
void FirstLookups(benchmark::State& state)
{
    const std::string file = Scratch() + "/bench.lang";
    std::string text = "[Info]\nLocaleID=0409\n[Language]\n";
    for (int i = 0; i < 400; ++i)
        text += "cspevents.st.key" + std::to_string(i) + "=Some translated text number " + std::to_string(i) +
                "\n";
    std::FILE* out = std::fopen(file.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), out);
    std::fclose(out);
    for (auto _ : state) {
        velmora::LangTable table;
        table.SetFile(file);
        for (int i = 0; i < 400; ++i)
            benchmark::DoNotOptimize(table.Text("cspevents.st.key" + std::to_string(i), "default"));
    }
}
BENCHMARK(FirstLookups)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
