// The render tool draws what the window's 3D view shows of the same
// VELKOR.INI, in each mode: same loader, same dimension rules, same sequence.
#include <QEventLoop>
#include <QImage>
#include <QProcess>
#include <QRadioButton>
#include <QTimer>

#include "ui/view_panel.h"
#include "view3d/pixel_buffer.h"
#include "window_fixture.h"

namespace ui_test {
namespace {

// The event loop waits once, as the running program's does between events:
// the main loop serves a pending redraw just before.
void GoIdle() {
  QEventLoop loop;
  QTimer::singleShot(20, &loop, &QEventLoop::quit);
  loop.exec();
}

struct ModeRow {
  const char* mode;  // the tool's argument
  int option;        // the window's Option3 button
};

void PrintTo(const ModeRow& row, std::ostream* os) { *os << row.mode; }

class RenderToolTest : public WindowTest, public ::testing::WithParamInterface<ModeRow> {};

TEST_P(RenderToolTest, DrawsWhatTheWindowShows) {
  // A width beyond the field's range and a motor side that rounds up.
  Start(IniWith({{"Machine", "Largeur", "1800"}, {"Machine", "Position Moteur", "0.7"}}));
  GoIdle();  // the opening frame
  Control<QRadioButton>("Option3", GetParam().option)->click();
  ASSERT_TRUE(app->view.ViewRedraw);
  GoIdle();
  ASSERT_FALSE(app->view.ViewRedraw);
  const view3d::PixelBuffer& shown = window->viewPanel().picture()->image();
  ASSERT_GT(shown.width(), 0);

  const QString png = QString::fromStdString((folder() / "render.png").string());
  const int exitCode = QProcess::execute(
      QStringLiteral(VKRENDER),
      {QString::fromStdString(ini().string()), png, QString::fromLatin1(GetParam().mode),
       QString::number(shown.width()), QString::number(shown.height())});
  ASSERT_EQ(exitCode, 0);
  const QImage drawn = QImage(png).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(drawn.size(), QSize(shown.width(), shown.height()));

  int differing = 0;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      differing += (shown.at(x, y) & 0xFFFFFFu) != (drawn.pixel(x, y) & 0xFFFFFFu);
    }
  }
  EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, RenderToolTest,
                         ::testing::Values(ModeRow{"surface", 0}, ModeRow{"filaire", 1},
                                           ModeRow{"transp", 2}),
                         [](const auto& info) { return std::string(info.param.mode); });

}  // namespace
}  // namespace ui_test
