// The configuration window with the USB card: the status bar, the input
// indicator, the pins of VELKOR.INI after an unplug, the heating frames, and
// a missing USB library. On the simulated card and port of the test's folder.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>

#include "input32/simport.h"
#include "input32/trace.h"
#include "mchid/simhid.h"
#include "mchid/trace.h"
#include "ui/heating_panel.h"
#include "window_fixture.h"

namespace ui_test {
namespace {

using Bytes = std::vector<std::uint8_t>;

class UsbWindowTest : public WindowTest {
 protected:
  mchid::SimCardFile& Card() {
    // Opens the simulated card in the test folder on the first call and returns the same object
    // afterwards.
    if (!card_) card_ = std::make_unique<mchid::SimCardFile>(*mchid::SimCardFile::Open(folder()));
    return *card_;
  }
  // Waits, the event loop running, until the condition holds.
  static bool Eventually(const std::function<bool()>& condition) {
    // Processes events until the condition holds or 5000 ms pass; false on timeout.
    return QTest::qWaitFor(condition, 5000);
  }
  std::string Panel(int panel) const { return window->statusUsb().PanelText(panel).toStdString(); }
  std::vector<mchid::ReportRecord> Reports() const {
    // The simulated card's report trace; no trace file gives an empty list.
    const auto trace = mchid::ReadReportTrace(folder() / mchid::kSimTraceFileName);
    return trace ? trace->records : std::vector<mchid::ReportRecord>{};
  }
  std::uint8_t ControlRegister() const {
    // The control byte of the simulated LPT1 registers.
    return input32::ReadSimulatedRegisters(folder(), input32::kBaseLpt1)->control;
  }

  std::unique_ptr<mchid::SimCardFile> card_;
};

// Heating on 14 and the drivers on 17 in VELKOR.INI: not what the card uses.
IniEntries PortIni() {
  return IniWith({{"Pins", "Pin_Chauffe", "14"}, {"Pins", "Pin_Moteur", "17"}});
}

// Panel 2 shows only the first six characters of the serial "VK0042ZZ", space-padded to 17;
// unplugging brings back the ini's pins 14 and 17 in both lists and record, with no box.
TEST_F(UsbWindowTest, TheCardComesAndGoesOnTheStatusBarAndThePinsComeBack) {
  Start(PortIni());
  EXPECT_EQ(Panel(1), "Détection de l' interface");
  ASSERT_TRUE(Card().Plug({}, "VK0042ZZ"));
  ASSERT_TRUE(Eventually([&] { return app->record.Carte_USB; }));
  EXPECT_EQ(Panel(1), "Device USB Connecté");
  EXPECT_EQ(Panel(2), "VK0042           ");
  EXPECT_EQ(window->statusUsb().PanelPicture(1), 1);

  // While the card is in, a refill shows 16 and 32 instead of the ini's 14 and 17.
  Reactivate();  // a refill while the card is in shows its fields
  EXPECT_EQ(Control<QComboBox>("ComboP")->currentText(), "16");
  EXPECT_EQ(Control<QComboBox>("ComboM")->currentText(), "32");

  // Third input byte 0x40 sets the input image to 2, and 0 sets it to 3.
  ASSERT_TRUE(Card().Input({}, Bytes{0, 0, 0x40}));
  ASSERT_TRUE(Eventually([&] { return window->heatingPanel().inputImage() == 2; }));
  ASSERT_TRUE(Card().Input({}, Bytes{0, 0, 0x00}));
  ASSERT_TRUE(Eventually([&] { return window->heatingPanel().inputImage() == 3; }));

  ASSERT_TRUE(Card().Unplug({}));
  ASSERT_TRUE(Eventually([&] { return !app->record.Carte_USB; }));
  EXPECT_EQ(Panel(1), "Device USB déconnecté");
  EXPECT_EQ(Panel(2), "----------");
  EXPECT_EQ(window->statusUsb().PanelPicture(1), 2);
  EXPECT_EQ(Control<QComboBox>("ComboP")->currentText(), "14");
  EXPECT_EQ(Control<QComboBox>("ComboM")->currentText(), "17");
  EXPECT_EQ(app->record.Pin_Chauffe, 14);
  EXPECT_EQ(app->record.Pin_Moteur, 17);
  EXPECT_TRUE(boxes->shown().empty());
}

// Closing leaves panel 1 at "USB déconnecté", and the card's last report begins 0, 0x11, 0, 0;
// only those four bytes are compared.
TEST_F(UsbWindowTest, ClosingSendsALastReportWithEveryOutputOffThenDisconnects) {
  Start(PortIni());
  ASSERT_TRUE(Card().Plug({}, "VK0042"));
  ASSERT_TRUE(Eventually([&] { return app->record.Carte_USB; }));
  window->close();
  EXPECT_EQ(Panel(1), "USB déconnecté");
  EXPECT_EQ(window->statusUsb().PanelPicture(1), 2);
  const auto reports = Reports();
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(Bytes(reports.back().bytes.begin(), reports.back().bytes.begin() + 4),
            (Bytes{0, 0x11, 0, 0}));
}

TEST_F(UsbWindowTest, WithoutTheUsbLibraryOneMessageAndThePortStillWorks) {
  // Set before Start, so the window loads this missing library.
  hidLibrary = "/nonexistent/libmchid.so";
  Start(PortIni());
  ASSERT_EQ(boxes->shown().size(), 1u);
  EXPECT_NE(boxes->shown()[0].text.find("libmchid.so"), std::string::npos);
  EXPECT_EQ(Panel(1), "Détection de l' interface");
  // A jog still drives the port, without another message.
  Control<QLineEdit>("Text12")->setText("1");
  QTest::mouseClick(Control<QAbstractButton>("Command1", 1), Qt::LeftButton);
  EXPECT_EQ(boxes->shown().size(), 1u);
  EXPECT_TRUE(ControlRegister() & 0x08) << "drivers disabled after the jog";
}

TEST_F(UsbWindowTest, CalibrationHeatingRunsUntilStop) {
  Start(PortIni());
  ui::HeatingPanel& heating = window->heatingPanel();
  // The heating loop started by command4(0) processes events until Command2 stops it, so the
  // timer's click fires inside it and the mouseClick below returns after the stop.
  QTimer::singleShot(100, window.get(), [this] {
    QTest::mouseClick(Control<QPushButton>("Command2"), Qt::LeftButton);
  });
  QTest::mouseClick(heating.command4(0), Qt::LeftButton);  // returns when the loop ends

  EXPECT_TRUE(heating.command4(1)->isHidden());
  EXPECT_FALSE(heating.command4(0)->isHidden());
  EXPECT_EQ(heating.onOff()->state(), 0);
  EXPECT_FALSE(ControlRegister() & 0x02) << "heating (pin 14) off";
  EXPECT_TRUE(ControlRegister() & 0x08) << "drivers (pin 17) disabled";
  // The heating was on in between, on LPT1's line.
  const auto trace = input32::ReadTrace(folder() / input32::kTraceFileName);
  ASSERT_TRUE(trace);
  EXPECT_TRUE(std::any_of(trace->records.begin(), trace->records.end(), [](const auto& r) {
    return r.access == input32::Access::Write && r.address == 890 && (r.value & 0x02);
  }));
}

TEST_F(UsbWindowTest, TheInputWatchShowsTheManualMode) {
  Start(PortIni());
  // The status is set before the watch starts, so it reads the manual mode at once.
  ASSERT_TRUE(input32::SetSimulatedStatus(folder(), 888, 0x20));
  ui::HeatingPanel& heating = window->heatingPanel();
  // command4(2) starts the watch and returns when the timer clicks command4(3); the label keeps
  // "Manuel" but is hidden, and command4(2) is shown again.
  QTimer::singleShot(100, window.get(),
                     [&] { QTest::mouseClick(heating.command4(3), Qt::LeftButton); });
  QTest::mouseClick(heating.command4(2), Qt::LeftButton);
  EXPECT_EQ(heating.label42()->text(), "Manuel");
  EXPECT_EQ(heating.text11()->text(), "0");
  EXPECT_TRUE(heating.label42()->isHidden());
  EXPECT_FALSE(heating.command4(2)->isHidden());
}

}  // namespace
}  // namespace ui_test
