/*
 * Gets the widget behind a control object through its window pointer.
 */
#include "platform/hosted_control.h"

namespace platform {

QWidget* WidgetOf(const Object& object) {
  com::ControlObject* control = com::AsControl(object);
  return control != nullptr ? static_cast<QWidget*>(control->Window()) : nullptr;
}

}  // namespace platform
