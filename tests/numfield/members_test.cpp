// The field's members as a container calls them by name.
#include <QLineEdit>

#include "field_fixture.h"
#include "numfield/numfield_class.h"
#include "platform/dispatch.h"
#include "platform/lineedit_textbox.h"
#include "vk_test/error_of.h"

namespace numfield_test {
namespace {

using platform::Variant;

TEST_F(FieldTest, MembersAnswerToTheirNamesAndIdentifiers) {
  const struct {
    const char* name;
    std::int32_t id;
  } rows[] = {{"Minimum", numfield::dispid::Minimum},
              {"verif_integer", numfield::dispid::Verif_Integer},
              {"Verif_Decimal", numfield::dispid::Verif_Decimal},
              {"UserControl_LostFocus", numfield::dispid::UserControl_LostFocus},
              {"MAXIMUM", numfield::dispid::Maximum},
              {"Negatif", numfield::dispid::Negatif},
              {"Decimales", numfield::dispid::Decimales},
              {"Pas", numfield::dispid::Pas},
              {"Font", -512},
              {"Alignment", numfield::dispid::Alignment},
              {"BackColor", numfield::dispid::BackColor},
              {"BorderColor", numfield::dispid::BorderColor},
              {"ForeColor", numfield::dispid::ForeColor},
              {"Text", numfield::dispid::Text},
              {"Enabled", numfield::dispid::Enabled},
              {"Locked", 0x68030000}};
  for (const auto& row : rows) EXPECT_EQ(object->IdOfName(row.name), row.id) << row.name;
  EXPECT_EQ(object->IdOfName("Caption"), std::nullopt);
  // Get and Let share the identifier.
  Variant value[] = {Variant(250.0)};
  object->Invoke(numfield::dispid::Maximum, platform::InvokeKind::PropertyPut, value);
  EXPECT_EQ(
      object->Invoke(numfield::dispid::Maximum, platform::InvokeKind::PropertyGet, {}).toDouble(),
      250);
}

struct KeyRow {
  std::int16_t key;
  bool neg;
  const char* text;
  int caret;
  bool selectAll;
  std::int16_t integer, decimal;
};

TEST_F(FieldTest, TheKeyChecksJudgeTheBoxTheyAreGiven) {
  QLineEdit box;
  const KeyRow rows[] = {
      {'7', false, "12", 2, false, 55, 55}, {8, false, "12", 2, false, 8, 8},
      {'-', false, "12", 0, false, 0, 0},   {',', false, "12", 2, false, 0, 44},
      {'.', false, "12", 2, false, 0, 44},  {'.', false, "12,5", 4, false, 0, 0},
      {',', false, "12.5", 4, false, 0, 0}, {'a', true, "12", 0, false, 0, 0},
      {'-', true, "12", 0, false, 45, 45},  {'-', true, "12", 1, false, 0, 0},
      {'-', true, "-12", 0, true, 45, 0},   {'-', true, "-5", 0, false, 0, 0},
  };
  for (const KeyRow& row : rows) {
    SCOPED_TRACE(std::string(1, static_cast<char>(row.key)) + " in " + row.text);
    box.setText(QString::fromLatin1(row.text));
    box.setCursorPosition(row.caret);
    if (row.selectAll) box.selectAll();
    Variant textBox = platform::MakeTextBox(&box);
    EXPECT_EQ(
        platform::CallByName(*object, "Verif_Integer", {row.key, Variant::Ref(textBox), row.neg})
            .toInt16(),
        row.integer);
    EXPECT_EQ(
        platform::CallByName(*object, "Verif_Decimal", {row.key, Variant::Ref(textBox), row.neg})
            .toInt16(),
        row.decimal);
  }
  // NEG left out counts as false.
  box.setText({});
  Variant textBox = platform::MakeTextBox(&box);
  EXPECT_EQ(platform::CallByName(*object, "Verif_Integer", {'-', Variant::Ref(textBox)}).toInt16(),
            0);
}

TEST_F(FieldTest, AnUnreadableBoxLetsAMinusIntoWholeNumbersAndFailsTheDecimalCheck) {
  auto* closed = new QLineEdit;
  Variant gone = platform::MakeTextBox(closed);
  delete closed;
  Variant notABox = "texte";
  for (Variant* box : {&gone, &notABox}) {
    EXPECT_EQ(
        platform::CallByName(*object, "Verif_Integer", {'-', Variant::Ref(*box), true}).toInt16(),
        45);
  }
  EXPECT_EQ(vk_test::ErrorOf([&] {
              platform::CallByName(*object, "Verif_Decimal", {'5', Variant::Ref(gone)});
            }),
            platform::err::ObjectRequired);
  EXPECT_EQ(vk_test::ErrorOf([&] {
              platform::CallByName(*object, "Verif_Decimal", {'5', Variant::Ref(notABox)});
            }),
            platform::err::ObjectRequired);
}

TEST_F(FieldTest, LosingTheFocusDoesNothing) {
  Set("Text", "250");
  site.Clear();
  EXPECT_TRUE(platform::CallByName(*object, "UserControl_LostFocus").isEmpty());
  EXPECT_EQ(Text(), "250");
  EXPECT_TRUE(site.events.empty());
}

TEST_F(FieldTest, OnceTheContainerDestroyedTheWindowMembersAnswerObjectRequired) {
  delete widget;
  EXPECT_EQ(vk_test::ErrorOf([&] { Get("Text"); }), platform::err::ObjectRequired);
  EXPECT_EQ(vk_test::ErrorOf([&] { Set("Maximum", 3.0); }), platform::err::ObjectRequired);
  EXPECT_EQ(control->Window(), nullptr);
}

}  // namespace
}  // namespace numfield_test
