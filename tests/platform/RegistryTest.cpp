/*
 * Tests a registry that is kept in text files, one for each hive. Keys are created or opened into
 * a RegistryKey, values are then set, listed by index or queried by name through it, and each call
 * answers with a status code. Other tests write a hive file by hand first and check how it is read
 * and what becomes of it on the next save. Each test has a RegistrySandbox in place before it
 * touches a key, so the hives lie in a folder of its own.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Registry.h"
#include "support/RegistrySandbox.h"

using namespace velmora::platform;
using velmora::test::RegistrySandbox;

namespace {

// The trailing separator is deliberate: the key must be the same one with or without it, and in
// any letter case.
constexpr const char* kKey = "Software\\Orrindale\\Velmora\\";

// String data is stored with its terminating zero, which counts towards the size: Sz("4") is two
// bytes.
std::string Sz(const std::string& text)
{
    return text + '\0';
}

// Lists all names in the folder that holds the path. The iterator promises no order, so callers
// must not rely on one.
std::vector<std::string> FilesBeside(const std::string& path)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
        names.push_back(entry.path().filename().string());
    return names;
}

}  // namespace

TEST(Registry, EveryTypeSurvivesTheFileInOrder)
{
    RegistrySandbox sandbox;
    // Between them the values need each way of writing: quotes and backslashes to escape, a byte
    // outside ASCII, the unnamed default value and data of no length. Data with zeros inside is
    // given with its length, since a plain literal would end at the first zero.
    const std::vector<RegistryValue> values = {
        {"Text", kRegSz, Sz("C:\\Saver \"quoted\" caf\xE9")},
        {"Lines", kRegSz, Sz("one\r\ntwo")},  // cannot stand in quotes: kept as hex(1)
        {"", kRegSz, Sz("default value")},
        {"Number", kRegDword, std::string("\x0c\x00\x00\x80", 4)},
        {"Blob", kRegBinary, std::string(100, '\xAB')},
        {"Expand", kRegExpandSz, Sz("%HOME%/x")},
        {"Multi", kRegMultiSz, std::string("a\0bc\0\0", 6)},
        {"Empty", kRegBinary, ""},
    };
    RegistryKey writer;
    ASSERT_EQ(RegistryKey::Create(Hive::CurrentUser, kKey, writer), kRegSuccess);
    for (const auto& value : values)
        ASSERT_EQ(writer.SetValue(value.name, value.type, value.data), kRegSuccess);

    // A second handle, opened in another letter case and without the final separator, must find
    // the same key.
    RegistryKey reader;
    ASSERT_EQ(RegistryKey::Open(Hive::CurrentUser, "software\\ORRINDALE\\velmora", reader), kRegSuccess);
    for (std::uint32_t i = 0; i < values.size(); ++i) {
        RegistryValue read;
        // The index follows the order in which values were first set. 259 and 16300 are the
        // longest name and data the caller accepts.
        ASSERT_EQ(reader.EnumValue(i, 259, 16300, read), kRegSuccess) << i;
        EXPECT_EQ(read.name, values[i].name);
        EXPECT_EQ(read.type, values[i].type) << read.name;
        EXPECT_EQ(read.data, values[i].data) << read.name;
    }
    RegistryValue read;
    // The index just past the last value gives a status of its own, which is how a caller's
    // listing loop knows to stop.
    EXPECT_EQ(reader.EnumValue(static_cast<std::uint32_t>(values.size()), 259, 16300, read), kRegNoMoreItems);
    // DWORD data is held with the lowest byte first but written as a number, so the bytes 0c 00 00
    // 80 appear in the file as 8000000c.
    EXPECT_NE(sandbox.ReadHive(Hive::CurrentUser).find("\"Number\"=dword:8000000c"), std::string::npos);
}

TEST(Registry, KeysOpenOnlyWhenTheyExist)
{
    RegistrySandbox sandbox;
    RegistryKey key;
    // Open doesn't create what it can't find, and the handle stays closed.
    EXPECT_EQ(RegistryKey::Open(Hive::CurrentUser, kKey, key), kRegFileNotFound);
    EXPECT_FALSE(key.IsOpen());
    ASSERT_EQ(RegistryKey::Create(Hive::CurrentUser, "Software\\Orrindale\\Velmora\\Sub", key), kRegSuccess);
    EXPECT_EQ(RegistryKey::Open(Hive::CurrentUser, kKey, key), kRegSuccess);  // a parent of a stored key
    // The hives are separate: a key made for the current user doesn't appear under the local
    // machine.
    EXPECT_EQ(RegistryKey::Open(Hive::LocalMachine, kKey, key), kRegFileNotFound);
    // A single key name of 256 characters is refused as a bad parameter, not cut.
    EXPECT_EQ(RegistryKey::Create(Hive::CurrentUser, std::string(256, 'k'), key), kRegInvalidParameter);
}

TEST(Registry, ReadOnlyKeysRefuseWrites)
{
    RegistrySandbox sandbox;
    RegistryKey key;
    ASSERT_EQ(RegistryKey::Create(Hive::LocalMachine, kKey, key), kRegSuccess);
    // Open fills the same object again, and the handle can then only read. The key itself exists
    // by now, so the refusal below comes from the way it was opened.
    ASSERT_EQ(RegistryKey::Open(Hive::LocalMachine, kKey, key), kRegSuccess);
    EXPECT_EQ(key.SetValue("Path", kRegSz, Sz("/x")), kRegAccessDenied);
}

TEST(Registry, ValueNamesIgnoreCaseAndKeepTheirSpelling)
{
    RegistrySandbox sandbox;
    RegistryKey key;
    ASSERT_EQ(RegistryKey::Create(Hive::CurrentUser, kKey, key), kRegSuccess);
    ASSERT_EQ(key.SetValue("mapname", kRegSz, Sz("3")), kRegSuccess);
    // This is the same name to the registry, so it replaces the data of the first value and adds
    // no second one.
    ASSERT_EQ(key.SetValue("MapName", kRegSz, Sz("4")), kRegSuccess);
    RegistryValue value;
    ASSERT_EQ(key.EnumValue(0, 259, 16300, value), kRegSuccess);
    EXPECT_EQ(value.name, "mapname");
    EXPECT_EQ(value.data, Sz("4"));
    // One value in total: a second entry at index 1 would mean the two spellings were kept apart.
    EXPECT_EQ(key.EnumValue(1, 259, 16300, value), kRegNoMoreItems);
    ASSERT_EQ(key.QueryValue("MAPNAME", 16, value), kRegSuccess);
    EXPECT_EQ(key.QueryValue("Other", 16, value), kRegFileNotFound);
}

TEST(Registry, LimitsAnswerMoreData)
{
    RegistrySandbox sandbox;
    RegistryKey key;
    ASSERT_EQ(RegistryKey::Create(Hive::CurrentUser, kKey, key), kRegSuccess);
    // Each pair lies on either side of a reading limit: names of 259 and 260 characters, data of
    // 16300 and 16301 bytes. Storing accepts all four, because these limits belong to the reader
    // and are passed with each read.
    ASSERT_EQ(key.SetValue(std::string(259, 'n'), kRegSz, Sz("x")), kRegSuccess);
    ASSERT_EQ(key.SetValue(std::string(260, 'n'), kRegSz, Sz("x")), kRegSuccess);
    ASSERT_EQ(key.SetValue("Fits", kRegSz, std::string(16300, 'd')), kRegSuccess);
    ASSERT_EQ(key.SetValue("TooLong", kRegSz, std::string(16301, 'd')), kRegSuccess);
    RegistryValue value;
    value.name = "untouched";
    EXPECT_EQ(key.EnumValue(0, 259, 16300, value), kRegSuccess);
    // A value that is too long doesn't end the listing. The caller can go on to the next index,
    // which succeeds here.
    EXPECT_EQ(key.EnumValue(1, 259, 16300, value), kRegMoreData);
    EXPECT_EQ(key.EnumValue(2, 259, 16300, value), kRegSuccess);
    // The marker shows that a read answering kRegMoreData leaves the caller's value as it was,
    // with no half-filled name.
    value.name = "untouched";
    EXPECT_EQ(key.EnumValue(3, 259, 16300, value), kRegMoreData);
    EXPECT_EQ(value.name, "untouched");
    EXPECT_EQ(key.QueryValue("TooLong", 16300, value), kRegMoreData);
    // Storing has a limit of its own, and one byte more than kRegMaxValueData is over it.
    EXPECT_EQ(key.SetValue("Huge", kRegBinary, std::string(kRegMaxValueData + 1, 'h')), kRegInvalidParameter);
    // A line break is allowed in string data, which can be written as hex, but not in a value's
    // name.
    EXPECT_EQ(key.SetValue("Two\nLines", kRegSz, Sz("x")), kRegInvalidParameter);
}

TEST(Registry, WritesKeepWhatOtherHandlesStored)
{
    RegistrySandbox sandbox;
    RegistryKey first;
    RegistryKey second;
    ASSERT_EQ(RegistryKey::Create(Hive::CurrentUser, kKey, first), kRegSuccess);
    ASSERT_EQ(RegistryKey::Create(Hive::CurrentUser, kKey, second), kRegSuccess);
    RegistryKey other;
    ASSERT_EQ(RegistryKey::Create(Hive::CurrentUser, "Software\\Other", other), kRegSuccess);
    // All three handles were made before the first write. If a handle saved the hive as it was
    // when it was opened, the write through "first" would wipe out the values stored by the other
    // two.
    ASSERT_EQ(second.SetValue("FromSecond", kRegSz, Sz("2")), kRegSuccess);
    ASSERT_EQ(other.SetValue("Elsewhere", kRegDword, std::string(4, '\0')), kRegSuccess);
    // SetValues stores several values in one call, and it too has to keep what the file has gained
    // meanwhile.
    ASSERT_EQ(first.SetValues({{"FromFirst", kRegSz, Sz("1")}, {"Also", kRegSz, Sz("a")}}), kRegSuccess);

    RegistryKey reader;
    RegistryValue value;
    ASSERT_EQ(RegistryKey::Open(Hive::CurrentUser, kKey, reader), kRegSuccess);
    EXPECT_EQ(reader.QueryValue("FromSecond", 16, value), kRegSuccess);
    EXPECT_EQ(reader.QueryValue("FromFirst", 16, value), kRegSuccess);
    ASSERT_EQ(RegistryKey::Open(Hive::CurrentUser, "Software\\Other", reader), kRegSuccess);
    EXPECT_EQ(reader.QueryValue("Elsewhere", 16, value), kRegSuccess);
}

TEST(Registry, HandEditedHivesParse)
{
    RegistrySandbox sandbox;
    // What a person may do to the file: a byte order mark, a lower-case header, blanks around
    // nearly everything, a doubled and a trailing separator in the key, and hex data carried on to
    // the next line by a backslash.
    sandbox.WriteHive(Hive::CurrentUser,
                      "\xEF\xBB\xBFregedit4\r\n"
                      "; a comment\r\n"
                      "\r\n"
                      "  [ hkey_current_user\\software\\\\orrindale\\velmora\\ ]  \r\n"
                      "  \"MapName\"  =  \"7\"  \r\n"
                      "\"Rate\"=DWORD:0000000A\r\n"
                      "\"Bin\"=hex:01,02,\\\r\n"
                      "    03 ,04\r\n"
                      "@=\"dflt\"\r\n");
    RegistryKey key;
    ASSERT_EQ(RegistryKey::Open(Hive::CurrentUser, kKey, key), kRegSuccess);
    RegistryValue value;
    ASSERT_EQ(key.QueryValue("mapname", 100, value), kRegSuccess);
    EXPECT_EQ(value.data, Sz("7"));
    ASSERT_EQ(key.QueryValue("Rate", 100, value), kRegSuccess);
    EXPECT_EQ(value.type, kRegDword);
    // The text 0000000A is hexadecimal and becomes 0a 00 00 00, lowest byte first.
    EXPECT_EQ(value.data, std::string("\x0a\0\0\0", 4));
    ASSERT_EQ(key.QueryValue("Bin", 100, value), kRegSuccess);
    EXPECT_EQ(value.data, "\x01\x02\x03\x04");
    // The empty name asks for the default value, which the file writes as @.
    ASSERT_EQ(key.QueryValue("", 100, value), kRegSuccess);
    EXPECT_EQ(value.data, Sz("dflt"));
}

TEST(Registry, UnparsableHivesReadEmptyAndAreKeptAside)
{
    // One fault in each row, among them no header, a value before any key, an unknown type, an
    // open quote, a key of the other hive and a continued line with nothing after it. A single bad
    // line discards the whole hive: in the row with "hex:zz" the Software key is well formed, yet
    // it isn't found.
    const std::vector<std::string> garbage = {
        std::string("\x00\x01\x02\xff\xfe binary", 12),
        "not a hive\n",
        "REGEDIT4\n\"Orphan\"=\"value before any key\"\n",
        "REGEDIT4\n[HKEY_CURRENT_USER\\Software]\n\"Odd\"=qword:1\n",
        "REGEDIT4\n[HKEY_CURRENT_USER\\Software]\n\"Bad\"=hex:zz\n",
        "REGEDIT4\n[HKEY_CURRENT_USER\\Software]\n\"Open\"=\"no end\n",
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software]\n",
        "REGEDIT4\n[HKEY_CURRENT_USER\\Software]\n\"Cut\"=hex:01,\\\n",
    };
    for (const std::string& bytes : garbage) {
        // A new sandbox for each row keeps the folder free of earlier rows' files, which the count
        // of two below depends on.
        RegistrySandbox sandbox;
        sandbox.WriteHive(Hive::CurrentUser, bytes);
        RegistryKey key;
        EXPECT_EQ(RegistryKey::Open(Hive::CurrentUser, "Software", key), kRegFileNotFound) << bytes;
        // An unreadable hive doesn't block writing. A new one is begun, and the old file is kept
        // under another name.
        ASSERT_EQ(RegistryKey::Create(Hive::CurrentUser, kKey, key), kRegSuccess) << bytes;
        ASSERT_EQ(key.SetValue("MapName", kRegSz, Sz("1")), kRegSuccess);

        const auto names = FilesBeside(sandbox.HivePath(Hive::CurrentUser));
        ASSERT_EQ(names.size(), 2u) << bytes;
        // Either name may come first in the listing, so the one that isn't the hive itself is
        // picked.
        const std::string aside = names[0] == "HKEY_CURRENT_USER.reg" ? names[1] : names[0];
        // rfind with position 0 can only match at the start, which makes this a prefix test.
        // Whatever follows the dash is left open.
        EXPECT_EQ(aside.rfind("HKEY_CURRENT_USER.reg.unreadable-", 0), 0u) << aside;
        std::ifstream in(sandbox.Folder() + "/" + aside, std::ios::binary);
        // The kept file must hold the original bytes, so that its owner can still repair it by
        // hand.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
    }
}

TEST(Registry, HugeHivesAreNotReadAndAreKeptAside)
{
    RegistrySandbox sandbox;
    const std::string path = sandbox.HivePath(Hive::CurrentUser);
    sandbox.WriteHive(Hive::CurrentUser, "REGEDIT4\n");
    // The file begins as a valid hive and is padded with zeros to one byte over the limit.
    ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(kRegMaxHiveFile) + 1), 0);
    RegistryKey key;
    EXPECT_EQ(RegistryKey::Open(Hive::CurrentUser, "Software", key), kRegFileNotFound);
    ASSERT_EQ(RegistryKey::Create(Hive::CurrentUser, kKey, key), kRegSuccess);
    EXPECT_EQ(FilesBeside(path).size(), 2u);
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // The new hive holds little more than the created key. A large size would mean the old content
    // had been carried over.
    EXPECT_LT(info.st_size, 1000);
}

TEST(Registry, UnwritableFolderAnswersAccessDenied)
{
    RegistrySandbox sandbox;
    // This has to follow the sandbox, which sets the same variable to its own folder. No folder
    // can be made under /proc, even by root.
    setenv("VELMORA_REGISTRY_DIR", "/proc/velmora-cannot-exist", 1);
    RegistryKey key;
    EXPECT_EQ(RegistryKey::Create(Hive::CurrentUser, kKey, key), kRegAccessDenied);
}

TEST(Registry, HivesLiveInTheConfigFolderUnlessMoved)
{
    RegistrySandbox sandbox;
    EXPECT_EQ(HiveFilePath(Hive::CurrentUser), sandbox.Folder() + "/HKEY_CURRENT_USER.reg");
    EXPECT_EQ(HiveFilePath(Hive::LocalMachine), sandbox.Folder() + "/HKEY_LOCAL_MACHINE.reg");
    // With the override gone, the user's hive follows XDG_CONFIG_HOME, while the machine's hive
    // has a fixed place under /etc.
    unsetenv("VELMORA_REGISTRY_DIR");
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(HiveFilePath(Hive::CurrentUser), "/cfg/velmora/HKEY_CURRENT_USER.reg");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(HiveFilePath(Hive::LocalMachine), "/etc/velmora/HKEY_LOCAL_MACHINE.reg");
}

// The reader trims blanks before a key line's ']': a key whose last component
// ends in a blank is written with a final separator, so that a foreign value
// under it survives every save.
TEST(Registry, KeysEndingInABlankSurviveEverySave)
{
    RegistrySandbox sandbox;
    // These last components end in one blank, consist of one blank, or end in three, and in "a  \b
    // " the component before it ends in blanks too.
    sandbox.WriteHive(Hive::CurrentUser,
                      "REGEDIT4\n"
                      "[HKEY_CURRENT_USER\\Software\\Foo \\]\n\"Foreign\"=\"kept\"\n"
                      "[HKEY_CURRENT_USER\\ \\]\n\"Blank\"=dword:00000001\n"
                      "[HKEY_CURRENT_USER\\a  \\b   \\]\n\"Deep\"=hex:01\n");
    // Two saves are needed: the first reads the text above, the second reads what the first one
    // wrote. A blank lost in writing would only show when that file is read again.
    for (const char* mapName : {"1", "2"}) {
        RegistryKey writer;
        ASSERT_EQ(RegistryKey::Create(Hive::CurrentUser, kKey, writer), kRegSuccess);
        ASSERT_EQ(writer.SetValue("MapName", kRegSz, Sz(mapName)), kRegSuccess);
    }
    const struct {
        const char* key;
        const char* value;
    } cases[] = {{"Software\\Foo ", "Foreign"}, {" ", "Blank"}, {"a  \\b   ", "Deep"}};
    for (const auto& c : cases) {
        RegistryKey key;
        ASSERT_EQ(RegistryKey::Open(Hive::CurrentUser, c.key, key), kRegSuccess) << c.key;
        RegistryValue value;
        EXPECT_EQ(key.QueryValue(c.value, 100, value), kRegSuccess) << c.key;
    }
    RegistryKey without;
    // "Foo" and "Foo " are different keys. Finding this one would mean that a save had trimmed the
    // name.
    EXPECT_EQ(RegistryKey::Open(Hive::CurrentUser, "Software\\Foo", without), kRegFileNotFound);
}

// Many keys and values, some named twice in another letter case: every value
// is read in its order, a repeated name keeps its first place and spelling
// and takes the last data.
TEST(Registry, LargeHivesReadWhole)
{
    constexpr int kValues = 100000;
    constexpr int kKeys = 20000;
    std::string text = "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Orrindale\\Velmora]\n";
    for (int i = 0; i < kValues; ++i)
        text += "\"Value" + std::to_string(i) + "\"=\"" + std::to_string(i) + "\"\n";
    // Every hundredth name comes again in capitals, 1000 in all, after the whole list, so each
    // repeat has to be matched to a value far back.
    for (int i = 0; i < kValues; i += 100)
        text += "\"VALUE" + std::to_string(i) + "\"=\"again\"\n";
    for (int i = 0; i < kKeys; ++i)
        text += "[HKEY_CURRENT_USER\\Key" + std::to_string(i) + "]\n\"x\"=dword:00000001\n";
    // The key appeared earlier with value "x". Naming it again in another case adds "y" to that
    // key and doesn't start a second one.
    text += "[hkey_current_user\\KEY5]\n\"y\"=hex:02\n";
    RegistrySandbox sandbox;
    sandbox.WriteHive(Hive::CurrentUser, text);

    RegistryKey key;
    ASSERT_EQ(RegistryKey::Open(Hive::CurrentUser, kKey, key), kRegSuccess);
    for (int i = 0; i < kValues; ++i) {
        RegistryValue value;
        // Index i must still be "Value" plus i: index 100 has the name Value100 with the data
        // "again". A repeat that took a new place would shift what follows or lengthen the list.
        ASSERT_EQ(key.EnumValue(static_cast<std::uint32_t>(i), 259, 16300, value), kRegSuccess) << i;
        ASSERT_EQ(value.name, "Value" + std::to_string(i));
        ASSERT_EQ(value.data, Sz(i % 100 == 0 ? "again" : std::to_string(i)));
    }
    RegistryValue value;
    EXPECT_EQ(key.EnumValue(kValues, 259, 16300, value), kRegNoMoreItems);
    RegistryKey merged;
    ASSERT_EQ(RegistryKey::Open(Hive::CurrentUser, "Key5", merged), kRegSuccess);
    EXPECT_EQ(merged.QueryValue("x", 100, value), kRegSuccess);
    EXPECT_EQ(merged.QueryValue("y", 100, value), kRegSuccess);
}
