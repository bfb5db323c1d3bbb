// The Qt motor test window over its model, and the "&Jauge" toggle.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocumentFragment>

#include "machine/jog.h"
#include "machine/move_scope.h"
#include "machine/position.h"
#include "machine/test_avance.h"
#include "machine_fixture.h"
#include "vk_test/scripted_scheduling.h"

namespace machine_test {
namespace {

// The Jauge is made on first use, so a test can rebuild the context before it exists, as the
// tooltip test does. It is built over Context() and is therefore destroyed before the base
// TearDown.
class TestAvanceWindow : public MachineTest {
 protected:
  machine::Jauge& Jauge() {
    if (!jauge_) jauge_ = std::make_unique<machine::Jauge>(Context());
    return *jauge_;
  }
  void TearDown() override {
    jauge_.reset();
    MachineTest::TearDown();
  }

 private:
  std::unique_ptr<machine::Jauge> jauge_;
};

TEST_F(TestAvanceWindow, ShowsTheControlsWithTheirTexts) {
  machine::TEST_Avance& window = Jauge().Window();
  EXPECT_EQ(window.Check1()->text(), "Butée sur 0");
  EXPECT_EQ(window.Check2()->text(), "Butée sur Max");
  EXPECT_EQ(window.Command1()->text(), "&RAZ");
  EXPECT_EQ(window.Command2()->text(), "Ret &0rigine");
  // Every field starts as "0", matching the model's initial text.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(window.Text27(i)->text(), "0");
  EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(TestAvanceWindow, JaugeShowsThenHides) {
  EXPECT_FALSE(Jauge().IsVisible());
  Jauge().Toggle(nullptr);
  EXPECT_TRUE(Jauge().IsVisible());
  Jauge().Toggle(nullptr);
  EXPECT_FALSE(Jauge().IsVisible());
}

TEST_F(TestAvanceWindow, CountedPositionsAppearInTheFields) {
  machine::TEST_Avance& window = Jauge().Window();
  // A position counted in the model must show in the widget, without any call on the window
  // itself.
  machine::Affiche_Position(Context(), "X2A");
  EXPECT_EQ(window.Text27(1)->text(), "0.30");
}

TEST_F(TestAvanceWindow, KeysPassTheDecimalFilter) {
  machine::TEST_Avance& window = Jauge().Window();
  QLineEdit* field = window.Text27(0);
  field->clear();
  // A '.' typed into the field shows as ',', and the model receives the same text as the widget.
  QTest::keyClicks(field, "1a.5.-");
  EXPECT_EQ(field->text(), "1,5") << "letters, a second separator and a late minus are dropped";
  EXPECT_EQ(Context().TestAvance().Text27(0), "1,5");
}

// What the user types is the exact position the counting goes on from.
TEST_F(TestAvanceWindow, CountingGoesOnFromATypedPosition) {
  // From a typed 2 at 0.00625 per step, two steps give 2.0125. The field shows it rounded to
  // "2.01", while the model keeps the exact value to count on from.
  machine::TEST_Avance& window = Jauge().Window();
  record_.X1_mm = 0.00625;
  QLineEdit* field = window.Text27(0);
  field->clear();
  QTest::keyClicks(field, "2");
  machine::Affiche_Position(Context(), "X1A");
  machine::Affiche_Position(Context(), "X1A");
  EXPECT_EQ(field->text(), "2.01");
  EXPECT_DOUBLE_EQ(Context().TestAvance().Position(0), 2.0125);
}

TEST_F(TestAvanceWindow, TypedPositionBeyondTheTravelStops) {
  machine::TEST_Avance& window = Jauge().Window();
  // A click on the box reaches the model as Check2 = 1. Keystrokes go in one by one, so "3" and
  // "30" pass and only "301" in field 2 stops.
  QTest::mouseClick(window.Check2(), Qt::LeftButton);
  EXPECT_EQ(Context().TestAvance().Check2(), 1);
  record_.Arret = 0;
  QLineEdit* field = window.Text27(2);
  field->clear();
  QTest::keyClicks(field, "301");
  EXPECT_EQ(record_.Arret, 1);
  EXPECT_EQ(boxes_->shown().size(), 1u);
}

TEST_F(TestAvanceWindow, RazButtonAsksFirst) {
  machine::TEST_Avance& window = Jauge().Window();
  Context().TestAvance().SetText27(3, "2.00");
  boxes_->QueueAnswer(platform::Answer::No);
  QTest::mouseClick(window.Command1(), Qt::LeftButton);
  EXPECT_EQ(window.Text27(3)->text(), "2.00");
  boxes_->QueueAnswer(platform::Answer::Yes);
  QTest::mouseClick(window.Command1(), Qt::LeftButton);
  EXPECT_EQ(window.Text27(3)->text(), "0");
}

TEST_F(TestAvanceWindow, TooltipSaysWhenRealtimeSchedulingIsNotAllowed) {
  vk_test::ScriptedScheduling notAllowed;
  notAllowed.allowedUpTo = 0;
  RemakeContext(notAllowed.Calls());
  machine::TEST_Avance& window = Jauge().Window();
  Jauge().Toggle(nullptr);
  // The tooltip stays empty until a move has actually asked for the real-time policy.
  EXPECT_TRUE(window.toolTip().isEmpty());

  window_.speed = {100, 1, 100};
  ::testing::internal::CaptureStderr();
  // The notice also goes to standard error; it is captured here only to keep the test output
  // quiet.
  machine::Command1_Click(Context(), 1);
  ::testing::internal::GetCapturedStderr();
  // The tooltip is set as rich text, so it is turned into plain text before being compared with
  // the notice.
  EXPECT_EQ(QTextDocumentFragment::fromHtml(window.toolTip()).toPlainText(),
            QString(machine::kRealtimeNotAllowed));
  EXPECT_TRUE(window.testAttribute(Qt::WA_AlwaysShowToolTips)) << "the window is rarely active";
  // "1.20" is four forward steps of 0.3 from 0.
  EXPECT_EQ(window.Text27(0)->text(), "1.20") << "the move itself ran";
}

}  // namespace
}  // namespace machine_test
