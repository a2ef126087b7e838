/*
 * Reads four service values separately; the initialiser is positional, so their order must follow
 * the fields of MakerInfo.
 */
#include "config/MakerInfo.h"

#include "services/ServiceConfig.h"

namespace velmora {

MakerInfo MakerInfo::Read(const std::string& programFolder)
{
    return MakerInfo{
        ReadServiceValue(programFolder, "MakerNotice"), ReadServiceValue(programFolder, "MakerSite"),
        ReadServiceValue(programFolder, "TranslationsPage"), ReadServiceValue(programFolder, "DownloadPage")};
}

}  // namespace velmora
