#include <gtest/gtest.h>

#include <string>

#include "quake/FeedFile.h"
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
    for (const std::string& path : {folder.File("missing.xml"), folder.Path()}) {
        std::string content = "old";
        EXPECT_FALSE(ReadFeedFile(path, content)) << path;
        EXPECT_EQ(content, "");
    }
}

}  // namespace
}  // namespace velmora
