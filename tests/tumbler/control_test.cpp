// The spin control as a user meets it: arrows that light up and repeat,
// clicks, typing, and what its properties show.
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "platform/font.h"
#include "platform/hosted_control.h"
#include "platform/numtext.h"
#include "platform/scripted_messagebox.h"
#include "tumbler/tumbler_class.h"
#include "tumbler_fixture.h"

namespace tumbler_test {
namespace {

// The pictures are told apart by their Tag. The up arrow shows 2 normal, 1 hovered and 0 pressed,
// and the down arrow shows 5, 4 and 3. Hovering one arrow leaves the other at its normal picture.
TEST_F(TumblerTest, TheArrowsShowNormalHoveredAndPressedPictures) {
  EXPECT_EQ(TagOf(imgUp), "2");
  EXPECT_EQ(TagOf(imgDown), "5");
  QTest::mouseMove(imgUp);
  EXPECT_EQ(TagOf(imgUp), "1");
  QTest::mousePress(imgUp, Qt::LeftButton);
  EXPECT_EQ(TagOf(imgUp), "0");
  QTest::mouseRelease(imgUp, Qt::LeftButton);
  EXPECT_EQ(TagOf(imgUp), "2");
  QTest::mouseMove(imgDown, QPoint(2, 2));
  EXPECT_EQ(TagOf(imgDown), "4");
  EXPECT_EQ(TagOf(imgUp), "2");
  QTest::mousePress(imgDown, Qt::LeftButton);
  EXPECT_EQ(TagOf(imgDown), "3");
  QTest::mouseRelease(imgDown, Qt::LeftButton);
  EXPECT_EQ(TagOf(imgDown), "5");
  QTest::mouseMove(imgDown, QPoint(3, 3));
  EXPECT_EQ(TagOf(imgDown), "4");
  QTest::mouseMove(widget, QPoint(1, 1));  // the background: both normal
  EXPECT_EQ(TagOf(imgDown), "5");
  EXPECT_EQ(TagOf(imgUp), "2");
}

// From Caption 1, the first down click gives 0 and raises Change. The second click, already at 0,
// changes nothing and raises nothing, so Change counts 1. With Max 2, four up clicks go 0, 1, 2
// and then stop, which adds two Change events for 3 in all.
TEST_F(TumblerTest, ClicksStepBy1WithinTheBoundsAndRaiseChange) {
  Set("Caption", "1");
  site.Clear();
  QTest::mouseClick(imgDown, Qt::LeftButton);
  EXPECT_EQ(Shown(), "0");
  EXPECT_EQ(Get("Caption").toString(), "0");
  QTest::mouseClick(imgDown, Qt::LeftButton);
  EXPECT_EQ(Shown(), "0");
  EXPECT_EQ(site.Count("Change"), 1);
  Set("Max", std::int16_t{2});
  for (int i = 0; i < 4; ++i) QTest::mouseClick(imgUp, Qt::LeftButton);
  EXPECT_EQ(Get("Caption").toString(), "2");
  EXPECT_EQ(site.Count("Change"), 3);
  // The first event recorded carries the control's Change id.
  EXPECT_EQ(site.dispids.front(), tumbler::kChangeEvent);
}

// The container reads the value in Change and finds the new one.
TEST_F(TumblerTest, ChangeComesWithTheNewCaption) {
  // This site reads Caption from inside each event, so the value it records is the one the
  // container sees when Change arrives.
  struct ReadingSite : vk_test::RecordingSite {
    platform::Object tumbler;
    std::vector<std::string> seen;
    void OnEvent(std::int32_t, std::string_view) override {
      seen.push_back(platform::GetProperty(*tumbler, "Caption").toString());
    }
  } reading;
  // OnEvent needs the object handle to read Caption. SetSite replaces the fixture's site until it
  // is put back at the end of the test.
  reading.tumbler = object;
  control->SetSite(&reading);
  Set("Caption", "5");
  QTest::mouseClick(imgUp, Qt::LeftButton);
  txtValue->setCursorPosition(1);
  QTest::keyClicks(txtValue, "3");
  QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
  txtValue->selectAll();
  QTest::keyClick(txtValue, Qt::Key_V, Qt::ControlModifier);
  // Trace: setting Caption 5 raises "5", the up click "6", and typing 3 after the 6 gives "63".
  // The paste of "abc" over the whole text then raises Change twice, reading 0 each time.
  EXPECT_EQ(reading.seen, (std::vector<std::string>{"5", "6", "63", "0", "0"}));
  // The fixture's own site goes back before this test's local site goes out of scope.
  control->SetSite(&site);
}

// The manual clock drives the repeat. Nothing moves during the first 1000 ms, then each further
// millisecond steps once: 25 ms take 10 to 35. 100 ms more would pass 50, so the value stops at
// Max, and the click on release cannot step above it.
TEST_F(TumblerTest, HoldingAnArrowWaitsOneSecondThenCountsEveryTickUntilTheBound) {
  Set("Max", std::int16_t{50});
  Set("Caption", "10");
  QTest::mousePress(imgUp, Qt::LeftButton);
  clock.Advance(1000);
  EXPECT_EQ(Shown(), "10");
  clock.Advance(25);
  EXPECT_EQ(Shown(), "35");
  EXPECT_EQ(Get("Caption").toString(), "35");
  clock.Advance(100);
  EXPECT_EQ(Shown(), "50");
  QTest::mouseRelease(imgUp, Qt::LeftButton);  // the click: already at Max
  EXPECT_EQ(Shown(), "50");

  // Down from 50 with Min 45: 1003 ms give three ticks, so 47. The release stops the repeat and
  // its click steps once more to 46. The 2000 ms that follow show that no timer is still counting.
  Set("Min", std::int16_t{45});
  QTest::mousePress(imgDown, Qt::LeftButton);
  clock.Advance(1003);
  EXPECT_EQ(Shown(), "47");
  QTest::mouseRelease(imgDown, Qt::LeftButton);  // stops, then the click steps
  clock.Advance(2000);
  EXPECT_EQ(Shown(), "46");
}

// With Max 100 and the caret after "10", the "0" gives 100, while the letter, minus, comma and
// point are refused. A "5" would pass Max and is refused. Backspace removes the last digit, and
// Caption follows the text.
TEST_F(TumblerTest, TypingTakesDigitsUpToMax) {
  Set("Max", std::int16_t{100});
  Set("Caption", "10");
  txtValue->setCursorPosition(2);
  QTest::keyClicks(txtValue, "0a-,.");
  EXPECT_EQ(Shown(), "100");
  QTest::keyClicks(txtValue, "5");
  EXPECT_EQ(Shown(), "100");
  QTest::keyClick(txtValue, Qt::Key_Backspace);
  EXPECT_EQ(Shown(), "10");
  EXPECT_EQ(Get("Caption").toString(), "10");
}

// Each paste replaces the whole text. Whatever is pasted, the field ends holding a strict number,
// and the last row, "42", is kept as it stands.
TEST_F(TumblerTest, PastedTextEndsAsANumber) {
  const QString rows[] = {QStringLiteral("abc"), QString(10000, QLatin1Char('9')),
                          QStringLiteral("1\n2"), QStringLiteral("42")};
  for (const QString& pasted : rows) {
    SCOPED_TRACE(pasted.left(20).toStdString());
    QGuiApplication::clipboard()->setText(pasted);
    txtValue->selectAll();
    QTest::keyClick(txtValue, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(platform::StrictNumber(Shown())) << Shown();
  }
  EXPECT_EQ(Get("Caption").toString(), "42");
}

// Min refuses a negative value and stays 0, while Max accepts -5. A Caption that is not a number
// becomes 0 both in the property and on screen. Enabled reaches all three parts. Visible false
// hides the parts, but the control's own widget stays visible.
TEST_F(TumblerTest, PropertiesKeepTheirRules) {
  Set("Min", std::int16_t{-5});
  EXPECT_EQ(Get("Min").toInt32(), 0);
  Set("Max", std::int16_t{-5});
  EXPECT_EQ(Get("Max").toInt32(), -5);
  Set("Caption", "douze");
  EXPECT_EQ(Get("Caption").toString(), "0");
  EXPECT_EQ(Shown(), "0");
  Set("Enabled", false);
  EXPECT_FALSE(txtValue->isEnabled());
  EXPECT_FALSE(imgUp->isEnabled());
  EXPECT_FALSE(imgDown->isEnabled());
  Set("Visible", false);
  EXPECT_TRUE(widget->isVisible());
  EXPECT_FALSE(txtValue->isVisible());
  EXPECT_FALSE(imgUp->isVisible());
  Set("Visible", true);
  EXPECT_TRUE(txtValue->isVisible());
}

// The size of 48 is kept in the Font property but never applied to the text field, while bold,
// italic and strike-out are. Underline set afterwards on the returned font object also reaches the
// field, so the control follows changes made to that object.
TEST_F(TumblerTest, AFontWithALargeSizeLeavesTheFieldItsOwnSize) {
  const int ownSize = txtValue->font().pointSize();
  Set("Font", platform::MakeFont({"DejaVu Serif", 48, true, true, false, true, 0}));
  EXPECT_EQ(txtValue->font().pointSize(), ownSize);
  EXPECT_TRUE(txtValue->font().bold());
  EXPECT_TRUE(txtValue->font().italic());
  EXPECT_TRUE(txtValue->font().strikeOut());
  EXPECT_EQ(platform::FontDescOf(Get("Font").toObject())->size, 48);
  platform::SetProperty(*Get("Font").toObject(), "Underline", true);
  EXPECT_TRUE(txtValue->font().underline());
}

// The height stays at 330 twips even after a resize to 90 pixels. Counting 15 twips per pixel as
// the expected values do, a width of 120 pixels is 1800 twips. The text field is then 1800 - 345
// twips wide, and the up arrow sits 40 + that + 30 twips from the left.
TEST_F(TumblerTest, TheControlSettlesAt330Twips) {
  EXPECT_EQ(widget->height(), platform::PixelsOf(330));
  widget->resize(120, 90);
  EXPECT_EQ(widget->height(), platform::PixelsOf(330));
  EXPECT_EQ(imgUp->x(), platform::PixelsOf(40 + (120 * 15 - 345) + 30));
  EXPECT_EQ(txtValue->geometry(), QRect(3, 3, platform::PixelsOf(120 * 15 - 345), 16));
}

// Names resolve without regard to case ("caption", "MAX"). About has the id -552, and the other
// members count down from 0x68030008 in alphabetical order. Calling About shows exactly one box
// whose text names the control.
TEST_F(TumblerTest, MembersAnswerToTheirNamesAndAboutShowsABox) {
  const struct {
    const char* name;
    std::int32_t id;
  } rows[] = {{"About", -552},           {"BackColor", 0x68030008}, {"BorderColor", 0x68030007},
              {"caption", 0x68030006},   {"Enabled", 0x68030005},   {"Font", 0x68030004},
              {"ForeColor", 0x68030003}, {"MAX", 0x68030002},       {"Min", 0x68030001},
              {"Visible", 0x68030000}};
  for (const auto& row : rows) EXPECT_EQ(object->IdOfName(row.name), row.id) << row.name;
  platform::ScopedScriptedMessageBoxes boxes;
  platform::CallByName(*object, "About");
  ASSERT_EQ(boxes->shown().size(), 1u);
  EXPECT_NE(boxes->shown().front().text.find("TUMBLER"), std::string::npos);
}

}  // namespace
}  // namespace tumbler_test
