/*
 * Checks the name of the cache file for each source and the reading of such a file into a string.
 * ReadFeedFile replaces the old content with the bytes up to the first NUL or the buffer size,
 * whichever comes first, and gives false and an empty string for anything that is not a readable
 * regular file.
 */
#include <gtest/gtest.h>

#include <string>

#include "quake/FeedFile.h"
#include "support/FifoFile.h"
#include "support/TempFolder.h"

namespace velmora {
namespace {

TEST(FeedFile, CacheFileNamePerSource)
{
    EXPECT_EQ(FeedCacheFileName(0), "eqdata-0.xml");
    EXPECT_EQ(FeedCacheFileName(2), "eqdata-2.xml");
}

TEST(FeedFile, ReadsUpToTheBufferAndTheFirstNul)
{
    test::TempFolder folder;
    const struct {
        std::string bytes;
        std::size_t expected;
    } cases[] = {
        {"<rss/>", 6},
        {std::string("ab\0cd", 5), 2},
        {"", 0},
        {std::string(kFeedBufferBytes + 100, 'x'), kFeedBufferBytes},
    };
    for (const auto& c : cases) {
        std::string content = "old";
        ASSERT_TRUE(ReadFeedFile(folder.Write("feed.xml", c.bytes), content));
        EXPECT_EQ(content, c.bytes.substr(0, c.expected));
    }
}

TEST(FeedFile, AFileThatCannotBeReadGivesNothing)
{
    test::TempFolder folder;
    // A FIFO in place of the cache would wait for a writer for ever.
    const test::FifoFile fifo(folder.File("eqdata-0.xml"));
    ASSERT_TRUE(fifo.Made());
    for (const std::string& path :
         {folder.File("missing.xml"), folder.Path(), folder.File("eqdata-0.xml"), std::string("/dev/zero")}) {
        std::string content = "old";
        // Starts as true, so the check below passes only if ReadFeedFile itself returned false.
        bool read = true;
        EXPECT_TRUE(fifo.ReturnsWithoutBlocking([&] { read = ReadFeedFile(path, content); })) << path;
        EXPECT_FALSE(read) << path;
        EXPECT_EQ(content, "");
    }
}

}  // namespace
}  // namespace velmora
