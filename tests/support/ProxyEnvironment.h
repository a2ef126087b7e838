/*
 * Removes the proxy variables by holding one ScopedEnv for each, which puts the old value back
 * when the object goes.
 */
#pragma once

#include <array>
#include <optional>

#include "support/ScopedEnv.h"

namespace velmora::test {

// None of the environment's proxy variables set, for a scope.
class ClearedProxyEnvironment {
public:
    ClearedProxyEnvironment() = default;

private:
    // Both spellings are cleared, as environment names are case-sensitive and programs differ in
    // which they read.
    std::array<ScopedEnv, 8> variables_{
        ScopedEnv("http_proxy", std::nullopt),  ScopedEnv("HTTP_PROXY", std::nullopt),
        ScopedEnv("https_proxy", std::nullopt), ScopedEnv("HTTPS_PROXY", std::nullopt),
        ScopedEnv("all_proxy", std::nullopt),   ScopedEnv("ALL_PROXY", std::nullopt),
        ScopedEnv("no_proxy", std::nullopt),    ScopedEnv("NO_PROXY", std::nullopt)};
};

}  // namespace velmora::test
