#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace velmora {

// An in-memory set of named text values, each with a default, read from and
// written to one registry key under HKEY_CURRENT_USER. The derived class
// defines every value (DefineValue in SetDefaults, called from its own
// constructor); from then on the set of names is fixed.
//
// Conversions: integers read by the leading-integer rule (blanks, sign, digits
// up to the first other character; none gives 0) and are written as plain
// decimal text; a boolean is written 1 or 0 and is true only when its text
// reads as the integer 1.
//
// Every operation on a name that was never defined does nothing and returns
// false (GetBool then sets its output to false); names compare exactly.
class RegistryStore {
public:
    virtual ~RegistryStore();

    bool GetText(const std::string& name, std::string& text) const;
    // Stores the text with every '|' removed.
    bool SetText(const std::string& name, const std::string& text);
    bool GetInt(const std::string& name, std::int32_t& value) const;
    bool SetInt(const std::string& name, std::int32_t value);
    bool GetBool(const std::string& name, bool& value) const;
    bool SetBool(const std::string& name, bool value);
    // The default text read as an integer.
    bool GetDefaultInt(const std::string& name, std::int32_t& value) const;

    // The same reads for callers that need no status: an undefined name gives
    // the empty text, 0 or false.
    std::string GetText(const std::string& name) const;
    std::int32_t GetInt(const std::string& name) const;
    bool GetBool(const std::string& name) const;

    // Reads every value the key holds whose name is defined (exact case), as
    // text up to its first zero byte whatever its registry type. Reading stops
    // at the first value whose name (over 259 characters) or data (over 16300
    // bytes) does not fit. False when the key cannot be opened: nothing changes.
    bool LoadFromRegistry(const std::string& keyPath);
    // Writes every value as REG_SZ, creating the key when needed; other values
    // and subkeys under the key stay as they are. False when the key can be
    // neither created nor opened.
    bool SaveToRegistry(const std::string& keyPath) const;

    // The defined names in the order of definition.
    const std::vector<std::string>& Names() const { return order_; }

protected:
    RegistryStore();
    virtual void SetDefaults() = 0;
    void DefineValue(const std::string& name, const std::string& defaultText);

private:
    struct StoreEntry {
        std::string currentText;
        std::string defaultText;
    };

    std::unordered_map<std::string, StoreEntry> entries_;
    std::vector<std::string> order_;
};

}  // namespace velmora
