// FDSN text conversion: answers of 20,000 events as the agencies send them,
// and the same size of lines the reader must pass over, up to the size bound.
// The answer is read once, line by line, so every shape costs about the same
// per byte. peak_rss_kB is the process's peak resident memory after the runs:
// run one shape per process (--benchmark_filter=ConvertFdsnText/N) to see
// what its answer and its conversion hold together.
#include <benchmark/benchmark.h>

#include <string>

#include "quake/FdsnTextFeed.h"
#include "quake/FeedFile.h"
#include "support/PeakMemory.h"

namespace {

constexpr int kEvents = 20'000;
const std::string kHeader =
    "#EventID|Time|Latitude|Longitude|Depth/km|Author|Catalog|Contributor|ContributorID|MagType|Magnitude|"
    "MagAuthor|EventLocationName|EventType\n";

// Event `i` as an agency writes it: ids, times, places and numbers vary.
std::string EventLine(int i)
{
    static const char* const kPlaces[] = {"NEAR EAST COAST OF HONSHU, JAPAN", "Banda Sea",
                                          "15 km north-west of Taupo", "CENTRAL ITALY",
                                          "Andreanof Islands, Aleutian Is."};
    const int second = 604'800 - i * 30;  // a week back, newest first
    char time[40];
    std::snprintf(time, sizeof time, "2026-12-%02dT%02d:%02d:%02d.%03dZ", 11 + second / 86'400,
                  second / 3'600 % 24, second / 60 % 60, second % 60, i % 1000);
    const std::string id = "2026p" + std::to_string(954'871 - i);
    return id + "|" + time + "|" + std::to_string(-60 + (i * 37) % 120) + "." + std::to_string(i % 97) + "|" +
           std::to_string(-179 + (i * 53) % 358) + "." + std::to_string(i % 89) + "|" +
           std::to_string(i % 600) + ".1|||WEL|" + id + "|ML|" + std::to_string(2 + i % 6) + "." +
           std::to_string(i % 10) + "||" + kPlaces[i % 5] + "|earthquake\n";
}

std::string Shape(int which)
{
    std::string text = kHeader;
    switch (which) {
    case 0:  // 20,000 real events
        for (int i = 0; i < kEvents; ++i)
            text += EventLine(i);
        break;
    case 1:  // the size bound of real events
        for (int i = 0;; ++i) {
            const std::string line = EventLine(i);
            if (text.size() + line.size() > velmora::kMaxAnswerBytes)
                break;
            text += line;
        }
        break;
    case 2:  // the size bound of lines with too few fields
        while (text.size() + 4 <= velmora::kMaxAnswerBytes)
            text += "a|b\n";
        break;
    case 3:  // the size bound of bars: one line of ever so many fields
        text.append(velmora::kMaxAnswerBytes - text.size(), '|');
        break;
    default:  // the size bound in one event's place name
        text += "x|2026-12-18T08:00:00Z|1|2|3|||||ML|4||";
        text.append(velmora::kMaxAnswerBytes - text.size() - 1, 'n');
        text += "\n";
        break;
    }
    return text;
}

const char* const kShapeNames[] = {"20,000 events", "events to the bound", "short lines", "bars",
                                   "long name"};

void ConvertFdsnText(benchmark::State& state)
{
    const std::string text = Shape(static_cast<int>(state.range(0)));
    std::string rss;
    bool converted = false;
    for (auto _ : state)
        converted = velmora::FdsnTextToRss(text, 0, 1'797'584'698, velmora::kFeedBufferBytes, rss);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    state.counters["peak_rss_kB"] = static_cast<double>(velmora::test::PeakResidentKilobytes());
    state.SetLabel(std::string(kShapeNames[state.range(0)]) + ", " + std::to_string(text.size()) +
                   " bytes, " + (converted ? std::to_string(rss.size()) + " bytes of RSS" : "refused"));
}
BENCHMARK(ConvertFdsnText)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
