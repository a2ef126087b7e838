/*
 * Runs several processes that save settings and add language texts at the same time, and checks
 * that nothing gets lost. The parent first writes a full set of settings plus a foreign value,
 * then forks the workers on the same registry and language file. Until they have ended it keeps
 * reading both stores and expects them complete each time; afterwards it looks for the foreign
 * value, the last settings and every text.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "lang/LangTable.h"
#include "platform/Profile.h"
#include "platform/Registry.h"
#include "settings/AppSettings.h"
#include "support/RegistrySandbox.h"
#include "support/TempFolder.h"

using namespace velmora;

namespace {

constexpr int kSaves = 300;
constexpr int kWorkers = 2;

std::string WorkerKey(int worker, int save)
{
    return "worker" + std::to_string(worker) + ".const.text-" + std::to_string(save);
}

std::string WorkerText(int worker, int save)
{
    // The percent sign and the trailing blank have to survive the trip through the language file,
    // since the final check compares whole texts.
    return "Text " + std::to_string(save) + " of worker " + std::to_string(worker) + " 100% ";
}

// What one process of the program does, again and again: load, change, save
// the settings and look up a text its language file does not have yet.
[[noreturn]] void Work(int worker, const std::string& languageFile)
{
    LangTable texts;
    texts.SetFile(languageFile);
    for (int save = 0; save < kSaves; ++save) {
        // Loading afresh on each pass picks up what the other worker saved in between, as a newly
        // started program would.
        AppSettings settings;
        settings.SetKeyPath(AppSettings::kKeyPath);
        settings.LoadSettings();
        settings.SetText(setting::kFontName, "worker " + std::to_string(worker));
        settings.SetInt(setting::kShowDelay, save);
        settings.SaveSettings();
        texts.Text(WorkerKey(worker, save), WorkerText(worker, save));
    }
    // Ends the forked child on the spot: the exit handlers and static destructors inherited from
    // the test program must run in the parent alone.
    _exit(0);
}

// Every value of the key, or nothing when the key cannot be read.
std::vector<platform::RegistryValue> StoredValues()
{
    std::vector<platform::RegistryValue> values;
    platform::RegistryKey key;
    if (platform::RegistryKey::Open(platform::Hive::CurrentUser, AppSettings::kKeyPath, key) !=
        platform::kRegSuccess)
        return values;
    platform::RegistryValue value;
    // The index rises until a read fails, so the end of the list and a failed read both stop the
    // loop.
    for (std::uint32_t i = 0; key.EnumValue(i, 16383, 1 << 20, value) == platform::kRegSuccess; ++i)
        values.push_back(value);
    return values;
}

bool Holds(const std::vector<platform::RegistryValue>& values, const std::string& name,
           const std::string& text)
{
    for (const auto& value : values) {
        // Stored string data includes its terminating NUL, so "299" has to match four bytes. The
        // first value of that name decides.
        if (value.name == name)
            return value.data == text + '\0';
    }
    return false;
}

}  // namespace

TEST(ConcurrentSaves, NoProcessLosesAnotherOnesValuesOrTexts)
{
    test::RegistrySandbox registry;
    test::TempFolder program;
    const std::string languageFile =
        program.Write("english.lang", "[Info]\nLocaleID=0409\n[Language]\nkept=by hand\n");
    {
        AppSettings first;
        first.SetKeyPath(AppSettings::kKeyPath);
        // Saving once before the fork puts all the settings in the key, so the reader can expect
        // the full count from its first pass.
        first.SaveSettings();
        platform::RegistryKey key;
        ASSERT_EQ(platform::RegistryKey::Create(platform::Hive::CurrentUser, AppSettings::kKeyPath, key),
                  platform::kRegSuccess);
        // The explicit length 8 keeps the NUL after the seven characters; without it the string
        // would end before the NUL.
        ASSERT_EQ(key.SetValue("OtherProgram", platform::kRegSz, std::string("its own\0", 8)),
                  platform::kRegSuccess);
    }

    std::vector<pid_t> workers;
    for (int worker = 0; worker < kWorkers; ++worker) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0)
            Work(worker, languageFile);
        workers.push_back(pid);
    }

    // While they work, every read finds a whole hive and a whole language file.
    int reads = 0;
    // Starting at the number of workers makes the loop read at least once, even if they finish
    // early.
    int running = kWorkers;
    while (running > 0) {
        const auto values = StoredValues();
        // The extra one is OtherProgram; a hive caught half written would show fewer values.
        ASSERT_EQ(values.size(), static_cast<std::size_t>(AppSettings::kValueCount) + 1) << "read " << reads;
        ASSERT_TRUE(Holds(values, "OtherProgram", "its own"));
        ASSERT_EQ(platform::ReadProfileString("Language", "kept", "", 100, languageFile), "by hand");
        ASSERT_EQ(platform::ReadProfileString("Info", "LocaleID", "", 100, languageFile), "0409");
        ++reads;
        running = 0;
        // With WNOHANG, waitpid gives 0 for a child still running, its pid when it is reaped and
        // -1 on later calls. With one worker long gone and one busy, the sum is 0 + 1 = 1.
        for (pid_t pid : workers)
            running += waitpid(pid, nullptr, WNOHANG) == 0;
    }
    for (pid_t pid : workers)
        waitpid(pid, nullptr, 0);

    const auto values = StoredValues();
    EXPECT_TRUE(Holds(values, "OtherProgram", "its own"));
    // Both workers end on save 299, so the delay is the same whichever came last, while the font
    // name depends on it.
    EXPECT_TRUE(Holds(values, "ShowDelay", std::to_string(kSaves - 1)));
    EXPECT_TRUE(Holds(values, "FontName", "worker 0") || Holds(values, "FontName", "worker 1"));
    LangTable check;
    // A new table, asked without a fallback text, has to find all 2 * 300 = 600 texts in the file.
    check.SetFile(languageFile);
    for (int worker = 0; worker < kWorkers; ++worker) {
        for (int save = 0; save < kSaves; ++save)
            ASSERT_EQ(check.Text(WorkerKey(worker, save)), WorkerText(worker, save)) << worker << " " << save;
    }
    EXPECT_GT(reads, 0);
}
