// What hosted controls rest on: the manual clock their timers run on in
// tests, the container's property store, and the font object.
#include <gtest/gtest.h>

#include <memory>

#include "platform/font.h"
#include "platform/manual_clock.h"
#include "platform/property_bag.h"
#include "vk_test/error_of.h"

namespace {

using platform::Variant;

// Started at time 100 with interval 70, the timer fires at 170, then at 240 and 310. Setting 69 at
// 340 restarts the count, so the next tick is due at 409. A disabled timer never fires, and
// neither does an interval of 0.
TEST(ManualClockTest, ATimerFiresEveryIntervalFromTheMomentItWasStarted) {
  platform::ManualClock clock;
  // While a ManualClock exists, timers from the installed source run on clock.Advance and not on
  // real time.
  std::unique_ptr<platform::Timer> timer = platform::TimerFromInstalledSource();
  ASSERT_NE(timer, nullptr);
  int ticks = 0;
  timer->SetHandler([&] { ++ticks; });
  timer->SetInterval(70);
  // Time that passes before the timer is enabled is not counted toward its first tick.
  clock.Advance(100);
  EXPECT_EQ(ticks, 0);  // not enabled yet
  timer->SetEnabled(true);
  clock.Advance(69);
  EXPECT_EQ(ticks, 0);
  clock.Advance(1);
  EXPECT_EQ(ticks, 1);
  clock.Advance(140);
  EXPECT_EQ(ticks, 3);
  clock.Advance(30);
  timer->SetInterval(69);  // counts again from here
  clock.Advance(68);
  EXPECT_EQ(ticks, 3);
  clock.Advance(1);
  EXPECT_EQ(ticks, 4);
  timer->SetEnabled(false);
  clock.Advance(1000);
  EXPECT_EQ(ticks, 4);
  timer->SetInterval(0);
  timer->SetEnabled(true);
  clock.Advance(1000);
  EXPECT_EQ(ticks, 4);
}

// Both timers come due together at 10. The handler of first disables first and destroys second
// during Advance, so the clock must go on without firing first again or touching the destroyed
// timer.
TEST(ManualClockTest, AHandlerMayStopItsTimerOrDestroyAnother) {
  platform::ManualClock clock;
  auto first = platform::TimerFromInstalledSource();
  auto second = platform::TimerFromInstalledSource();
  int firstTicks = 0;
  first->SetHandler([&] {
    ++firstTicks;
    first->SetEnabled(false);
    second.reset();
  });
  for (auto* timer : {first.get(), second.get()}) {
    timer->SetInterval(10);
    timer->SetEnabled(true);
  }
  clock.Advance(100);
  EXPECT_EQ(firstTicks, 1);
  EXPECT_EQ(second, nullptr);
}

TEST(ManualClockTest, WithoutAClockNoSourceIsInstalled) {
  { platform::ManualClock clock; }
  EXPECT_EQ(platform::TimerFromInstalledSource(), nullptr);
}

TEST(PropertyBagTest, AValueAtItsDefaultIsNotStoredAndReadsBackAsTheDefault) {
  platform::PropertyBag bag;
  // WriteProperty stores a value only when it differs from the default given. Minimum, Locked and
  // Text equal their defaults, so only Maximum and Enabled are kept, in the order written.
  bag.WriteProperty("Maximum", 1500.0, 100.0);
  bag.WriteProperty("Minimum", std::int16_t{1}, 1.0);  // equal across number types
  bag.WriteProperty("Enabled", true, false);
  bag.WriteProperty("Locked", false, false);
  bag.WriteProperty("Text", "100", "100");
  ASSERT_EQ(bag.entries().size(), 2u);
  EXPECT_EQ(bag.entries()[0].first, "Maximum");
  EXPECT_EQ(bag.entries()[1].first, "Enabled");
  // Names match without regard to case. Minimum was never stored, so reading it gives back the
  // default passed in.
  EXPECT_EQ(bag.ReadProperty("maximum", 100.0).toDouble(), 1500);
  EXPECT_EQ(bag.ReadProperty("Minimum", 1.0).toDouble(), 1);
  // Written again at its default, the entry goes.
  bag.WriteProperty("MAXIMUM", 100.0, 100.0);
  EXPECT_FALSE(bag.Contains("Maximum"));
  // A boolean is no number: False is not 0.
  EXPECT_FALSE(platform::SamePropertyValue(false, 0));
}

TEST(PropertyBagTest, AFontIsStoredAsACopyAndComparedByItsLooks) {
  platform::FontDesc looks{"DejaVu Sans", 9, true, false, false, false, 0};
  const platform::Object font = platform::MakeFont(looks);
  platform::PropertyBag bag;
  bag.WriteProperty("Font", font, platform::MakeFont({}));
  // The stored font stays bold after the original changes, which shows the bag keeps a copy. Fonts
  // compare by their description, so one written at an equal default is dropped.
  platform::SetProperty(*font, "Bold", false);
  EXPECT_TRUE(platform::FontDescOf(bag.ReadProperty("Font", {}).toObject())->bold);
  EXPECT_TRUE(platform::SamePropertyValue(platform::MakeFont(looks), platform::MakeFont(looks)));
  bag.WriteProperty("Font", platform::MakeFont(looks), platform::MakeFont(looks));
  EXPECT_FALSE(bag.Contains("Font"));
}

TEST(FontTest, PropertiesByNameTellTheListener) {
  // Each accepted SetProperty calls the listener once, with names matched in any case. Size 0 is
  // refused with InvalidPropertyValue and does not call the listener.
  auto font = std::make_shared<platform::StdFont>();
  int changes = 0;
  font->SetChangeListener([&] { ++changes; });
  platform::SetProperty(*font, "name", "DejaVu Serif");
  platform::SetProperty(*font, "Size", 12);
  platform::SetProperty(*font, "Italic", true);
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(font->desc().name, "DejaVu Serif");
  EXPECT_EQ(platform::GetProperty(*font, "SIZE").toDouble(), 12);
  EXPECT_TRUE(platform::GetProperty(*font, "Italic").toBool());
  EXPECT_EQ(vk_test::ErrorOf([&] { platform::SetProperty(*font, "Size", 0); }),
            platform::err::InvalidPropertyValue);
  EXPECT_EQ(changes, 3);
}

}  // namespace
