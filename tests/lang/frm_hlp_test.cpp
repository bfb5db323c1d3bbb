// The about window: centred over the configuration window, translated at
// activation, its web link and its buttons.
#include "lang/frm_hlp.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "config/record.h"
#include "lang_fixture.h"
#include "platform/control_properties.h"

namespace lang_test {
namespace {

// The constructor puts the utility object into the record and shows the configuration window at a
// known size and place, so the about window has a real owner to centre over.
class FrmHlpTest : public LangTest {
 protected:
  FrmHlpTest() {
    record.Bits = bits;
    configWindow.resize(700, 500);
    configWindow.move(40, 30);
    configWindow.show();
  }
  // Chooses a language the way the menu does, for no window.
  void Choose(int index) {
    // A menu owner with no window and an empty list of forms: the choice is stored and the file
    // taken, but no window is translated at the click.
    config::NoWindow menus;
    languages.IM_LANGUAGE_Click(index, menus, {});
  }
  QString Caption(const lang::FrmHlp& about, const char* name) {
    return platform::ReadControlProperty(about.controls().Find(name),
                                         platform::ControlProperty::Caption)
        .value_or("<none>");
  }
  // Uses the outer frame, so both windows are compared including their decorations.
  static QPoint Centre(const QWidget& widget) { return widget.frameGeometry().center(); }

  config::Configuration record;
  // Languages works over the record, the VELKOR.INI path and the folder holding lang/, all in the
  // test's temporary folder.
  lang::Languages languages{record, dir / "VELKOR.INI", dir.path()};
  RecordingDesktop desktop;
  QWidget configWindow;
};

TEST_F(FrmHlpTest, OpensWithItsDesignedTexts) {
  lang::FrmHlp about(languages, desktop, &configWindow);
  EXPECT_EQ(about.windowTitle(), "VELKOR");
  EXPECT_EQ(Caption(about, "Label2"), "VELKOR V 4.0a");
  EXPECT_EQ(Caption(about, "Label7"), "Janvier 2007");
  EXPECT_EQ(Caption(about, "Label5"), "Visitez");
  EXPECT_EQ(Caption(about, "Label1"), lang::FrmHlp::kWebAddress);
  EXPECT_EQ(Caption(about, "Command1"), "&OK");
  EXPECT_EQ(Caption(about, "Command2"), "Infos système...");
  EXPECT_TRUE(about.isModal());
}

TEST_F(FrmHlpTest, CentredOverTheConfigurationWindowEvenAfterItMoved) {
  // The owner moves before each about window is built, so the centring is checked at the window's
  // current place, not its first one; one pixel is allowed for rounding of the centres.
  for (const QPoint place : {QPoint(40, 30), QPoint(400, 250)}) {
    configWindow.move(place);
    lang::FrmHlp about(languages, desktop, &configWindow);
    about.show();
    const QPoint offset = Centre(about) - Centre(configWindow);
    EXPECT_LE(offset.manhattanLength(), 1) << "window at " << place.x() << "," << place.y();
  }
}

TEST_F(FrmHlpTest, ActivationAppliesTheLanguageWhereTheFileHasTexts) {
  WriteFile("lang/Anglais.lng",
            "[FrmHlp]\nLabel7_Caption=January 2007\nCommand2_Caption=System Info...\n"
            "Label5_Caption=\n");
  // Index 1 takes lang/Anglais.lng.
  Choose(1);
  lang::FrmHlp about(languages, desktop, &configWindow);
  // A file changed after the window was loaded is applied at its activation.
  WriteFile("lang/Anglais.lng",
            "[FrmHlp]\nLabel7_Caption=January 2007\nCommand2_Caption=System Info...\n"
            "Label5_Caption=\nCommand1_Caption=&Close\n");
  about.show();
  about.activateWindow();
  // Translation happens at activation, so the captions are only checked once the window is really
  // active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&about));
  EXPECT_EQ(Caption(about, "Label7"), "January 2007");
  EXPECT_EQ(Caption(about, "Command2"), "System Info...");
  EXPECT_EQ(Caption(about, "Command1"), "&Close");
  EXPECT_EQ(Caption(about, "Label5"), "Visitez");        // empty in the file
  EXPECT_EQ(Caption(about, "Label2"), "VELKOR V 4.0a");  // not in the file
}

TEST_F(FrmHlpTest, ClickOnTheAddressOpensIt) {
  lang::FrmHlp about(languages, desktop, &configWindow);
  about.show();
  QTest::mouseClick(about.controls().Get<QLabel>("Label1"), Qt::LeftButton);
  // The click goes to the desktop, which only records the address here.
  EXPECT_EQ(desktop.opened, std::vector<std::string>{lang::FrmHlp::kWebAddress});
}

TEST_F(FrmHlpTest, SystemInformationWithNothingToStartTellsSoAndStaysOpen) {
  lang::FrmHlp about(languages, desktop, &configWindow);
  about.show();
  // Nothing is registered in the store and the desktop has nothing installed, so the button can
  // only show the message.
  about.controls().Get<QPushButton>("Command2")->click();
  ASSERT_EQ(boxes->shown().size(), 1u);
  EXPECT_EQ(boxes->shown()[0].text, "System Information Is Unavailable At This Time");
  EXPECT_TRUE(about.isVisible());
}

TEST_F(FrmHlpTest, OkClosesTheWindow) {
  lang::FrmHlp about(languages, desktop, &configWindow);
  about.show();
  about.controls().Get<QPushButton>("Command1")->click();
  EXPECT_FALSE(about.isVisible());
  // OK hides the window with an accepted result rather than a rejected one.
  EXPECT_EQ(about.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace lang_test
