// The window's number boxes as a user types and pastes into them: the key
// filters of the utility object, the tidies on leaving, and the three
// dimension fields that are numeric fields.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <utility>

#include "platform/component.h"
#include "platform/dispatch.h"
#include "platform/numtext.h"
#include "ui/machine_panel.h"
#include "window_fixture.h"

namespace ui_test {
namespace {

using platform::Variant;

// Ways to drive a box as a user would, built on the window fixture.
class FieldsTest : public WindowTest {
 protected:
  QLineEdit* Box(const char* name) { return Control<QLineEdit>(name); }
  // The text field inside a numeric field.
  void ShowTab(int index) { Control<QTabWidget>("SSTab1")->setCurrentIndex(index); }
  // With no caret given, the keys replace the whole text; with one, they are inserted at that
  // position.
  static void Type(QLineEdit* box, const QString& keys, int caret = -1) {
    if (caret < 0) {
      box->selectAll();
    } else {
      box->setCursorPosition(caret);
    }
    QTest::keyClicks(box, keys);
  }
  // Ctrl+V over the whole selection replaces the box's text with the clipboard text.
  static void Paste(QLineEdit* box, const QString& text) {
    QApplication::clipboard()->setText(text);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  }
  // The focus goes in and then on to the STOP button, as a user leaves a box.
  void Leave(QLineEdit* box) {
    // processEvents lets the focus-in and focus-out handlers run, so the tidy on leaving has
    // happened before the box is read.
    box->setFocus();
    QApplication::processEvents();
    Control<QPushButton>("Command2")->setFocus();
    QApplication::processEvents();
  }
};

// Each step-count box emptied by backspace shows 0 once left. A leading zero, as in "0200", is
// dropped to give 200.
TEST_F(FieldsTest, AStepCountLeftEmptyShowsZero) {
  Start();
  for (const char* name : {"Text1", "Text2", "Text3", "Text4"}) {
    QLineEdit* box = Box(name);
    Type(box, "\b");
    Leave(box);
    EXPECT_EQ(box->text(), "0") << name;
    Type(box, "0200");
    Leave(box);
    EXPECT_EQ(box->text(), "200") << name;
  }
}

// A minus typed at the start is taken only by Text17; every other box keeps "0.5".
TEST_F(FieldsTest, OnlyX1MillimetresTakeAMinusSign) {
  Start();
  const struct {
    const char* name;
    const char* after;
  } rows[] = {{"Text17", "-0.5"}, {"Text16", "0.5"}, {"Text15", "0.5"},
              {"Text13", "0.5"},  {"VMax", "0.5"},   {"Text1", "0.5"}};
  for (const auto& row : rows) {
    QLineEdit* box = Box(row.name);
    box->setText("0.5");
    Type(box, "-", 0);
    EXPECT_EQ(box->text(), row.after) << row.name;
  }
}

// Typing ".,a 5" after "12" leaves only the digit in each whole-number box, giving "125".
TEST_F(FieldsTest, WholeNumberBoxesRefuseSeparatorsAndLetters) {
  Start();
  for (const char* name : {"Text1", "Text4", "Text9", "Text12"}) {
    QLineEdit* box = Box(name);
    box->setText("12");
    Type(box, ".,a 5", 2);
    EXPECT_EQ(box->text(), "125") << name;
  }
}

// With a decimal comma, the point key arrives as a comma, and a second comma typed at the end is
// refused. On leaving, the record holds 0.0125. A pasted "0.5abc" is tidied to "0,5" and stored as
// 0.5.
TEST_F(FieldsTest, WithADecimalCommaTheMillimetresTakeACommaAndAPastedPointNumber) {
  platform::SetDecimalSeparator(',');
  // The separator is set before Start, so the window starts with the comma already in force.
  Start();
  QLineEdit* y2 = Box("Text13");
  Type(y2, "0.0125");
  EXPECT_EQ(y2->text(), "0,0125");  // the point typed arrives as a comma
  Type(y2, "0,0125");
  Type(y2, ",", 6);  // a second separator
  Leave(y2);
  EXPECT_EQ(y2->text(), "0,0125");
  EXPECT_DOUBLE_EQ(app->record.Y2_mm, 0.0125);
  Paste(y2, "0.5abc");
  Leave(y2);
  EXPECT_EQ(y2->text(), "0,5");
  EXPECT_DOUBLE_EQ(app->record.Y2_mm, 0.5);
}

// The check answers a comma; a box read in a decimal-point locale shows a
// point, so what is typed is what is stored.
TEST_F(FieldsTest, WithADecimalPointTheMillimetresTakeAPoint) {
  // Both "0.0125" and "0,0125" show and store 0.0125. After the separator in "6.5", a comma and a
  // point typed at position 3 are both refused.
  Start();
  QLineEdit* y2 = Box("Text13");
  for (const char* keys : {"0.0125", "0,0125"}) {
    Type(y2, keys);
    EXPECT_EQ(y2->text(), "0.0125");
    Leave(y2);
    EXPECT_DOUBLE_EQ(app->record.Y2_mm, 0.0125);
  }
  Type(y2, "6.5");
  Type(y2, ",.", 3);
  EXPECT_EQ(y2->text(), "6.5");
}

// The utility object stands between each box and its keys: a recording
// wrapper around it sees the member names and the arguments.
class RecordingBits final : public platform::Dispatch {
 public:
  // Every call is passed on unchanged to the wrapped utility object, so the boxes keep their
  // behaviour while being recorded.
  explicit RecordingBits(platform::Object inner) : inner_(std::move(inner)) {}
  // The name last asked for is kept, because Invoke receives only the id.
  std::optional<std::int32_t> IdOfName(std::string_view name) const override {
    lastName_ = name;
    return inner_->IdOfName(name);
  }
  Variant Invoke(std::int32_t id, platform::InvokeKind kind, std::span<Variant> args) override {
    calls.emplace_back(lastName_, args.size());
    // Only a three-argument call has its third argument recorded, as a bool.
    if (args.size() == 3) thirdArguments.push_back(args[2].toBool());
    return inner_->Invoke(id, kind, args);
  }
  std::vector<std::pair<std::string, std::size_t>> calls;  // member, argument count
  std::vector<bool> thirdArguments;

 private:
  platform::Object inner_;
  mutable std::string lastName_;
};

// Each box makes exactly one call for one key typed. Text17 alone makes a three-argument call, and
// its third argument is true.
TEST_F(FieldsTest, EachBoxAsksTheUtilityObjectByNameWithItsArguments) {
  Start();
  auto recording = std::make_shared<RecordingBits>(app->record.Bits);
  // The wrapper replaces the record's utility object, so the boxes typed below call through it.
  app->record.Bits = recording;
  const struct {
    const char* name;
    const char* member;
    std::size_t arguments;
  } rows[] = {{"Text1", "Verif_Integer", 1},  {"Text2", "Verif_Integer", 1},
              {"Text3", "Verif_Integer", 1},  {"Text4", "Verif_Integer", 1},
              {"Text17", "Verif_Decimal", 3}, {"Text16", "Verif_Decimal", 2},
              {"Text15", "Verif_Decimal", 2}, {"Text13", "Verif_Decimal", 2},
              {"VMax", "Verif_Decimal", 2},   {"Text9", "Verif_Integer", 1},
              {"Text12", "Verif_Integer", 1}, {"Text10", "Verif_Integer", 1}};
  for (const auto& row : rows) {
    recording->calls.clear();
    QLineEdit* box = Box(row.name);
    // The read-only state is put back after typing, leaving the box as it was.
    const bool readOnly = box->isReadOnly();
    box->setReadOnly(false);  // the port test result: its filter is there all the same
    Type(box, "7");
    box->setReadOnly(readOnly);
    ASSERT_EQ(recording->calls.size(), 1u) << row.name;
    EXPECT_EQ(recording->calls.front().first, row.member) << row.name;
    EXPECT_EQ(recording->calls.front().second, row.arguments) << row.name;
  }
  EXPECT_EQ(recording->thirdArguments, std::vector<bool>{true});
}

// Each of the three dimension controls has Minimum 30, Maximum 1500 and a Pas of 10, is enabled
// and takes no decimals. Their fields start at 1000, 1200 and 500.
TEST_F(FieldsTest, TheDimensionFieldsAreNumericFieldsKeptWithTheWindow) {
  Start();
  for (const auto field :
       {ui::DimensionField::Largeur, ui::DimensionField::Longueur, ui::DimensionField::Hauteur}) {
    const platform::Object& object = window->machinePanel().DimensionControl(field);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(platform::GetProperty(*object, "Maximum").toDouble(), 1500);
    EXPECT_EQ(platform::GetProperty(*object, "Minimum").toDouble(), 30);
    EXPECT_EQ(platform::GetProperty(*object, "Pas").toDouble(), 10);
    EXPECT_TRUE(platform::GetProperty(*object, "Enabled").toBool());
    EXPECT_FALSE(platform::GetProperty(*object, "Decimales").toBool());
  }
  EXPECT_EQ(FieldEdit("Text7")->text(), "1000");
  EXPECT_EQ(FieldEdit("Text6")->text(), "1200");
  EXPECT_EQ(FieldEdit("Text8")->text(), "500");
}

// Here Prepare is used without Start, and the numeric field class is taken out of the store before
// a fresh window is built. Form_Load then fails, exactly one error box is shown, and the ini file
// is byte for byte as before.
TEST_F(FieldsTest, WithoutTheNumericFieldClassTheProgramEndsWithAMessageAndWritesNothing) {
  Prepare(DefaultIni());
  const auto numericField = platform::com::FindByProgId("NUMBOX.UserControl1");
  ASSERT_TRUE(numericField);
  // If the class stayed registered, the window would load normally, so the removal must succeed.
  ASSERT_TRUE(platform::com::UnregisterClass(numericField->clsid));
  window.reset();
  window = std::make_unique<ui::FrmConfig>(*app);
  const std::string before = vk_test::ReadBytes(ini());

  EXPECT_FALSE(window->Form_Load());
  window->close();
  window.reset();

  ASSERT_EQ(boxes->shown().size(), 1u);
  EXPECT_EQ(boxes->shown()[0].text, "NUMFIELD absente");
  EXPECT_EQ(boxes->shown()[0].title, "VELKOR - ERREUR");
  EXPECT_EQ(vk_test::ReadBytes(ini()), before);
}

TEST_F(FieldsTest, AStepButtonChangesTheDimensionAndRebuildsTheModel) {
  Start();
  ShowTab(1);
  QApplication::processEvents();
  const std::vector<view3d::Vector3> before = app->view.Vertices;
  app->view.ViewRedraw = false;
  auto buttons = Control<QWidget>("Text7")->findChildren<QAbstractButton*>("Picture1");
  ASSERT_EQ(buttons.size(), 2);
  // The plus button is the one with vkIndex 0; the order findChildren returns is not relied on.
  QAbstractButton* plus = buttons[0]->property("vkIndex").toInt() == 0 ? buttons[0] : buttons[1];
  // One click adds the step of 10 to 1000. The field shows 1010, the record stores it, and the 3D
  // view is flagged for redraw with new vertices.
  QTest::mouseClick(plus, Qt::LeftButton);
  EXPECT_EQ(FieldEdit("Text7")->text(), "1010");
  EXPECT_EQ(config::FileText(app->record.Largeur), "1010");
  EXPECT_TRUE(app->view.ViewRedraw);
  EXPECT_NE(app->view.Vertices, before);
}

// How typing into a dimension ends: focus leaves, Return is pressed, or the plus button is
// clicked.
enum class Finish { Leave, Enter, StepUp };

struct DimensionTypingRow {
  const char* field;
  const char* keys;  // typed over the whole text
  const char* typed;
  Finish finish;
  const char* shown;  // once the typing is finished
};

// Names a row in the output by its field and keys.
void PrintTo(const DimensionTypingRow& row, std::ostream* out) {
  *out << row.field << " \"" << row.keys << "\"";
}

class DimensionTyping : public FieldsTest,
                        public ::testing::WithParamInterface<DimensionTypingRow> {
 protected:
  // Largeur and Hauteur are read through NumberOf, and Longueur is read directly. Any field other
  // than Text7 or Text6 reads Hauteur.
  double Stored(const std::string& field) const {
    if (field == "Text7") return config::NumberOf(app->record.Largeur);
    if (field == "Text6") return app->record.Longueur;
    return config::NumberOf(app->record.Hauteur);
  }
};

// A dimension is typed digit by digit through values below the minimum of
// 30; the minimum waits for the typing to finish, the maximum does not. At
// every key the record and the 3D model take the value held within 30..1500.
TEST_P(DimensionTyping, TheMinimumWaitsForTheTypingToFinish) {
  const DimensionTypingRow& row = GetParam();
  Start();
  ShowTab(1);
  QLineEdit* edit = FieldEdit(row.field);
  edit->setFocus();
  edit->selectAll();
  // Keys go one at a time so the record and the redraw flag can be checked after each.
  for (const QChar key : QString::fromLatin1(row.keys)) {
    app->view.ViewRedraw = false;
    QTest::keyClicks(edit, QString(key));
    const double shown = platform::FieldValue(edit->text().toStdString());
    // Example, "2000" in Text7: after "2" the field shows 2 while the record holds 30. The fourth
    // key would give 2000, but the maximum applies at once, so the field shows 1500.
    EXPECT_DOUBLE_EQ(Stored(row.field), std::clamp(shown, 30.0, 1500.0))
        << edit->text().toStdString();
    EXPECT_TRUE(app->view.ViewRedraw) << "the model follows each key";
  }
  EXPECT_EQ(edit->text(), row.typed);

  switch (row.finish) {
    case Finish::Leave:
      Leave(edit);
      break;
    case Finish::Enter:
      QTest::keyClick(edit, Qt::Key_Return);
      break;
    case Finish::StepUp:
      // Only the button with vkIndex 0, the plus, is clicked.
      for (auto* button : Control<QWidget>(row.field)->findChildren<QAbstractButton*>("Picture1")) {
        if (button->property("vkIndex").toInt() == 0) QTest::mouseClick(button, Qt::LeftButton);
      }
      break;
  }
  EXPECT_EQ(edit->text(), row.shown);
  EXPECT_DOUBLE_EQ(Stored(row.field), platform::Val(row.shown));
}

// Rows: "7" in Text8 with Return ends at the minimum 30; "95" stepped up by 10 gives 105;
// backspace leaves an empty text that becomes 30 on leaving.
INSTANTIATE_TEST_SUITE_P(
    Table, DimensionTyping,
    ::testing::Values(DimensionTypingRow{"Text7", "1200", "1200", Finish::Leave, "1200"},
                      DimensionTypingRow{"Text7", "2000", "1500", Finish::Leave, "1500"},
                      DimensionTypingRow{"Text6", "45", "45", Finish::Enter, "45"},
                      DimensionTypingRow{"Text6", "2000", "1500", Finish::Leave, "1500"},
                      DimensionTypingRow{"Text8", "\b", "", Finish::Leave, "30"},
                      DimensionTypingRow{"Text8", "7", "7", Finish::Enter, "30"},
                      // A step from 2 gives 12, raised to the minimum at once.
                      DimensionTypingRow{"Text7", "2", "2", Finish::StepUp, "30"},
                      DimensionTypingRow{"Text8", "95", "95", Finish::StepUp, "105"}));

// Each paste goes through every box on the first tab and then the three dimension fields on the
// second. Every box must end with a strict number, and each dimension must also end within
// 30..1500.
TEST_F(FieldsTest, PastedGarbageLeavesEveryBoxWithANumber) {
  Start();
  // "12", a NUL character, then "3": a text with a zero character inside it.
  QString withNul = QStringLiteral("12");
  withNul.append(QChar(0)).append(QLatin1Char('3'));
  const QString pastes[] = {QStringLiteral("abc"),         QString(10000, QLatin1Char('9')),
                            QStringLiteral("99999999999"), withNul,
                            QStringLiteral("1\n2"),        QStringLiteral("0.5abc")};
  for (const QString& pasted : pastes) {
    SCOPED_TRACE(pasted.left(12).toStdString());
    ShowTab(0);
    for (const char* name : {"Text1", "Text2", "Text3", "Text4", "Text17", "Text16", "Text15",
                             "Text13", "VMax", "Text9", "Text12"}) {
      QLineEdit* box = Box(name);
      Paste(box, pasted);
      Leave(box);
      EXPECT_TRUE(platform::StrictNumber(box->text().toStdString()))
          << name << ": " << box->text().toStdString();
    }
    ShowTab(1);
    for (const char* name : {"Text7", "Text6", "Text8"}) {
      Paste(FieldEdit(name), pasted);
      Leave(FieldEdit(name));
      const auto number = platform::StrictNumber(FieldEdit(name)->text().toStdString());
      ASSERT_TRUE(number) << name;
      EXPECT_GE(*number, 30) << name;
      EXPECT_LE(*number, 1500) << name;
    }
    // The model is built from what the fields show, never from garbage.
    EXPECT_EQ(config::NumberOf(app->record.Largeur),
              platform::Val(FieldEdit("Text7")->text().toStdString()));
    EXPECT_EQ(app->record.Longueur, platform::Val(FieldEdit("Text6")->text().toStdString()));
    EXPECT_EQ(config::NumberOf(app->record.Hauteur),
              platform::Val(FieldEdit("Text8")->text().toStdString()));
  }
}

}  // namespace
}  // namespace ui_test
