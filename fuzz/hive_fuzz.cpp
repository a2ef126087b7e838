// Hive files and language-file texts from any bytes: parsing never fails
// hard, a parsed hive writes out a text that parses back to itself, and every
// text survives escaping.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "lang/LangEscaping.h"
#include "platform/HiveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    velmora::platform::HiveFile hive("HKEY_CURRENT_USER");
    if (hive.Parse(bytes)) {
        const std::string text = hive.Serialize();
        velmora::platform::HiveFile again("HKEY_CURRENT_USER");
        if (!again.Parse(text) || again.Serialize() != text)
            __builtin_trap();
    }
    if (velmora::UnescapeLangText(velmora::EscapeLangText(bytes)) != bytes)
        __builtin_trap();
    velmora::UnescapeLangText(bytes);
    return 0;
}
