// The status bar of panels with pictures.
#include <gtest/gtest.h>

#include <QPixmap>

#include "platform/panel_status_bar.h"

namespace {

// Three solid 8x8 pixmaps, so the tests can treat pictures 1 to 3 as present and 4 as absent, with
// 0 meaning no picture.
platform::ImageList ThreePictures() {
  std::vector<QPixmap> pictures;
  for (const Qt::GlobalColor colour : {Qt::green, Qt::red, Qt::gray}) {
    QPixmap picture(8, 8);
    picture.fill(colour);
    pictures.push_back(picture);
  }
  return platform::ImageList(pictures);
}

// Panels are numbered from 1: the two texts become panels 1 and 2, both starting at picture 0, and
// a picture number the list lacks sets the panel back to 0 instead of keeping the one it had.
TEST(PanelStatusBar, PanelsKeepTheirTextsAndPictures) {
  const platform::ImageList images = ThreePictures();
  platform::PanelStatusBar bar(images, {"one", "two"});
  EXPECT_EQ(bar.PanelCount(), 2);
  EXPECT_EQ(bar.PanelText(1), "one");
  EXPECT_EQ(bar.PanelPicture(1), 0);

  bar.SetPanelText(2, QStringLiteral("SIM001           "));
  bar.SetPanelPicture(1, 3);
  EXPECT_EQ(bar.PanelText(2), "SIM001           ") << "blanks of a fixed-width field stay";
  EXPECT_EQ(bar.PanelPicture(1), 3);
  EXPECT_EQ(bar.PanelPicture(2), 0);
  bar.SetPanelPicture(1, 4);
  EXPECT_EQ(bar.PanelPicture(1), 0) << "a picture the list lacks shows none";
}

class PanelStatusBarOutOfRange : public ::testing::TestWithParam<int> {};

// Each out-of-range panel number from the table must be ignored by both setters and read back as
// empty text and picture 0, while the picture 2 given to panel 1 beforehand survives.
TEST_P(PanelStatusBarOutOfRange, ChangesNothing) {
  const platform::ImageList images = ThreePictures();
  platform::PanelStatusBar bar(images, {"one", "two"});
  bar.SetPanelPicture(1, 2);
  bar.SetPanelText(GetParam(), "changed");
  bar.SetPanelPicture(GetParam(), 1);
  EXPECT_EQ(bar.PanelText(1), "one");
  EXPECT_EQ(bar.PanelText(2), "two");
  EXPECT_EQ(bar.PanelText(GetParam()), "");
  EXPECT_EQ(bar.PanelPicture(GetParam()), 0);
  EXPECT_EQ(bar.PanelPicture(1), 2);
}

INSTANTIATE_TEST_SUITE_P(Table, PanelStatusBarOutOfRange, ::testing::Values(0, 3, -1));

}  // namespace
