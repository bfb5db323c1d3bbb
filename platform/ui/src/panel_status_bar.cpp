/*
 * Builds a status bar of text panels, each a small box holding a picture label and a plain-text
 * label, and lets callers read or set a panel's text or picture by a 1-based panel number. Find
 * turns that number into the panel record or null, so each accessor quietly ignores a number out
 * of range. Picture numbers not in the image list fall back to 0.
 */
#include "platform/panel_status_bar.h"

#include <QHBoxLayout>
#include <QLabel>

namespace platform {

PanelStatusBar::PanelStatusBar(const ImageList& images, const std::vector<QString>& texts,
                               QWidget* parent)
    : QStatusBar(parent), images_(images) {
  setSizeGripEnabled(false);
  for (const QString& text : texts) {
    auto* box = new QWidget(this);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(4);
    Panel panel;
    panel.picture = new QLabel(box);
    panel.text = new QLabel(text, box);
    // A fixed-width field keeps its blanks.
    panel.text->setTextFormat(Qt::PlainText);
    layout->addWidget(panel.picture);
    layout->addWidget(panel.text, 1);
    // Only the first panel gets stretch 1, so it takes the spare width and the later panels keep
    // their natural size.
    addWidget(box, panels_.empty() ? 1 : 0);
    panels_.push_back(panel);
  }
}

const PanelStatusBar::Panel* PanelStatusBar::Find(int panel) const {
  if (panel < 1 || panel > PanelCount()) return nullptr;
  return &panels_[static_cast<std::size_t>(panel - 1)];
}

void PanelStatusBar::SetPanelText(int panel, const QString& text) {
  if (const Panel* p = Find(panel)) p->text->setText(text);
}

QString PanelStatusBar::PanelText(int panel) const {
  const Panel* p = Find(panel);
  return p != nullptr ? p->text->text() : QString();
}

void PanelStatusBar::SetPanelPicture(int panel, int number) {
  if (Find(panel) == nullptr) return;
  Panel& p = panels_[static_cast<std::size_t>(panel - 1)];
  // An unknown picture number is stored as 0, so PanelPicture reports 0 rather than the number
  // asked for.
  p.number = images_.Has(number) ? number : 0;
  p.picture->setPixmap(images_.Picture(p.number));
}

int PanelStatusBar::PanelPicture(int panel) const {
  const Panel* p = Find(panel);
  return p != nullptr ? p->number : 0;
}

}  // namespace platform
