#pragma once

#include <cstdint>
#include <string>

namespace velmora {

// Tells the maker's statistics service of an install or uninstall with one
// GET, and keeps the distributor number of the current installation in
// HKEY_LOCAL_MACHINE "Software\Orrindale\ordstat" (one REG_DWORD per product,
// named by its number). The answer is not used; failures are silent.
class InstallStats {
public:
    // statisticsHost: scheme and host of the service, such as
    // "http://stats.example.org"; the reports go to its "/ordstat" path.
    // Empty: the record is kept all the same and nothing is sent.
    explicit InstallStats(const std::string& statisticsHost);

    // Reports `distributor`, and the number stored before as olddis; then stores `distributor`.
    bool ReportInstall(std::int32_t distributor, std::int32_t product, std::int32_t build,
                       const std::string& locale);
    // Reports `distributor` when above 0, else the stored one; then stores 0.
    bool ReportUninstall(std::int32_t distributor, std::int32_t product, std::int32_t build,
                         const std::string& locale);
    // As ReportUninstall, leaving the stored number as it is.
    bool ReportAjInstall(std::int32_t distributor, std::int32_t product, std::int32_t build,
                         const std::string& locale);

    // True when the service answered at all, whatever the status.
    bool Ping(const std::string& url);

private:
    std::string Report(const char* page, std::int32_t distributor, std::int32_t product, std::int32_t build,
                       const std::string& locale) const;

    std::string baseUrl;  // host + "/ordstat", or empty
};

}  // namespace velmora
