/*
 * Looks up a control by walking the table from the front, so among rows that share an id, such as
 * -1, the first is found.
 */
#include "resources/DialogTemplate.h"

namespace velmora {

const ControlTemplate* DialogTemplate::Find(int controlId) const
{
    for (const ControlTemplate& control : controls) {
        if (control.id == controlId) {
            return &control;
        }
    }
    return nullptr;
}

}  // namespace velmora
