#pragma once

#include <ctime>
#include <string>

namespace velmora::test {

// A moment as a feed writes it, in UTC: the short form ("Fri, 18 Dec 2026
// 09:04:58 GMT") by default, or any strftime format.
std::string FeedDateText(std::time_t when, const char* format = "%a, %d %b %Y %H:%M:%S GMT");

}  // namespace velmora::test
