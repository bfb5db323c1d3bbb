// The numeric field as a user meets it: typing, the step buttons, holding
// them, clicks, resizing, and what pasting leaves behind.
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <functional>

#include "field_fixture.h"
#include "numfield/numfield_class.h"
#include "numfield/text_rules.h"
#include "platform/hosted_control.h"

namespace numfield_test {
namespace {

struct TypingRow {
  const char* what;
  bool decimales, negatif;
  double minimum, maximum;
  const char* before;
  int caret;  // -1: all selected
  QString keys;
  const char* typed;  // shown while the user types
  const char* left;   // shown once the field is left
};

// The maximum holds at every key; the minimum waits until the field is left,
// so a number can be typed through the values below it.
TEST_F(FieldTest, TypingKeepsOnlyWhatMakesANumberWithinTheLimits) {
  const TypingRow rows[] = {
      {"up to 2000", false, false, 30, 1500, "100", -1, "2000", "1500", "1500"},
      {"1200 over the whole text", false, false, 30, 1500, "100", -1, "1200", "1200", "1200"},
      {"below the minimum", false, false, 30, 1500, "100", -1, "7", "7", "30"},
      {"all deleted", false, false, 30, 1500, "100", -1, "\b", "", "30"},
      {"a digit", false, false, 0, 1000, "12", 2, "7", "127", "127"},
      {"separators, whole numbers", false, false, 0, 1000, "12", 2, ".,", "12", "12"},
      {"a point shows as a comma", true, false, 0, 1000, "12", 2, ".5", "12,5", "12,5"},
      {"a second separator", true, false, 0, 1000, "12,5", 4, ".,", "12,5", "12,5"},
      {"minus, negatives refused", false, false, -100, 1000, "5", 0, "-", "5", "5"},
      {"minus, negatives refused, decimal", true, false, -100, 1000, "5", 0, "-", "5", "5"},
      {"minus in front", false, true, -100, 1000, "5", 0, "-", "-5", "-5"},
      {"minus in front, decimal", true, true, -100, 1000, "5", 0, "-", "-5", "-5"},
      {"below a negative minimum", false, true, -100, 1000, "5", 0, "-99", "-995", "-100"},
      {"minus after a digit", true, true, -100, 1000, "5", 1, "-", "5", "5"},
      {"letters and blanks", true, true, -100, 1000, "5", 1, "a e+", "5", "5"},
  };
  for (const TypingRow& row : rows) {
    SCOPED_TRACE(row.what);
    Set("Decimales", row.decimales);
    Set("Negatif", row.negatif);
    Set("Minimum", row.minimum);
    Set("Maximum", row.maximum);
    Set("Text", row.before);
    Type(row.keys, row.caret);
    EXPECT_EQ(Text(), row.typed);
    Leave();
    EXPECT_EQ(Text(), row.left);
  }
}

struct FinishRow {
  const char* what;
  std::function<void(HostedField&)> finish;
  const char* shown;
};

void PrintTo(const FinishRow& row, std::ostream* out) { *out << row.what; }

class TypedBelowTheMinimum : public FieldTest, public ::testing::WithParamInterface<FinishRow> {};

// Typed "5" waits below the minimum of 30; whatever ends the typing raises
// it, and the container is told of the last text.
TEST_P(TypedBelowTheMinimum, IsRaisedWhenTheTypingEnds) {
  Set("Minimum", 30.0);
  Set("Maximum", 1500.0);
  Set("Pas", 10.0);
  Type("5");
  ASSERT_EQ(Text(), "5");
  site.Clear();
  GetParam().finish(*this);
  EXPECT_EQ(Text(), GetParam().shown);
  EXPECT_GE(site.Count("Change"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TypedBelowTheMinimum,
    ::testing::Values(
        FinishRow{"left", [](HostedField& f) { f.Leave(); }, "30"},
        FinishRow{"Enter", [](HostedField& f) { QTest::keyClick(f.text1, Qt::Key_Return); }, "30"},
        // A step and a text set by the container apply both limits at once.
        FinishRow{"+ stepped",
                  [](HostedField& f) { QTest::mouseClick(f.Button(0), Qt::LeftButton); }, "30"},
        FinishRow{"- stepped",
                  [](HostedField& f) { QTest::mouseClick(f.Button(1), Qt::LeftButton); }, "30"},
        FinishRow{"set to 12", [](HostedField& f) { f.Set("Text", "12"); }, "30"},
        FinishRow{"typed on to 50", [](HostedField& f) { f.Type("0", 1); }, "50"}));

TEST_F(FieldTest, WhileLockedTheFieldRefusesTyping) {
  Set("Locked", true);
  Type("5", 3);
  EXPECT_EQ(Text(), "100");
}

struct StepRow {
  double minimum, maximum, pas;
  const char* before;
  int button;
  int clicks;
  const char* after;
};

TEST_F(FieldTest, AClickStepsByPasAndTheLimitsHold) {
  const StepRow rows[] = {
      {30, 500, 10, "495", 0, 1, "500"},  {30, 500, 10, "35", 1, 1, "30"},
      {30, 1500, 10, "100", 0, 2, "120"}, {30, 1500, 10, "100", 1, 3, "70"},
      {0, 10, 2.5, "1", 0, 1, "3,5"},     {0, 10, 2.5, "1,5", 1, 1, "0"},
  };
  for (const StepRow& row : rows) {
    SCOPED_TRACE(std::string(row.before) + (row.button == 0 ? " +" : " -"));
    Set("Minimum", row.minimum);
    Set("Maximum", row.maximum);
    Set("Pas", row.pas);
    Set("Text", row.before);
    for (int i = 0; i < row.clicks; ++i) QTest::mouseClick(Button(row.button), Qt::LeftButton);
    EXPECT_EQ(Text(), row.after);
  }
}

TEST_F(FieldTest, HoldingMinusCountsDownBy1Every69MsUntilTheMinimum) {
  Set("Minimum", 30.0);
  Set("Maximum", 1500.0);
  Set("Pas", 10.0);
  Set("Text", "100");
  QTest::mousePress(Button(1), Qt::LeftButton);
  clock.Advance(68);
  EXPECT_EQ(Text(), "100");
  clock.Advance(690 - 68);
  EXPECT_EQ(Text(), "90");
  clock.Advance(69 * 100);
  EXPECT_EQ(Text(), "30");
  QTest::mouseRelease(Button(1), Qt::LeftButton);  // the click steps by Pas
  EXPECT_EQ(Text(), "30");
  Set("Text", "100");
  clock.Advance(69 * 10);
  EXPECT_EQ(Text(), "100");
}

TEST_F(FieldTest, HoldingPlusAdds1Every70MsAndTheReleaseClickAddsPasOnce) {
  Set("Maximum", 1500.0);
  Set("Pas", 10.0);
  Set("Text", "100");
  site.Clear();
  QTest::mousePress(Button(0), Qt::LeftButton);
  clock.Advance(70 * 5);
  EXPECT_EQ(Text(), "105");
  EXPECT_EQ(site.Count("Change"), 5);
  QTest::mouseRelease(Button(0), Qt::LeftButton);
  EXPECT_EQ(Text(), "115");
  clock.Advance(70 * 5);
  EXPECT_EQ(Text(), "115");
}

TEST_F(FieldTest, WhileLockedNeitherClicksNorTheRepeatChangeTheValue) {
  Set("Locked", true);
  QTest::mousePress(Button(0), Qt::LeftButton);
  clock.Advance(700);
  QTest::mouseRelease(Button(0), Qt::LeftButton);
  QTest::mouseClick(Button(1), Qt::LeftButton);
  EXPECT_EQ(Text(), "100");
}

TEST_F(FieldTest, ChangeComesBeforeTheRulesAndAgainForEachRewrite) {
  Set("Maximum", 1500.0);
  const struct {
    const char* text;
    const char* shown;
    int changes;
  } rows[] = {{"250", "250", 1},   {"", "30", 2},       {"12.5", "30", 3},
              {"99.5", "99,5", 2}, {"2000", "1500", 2}, {"1500", "1500", 0}};
  Set("Text", "1500");
  for (const auto& row : rows) {
    site.Clear();
    Set("Text", row.text);
    EXPECT_EQ(Text(), row.shown) << row.text;
    EXPECT_EQ(site.Count("Change"), row.changes) << row.text;
    for (std::int32_t id : site.dispids) EXPECT_EQ(id, numfield::kChangeEvent);
  }
}

// The container sees each text before the field tidies it.
TEST_F(FieldTest, ChangeShowsTheContainerTheTextBeforeTheRules) {
  struct ReadingSite : vk_test::RecordingSite {
    platform::Object field;
    std::vector<std::string> seen;
    void OnEvent(std::int32_t, std::string_view) override {
      seen.push_back(platform::GetProperty(*field, "Text").toString());
    }
  } reading;
  reading.field = object;
  control->SetSite(&reading);
  Set("Maximum", 1500.0);
  Set("Text", "12.5");
  Type("2000");
  EXPECT_EQ(reading.seen,
            (std::vector<std::string>{"12.5", "12,5", "30", "2", "20", "200", "2000", "1500"}));
  control->SetSite(&site);
}

TEST_F(FieldTest, AClickInTheTextFieldRaisesClick) {
  QTest::mouseClick(text1, Qt::LeftButton);
  ASSERT_EQ(site.events, std::vector<std::string>{"Click"});
  EXPECT_EQ(site.dispids.front(), numfield::kClickEvent);
  QTest::mouseClick(Button(0), Qt::LeftButton);
  EXPECT_EQ(site.Count("Click"), 1);
}

TEST_F(FieldTest, ResizedToAnyHeightTheFieldStays50TwipsLowerThanItsFrame) {
  for (const QSize size : {QSize(200, 80), QSize(111, 5), QSize(400, 22)}) {
    widget->resize(size);
    EXPECT_EQ(widget->height(), platform::PixelsOf(325)) << size.width();
    const int buttonLeft = size.width() - platform::PixelsOf(255);
    EXPECT_EQ(Button(0)->geometry(), QRect(buttonLeft, 2, 17, 10));
    EXPECT_EQ(Button(1)->geometry(), QRect(buttonLeft, 10, 17, 10));
    EXPECT_EQ(text1->width(), size.width());
  }
}

TEST_F(FieldTest, PastedTextEndsAsANumberWithinTheLimits) {
  Set("Decimales", true);
  Set("Minimum", 30.0);
  Set("Maximum", 1500.0);
  QString withNul = QStringLiteral("12");
  withNul.append(QChar(0)).append(QLatin1Char('3'));
  const QString rows[] = {QStringLiteral("abc"),
                          QString(10000, QLatin1Char('7')),
                          QStringLiteral("99999999999"),
                          QStringLiteral("-99999999999"),
                          withNul,
                          QStringLiteral("1\n2"),
                          QStringLiteral("0.5abc"),
                          QStringLiteral("1e400"),
                          QStringLiteral("45.5")};
  for (const QString& pasted : rows) {
    SCOPED_TRACE(pasted.left(20).toStdString());
    QGuiApplication::clipboard()->setText(pasted);
    text1->selectAll();
    QTest::keyClick(text1, Qt::Key_V, Qt::ControlModifier);
    Leave();
    const std::optional<double> number = numfield::FieldNumber(Text());
    ASSERT_TRUE(number) << Text();
    EXPECT_GE(*number, 30);
    EXPECT_LE(*number, 1500);
  }
  EXPECT_EQ(Text(), "45,5");
}

}  // namespace
}  // namespace numfield_test
