/*
 * Keeps named settings as texts in memory, each with its default, and copies them from and to a
 * registry key. Numbers and booleans are only readings of the text, made anew on each call. Names
 * have to be defined first: setters refuse unknown ones, and loading passes over them. The getters
 * with an output argument tell whether the name is defined; those that return the value give an
 * empty text, 0 or false instead.
 */
#include "settings/RegistryStore.h"

#include <algorithm>

#include "platform/Registry.h"
#include "settings/NumberText.h"

namespace velmora {

namespace {

// The enumeration buffers of the loader: a name of 259 characters and 16300
// bytes of data (terminating zero included) at most.
constexpr std::size_t kMaxLoadedName = 259;
constexpr std::size_t kMaxLoadedData = 16300;

}  // namespace

RegistryStore::RegistryStore() = default;
RegistryStore::~RegistryStore() = default;

void RegistryStore::DefineValue(const std::string& name, const std::string& defaultText)
{
    // Defining a name again changes neither its default nor its current text, and keeps it from
    // appearing twice in order_.
    if (entries_.emplace(name, StoreEntry{defaultText, defaultText}).second)
        order_.push_back(name);
}

bool RegistryStore::GetText(const std::string& name, std::string& text) const
{
    const auto found = entries_.find(name);
    if (found == entries_.end())
        return false;
    text = found->second.currentText;
    return true;
}

bool RegistryStore::SetText(const std::string& name, const std::string& text)
{
    const auto found = entries_.find(name);
    if (found == entries_.end())
        return false;
    std::string cleaned = text;
    // The character '|' is never stored by a setter: "a|b" becomes "ab". Loading from the registry
    // does not pass through here.
    cleaned.erase(std::remove(cleaned.begin(), cleaned.end(), '|'), cleaned.end());
    found->second.currentText = std::move(cleaned);
    return true;
}

bool RegistryStore::GetInt(const std::string& name, std::int32_t& value) const
{
    const auto found = entries_.find(name);
    if (found == entries_.end())
        return false;
    value = LeadingInt(found->second.currentText);
    return true;
}

bool RegistryStore::SetInt(const std::string& name, std::int32_t value)
{
    return SetText(name, std::to_string(value));
}

bool RegistryStore::GetBool(const std::string& name, bool& value) const
{
    std::int32_t number = 0;
    const bool defined = GetInt(name, number);
    // Only the number 1 is true; a stored 2 reads as false. Unlike GetInt, this also sets the
    // output for an undefined name.
    value = defined && number == 1;
    return defined;
}

bool RegistryStore::SetBool(const std::string& name, bool value)
{
    return SetInt(name, value ? 1 : 0);
}

bool RegistryStore::GetDefaultInt(const std::string& name, std::int32_t& value) const
{
    const auto found = entries_.find(name);
    if (found == entries_.end())
        return false;
    // Reads the default text, which setters and loading leave alone, so the default stays
    // available after a change.
    value = LeadingInt(found->second.defaultText);
    return true;
}

std::string RegistryStore::GetText(const std::string& name) const
{
    std::string text;
    // For an undefined name the text is left as initialised; the two getters below rely on the
    // same.
    GetText(name, text);
    return text;
}

std::int32_t RegistryStore::GetInt(const std::string& name) const
{
    std::int32_t value = 0;
    GetInt(name, value);
    return value;
}

bool RegistryStore::GetBool(const std::string& name) const
{
    bool value = false;
    GetBool(name, value);
    return value;
}

bool RegistryStore::LoadFromRegistry(const std::string& keyPath)
{
    platform::RegistryKey key;
    if (platform::RegistryKey::Open(platform::Hive::CurrentUser, keyPath, key) != platform::kRegSuccess)
        return false;
    platform::RegistryValue value;
    // The first result other than success ends the loop, be it the end of the values or an error;
    // what was read until then stays in effect.
    for (std::uint32_t index = 0;
         key.EnumValue(index, kMaxLoadedName, kMaxLoadedData, value) == platform::kRegSuccess; ++index) {
        const auto found = entries_.find(value.name);
        // The data carries its terminating zero, which must not become part of the text. Settings
        // with no value in the key keep the text they had.
        if (found != entries_.end())
            found->second.currentText = value.data.substr(0, value.data.find('\0'));
    }
    return true;
}

bool RegistryStore::SaveToRegistry(const std::string& keyPath) const
{
    platform::RegistryKey key;
    if (platform::RegistryKey::Create(platform::Hive::CurrentUser, keyPath, key) != platform::kRegSuccess)
        return false;
    std::vector<platform::RegistryValue> values;
    values.reserve(order_.size());
    // Values are written in the order of their definition. The lookup with at() finds each name
    // because DefineValue adds it to entries_ and order_ together. The added zero is the
    // terminator that a REG_SZ value holds as part of its data.
    for (const std::string& name : order_)
        values.push_back({name, platform::kRegSz, entries_.at(name).currentText + '\0'});
    // One write of the hive for the whole set; a failed write is not reported.
    key.SetValues(values);
    return true;
}

}  // namespace velmora
