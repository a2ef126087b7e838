#pragma once

#include <string>

namespace velmora {

// Who makes the program and where its web pages are: the "MakerNotice",
// "MakerSite", "TranslationsPage" and "DownloadPage" values of section
// [Services] in the site configuration velmora.conf (services/ServiceConfig.h).
struct MakerInfo {
    std::string notice;
    std::string site;
    std::string translationsPage;  // about translating the program
    std::string downloadPage;      // where a newer version is offered

    // Empty texts for what the file does not say.
    static MakerInfo Read(const std::string& programFolder);
};

}  // namespace velmora
