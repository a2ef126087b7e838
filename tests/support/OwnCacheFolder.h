#pragma once

#include <string>

namespace velmora::test {

// Gives every test of this process a user cache folder of its own: a fresh
// temporary $XDG_CACHE_HOME for the test's time, which the programs it starts
// inherit. What the program writes there (feed caches, language additions)
// then never reaches the user's cache or another test's. Call once from main,
// after InitGoogleTest.
void GiveEveryTestItsOwnCacheFolder();

// A file of the program's folder in the test's cache ($XDG_CACHE_HOME/velmora/).
std::string CacheFile(const std::string& name);
// Its bytes; empty when it cannot be read.
std::string ReadCacheFile(const std::string& name);
// Writes (replaces) it, making the folder when it is missing; returns its path.
std::string WriteCacheFile(const std::string& name, const std::string& bytes);

}  // namespace velmora::test
