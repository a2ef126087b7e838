/*
 * Compares display texts without case, then the raw strings, so that only identical names count as
 * equal.
 */
#include "config/ListOrder.h"

#include <QString>

#include "platform/gui/DisplayText.h"

namespace velmora {

bool ListOrderLess(const std::string& a, const std::string& b)
{
    const int order = platform::ToDisplayText(a).compare(platform::ToDisplayText(b), Qt::CaseInsensitive);
    return order != 0 ? order < 0 : a < b;
}

}  // namespace velmora
