// The field's properties in its container's store: keys, defaults, order,
// and the round trip through a store.
#include "field_fixture.h"
#include "numfield/numfield_class.h"
#include "platform/font.h"
#include "platform/hosted_control.h"
#include "vk_test/error_of.h"

namespace numfield_test {
namespace {

using platform::Variant;

const std::vector<std::string> kWriteOrder = {"Maximum",   "Minimum", "Pas",       "Decimales",
                                              "Negatif",   "Font",    "Alignment", "BackColor",
                                              "ForeColor", "Text",    "Enabled",   "Locked"};
const std::vector<std::string> kReadOrder = {"Maximum",   "Minimum", "Decimales", "Negatif",
                                             "Pas",       "Font",    "Alignment", "BackColor",
                                             "ForeColor", "Text",    "Enabled",   "Locked"};

std::vector<std::string> StoredNames(const platform::PropertyBag& bag) {
  std::vector<std::string> names;
  for (const auto& entry : bag.entries()) names.push_back(entry.first);
  return names;
}

TEST_F(FieldTest, ANewInstanceStoresOnlyWhatDiffersFromTheStoredDefaults) {
  site.ambientFont = platform::MakeFont({"DejaVu Sans", 9, false, false, false, false, 0});
  control->InitProperties();
  EXPECT_EQ(platform::FontDescOf(Get("Font").toObject())->name, "DejaVu Sans");
  EXPECT_EQ(Get("BorderColor").toInt32(), 0);
  vk_test::RecordingBag bag;
  control->WriteProperties(bag);
  EXPECT_EQ(bag.writes, kWriteOrder);
  // New: Maximum 500, Minimum 30, Alignment 0 (left), Enabled; stored
  // defaults 100, 1, 2 (centre), false.
  EXPECT_EQ(StoredNames(bag),
            (std::vector<std::string>{"Maximum", "Minimum", "Alignment", "Enabled"}));
  EXPECT_EQ(bag.ReadProperty("Maximum", {}).toDouble(), 500);
  EXPECT_EQ(bag.ReadProperty("Minimum", {}).toDouble(), 30);
  EXPECT_EQ(bag.ReadProperty("Alignment", {}).toInt32(), 0);
}

TEST_F(FieldTest, PropertiesMakeTheRoundTripThroughTheStore) {
  control->InitProperties();
  Set("Maximum", 1500.0);
  Set("Minimum", -20.0);
  Set("Pas", 2.5);
  Set("Decimales", true);
  Set("Negatif", true);
  platform::SetProperty(*Get("Font").toObject(), "Bold", true);
  Set("Alignment", std::int16_t{1});
  Set("BackColor", 0x00FF00);
  Set("ForeColor", 0x0000FF);
  Set("BorderColor", 0x123456);
  Set("Text", "-12,5");
  Set("Locked", true);
  vk_test::RecordingBag bag;
  control->WriteProperties(bag);
  EXPECT_FALSE(bag.Contains("BorderColor"));

  HostedField other;  // a second field on a second form
  vk_test::RecordingBag& read = bag;
  read.reads.clear();
  other.control->ReadProperties(read);
  EXPECT_EQ(read.reads, kReadOrder);
  for (const char* name : {"Maximum", "Minimum", "Pas", "Decimales", "Negatif", "Alignment",
                           "BackColor", "ForeColor", "Text", "Enabled", "Locked"}) {
    EXPECT_TRUE(platform::SamePropertyValue(other.Get(name), Get(name))) << name;
  }
  EXPECT_TRUE(platform::FontDescOf(other.Get("Font").toObject())->bold);
  EXPECT_EQ(other.Get("BorderColor").toInt32(), 0);
}

TEST_F(FieldTest, AStoreWithoutEnabledLoadsTheFieldDisabled) {
  platform::PropertyBag bag;
  bag.WriteProperty("Maximum", 1500.0, 100.0);
  control->ReadProperties(bag);
  EXPECT_FALSE(Get("Enabled").toBool());
  EXPECT_FALSE(text1->isEnabled());
  EXPECT_FALSE(Button(0)->isEnabled());
  EXPECT_EQ(Get("Maximum").toDouble(), 1500);
  EXPECT_EQ(Get("Alignment").toInt32(), 2);
  EXPECT_EQ(Text(), "100");
}

TEST_F(FieldTest, ReadingTheTextRunsTheRules) {
  platform::PropertyBag bag;
  bag.WriteProperty("Maximum", 1500.0, 100.0);
  bag.WriteProperty("Minimum", 30.0, 1.0);
  bag.WriteProperty("Text", "2000", "100");
  control->ReadProperties(bag);
  EXPECT_EQ(Text(), "1500");
  EXPECT_EQ(site.Count("Change"), 2);
}

TEST_F(FieldTest, ABadStoredValueReachesTheContainer) {
  platform::PropertyBag bag;
  bag.WriteProperty("Maximum", "beaucoup", 100.0);
  EXPECT_EQ(vk_test::ErrorOf([&] { control->ReadProperties(bag); }), platform::err::TypeMismatch);
}

TEST_F(FieldTest, OnlyTheLooksAndTheTextAreMarkedChangedForTheContainer) {
  const struct {
    const char* name;
    Variant value;
    bool marked;
  } rows[] = {
      {"Maximum", 10.0, false},
      {"Minimum", 1.0, false},
      {"Pas", 2.0, false},
      {"Decimales", true, false},
      {"Negatif", true, false},
      {"Alignment", 1, true},
      {"BackColor", 0xFF, true},
      {"BorderColor", 1, true},
      {"ForeColor", 0xFF00, true},
      {"Text", "5", true},
      {"Enabled", false, true},
      {"Locked", true, true},
      {"Font", platform::MakeFont({}), true},
  };
  for (const auto& row : rows) {
    site.Clear();
    Set(row.name, row.value);
    EXPECT_EQ(site.changed,
              row.marked ? std::vector<std::string>{row.name} : std::vector<std::string>{})
        << row.name;
  }
}

TEST_F(FieldTest, ANewInstanceCreatedDisabledDisablesItsStepButtons) {
  text1->setEnabled(false);
  control->InitProperties();
  EXPECT_FALSE(Button(0)->isEnabled());
  EXPECT_FALSE(Button(1)->isEnabled());
}

}  // namespace
}  // namespace numfield_test
