#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/LockedFile.h"
#include "platform/Profile.h"
#include "platform/Registry.h"
#include "support/FifoFile.h"
#include "support/RegistrySandbox.h"
#include "support/TempFolder.h"

using namespace velmora::platform;
using velmora::test::FifoFile;
using velmora::test::RegistrySandbox;
using velmora::test::TempFolder;

namespace {

std::set<std::string> Names(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// The id of a process that has ended and been reaped.
pid_t EndedProcess()
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

mode_t ModeOf(const std::string& path)
{
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

bool Replace(const std::string& path, const std::string& bytes)
{
    return UpdateFileLocked(path, 1000, [&](FileContent& content) {
        content.bytes = bytes;
        return true;
    });
}

}  // namespace

// A FIFO (with no writer, an open for reading would wait for ever), a device
// or a folder in place of a file is no file: it reads as missing, at once.
TEST(LockedFile, WhatIsNoRegularFileReadsAsMissingWithoutWaiting)
{
    TempFolder folder;
    const FifoFile fifo(folder.File("fifo"));
    ASSERT_TRUE(fifo.Made());
    for (const std::string& path : {folder.File("fifo"), std::string("/dev/null"), folder.Path()}) {
        FileContent content;
        content.status = FileReadStatus::Ok;
        EXPECT_TRUE(fifo.ReturnsWithoutBlocking([&] { content = ReadWholeFile(path, 1000); })) << path;
        EXPECT_EQ(content.status, FileReadStatus::Missing) << path;
        bool opened = true;
        EXPECT_TRUE(fifo.ReturnsWithoutBlocking([&] { opened = OpenRegularFileStream(path) != nullptr; }));
        EXPECT_FALSE(opened) << path;
    }
    std::string text;
    ASSERT_TRUE(fifo.ReturnsWithoutBlocking(
        [&] { text = ReadProfileString("Language", "k", "default", 100, folder.File("fifo")); }));
    EXPECT_EQ(text, "default");
    // Written over, it becomes a file.
    bool written = false;
    ASSERT_TRUE(fifo.ReturnsWithoutBlocking(
        [&] { written = WriteProfileString("Language", "k", "v", folder.File("fifo")); }));
    EXPECT_TRUE(written);
    EXPECT_EQ(folder.Read("fifo"), "[Language]\nk=v\n");
}

TEST(LockedFile, AHiveThatIsAFifoReadsAsMissingAndIsWrittenAfresh)
{
    RegistrySandbox sandbox;
    const FifoFile fifo(sandbox.HivePath(Hive::CurrentUser));
    ASSERT_TRUE(fifo.Made());
    long opened = kRegSuccess;
    ASSERT_TRUE(fifo.ReturnsWithoutBlocking([&] {
        RegistryKey key;
        opened = RegistryKey::Open(Hive::CurrentUser, "Software", key);
    }));
    EXPECT_EQ(opened, kRegFileNotFound);
    long written = kRegAccessDenied;
    ASSERT_TRUE(fifo.ReturnsWithoutBlocking([&] {
        RegistryKey key;
        written = RegistryKey::Create(Hive::CurrentUser, "Software", key);
        if (written == kRegSuccess)
            written = key.SetValue("MapName", kRegSz, std::string("1\0", 2));
    }));
    ASSERT_EQ(written, kRegSuccess);
    EXPECT_NE(sandbox.ReadHive(Hive::CurrentUser).find("\"MapName\"=\"1\""), std::string::npos);
}

// Writers killed while writing leave their temporary files behind; the next
// write of the same file removes those whose process is gone, and nothing else.
TEST(LockedFile, TheNextWriteRemovesStaleTemporariesOfItsFile)
{
    TempFolder folder;
    const std::string dead = std::to_string(EndedProcess());
    const std::string alive = std::to_string(getpid());
    const std::set<std::string> kept = {
        "eqdata-0.xml.tmp." + alive + ".7",  // a running process
        "eqdata-1.xml.tmp." + dead + ".0",   // another file's
        "eqdata-0.xml.tmp." + dead,          // not of the form
        "eqdata-0.xml.tmp.x" + dead + ".1", "eqdata-0.xml.tmp." + dead + ".1.2", "eqdata-0.xml.old",
    };
    for (const std::string& name : kept)
        folder.Write(name, "keep");
    folder.Write("eqdata-0.xml.tmp." + dead + ".0", "stale");
    folder.Write("eqdata-0.xml.tmp." + dead + ".123", "stale");

    ASSERT_TRUE(Replace(folder.File("eqdata-0.xml"), "new"));
    std::set<std::string> expected = kept;
    expected.insert("eqdata-0.xml");
    EXPECT_EQ(Names(folder.Path()), expected);
    EXPECT_EQ(folder.Read("eqdata-0.xml"), "new");
}

// A replaced file keeps a mode its owner may read and write (one made private
// stays private); any other file gets the usual mode of a new file, so that
// the program can read it again.
TEST(LockedFile, ReplacedFilesGetAModeTheirOwnerCanUse)
{
    TempFolder folder;
    const mode_t previous = umask(022);
    const struct {
        bool exists;
        mode_t before;
        mode_t after;
    } cases[] = {{false, 0, 0644},   {true, 0000, 0644}, {true, 0400, 0644}, {true, 0200, 0644},
                 {true, 0600, 0600}, {true, 0640, 0640}, {true, 0664, 0664}, {true, 0644, 0644}};
    for (const auto& c : cases) {
        const std::string path = folder.File("file");
        std::filesystem::remove(path);
        if (c.exists) {
            folder.Write("file", "old");
            chmod(path.c_str(), c.before);
        }
        ASSERT_TRUE(Replace(path, "new")) << std::oct << c.before;
        EXPECT_EQ(ModeOf(path), c.after) << std::oct << c.before;
        EXPECT_EQ(folder.Read("file"), "new");
    }
    umask(previous);
}
