#pragma once

#include <optional>
#include <string>

namespace velmora::test {

// Sets TZ for the life of the object (a zone name such as "Europe/Rome"),
// then puts the previous value back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const std::string& zone);
    ~ScopedTimeZone();

    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> previous_;
};

}  // namespace velmora::test
