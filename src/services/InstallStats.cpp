/*
 * Reports installs and uninstalls as GET requests whose query carries the numbers, and keeps the
 * last distributor of each product in the registry. Each report first reads the stored number,
 * then builds its URL, updates the record where it has to, and sends the request last. An empty
 * baseUrl gives an empty URL, which Ping turns down, so the record is kept even without a host.
 */
#include "services/InstallStats.h"

#include "net/HttpClient.h"
#include "platform/Registry.h"
#include "platform/RegistryNumber.h"

namespace velmora {

namespace {

constexpr char kRecordKey[] = "Software\\Orrindale\\ordstat";
constexpr char kAgent[] = "ORDLIB";
constexpr std::size_t kAnswerBuffer = 1024;

// Gives 0 when the record key cannot be opened, the same number that an uninstall leaves behind.
std::int32_t StoredDistributor(std::int32_t product)
{
    platform::RegistryKey key;
    if (platform::RegistryKey::Open(platform::Hive::LocalMachine, kRecordKey, key) != platform::kRegSuccess)
        return 0;
    return static_cast<std::int32_t>(platform::QueryNumber(key, std::to_string(product)));
}

void StoreDistributor(std::int32_t product, std::int32_t distributor)
{
    platform::RegistryKey key;
    // Without the key the record is skipped silently, and the caller still sends its report.
    if (platform::RegistryKey::Create(platform::Hive::LocalMachine, kRecordKey, key) != platform::kRegSuccess)
        return;
    key.SetValue(std::to_string(product), platform::kRegDword,
                 platform::DwordData(static_cast<std::uint32_t>(distributor)));
}

}  // namespace

InstallStats::InstallStats(const std::string& statisticsHost)
{
    std::string host = statisticsHost;
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    if (!host.empty())
        baseUrl = host + "/ordstat";
}

bool InstallStats::ReportInstall(std::int32_t distributor, std::int32_t product, std::int32_t build,
                                 const std::string& locale)
{
    // Read before StoreDistributor overwrites it; afterwards the previous number is lost.
    const std::int32_t old = StoredDistributor(product);
    std::string url = Report("sinstall.php", distributor, product, build, locale);
    // An empty URL must stay empty: with olddis added it would get past the check in Ping.
    if (!url.empty())
        url += "&olddis=" + std::to_string(old);
    // Stored before the request and whatever its outcome, so a failed report does not keep the old
    // number.
    StoreDistributor(product, distributor);
    return Ping(url);
}

bool InstallStats::ReportUninstall(std::int32_t distributor, std::int32_t product, std::int32_t build,
                                   const std::string& locale)
{
    const std::int32_t stored = StoredDistributor(product);
    // With distributor 0 and a stored 7 the report says disid=7; with distributor 5 it says
    // disid=5.
    const std::string url =
        Report("suninstall.php", distributor > 0 ? distributor : stored, product, build, locale);
    StoreDistributor(product, 0);
    return Ping(url);
}

bool InstallStats::ReportAjInstall(std::int32_t distributor, std::int32_t product, std::int32_t build,
                                   const std::string& locale)
{
    const std::int32_t stored = StoredDistributor(product);
    return Ping(Report("sajinstall.php", distributor > 0 ? distributor : stored, product, build, locale));
}

bool InstallStats::Ping(const std::string& url)
{
    if (url.empty())
        return false;
    HttpClient client(kAgent, std::string());
    // Status 0 stands for no answer; an error status such as 404 still counts as one.
    if (client.Request(url, HttpClient::kFlagReload) == 0)
        return false;
    char answer[kAnswerBuffer];
    std::size_t length = sizeof answer;
    // At most 1024 bytes of the answer are asked for, and both they and the outcome of the read
    // are ignored.
    client.Read(answer, length);
    return true;
}

std::string InstallStats::Report(const char* page, std::int32_t distributor, std::int32_t product,
                                 std::int32_t build, const std::string& locale) const
{
    if (baseUrl.empty())
        return {};
    return baseUrl + "/" + page + "?disid=" + std::to_string(distributor) +
           "&appid=" + std::to_string(product) + "&build=" + std::to_string(build) + "&locale=" + locale;
}

}  // namespace velmora
