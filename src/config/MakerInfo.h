#pragma once

#include <string>

namespace velmora {

// Who makes the program and where its web site is: the "MakerNotice" and
// "MakerSite" values of section [Services] in velmora.conf beside the program.
struct MakerInfo {
    std::string notice;
    std::string site;

    // Empty texts for what the file does not say.
    static MakerInfo Read(const std::string& programFolder);
};

}  // namespace velmora
