// Card, jog options, port test, wings and the speed box.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include "input32/simport.h"
#include "window_fixture.h"

namespace ui_test {
namespace {

class OptionsTest : public WindowTest {
 protected:
  // Sets the index and then emits activated by hand, because setCurrentIndex alone emits only
  // currentIndexChanged, and activated is what Qt emits on a user's choice; handlers tied to
  // activated would otherwise not run.
  void Choose(QComboBox* list, const QString& item) {
    const int index = list->findText(item);
    // A fatal assertion inside a void helper ends only the helper, so the calling test goes on
    // after a missing item; the failure is still recorded.
    ASSERT_GE(index, 0);
    list->setCurrentIndex(index);
    emit list->activated(index);
  }
  // The Base role is the line edit's background: the port test turns it green (OK) or red (NOK),
  // and a new port choice sets it back to white.
  QColor ResultColour() { return Control<QLineEdit>("Text10")->palette().color(QPalette::Base); }
};

// Checking Check11 forces Check10 on and disables it; unchecking Check11 enables Check10 again but
// leaves it checked.
TEST_F(OptionsTest, GuillotineTakesSynchroniserAlong) {
  Start();
  auto* synchroniser = Control<QCheckBox>("Check10");
  auto* guillotine = Control<QCheckBox>("Check11");
  ASSERT_FALSE(synchroniser->isChecked());
  guillotine->click();
  EXPECT_TRUE(synchroniser->isChecked());
  EXPECT_FALSE(synchroniser->isEnabled());
  guillotine->click();
  EXPECT_TRUE(synchroniser->isEnabled());
  EXPECT_TRUE(synchroniser->isChecked());
}

// The box and the record part here: BB2001 clears and disables Check1 while record.Timer_Externe
// stays 1, and CENECE enables the box again.
TEST_F(OptionsTest, Bb2001ClearsAndDisablesTimerExterneButKeepsTheField) {
  Start();
  auto* timer = Control<QCheckBox>("Check1");
  ASSERT_TRUE(timer->isChecked());
  ASSERT_TRUE(timer->isEnabled());
  auto* card = Control<QComboBox>("Combo2");
  Choose(card, "BB2001");
  EXPECT_EQ(app->record.Carte, "BB2001");
  EXPECT_FALSE(timer->isChecked());
  EXPECT_FALSE(timer->isEnabled());
  EXPECT_EQ(app->record.Timer_Externe, 1);
  Choose(card, "CENECE");
  EXPECT_TRUE(timer->isEnabled());
  EXPECT_EQ(app->record.Carte, "CENECE");
}

// The loaded card alone disables the box, whatever Timer_Externe the file holds.
TEST_F(OptionsTest, LoadedBb2001StartsWithTimerExterneDisabled) {
  Start(IniWith({{"Machine", "Carte", "BB2001"}, {"Chauffe", "Timer_Externe", "0"}}));
  EXPECT_FALSE(Control<QCheckBox>("Check1")->isEnabled());
}

// Check1 starts checked in the default record, so one click stores 0.
TEST_F(OptionsTest, TimerExterneClickIsSaved) {
  Start();
  Control<QCheckBox>("Check1")->click();
  EXPECT_EQ(app->record.Timer_Externe, 0);
}

TEST_F(OptionsTest, PortTestOnTheSimulatedPortShowsOk) {
  Start();
  // The third Command3 button runs the port test on the simulated port, whose registers live in
  // files of the test folder.
  Control<QPushButton>("Command3", 2)->click();
  EXPECT_EQ(Control<QLineEdit>("Text10")->text(), "OK");
  EXPECT_EQ(ResultColour(), QColor(0, 255, 0));
  // An empty optional means no simulated register file was found for that base address.
  const std::optional<input32::SimRegisters> registers =
      input32::ReadSimulatedRegisters(folder(), input32::kBaseLpt1);
  ASSERT_TRUE(registers.has_value());
  EXPECT_EQ(registers->data, 255);  // the last value of the test

  // A new port choice clears the result.
  Control<QRadioButton>("Option2")->click();
  EXPECT_EQ(Control<QLineEdit>("Text10")->text(), "");
  EXPECT_EQ(ResultColour(), QColor(Qt::white));
}

TEST_F(OptionsTest, PortTestWithoutThePortLibraryShowsNok) {
  // The second argument names a port library that does not exist, so the test has no port to
  // drive.
  Start(DefaultIni(), "libinput32-absent.so");
  Control<QPushButton>("Command3", 2)->click();
  EXPECT_EQ(Control<QLineEdit>("Text10")->text(), "NOK");
  EXPECT_EQ(ResultColour(), QColor(255, 0, 0));
  // Exactly one box: the missing library is reported once, not again at each port access.
  ASSERT_EQ(boxes->shown().size(), 1u);  // the library is told missing once
  EXPECT_NE(boxes->shown()[0].text.find("libinput32-absent.so"), std::string::npos);
}

// A stored 5 selects Option7, but a click writes 1, so the 5 is not restored by clicking Option7
// again; Option6 writes 0.
TEST_F(OptionsTest, PanneauMoteurFiveShowsRightLeftAndGdStoresZero) {
  Start(IniWith({{"Machine", "Panneau Moteur", "5"}}));
  EXPECT_TRUE(Control<QRadioButton>("Option7")->isChecked());
  EXPECT_FALSE(Control<QRadioButton>("Option6")->isChecked());
  EXPECT_EQ(app->record.Panneau_Moteur, 5);
  Control<QRadioButton>("Option6")->click();
  EXPECT_EQ(app->record.Panneau_Moteur, 0);
  Control<QRadioButton>("Option7")->click();
  EXPECT_EQ(app->record.Panneau_Moteur, 1);
}

// Butees False selects the second Option8 button (index 1); clicking the first stores true.
TEST_F(OptionsTest, EndStopsFollowTheRecordAndTheUser) {
  Start(IniWith({{"Machine", "Butees", "False"}}));
  EXPECT_TRUE(Control<QRadioButton>("Option8", 1)->isChecked());
  Control<QRadioButton>("Option8", 0)->click();
  EXPECT_TRUE(app->record.Butees);
}

struct SpeedCase {
  const char* vmax;
  int maximum;  // of the jog-speed scroll bar afterwards
};

class SpeedBoxTest : public OptionsTest, public ::testing::WithParamInterface<SpeedCase> {};

// The record takes the text exactly as typed, even "" or "abc", while the scroll bar maximum
// changes only for a usable value: "12.5" gives 12 and "13.5" gives 14, halves going to the even
// number, and "", "abc", "40000" and "0" keep the starting 6.
TEST_P(SpeedBoxTest, VMaxTextReachesTheRecordAndTheScrollBar) {
  Start();  // V_Max 6
  Control<QLineEdit>("VMax")->setText(QString::fromLatin1(GetParam().vmax));
  EXPECT_EQ(config::FileText(app->record.V_Max), GetParam().vmax);
  EXPECT_EQ(Control<QScrollBar>("HScroll1")->maximum(), GetParam().maximum);
}

INSTANTIATE_TEST_SUITE_P(Texts, SpeedBoxTest,
                         ::testing::Values(SpeedCase{"12", 12}, SpeedCase{"12.5", 12},
                                           SpeedCase{"13.5", 14}, SpeedCase{"", 6},
                                           SpeedCase{"abc", 6}, SpeedCase{"40000", 6},
                                           SpeedCase{"0", 6}));

// The numeric fields tidy at every change; their own limits (30 to 1500)
// hold as well, so the length stops at 1500 too. An emptied field waits for
// Enter (or the focus leaving it) before it shows its minimum.
TEST_F(OptionsTest, DimensionsAreTidiedAtEveryChange) {
  Start();
  // Selects the whole text and types key by key, so the change handlers run at every keystroke.
  // For "2000" in Text7, "200" stands, then "2000" goes over the limit and the field shows "1500".
  const auto type = [this](const char* field, const char* keys) {
    auto* edit = FieldEdit(field);
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromLatin1(keys));
    return edit->text();
  };
  EXPECT_EQ(type("Text7", "2000"), "1500");
  EXPECT_EQ(config::FileText(app->record.Largeur), "1500");
  EXPECT_EQ(type("Text6", "2000"), "1500");
  EXPECT_EQ(app->record.Longueur, 1500);
  // "\b" is Backspace: it deletes the selection, so the field is empty while the record already
  // holds the minimum 30.
  EXPECT_EQ(type("Text8", "\b"), "");
  EXPECT_EQ(config::FileText(app->record.Hauteur), "30");
  // Return makes the emptied field show its minimum.
  QTest::keyClick(FieldEdit("Text8"), Qt::Key_Return);
  EXPECT_EQ(FieldEdit("Text8")->text(), "30");
  EXPECT_EQ(config::FileText(app->record.Hauteur), "30");
}

TEST_F(OptionsTest, HeatingPercentFollowsTheCalibrationScrollBar) {
  Start();
  // Moving HScroll2 to 50 updates both percent fields and HScroll11, and stores 125 in
  // Duree_Chauffe.
  Control<QScrollBar>("HScroll2")->setValue(50);
  EXPECT_EQ(Control<QLineEdit>("Text5")->text(), "50");
  EXPECT_EQ(Control<QLineEdit>("Indice")->text(), "50");
  EXPECT_EQ(Control<QScrollBar>("HScroll11")->value(), 50);
  EXPECT_EQ(app->record.Duree_Chauffe, 125);
}

}  // namespace
}  // namespace ui_test
