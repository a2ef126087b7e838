#pragma once

namespace velmora {

// The product's name and version as the program shows and stores them.
inline constexpr const char* kProductName = "Velmora";
inline constexpr const char* kProductVersion = "1.20";

// "Velmora v1.20": window captions, the preview's last line.
const char* ProductLine();

}  // namespace velmora
