/*
 * Supplies the product line as a literal nobody has to free.
 */
#include "app/Product.h"

namespace velmora {

const char* ProductLine()
{
    return "Velmora v1.20";
}

}  // namespace velmora
