/*
 * Runs ReadProfileString and WriteProfileString on INI-style files in a temporary folder. Reads
 * look for a section and key and fall back to the caller's default; writes replace or add one line
 * and must leave the other bytes alone, so those tests compare the whole file afterwards. The
 * remaining tests cover files with a byte order mark, files that don't exist yet, oversized files
 * and binary data.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "platform/Profile.h"
#include "support/TempFolder.h"

using namespace velmora::platform;
using velmora::test::TempFolder;

TEST(Profile, ReadsAsTheWindowsFunctionsDo)
{
    TempFolder folder;
    // Each line carries one oddity: blanks around names and values, text after a ']', paired and
    // unpaired quotes, a repeated key and a repeated section.
    const std::string path = folder.Write("x.ini",
                                          "top=before any section\r\n"
                                          "[Info]\r\n"
                                          "LocaleID=0407\r\n"
                                          " [ language ] trailing\r\n"
                                          "  Cdrawwnd.Const.PressSettings  =   Press it   \r\n"
                                          "quoted=\"  kept blanks  \"\r\n"
                                          "single='x'\r\n"
                                          "half=\"x\r\n"
                                          "empty=\r\n"
                                          ";comment=no\r\n"
                                          "twice=first\r\n"
                                          "twice=second\r\n"
                                          "[LANGUAGE]\r\n"
                                          "later=from the second section of the name\r\n");
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    };
    // Names match without regard to case or outer blanks, in the file and in the request alike. A
    // matching pair of quotes is removed and protects the blanks inside, while a lone quote stays
    // part of the value. The first match wins, for sections too: "later" stands only in the second
    // language section and so isn't found.
    const Case cases[] = {
        {"Language", "cdrawwnd.const.presssettings", "Press it"},
        {"Language", "quoted", "  kept blanks  "},
        {"Language", "single", "x"},
        {"Language", "half", "\"x"},
        {"Language", "empty", ""},
        {"Language", ";comment", "(default)"},
        {"Language", "twice", "first"},
        {"Language", "later", "(default)"},
        {"Language", "top", "(default)"},
        {" info ", " LOCALEID ", "0407"},
        {"Missing", "LocaleID", "(default)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadProfileString(c.section, c.key, "(default)", 4096, path), c.expected) << c.key;
    // The size counts a terminating zero, as in the Windows call: 3 leaves room for "04", 8 for
    // the seven letters of "default", and 0 for nothing, even though the key exists.
    EXPECT_EQ(ReadProfileString("Info", "LocaleID", "", 3, path), "04");
    EXPECT_EQ(ReadProfileString("Info", "Nope", "defaults are cut too", 8, path), "default");
    EXPECT_EQ(ReadProfileString("Info", "LocaleID", "x", 0, path), "");
    EXPECT_EQ(ReadProfileString("Info", "LocaleID", "none", 100, folder.File("absent.ini")), "none");
}

TEST(Profile, WritesChangeOnlyTheirLine)
{
    TempFolder folder;
    // The last line has no line break on purpose, and a blank line parts [Language] from [Tail].
    // Both matter for where added lines go.
    const std::string original =
        "; translator's note\r\n"
        "[Info]\r\n"
        "LocaleID=0409\r\n"
        "\r\n"
        "[Language]\r\n"
        "  A.b.c  =  old  \r\n"
        "other=kept\r\n"
        "\r\n"
        "[Tail]\r\n"
        "z=1";
    const std::string path = folder.Write("x.lang", original);
    // The key keeps the spelling it has in the file, not the caller's, and the blanks around it
    // and its value go.
    ASSERT_TRUE(WriteProfileString("language", "a.B.c", "new", path));
    // A new key goes after the section's last line with text, so the blank line before [Tail]
    // stays where it was.
    ASSERT_TRUE(WriteProfileString("Language", "added", "value", path));
    // "z=1" has to get its missing line break first, or the file would end in "z=1y=2".
    ASSERT_TRUE(WriteProfileString("Tail", "y", "2", path));
    ASSERT_TRUE(WriteProfileString("New", "k", "v", path));
    EXPECT_EQ(folder.Read("x.lang"),
              "; translator's note\r\n"
              "[Info]\r\n"
              "LocaleID=0409\r\n"
              "\r\n"
              "[Language]\r\n"
              "A.b.c=new\r\n"
              "other=kept\r\n"
              "added=value\r\n"
              "\r\n"
              "[Tail]\r\n"
              "z=1\r\n"
              "y=2\r\n"
              "[New]\r\n"
              "k=v\r\n");
    EXPECT_EQ(ReadProfileString("Language", "a.b.c", "", 100, path), "new");
}

// A language file saved by an editor that marks UTF-8 keeps its first section.
TEST(Profile, ByteOrderMarkIsNoPartOfTheFirstLine)
{
    TempFolder folder;
    // If the three mark bytes counted as text, the first line wouldn't start with '[' and
    // everything in [Info] would be lost.
    const std::string path =
        folder.Write("x.lang", "\xEF\xBB\xBF[Info]\nLocaleID=0407\n[Language]\nk=Gr\xC3\xBC\xC3\x9F\n");
    EXPECT_EQ(ReadProfileString("Info", "LocaleID", "", 8, path), "0407");
    // The mark stays in front, and the new line ends in a bare \n like the rest of this file,
    // whereas the CRLF file above gets CRLF.
    ASSERT_TRUE(WriteProfileString("Info", "Encoding", "UTF-8", path));
    EXPECT_EQ(folder.Read("x.lang"),
              "\xEF\xBB\xBF[Info]\nLocaleID=0407\nEncoding=UTF-8\n[Language]\nk=Gr\xC3\xBC\xC3\x9F\n");
    EXPECT_EQ(ReadProfileString("Language", "k", "", 100, path), "Gr\xC3\xBC\xC3\x9F");
}

TEST(Profile, WriteCreatesFileAndSection)
{
    TempFolder folder;
    // The folder "sub" doesn't exist yet, so the first write has to make it along with the file
    // and the section.
    const std::string path = folder.File("sub/new.lang");
    ASSERT_TRUE(WriteProfileString("Language", "k", "v", path));
    ASSERT_TRUE(WriteProfileString("Language", "k2", "v2", path));
    EXPECT_EQ(folder.Read("sub/new.lang"), "[Language]\nk=v\nk2=v2\n");
}

TEST(Profile, RefusesWhatWouldBreakTheFile)
{
    TempFolder folder;
    const std::string path = folder.Write("x.ini", "[S]\nk=v\n");
    // A line break would start a new line, "a=b" would read back as key "a" with value "b=v", and
    // a ']' would end the section name early. The write is refused as a whole rather than altered
    // to fit.
    EXPECT_FALSE(WriteProfileString("S", "k", "two\nlines", path));
    EXPECT_FALSE(WriteProfileString("S", "a=b", "v", path));
    EXPECT_FALSE(WriteProfileString("S]", "k", "v", path));
    EXPECT_FALSE(WriteProfileString("S", "", "v", path));
    EXPECT_EQ(folder.Read("x.ini"), "[S]\nk=v\n");
    // Folders can't be created under /proc, not even by root, so this write fails whoever runs the
    // test.
    EXPECT_FALSE(WriteProfileString("S", "k", "v", "/proc/velmora-no/x.ini"));
    EXPECT_FALSE(WriteProfileString("S", "k", "v", ""));  // a table not pointed at a file yet
}

TEST(Profile, HugeFilesAreNeitherReadNorRewritten)
{
    TempFolder folder;
    const std::string path = folder.Write("huge.lang", "[Language]\nk=v\n");
    // Growing a file with truncate fills it with zero bytes. The result is one byte over the
    // limit, although the wanted key still stands at its very start.
    ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(kMaxProfileFile) + 1), 0);
    EXPECT_EQ(ReadProfileString("Language", "k", "default", 100, path), "default");
    EXPECT_FALSE(WriteProfileString("Language", "x", "y", path));
    EXPECT_EQ(folder.Read("huge.lang").size(), kMaxProfileFile + 1);
}

TEST(Profile, BinaryGarbageReadsAsMissing)
{
    TempFolder folder;
    std::string garbage;
    // 37 is odd, so i * 37 runs through all 256 byte values in every 256 steps, zeros, line breaks
    // and brackets included, and 4096 steps do so 16 times.
    for (int i = 0; i < 4096; ++i)
        garbage += static_cast<char>((i * 37) & 0xFF);
    const std::string path = folder.Write("bin.lang", garbage);
    EXPECT_EQ(ReadProfileString("Language", "some.key", "default", 4096, path), "default");
    ASSERT_TRUE(WriteProfileString("Language", "some.key", "text", path));
    EXPECT_EQ(ReadProfileString("Language", "some.key", "default", 4096, path), "text");
    // The new section and key come after the garbage, which must survive byte for byte.
    EXPECT_EQ(folder.Read("bin.lang").substr(0, garbage.size()), garbage);
}
