#pragma once
// Labels and frames as the panels create them: with their designed caption,
// entered in the window's control table under their window name.
#include <QString>

#include "platform/control_table.h"

class QGroupBox;
class QLabel;
class QWidget;

namespace ui {

QLabel* AddLabel(platform::ControlTable& controls, const QString& name, const QString& caption,
                 QWidget* parent);
QGroupBox* AddFrame(platform::ControlTable& controls, const QString& name, const QString& caption,
                    QWidget* parent);

}  // namespace ui
