/*
 * Tests DispatchTable, which resolves member names to ids without regard to case and runs calls
 * against a table of members. Before any member code runs, it checks that the member exists,
 * counts the arguments, fills in optional defaults, and converts types with range checks. A
 * by-reference argument reaches the member as the caller's own variable only when its type matches
 * the parameter exactly. Sample sends both overrides to one shared table and counts member runs,
 * so a test can tell whether a failure came before the member code. A property's get and let share
 * one name and one id.
 */
#include <gtest/gtest.h>

#include "vk_test/error_of.h"
#include "vk_test/scoped_settings.h"

#include <algorithm>
#include <functional>

#include "platform/dispatch.h"
#include "platform/numtext.h"

namespace {

using platform::Variant;
using platform::VarType;

// A small class over a table: counts the member runs so a test can tell
// whether a failure came before the member code.
class Sample : public platform::Dispatch {
 public:
  Sample() = default;
  // Entries read: name, id, parameters (name, type, by-reference flag, optional flag, default),
  // the get or method function, and for a property a let function followed by its value parameter.
  std::optional<std::int32_t> IdOfName(std::string_view name) const override {
    return Table().IdOfName(name);
  }
  Variant Invoke(std::int32_t id, platform::InvokeKind kind, std::span<Variant> args) override {
    return Table().Invoke(*this, id, kind, args);
  }
  int runs = 0;
  std::int16_t level = 0;

 private:
  // The table hands each member the Dispatch it was invoked on. Only Sample invokes this table, so
  // the cast lands on a Sample.
  static Sample& Self(platform::Dispatch& d) { return static_cast<Sample&>(d); }
  static const platform::DispatchTable& Table() {
    // The function-local static is built once, on first use, and shared by every Sample. State
    // that differs per object lives in runs and level.
    static const platform::DispatchTable table({
        // Doubles X in place and returns the new value.
        {"Twice",
         10,
         {{"X", VarType::I4, true}},
         [](platform::Dispatch& self, std::span<Variant> a) -> Variant {
           ++Self(self).runs;
           // With a by-reference argument of exact type, this storage is the caller's variable, so
           // the doubling writes through to it.
           std::int32_t& x = *a[0].target<std::int32_t>();
           x *= 2;
           return x;
         }},
        {"Concat",
         11,
         {{"A", VarType::String}, {"B", VarType::String, false, true, "-"}},
         [](platform::Dispatch& self, std::span<Variant> a) -> Variant {
           ++Self(self).runs;
           // Both arguments arrive as strings because the table converts them first: 1.5 and true
           // become "1,5" and "True" under a comma separator.
           return *a[0].target<std::string>() + *a[1].target<std::string>();
         }},
        // Writes 5, then fails with an overflow.
        {"WriteThenFail",
         12,
         {{"X", VarType::I2, true}},
         [](platform::Dispatch& self, std::span<Variant> a) -> Variant {
           ++Self(self).runs;
           *a[0].target<std::int16_t>() = 5;
           // The write happens before the throw, so a caller's referenced variable keeps 5.
           throw platform::RuntimeError(platform::err::Overflow);
         }},
        // Replaces V by the text "set"; tells whether an optional came missing.
        {"SetVariant",
         13,
         {{"V", VarType::Variant, true}, {"O", VarType::Variant, true, true, Variant::Missing()}},
         [](platform::Dispatch& self, std::span<Variant> a) -> Variant {
           ++Self(self).runs;
           *a[0].target<Variant>() = "set";
           // O defaults to Missing itself, so this returns true when the caller left O out.
           return a[1].isMissing();
         }},
        // A 16-bit property; its Let takes the value by reference and
        // hands back the value it stored (at most 100).
        {"Level",
         14,
         {},
         [](platform::Dispatch& self, std::span<Variant>) -> Variant { return Self(self).level; },
         [](platform::Dispatch& self, std::span<Variant> a) -> Variant {
           ++Self(self).runs;
           std::int16_t& value = *a[0].target<std::int16_t>();
           // For example, 250 is stored as 100, and the clamp also reaches the caller's int16 when
           // it was passed by reference.
           value = std::min<std::int16_t>(value, 100);
           Self(self).level = value;
           return {};
         },
         {"Value", VarType::I2, true}},
    });
    return table;
  }
};

using vk_test::ErrorOf;

TEST(DispatchTableTest, NamesResolveWithoutRegardToCase) {
  Sample s;
  EXPECT_EQ(s.IdOfName("twice"), 10);
  EXPECT_EQ(s.IdOfName("TWICE"), 10);
  EXPECT_EQ(s.IdOfName("setvariant"), 13);
  EXPECT_EQ(s.IdOfName("Twice2"), std::nullopt);
  EXPECT_EQ(s.IdOfName(""), std::nullopt);
}

struct FailureRow {
  std::string name;
  std::vector<Variant> args;
  int error;
};

TEST(DispatchTableTest, BadCallsFailBeforeAnyMemberCode) {
  std::int16_t i16 = 1;
  // Cases: no such name, a required argument absent or passed as Missing, too many arguments, text
  // that is not a number, 3e10 beyond the I4 range, and one argument too many beside a reference.
  const std::vector<FailureRow> rows = {
      {"Nothing", {}, platform::err::NoSuchMember},
      {"Twice", {}, platform::err::ArgumentNotOptional},
      {"Twice", {Variant::Missing()}, platform::err::ArgumentNotOptional},
      {"Twice", {1, 2}, platform::err::WrongArgumentCount},
      {"Twice", {"deux"}, platform::err::TypeMismatch},
      {"Twice", {3e10}, platform::err::Overflow},
      {"Twice", {Variant::Ref(i16), 1}, platform::err::WrongArgumentCount},
      {"Concat", {}, platform::err::ArgumentNotOptional},
  };
  for (const FailureRow& row : rows) {
    SCOPED_TRACE(row.name);
    Sample s;
    // A fresh Sample per row, so runs staying 0 shows the table refused the call before the member
    // ran.
    EXPECT_EQ(ErrorOf([&] { platform::CallByName(s, row.name, row.args); }), row.error);
    EXPECT_EQ(s.runs, 0);
  }
  Sample s;
  // Twice has no let, so assigning it reports NoSuchMember.
  EXPECT_EQ(ErrorOf([&] { platform::SetProperty(s, "Twice", 1); }), platform::err::NoSuchMember);
  Variant none[1];
  EXPECT_EQ(ErrorOf([&] {
              platform::InvokeByName(s, "Level", std::span<Variant>(none, 0),
                                     platform::InvokeKind::PropertyPut);
            }),
            platform::err::ArgumentNotOptional);
  EXPECT_EQ(ErrorOf([&] { platform::SetProperty(s, "Level", "haut"); }),
            platform::err::TypeMismatch);
  // 40000 is beyond the I2 maximum of 32767. Both runs and level stay 0.
  EXPECT_EQ(ErrorOf([&] { platform::SetProperty(s, "Level", 40000); }), platform::err::Overflow);
  EXPECT_EQ(s.runs, 0);
  EXPECT_EQ(s.level, 0);
}

TEST(DispatchTableTest, APropertyIsReadAndAssignedUnderOneName) {
  Sample s;
  // 7.5 is converted to I2 by rounding half to even, which gives 8.
  platform::SetProperty(s, "level", 7.5);  // converted, halves to even
  EXPECT_EQ(platform::GetProperty(s, "LEVEL").toInt32(), 8);
  // Assigned by reference, the Let writes back into a variable of its type.
  std::int16_t high = 250;
  Variant value[] = {Variant::Ref(high)};
  // high is an int16, the exact type of the let's value, so the clamp writes 100 back into it.
  platform::InvokeByName(s, "Level", value, platform::InvokeKind::PropertyPut);
  EXPECT_EQ(high, 100);
  EXPECT_EQ(platform::GetProperty(s, "Level").toInt32(), 100);
}

TEST(DispatchTableTest, InOutWritesBackOnlyIntoAVariableOfTheExactType) {
  Sample s;
  std::int32_t i32 = 4;
  EXPECT_EQ(platform::CallByName(s, "Twice", {Variant::Ref(i32)}).toInt32(), 8);
  EXPECT_EQ(i32, 8);

  // A variable of another type, a variant variable, a constant: copies.
  std::int16_t i16 = 4;
  Variant v = std::int32_t{4};
  // i16 is not I4, v is a variant, and 2.5 is a constant, so each is passed as a converted copy.
  // 2.5 rounds to 2 and doubles to 4.
  EXPECT_EQ(platform::CallByName(s, "Twice", {Variant::Ref(i16)}).toInt32(), 8);
  EXPECT_EQ(platform::CallByName(s, "Twice", {Variant::Ref(v)}).toInt32(), 8);
  EXPECT_EQ(platform::CallByName(s, "Twice", {2.5}).toInt32(), 4);
  EXPECT_EQ(i16, 4);
  EXPECT_EQ(v.toInt32(), 4);

  // A variant parameter takes a variant variable, not a typed one.
  Variant target = 1;
  // O is left out and reaches the member as Missing, so the call returns true.
  EXPECT_TRUE(platform::CallByName(s, "SetVariant", {Variant::Ref(target)}).toBool());
  EXPECT_EQ(target.toString(), "set");
  std::string text = "kept";
  // A string variable is not a Variant variable, so SetVariant writes into a copy and text is left
  // alone.
  platform::CallByName(s, "SetVariant", {Variant::Ref(text), 0});
  EXPECT_EQ(text, "kept");
}

TEST(DispatchTableTest, OptionalArgumentsTakeTheirDefaults) {
  Sample s;
  // An omitted B and an explicit Missing both take the default "-".
  EXPECT_EQ(platform::CallByName(s, "Concat", {"a"}).toString(), "a-");
  EXPECT_EQ(platform::CallByName(s, "Concat", {"a", Variant::Missing()}).toString(), "a-");
  {
    const vk_test::ScopedDecimalSeparator comma(',');
    EXPECT_EQ(platform::CallByName(s, "concat", {1.5, true}).toString(), "1,5True");
  }
  // Every one of the three calls above ran the member code.
  EXPECT_EQ(s.runs, 3);
}

TEST(DispatchTableTest, AFailedMemberKeepsWhatItWroteBeforeTheError) {
  Sample s;
  std::int16_t x = 1;
  EXPECT_EQ(ErrorOf([&] { platform::CallByName(s, "WriteThenFail", {Variant::Ref(x)}); }),
            platform::err::Overflow);
  // The member ran once, and its write survived the error.
  EXPECT_EQ(x, 5);
  EXPECT_EQ(s.runs, 1);
}

TEST(DispatchTableTest, PropertyGetCallsAMember) {
  Sample s;
  std::int32_t i32 = 3;
  Variant args[] = {Variant::Ref(i32)};
  // Invoked with the PropertyGet kind, a method still runs: Twice on 3 returns 6.
  EXPECT_EQ(platform::CallByName(s, "Twice", args, platform::InvokeKind::PropertyGet).toInt32(), 6);
}

}  // namespace
