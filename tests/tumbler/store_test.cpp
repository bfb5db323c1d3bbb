// The spin control's properties in its container's store.
#include "platform/font.h"
#include "tumbler_fixture.h"
#include "vk_test/error_of.h"

namespace tumbler_test {
namespace {

// The order in which the store is written and read: alphabetical by name.
const std::vector<std::string> kOrder = {"BackColor", "BorderColor", "Caption", "Enabled", "Font",
                                         "ForeColor", "Max",         "Min",     "Visible"};

// After InitProperties, all nine properties are written in this order, yet the bag ends with no
// entries.
TEST_F(TumblerTest, ANewInstanceStoresNothing) {
  site.ambientFont = platform::MakeFont({"DejaVu Sans", 10, false, false, false, false, 0});
  control->InitProperties();
  vk_test::RecordingBag bag;
  control->WriteProperties(bag);
  EXPECT_EQ(bag.writes, kOrder);
  EXPECT_TRUE(bag.entries().empty());
}

// Each property changed from its default leaves one entry. A second hosted control reads them back
// in the same order and matches, including the font's italic, the text shown and the disabled
// field.
TEST_F(TumblerTest, PropertiesMakeTheRoundTripThroughTheStoreInOneOrder) {
  control->InitProperties();
  Set("BackColor", 0x00FFFF);
  Set("BorderColor", 0x000080);
  Set("ForeColor", 0x800000);
  Set("Max", std::int16_t{500});
  Set("Min", std::int16_t{20});
  Set("Caption", "250");
  Set("Enabled", false);
  Set("Visible", false);
  platform::SetProperty(*Get("Font").toObject(), "Italic", true);
  vk_test::RecordingBag bag;
  control->WriteProperties(bag);
  EXPECT_EQ(bag.entries().size(), kOrder.size());

  HostedTumbler other;
  other.control->ReadProperties(bag);
  EXPECT_EQ(bag.reads, kOrder);
  for (const char* name :
       {"BackColor", "BorderColor", "Caption", "Enabled", "ForeColor", "Max", "Min", "Visible"}) {
    EXPECT_TRUE(platform::SamePropertyValue(other.Get(name), Get(name))) << name;
  }
  EXPECT_TRUE(platform::FontDescOf(other.Get("Font").toObject())->italic);
  EXPECT_EQ(other.Shown(), "250");
  EXPECT_FALSE(other.txtValue->isEnabled());
}

// Loaded values pass through the same rules as a Let: a Min of -3 becomes 0 and the Caption "n/a"
// becomes 0. A Max of 70000 does not fit the 16-bit property and raises Overflow.
TEST_F(TumblerTest, LoadingRunsEachLetWithItsRules) {
  platform::PropertyBag bag;
  bag.WriteProperty("Min", std::int16_t{-3}, std::int16_t{0});
  bag.WriteProperty("Caption", "n/a", "0");
  control->ReadProperties(bag);
  EXPECT_EQ(Get("Min").toInt32(), 0);
  EXPECT_EQ(Get("Caption").toString(), "0");
  platform::PropertyBag bad;
  bad.WriteProperty("Max", 70000, std::int16_t{100});
  EXPECT_EQ(vk_test::ErrorOf([&] { control->ReadProperties(bad); }), platform::err::Overflow);
}

// Each Let reports its own property name to the site exactly once. The string, bool and font
// properties are reported in the order they were set.
TEST_F(TumblerTest, EveryLetMarksItsPropertyChanged) {
  for (const char* name : {"BackColor", "BorderColor", "ForeColor", "Max", "Min"}) {
    site.Clear();
    Set(name, std::int16_t{1});
    EXPECT_EQ(site.changed, std::vector<std::string>{name});
  }
  site.Clear();
  Set("Caption", "3");
  Set("Enabled", true);
  Set("Visible", true);
  Set("Font", platform::MakeFont({}));
  EXPECT_EQ(site.changed, (std::vector<std::string>{"Caption", "Enabled", "Visible", "Font"}));
}

}  // namespace
}  // namespace tumbler_test
