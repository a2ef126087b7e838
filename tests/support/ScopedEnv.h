#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace velmora::test {

// Sets (or, with nullopt, removes) one environment variable for a scope and
// puts the old value back afterwards.
class ScopedEnv {
public:
    ScopedEnv(std::string variable, const std::optional<std::string>& value) : name(std::move(variable))
    {
        if (const char* old = std::getenv(name.c_str()))
            previous = old;
        Apply(value);
    }
    ~ScopedEnv() { Apply(previous); }

    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Apply(const std::optional<std::string>& value)
    {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }

    std::string name;
    std::optional<std::string> previous;
};

}  // namespace velmora::test
