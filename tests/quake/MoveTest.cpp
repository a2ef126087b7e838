#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "quake/FeedDocument.h"
#include "quake/QuakeEvent.h"

namespace velmora {
namespace {

// A moved document or event hands its text over instead of copying it: a
// 1 MiB feed moved between refresh steps is not held twice.
TEST(Move, ADocumentOrAnEventHandsItsTextOver)
{
    FeedDocument document;
    document.content.assign(1 << 20, 'x');
    const char* content = document.content.data();
    const FeedDocument moved = std::move(document);
    EXPECT_EQ(moved.content.data(), content);

    QuakeEvent event(5.5, 1, 2, std::string(100, 't'), std::string(1000, 'd'));
    const char* description = event.Description().data();
    const QuakeEvent movedEvent = std::move(event);
    EXPECT_EQ(movedEvent.Description().data(), description);
}

}  // namespace
}  // namespace velmora
