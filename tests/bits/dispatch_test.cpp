// Bits through its dispatch interface, where the calling rules matter.
#include <gtest/gtest.h>

#include "bits_fixtures.h"
#include "platform/numtext.h"
#include "platform/textbox.h"
#include "vk_test/scoped_settings.h"
#include "vk_test/temp_dir.h"

namespace {

using platform::CallByName;
using platform::Variant;
using vk_test::ErrorOf;

// Each test gets a fresh BitsObject over a temporary folder and a fake port, with ',' as decimal
// separator while the test runs.
class BitsDispatchTest : public ::testing::Test {
 protected:
  BitsDispatchTest() : bits_(bits::BitsEnvironment{dir_.path(), &io_}) {}
  // The text-box provider is process-wide, so a test that sets one must not leave it behind for
  // the next test.
  void TearDown() override { platform::SetFocusedTextBoxProvider({}); }
  vk_test::ScopedDecimalSeparator separator_{','};
  vk_test::TempDir dir_;
  vk_test::FakeHeatingIo io_;
  bits::BitsObject bits_;
};

// Slot order fixes each identifier: the i-th name answers the first identifier plus i, so
// ThreadChauffe in slot 6 answers 0x60030006.
TEST_F(BitsDispatchTest, MembersSitInSlotOrderWithTheirIdentifiers) {
  const std::vector<std::string> names = {"BitMask",        "MakeRandom",     "NumToHex",
                                          "Sinh",           "Cosh",           "ThreadChauffe_orig",
                                          "ThreadChauffe",  "Bit_Equiv",      "BitSet",
                                          "BitTest",        "Messagebox",     "Compact_rs",
                                          "askfor",         "INIProfileRead", "DoubleSwap",
                                          "NombrePi",       "IntegerRandom",  "IntegerSwap",
                                          "SingleSort",     "SingleSwap",     "StringUnEscape",
                                          "StringEscape",   "Out_Chaine",     "Set_Point_Decimal",
                                          "Verif_Decimal",  "Verif_Integer",  "decimal_binaire",
                                          "DegreeToRadian", "CStr_"};
  ASSERT_EQ(bits::BitsObject::Table().members().size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(bits::BitsObject::Table().members()[i].name, names[i]);
    EXPECT_EQ(bits_.IdOfName(names[i]), 0x60030000 + static_cast<std::int32_t>(i)) << names[i];
  }
  // Name lookup ignores case: "threadchauffe" and "BITSET" find slots 6 and 8.
  EXPECT_EQ(bits_.IdOfName("threadchauffe"), 0x60030006);
  EXPECT_EQ(bits_.IdOfName("BITSET"), 0x60030008);
  // A name not in the table fails with NoSuchMember.
  EXPECT_EQ(ErrorOf([&] { CallByName(bits_, "BitClear", {1}); }), platform::err::NoSuchMember);
}

// What a client sees of each member's parameters: name, type, "&" when passed
// by reference, "?" when optional (with the default it gets when left out).
struct ParamsRow {
  const char* member;
  std::string params;
};

// Builds "name:type", adding "&" for a by-reference parameter and "?" with the default for an
// optional one; for example an optional Integer Port defaulting to 888 gives "Port:2?888".
std::string Describe(const platform::ParamSpec& p) {
  std::string text = std::string(p.name) + ":" + std::to_string(static_cast<int>(p.type));
  if (p.inOut) text += "&";
  if (p.optional) {
    // Writing "missing" tells a missing default apart from one that prints as nothing, as in the
    // INIProfileRead row.
    text += "?" + (p.defaultValue.isMissing() ? std::string("missing") : p.defaultValue.toString());
  }
  return text;
}

class BitsParams : public ::testing::TestWithParam<ParamsRow> {};

// Looks each member up by name in the shared table and joins its parameter descriptions with
// spaces.
TEST_P(BitsParams, DeclaredAsClientsCallThem) {
  const auto id = bits::BitsObject::Table().IdOfName(GetParam().member);
  ASSERT_TRUE(id.has_value()) << GetParam().member;
  std::string params;
  for (const platform::ParamSpec& p : bits::BitsObject::Table().Find(*id)->params) {
    params += (params.empty() ? "" : " ") + Describe(p);
  }
  EXPECT_EQ(params, GetParam().params);
}

// Types: 2 I2, 3 I4, 4 R4, 5 R8, 8 String, 11 Bool, 12 Variant, 8196 and 8194 arrays.
INSTANTIATE_TEST_SUITE_P(
    Members, BitsParams,
    ::testing::Values(
        ParamsRow{"BitMask", "N:3"}, ParamsRow{"MakeRandom", "dblValue:12& lngMax:12&"},
        ParamsRow{"NumToHex", "bByte:12&"}, ParamsRow{"Sinh", "z:5"}, ParamsRow{"Cosh", "z:5"},
        ParamsRow{"ThreadChauffe_orig", "Indice:12& Pin_Timer:3& Pin_Chauffe:3&"},
        ParamsRow{"ThreadChauffe", "Indice:12& Pin_Timer:3& Pin_Chauffe:3& Port:2?888"},
        ParamsRow{"Bit_Equiv", "Pin:3&"}, ParamsRow{"BitSet", "X:3& N:3 Value:11"},
        ParamsRow{"BitTest", "X:3& N:3"},
        ParamsRow{"Messagebox", "lMode:2& Language:12& sztexte:12&?missing"},
        ParamsRow{"Compact_rs", "totnbpas:12& szPath:12&"},
        ParamsRow{"askfor", "lMode:2& Language:12&"},
        ParamsRow{"INIProfileRead", "strNomCle:8& strDonneeDefault:8&? strKey:8&? strFile:8&?"},
        ParamsRow{"DoubleSwap", "A:5& B:5&"}, ParamsRow{"NombrePi", ""},
        ParamsRow{"IntegerRandom", "Lower:2& Upper:2&"}, ParamsRow{"IntegerSwap", "A:12& B:12&"},
        ParamsRow{"SingleSort", "ArrayKey:8196& ArrayPointer:8194& First:2& Last:2&"},
        ParamsRow{"SingleSwap", "A:4& B:4&"}, ParamsRow{"StringUnEscape", "strMsg:8&"},
        ParamsRow{"StringEscape", "strMsg:8&"}, ParamsRow{"Out_Chaine", "lChaine:12& lMot:12&"},
        ParamsRow{"Set_Point_Decimal", "xlVar:12&"},
        ParamsRow{"Verif_Decimal", "KA:2 textB:12& NEG:11?False"},
        ParamsRow{"Verif_Integer", "KA:2 NEG:11?False"}, ParamsRow{"decimal_binaire", "dec:3&"},
        ParamsRow{"DegreeToRadian", "AngleDegree:4&"}, ParamsRow{"CStr_", "S:12"}),
    [](const auto& info) { return std::string(info.param.member); });

// Calls the member under its lower-case name with variables passed by reference; the first port
// write is 4 and the last is 0.
TEST_F(BitsDispatchTest, LowerCaseThreadchauffeDrivesTheHeatingBit) {
  Variant indice = 50;
  std::int32_t pinTimer = 10, pinChauffe = 16;
  CallByName(bits_, "threadchauffe",
             {Variant::Ref(indice), Variant::Ref(pinTimer), Variant::Ref(pinChauffe)});
  ASSERT_FALSE(io_.Writes().empty());
  EXPECT_EQ(io_.Writes().front().value, 4);
  EXPECT_EQ(io_.Writes().back().value, 0);
}

// A literal 6 and a Long variable holding 6 both give "110", but the variable is set to 0
// afterwards.
TEST_F(BitsDispatchTest, DecimalBinaireClearsAVariableButNotAConstant) {
  EXPECT_EQ(CallByName(bits_, "decimal_binaire", {6}).toString(), "110");
  std::int32_t dec = 6;
  EXPECT_EQ(CallByName(bits_, "decimal_binaire", {Variant::Ref(dec)}).toString(), "110");
  EXPECT_EQ(dec, 0);
  // A variable of another type travels as a copy.
  std::int16_t shortDec = 5;
  // An Integer variable does not match the Long parameter, so the member works on a copy and the 5
  // survives.
  EXPECT_EQ(CallByName(bits_, "decimal_binaire", {Variant::Ref(shortDec)}).toString(), "101");
  EXPECT_EQ(shortDec, 5);
  EXPECT_EQ(ErrorOf([&] { CallByName(bits_, "decimal_binaire", {"six"}); }),
            platform::err::TypeMismatch);
}

// Setting bit 2 of 0 gives 4 and clearing it gives 0 again; Value has no default, so leaving it
// out fails.
TEST_F(BitsDispatchTest, BitSetWritesIntoALongVariable) {
  std::int32_t x = 0;
  CallByName(bits_, "BitSet", {Variant::Ref(x), 2, true});
  EXPECT_EQ(x, 4);
  CallByName(bits_, "BitSet", {Variant::Ref(x), 2, false});
  EXPECT_EQ(x, 0);
  EXPECT_EQ(ErrorOf([&] {
              CallByName(bits_, "BitSet", {Variant::Ref(x), 2});
            }),
            platform::err::ArgumentNotOptional);
  // BitTest answers -1 because bit 2 of 5, binary 101, is set.
  EXPECT_EQ(CallByName(bits_, "BitTest", {5, 2}).toInt16(), -1);
  EXPECT_EQ(CallByName(bits_, "Bit_Equiv", {16}).toInt32(), 2);
}

// 40000 does not fit the Integer IntegerSwap needs, so the call fails with Overflow before either
// variable is written.
TEST_F(BitsDispatchTest, IntegerSwapOverflowLeavesBothValues) {
  Variant a = 40000, b = 7;
  EXPECT_EQ(ErrorOf([&] {
              CallByName(bits_, "IntegerSwap", {Variant::Ref(a), Variant::Ref(b)});
            }),
            platform::err::Overflow);
  EXPECT_EQ(a.toInt32(), 40000);
  EXPECT_EQ(b.toInt32(), 7);
  // With 3 and 7, both in range, the two values swap.
  a = 3;
  CallByName(bits_, "IntegerSwap", {Variant::Ref(a), Variant::Ref(b)});
  EXPECT_EQ(a.toInt32(), 7);
  EXPECT_EQ(b.toInt32(), 3);
}

TEST_F(BitsDispatchTest, SingleSortOfThreeKeysWithPointers) {
  // Keys 3, 1, 2 sort to 1, 2, 3, and the pointers move with them: key 1 came from position 1, key
  // 2 from position 2 and key 3 from position 0, giving 1, 2, 0.
  platform::FloatArray keys{0, {3, 1, 2}};
  platform::Int16Array pointers{0, {0, 1, 2}};
  std::int16_t first = 0, last = 2;
  // SingleSort returns Empty; its results are the arrays passed by reference.
  EXPECT_TRUE(CallByName(bits_, "SingleSort",
                         {Variant::Ref(keys), Variant::Ref(pointers), Variant::Ref(first),
                          Variant::Ref(last)})
                  .isEmpty());
  EXPECT_EQ(keys.data, (std::vector<float>{1, 2, 3}));
  EXPECT_EQ(pointers.data, (std::vector<std::int16_t>{1, 2, 0}));
  // Arrays passed as values are sorted in a copy.
  platform::FloatArray copyKeys{0, {3, 1, 2}};
  CallByName(bits_, "SingleSort", {copyKeys, Variant::Ref(pointers), 0, 2});
  EXPECT_EQ(copyKeys.data, (std::vector<float>{3, 1, 2}));
  EXPECT_EQ(ErrorOf([&] {
              // Plain numbers where arrays are expected fail with TypeMismatch.
              CallByName(bits_, "SingleSort", {1, 2, 0, 2});
            }),
            platform::err::TypeMismatch);
}

// Each row calls one member with literal arguments and compares the result as text; a result with
// a decimal comma shows the fixture's ',' separator.
TEST_F(BitsDispatchTest, TextAndNumberMembers) {
  struct Row {
    std::string member;
    std::vector<Variant> args;
    std::string result;
  };
  // Out_Chaine removes the word and the space after it, while a last word leaves its leading space
  // behind, and an absent word gives Empty, which reads as an empty text. Set_Point_Decimal
  // replaces only the first comma, BitMask of 31 gives the Long sign bit, and IntegerRandom with
  // equal bounds can only return that bound.
  const std::vector<Row> rows = {
      {"Out_Chaine", {"X1 X2 Y1 Y2", "X2"}, "X1 Y1 Y2"},
      {"Out_Chaine", {"X1 X2 Y1 Y2", "Y2"}, "X1 X2 Y1 "},
      {"Out_Chaine", {"X1 X2", "Y1"}, ""},
      {"NumToHex", {10}, "0A"},
      {"NumToHex", {171}, "AB"},
      {"MakeRandom", {7.6, 5}, "2"},
      {"MakeRandom", {-7, 5}, "1"},
      {"Set_Point_Decimal", {"3,25"}, "3.25"},
      {"Set_Point_Decimal", {7}, "7.0000000"},
      {"Set_Point_Decimal", {"1,2,3"}, "1.2,3"},
      {"CStr_", {1.5}, "1.5"},
      {"StringUnEscape", {"a\\rb"}, "a\rb"},
      {"DegreeToRadian", {180}, "3,141593"},
      {"BitMask", {31}, "-2147483648"},
      {"IntegerRandom", {5, 5}, "5"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.member);
    EXPECT_EQ(CallByName(bits_, row.member, row.args).toString(), row.result);
  }
  EXPECT_EQ(CallByName(bits_, "Out_Chaine", {"X1", "Y1"}).type(), platform::VarType::Empty);
  // A maximum of -1 makes MakeRandom fail with DivisionByZero, and Cosh of 1000 is beyond the
  // range of a Double.
  EXPECT_EQ(ErrorOf([&] {
              CallByName(bits_, "MakeRandom", {1, -1});
            }),
            platform::err::DivisionByZero);
  EXPECT_EQ(ErrorOf([&] { CallByName(bits_, "Cosh", {1000}); }), platform::err::Overflow);
}

// A key code, the extra arguments, the box's Text, SelStart and SelText, and the code expected
// back, where 0 means the key is refused.
struct KeyRow {
  std::int16_t key;
  std::vector<Variant> extra;  // NEG, when given
  std::string text;
  std::int32_t selStart;
  std::string selText;
  std::int16_t result;
};

// Digits and key 8 pass and a comma, point or letter is refused. A minus needs NEG true and the
// cursor at 0, and it is refused when the text already holds a minus unless that minus is
// selected.
TEST_F(BitsDispatchTest, VerifIntegerJudgesAMinusAgainstTheFocusedBox) {
  const std::vector<KeyRow> rows = {
      {'7', {}, "12", 0, "", 55},     {8, {}, "12", 0, "", 8},
      {'-', {}, "12", 0, "", 0},      {',', {}, "12", 0, "", 0},
      {'a', {}, "12", 0, "", 0},      {'-', {true}, "12", 0, "", 45},
      {'-', {true}, "12", 1, "", 0},  {'-', {true}, "-12", 0, "-12", 45},
      {'-', {true}, "-12", 0, "", 0}, {'.', {true}, "12", 0, "", 0},
  };
  for (const KeyRow& row : rows) {
    SCOPED_TRACE(std::string(1, static_cast<char>(row.key)) + " in " + row.text);
    auto box = std::make_shared<vk_test::TextBoxStandIn>(row.text, row.selStart, row.selText);
    platform::SetFocusedTextBoxProvider([box] { return box; });
    std::vector<Variant> args = {row.key};
    args.insert(args.end(), row.extra.begin(), row.extra.end());
    EXPECT_EQ(CallByName(bits_, "Verif_Integer", args).toInt16(), row.result);
  }
  // No readable box: the minus may go in.
  platform::SetFocusedTextBoxProvider({});
  EXPECT_EQ(CallByName(bits_, "Verif_Integer", {45, true}).toInt16(), 45);
}

// Verif_Decimal reads the box passed to it. A point or comma returns 44, the comma's code, and is
// refused when the text already holds either separator. Unlike Verif_Integer, a minus is refused
// whenever the text holds one, even a selected one.
TEST_F(BitsDispatchTest, VerifDecimalJudgesTheGivenBox) {
  const std::vector<KeyRow> rows = {
      {'.', {}, "12", 2, "", 44},      {',', {}, "12", 2, "", 44},    {'.', {}, "12,5", 4, "", 0},
      {',', {}, "12.5", 4, "", 0},     {'7', {}, "12,5", 4, "", 55},  {'-', {}, "5", 0, "", 0},
      {'-', {true}, "-5", 0, "-5", 0}, {'-', {true}, "5", 0, "", 45}, {'-', {true}, "5", 1, "", 0},
      {8, {}, "", 0, "", 8},           {'x', {true}, "5", 0, "", 0},
  };
  for (const KeyRow& row : rows) {
    SCOPED_TRACE(std::string(1, static_cast<char>(row.key)) + " in " + row.text);
    Variant box = platform::Object(
        std::make_shared<vk_test::TextBoxStandIn>(row.text, row.selStart, row.selText));
    // The box is passed by reference as an Object variant.
    std::vector<Variant> args = {row.key, Variant::Ref(box)};
    args.insert(args.end(), row.extra.begin(), row.extra.end());
    EXPECT_EQ(CallByName(bits_, "Verif_Decimal", args).toInt16(), row.result);
  }
  // A box that cannot be read rejects the key.
  EXPECT_EQ(CallByName(bits_, "Verif_Decimal", {'5', "not a box"}).toInt16(), 0);
}

}  // namespace
