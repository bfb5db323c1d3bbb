/*
 * Creates a label or group box under the given parent, registers it in the control table under its
 * designed name and returns it for layout.
 */
#include "ui/designed_controls.h"

#include <QGroupBox>
#include <QLabel>

namespace ui {

QLabel* AddLabel(platform::ControlTable& controls, const QString& name, const QString& caption,
                 QWidget* parent) {
  auto* label = new QLabel(caption, parent);
  // Plain text, so a caption holding markup characters is shown as written.
  label->setTextFormat(Qt::PlainText);
  controls.Add(label, name);
  return label;
}

QGroupBox* AddFrame(platform::ControlTable& controls, const QString& name, const QString& caption,
                    QWidget* parent) {
  auto* frame = new QGroupBox(caption, parent);
  controls.Add(frame, name);
  return frame;
}

}  // namespace ui
