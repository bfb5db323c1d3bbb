#pragma once
// A status bar made of panels, each a picture followed by a text, as the
// common-controls status bar has them. Panels are numbered from 1; the first
// one takes the spare width. Which picture of the image list a panel shows is
// kept with it, so a test can ask.
#include <QStatusBar>
#include <vector>

#include "platform/image_list.h"

class QLabel;

namespace platform {

class PanelStatusBar : public QStatusBar {
 public:
  PanelStatusBar(const ImageList& images, const std::vector<QString>& texts,
                 QWidget* parent = nullptr);

  int PanelCount() const { return static_cast<int>(panels_.size()); }
  // Panel numbers outside 1..PanelCount() are ignored (text "" and picture 0).
  void SetPanelText(int panel, const QString& text);
  QString PanelText(int panel) const;
  // Picture `number` of the image list; 0 (or a number the list lacks) shows none.
  void SetPanelPicture(int panel, int number);
  int PanelPicture(int panel) const;

 private:
  struct Panel {
    QLabel* picture = nullptr;
    QLabel* text = nullptr;
    int number = 0;
  };
  const Panel* Find(int panel) const;

  const ImageList& images_;
  std::vector<Panel> panels_;
};

}  // namespace platform
