// A first start in an empty folder: the shipped VELKOR.INI gives a real
// machine, assigned pins and a jog that moves.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>
#include <algorithm>

#include "config/ini_path.h"
#include "input32/port.h"
#include "input32/simport.h"
#include "input32/trace.h"
#include "platform/numtext.h"
#include "ui/view_panel.h"
#include "window_fixture.h"

namespace ui_test {
namespace {

namespace fs = std::filesystem;

class FirstStart : public WindowTest, public ::testing::WithParamInterface<char> {
 protected:
  // The program folder as built: the default VELKOR.INI in defaults/, and
  // no VELKOR.INI of the user's yet.
  void StartFromTheDefault() {
    // The shipped default file is copied from the build's program folder into the test folder's
    // defaults folder. The install step then has a default to install as the user's ini.
    fs::create_directories(folder() / config::kDefaultsFolder);
    fs::copy_file(fs::path(VK_PROGRAM_DIR) / config::kDefaultsFolder / "VELKOR.INI",
                  folder() / config::kDefaultsFolder / "VELKOR.INI");
    ASSERT_TRUE(config::InstallDefaultIni(ini(), programDir));
    // The separator is set before Start, so the first fill of the window already writes numbers
    // with it.
    platform::SetDecimalSeparator(GetParam());
    // No ini entries are passed, so everything the window shows comes from the installed default.
    Start({});
  }
};

TEST_P(FirstStart, ShowsARealMachineWithAssignedPins) {
  StartFromTheDefault();
  EXPECT_EQ(window->windowTitle(), "Configuration - Default");
  // Combo1 lists 0 to 7 are expected to hold pins 2 to 9 in order. The jog test pairs these pins
  // as the step and direction lines of the four motors.
  const char* pins[] = {"2", "3", "4", "5", "6", "7", "8", "9"};
  for (int index = 0; index < 8; ++index) {
    EXPECT_EQ(Control<QComboBox>("Combo1", index)->currentText(), pins[index]) << index;
  }
  EXPECT_EQ(Control<QComboBox>("ComboM")->currentText(), "17");
  EXPECT_EQ(Control<QComboBox>("ComboP")->currentText(), "16");
  EXPECT_EQ(Control<QLineEdit>("Text1")->text(), "200");
  // The expected text is built by NumberText, so the Comma run expects the comma form of 0.00625.
  EXPECT_EQ(Control<QLineEdit>("Text17")->text().toStdString(), platform::NumberText(0.00625));
  EXPECT_EQ(FieldEdit("Text7")->text(), "1000");
  EXPECT_EQ(FieldEdit("Text6")->text(), "1200");
  EXPECT_EQ(FieldEdit("Text8")->text(), "500");
  EXPECT_TRUE(app->record.Masques.has_value());
  EXPECT_EQ(Control<QLineEdit>("VMax")->text(), "6");
  EXPECT_DOUBLE_EQ(app->record.Bloc_Largeur, 250);

  // The machine fills a good part of the view, not a dot.
  QApplication::processEvents();
  // processEvents lets the pending draw run first, so the image holds the machine.
  const view3d::PixelBuffer& image = window->viewPanel().picture()->image();
  // A pixel counts as lit when its low 24 bits are not zero. The top byte is ignored.
  const auto lit = std::count_if(image.pixels().begin(), image.pixels().end(),
                                 [](view3d::Pixel p) { return (p & 0xFFFFFFu) != 0; });
  // More than one pixel in 50 must be lit. For example, a 640x480 buffer of 307200 pixels needs
  // more than 6144 lit.
  EXPECT_GT(lit, static_cast<long>(image.pixels().size() / 50));
}

TEST_P(FirstStart, JogMovesOnceTheHeatingBarIsRaised) {
  StartFromTheDefault();
  Control<QScrollBar>("HScroll11")->setValue(50);
  // A jog length of 1 is set, which the comment below turns into 160 steps.
  Control<QLineEdit>("Text12")->setText("1");
  Control<QToolButton>("Command1", 1)->click();  // X1 forward

  const auto trace = input32::ReadTrace(folder() / input32::kTraceFileName);
  // If no trace file was written by the simulated port, the test stops here.
  ASSERT_TRUE(trace.has_value());
  const config::Configuration& record = app->record;
  // Each pair holds the step mask and the direction mask of one motor, taken from the record. Pins
  // 2/3 go to motor 0, 4/5 to motor 1, 6/7 to motor 2 and 8/9 to motor 3, so a step's motor index
  // is its position in this array.
  const input32::StepLines lines[] = {{record.maskAvance(2), record.maskSensA(3)},
                                      {record.maskAvance(4), record.maskSensA(5)},
                                      {record.maskAvance(6), record.maskSensA(7)},
                                      {record.maskAvance(8), record.maskSensA(9)}};
  // The trace records are decoded against the LPT1 base address with these four line pairs.
  const auto steps = input32::DecodeSteps(trace->records, input32::kBaseLpt1, lines);
  // 1 mm at 0.00625 mm per step, all of them on X1.
  EXPECT_EQ(steps.size(), 160u);
  EXPECT_TRUE(std::all_of(steps.begin(), steps.end(),
                          [](const input32::StepEvent& step) { return step.motor == 0; }));
}

// The suffixes Point and Comma name the two runs in the test output.
INSTANTIATE_TEST_SUITE_P(Separators, FirstStart, ::testing::Values('.', ','), [](const auto& info) {
  return std::string(info.param == '.' ? "Point" : "Comma");
});

}  // namespace
}  // namespace ui_test
