// Parsing and writing a hive at the size cap (32 MiB): one key of many
// values (the settings key after another program filled it), many keys of
// one value each, and long binary values over continued lines. Each parse
// must stay linear in the file: the goal is under 1 s for 32 MiB.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/HiveFile.h"
#include "platform/Registry.h"

namespace {

using velmora::platform::HiveFile;
using velmora::platform::kRegMaxHiveFile;

enum Shape { kManyValues, kManyKeys, kLongBinaries };

// A hive of the shape, just under the cap.
const std::string& HiveText(int shape)
{
    static std::string texts[3];
    std::string& text = texts[shape];
    if (!text.empty())
        return text;
    text = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Orrindale\\Velmora]\n";
    const std::string blob = [] {
        std::string line = "\"Blob\"=hex:";
        for (int i = 0; i < 4000; ++i)
            line += i % 25 == 24 ? "ab,\\\n  " : "ab,";
        return line + "ab\n";
    }();
    std::string item;
    for (int i = 0;; ++i) {
        const std::string n = std::to_string(i);
        if (shape == kManyValues)
            item = "\"Value" + n + "\"=\"text of value " + n + "\"\n";
        else if (shape == kManyKeys)
            item = "\n[HKEY_CURRENT_USER\\Software\\Other\\Key" + n + "]\n\"Name\"=dword:0000002a\n";
        else
            item = "\n[HKEY_CURRENT_USER\\Software\\Blobs\\Key" + n + "]\n" + blob;
        if (text.size() + item.size() > kRegMaxHiveFile)
            break;
        text += item;
    }
    return text;
}

void Parse(benchmark::State& state)
{
    const std::string& text = HiveText(static_cast<int>(state.range(0)));
    HiveFile hive("HKEY_CURRENT_USER");
    for (auto _ : state)
        benchmark::DoNotOptimize(hive.Parse(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["MiB"] = static_cast<double>(text.size()) / (1 << 20);
}
BENCHMARK(Parse)
    ->ArgName("shape")
    ->Arg(kManyValues)
    ->Arg(kManyKeys)
    ->Arg(kLongBinaries)
    ->Unit(benchmark::kMillisecond);

void Serialize(benchmark::State& state)
{
    HiveFile hive("HKEY_CURRENT_USER");
    hive.Parse(HiveText(static_cast<int>(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(hive.Serialize());
}
BENCHMARK(Serialize)
    ->ArgName("shape")
    ->Arg(kManyValues)
    ->Arg(kManyKeys)
    ->Arg(kLongBinaries)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
