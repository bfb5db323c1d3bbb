/*
 * Builds the 3D view page: the picture that shows the machine scene and a frame of three
 * render-mode options registered as Option3(0..2), with Surface checked first. A user click on an
 * option calls the supplied carteMachine with that option's index, and renderMode reads back the
 * checked index for callers that redraw on their own.
 */
#include "ui/view_panel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/designed_controls.h"

namespace ui {

ViewPanel::ViewPanel(view3d::ViewContext& view, platform::ControlTable& controls,
                     std::function<void(int)> carteMachine, QWidget* parent)
    : QWidget(parent) {
  picture_ = new ViewPicture(view, this);
  picture_->setMinimumSize(280, 210);
  picture_->setToolTip(QStringLiteral(
      "Vue 3D de la machine : bouton gauche pour tourner, bouton droit pour rapprocher"));
  controls.Add(picture_, QStringLiteral("Picture3"));
  auto* frame = AddFrame(controls, "Frame101", QStringLiteral("Vue"), this);
  auto* modes = new QVBoxLayout(frame);
  // Three entries; the loop below indexes this by modes_.size(), so both must keep the same count.
  static constexpr struct {
    const char* caption;
    const char* tip;
  } kModes[] = {{"Surface", "Faces pleines et ombrées"},
                {"Filaire", "Arêtes seules"},
                {"Transp.", "Faces transparentes"}};
  for (std::size_t index = 0; index < modes_.size(); ++index) {
    modes_[index] = new QRadioButton(QString::fromLatin1(kModes[index].caption), frame);
    modes_[index]->setToolTip(QString::fromUtf8(kModes[index].tip));
    controls.Add(modes_[index], QStringLiteral("Option3"), static_cast<int>(index));
    modes->addWidget(modes_[index]);
  }
  // Checking from code emits no clicked, so this default does not call carteMachine.
  modes_[0]->setChecked(true);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // Stretch 1 gives the picture all spare width.
  layout->addWidget(picture_, 1);
  layout->addWidget(frame);

  for (std::size_t index = 0; index < modes_.size(); ++index) {
    connect(modes_[index], &QRadioButton::clicked, this,
            [carteMachine, index] { carteMachine(static_cast<int>(index)); });
  }
}

void ViewPanel::PreparePicture() {
  picture_->setFrameStyle(QFrame::Box | QFrame::Plain);
  picture_->setLineWidth(1);
  picture_->setAutoFillBackground(true);
  QPalette palette = picture_->palette();
  palette.setColor(QPalette::Window, Qt::black);
  picture_->setPalette(palette);
}

int ViewPanel::renderMode() const {
  for (std::size_t index = 0; index < modes_.size(); ++index) {
    if (modes_[index]->isChecked()) return static_cast<int>(index);
  }
  // Reached only when no option is checked; falls back to Surface.
  return 0;
}

}  // namespace ui
