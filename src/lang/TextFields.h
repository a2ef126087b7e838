#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace velmora {

// A field of a text, its name without braces and what takes its place.
using TextField = std::pair<std::string_view, std::string_view>;

// The text with each "{name}" of a field replaced by its value, so that a
// translation may put the fields where its language wants them. Values are
// not read for fields again, and a brace of no field stays as it is.
std::string FillFields(std::string_view text, std::initializer_list<TextField> fields);

}  // namespace velmora
