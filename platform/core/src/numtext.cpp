/*
 * Converts between doubles and text. StrictNumber follows the locale's decimal separator. Val
 * reads leniently and also takes &H and &O literals. Output comes as general, StrText or fixed
 * text, and RoundHalfEven feeds the 16- and 32-bit conversions. Each reading builds C-form text
 * and parses it with ParseCText, so the process locale cannot change what '.' means.
 */
#include "platform/numtext.h"

#include <locale.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "decimal_digits.h"

namespace platform {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Reads a text of the form [-]digits[.digits][e[-]digits] whatever locale
// the process has set; nullopt when the number does not fit a double.
std::optional<double> ParseCText(const std::string& text) {
  // Created once. The C locale makes '.' the separator whatever setlocale has chosen.
  static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", locale_t{});
  errno = 0;
  const double value = ::strtod_l(text.c_str(), nullptr, cLocale);
  // Only overflow is refused; an underflowing text such as "1e-400" still returns its tiny or zero
  // result.
  if (errno == ERANGE && std::isinf(value)) return std::nullopt;
  return value;
}

// Cursor over a text for the lenient reading, which skips blanks, tabs and
// line feeds wherever they stand.
class LenientCursor {
 public:
  explicit LenientCursor(std::string_view text) : text_(text) {}
  char Peek() {
    while (pos_ < text_.size() && (IsBlank(text_[pos_]) || text_[pos_] == '\n')) ++pos_;
    return pos_ < text_.size() ? text_[pos_] : '\0';
  }
  void Advance() { ++pos_; }
  bool Accept(char a, char b) {
    const char c = Peek();
    if (c != a && c != b) return false;
    Advance();
    return true;
  }
  // Appends the digits that follow; returns how many.
  int TakeDigits(std::string& out) {
    int count = 0;
    while (IsDigit(Peek())) {
      out.push_back(Peek());
      Advance();
      ++count;
    }
    return count;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

int DigitValue(char c, int radix) {
  // Starting v at radix makes any non-digit fail the final test and give -1, as does 'A'..'F' in
  // octal.
  int v = radix;
  if (IsDigit(c)) v = c - '0';
  if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
  if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
  return v < radix ? v : -1;
}

// "&H..." and "&O..." literals: 16-bit when they fit in 16 bits, else 32-bit,
// both signed, as the classic literals are; wider ones give 0.
double RadixLiteral(LenientCursor& cursor, int radix) {
  std::uint64_t v = 0;
  for (int d; (d = DigitValue(cursor.Peek(), radix)) >= 0; cursor.Advance()) {
    v = v * static_cast<unsigned>(radix) + static_cast<unsigned>(d);
    // Checked after every digit, so v never gets near uint64 overflow; anything beyond 32 bits
    // gives 0.
    if (v > 0xFFFFFFFFu) return 0;
  }
  // &HFFFF gives -1 as a 16-bit value, &H10000 gives 65536, and &HFFFFFFFF gives -1.
  if (v <= 0xFFFF) return static_cast<std::int16_t>(static_cast<std::uint16_t>(v));
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}

std::string WithSeparator(std::string text, char sep) {
  std::replace(text.begin(), text.end(), '.', sep);
  return text;
}

// At most 15 significant digits, exponent form below 1E-04 and from 1E+15.
std::string GeneralText(double value) {
  if (value == 0) return "0";
  char buffer[64];
  const auto r =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  std::string text(buffer, r.ptr);
  // to_chars writes "1e+20" for 1e20, which becomes "1E+20".
  std::replace(text.begin(), text.end(), 'e', 'E');
  return text;
}

template <class Int>
std::optional<Int> ToInteger(double value) {
  // Rounding comes before the range check: 32767.5 rounds to 32768 and gives nullopt for int16.
  // NaN fails both comparisons.
  const double r = RoundHalfEven(value);
  if (!(r >= static_cast<double>(std::numeric_limits<Int>::min()) &&
        r <= static_cast<double>(std::numeric_limits<Int>::max()))) {
    return std::nullopt;
  }
  return static_cast<Int>(r);
}

}  // namespace

std::optional<double> StrictNumber(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  const char sep = DecimalSeparator();
  std::string c;
  std::size_t i = 0;
  auto digits = [&] {
    const std::size_t start = i;
    while (i < text.size() && IsDigit(text[i])) c.push_back(text[i++]);
    return i - start;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) c.push_back(text[i++]);
  std::size_t mantissaDigits = digits();
  // Only the locale's separator is accepted: with ',' as separator, "1.5" stops at '.' and gives
  // nullopt.
  if (i < text.size() && text[i] == sep) {
    c.push_back('.');
    ++i;
    mantissaDigits += digits();
  }
  // "-" or "." alone is refused, while ".5" and "5." are read.
  if (mantissaDigits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    c.push_back('e');
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) c.push_back(text[i++]);
    // An exponent letter needs digits: "1e" is refused here, whereas Val reads it as 1.
    if (digits() == 0) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  return ParseCText(c);
}

double Val(std::string_view text) {
  LenientCursor cursor(text);
  if (cursor.Accept('&', '&')) {
    if (cursor.Accept('H', 'h')) return RadixLiteral(cursor, 16);
    if (cursor.Accept('O', 'o')) return RadixLiteral(cursor, 8);
    // "&" followed by anything but H or O gives 0.
    return 0;
  }
  std::string c;
  if (cursor.Peek() == '-' || cursor.Peek() == '+') {
    c.push_back(cursor.Peek());
    cursor.Advance();
  }
  int mantissaDigits = cursor.TakeDigits(c);
  if (cursor.Accept('.', '.')) {
    c.push_back('.');
    mantissaDigits += cursor.TakeDigits(c);
  }
  if (mantissaDigits == 0) return 0;
  // D is accepted as an exponent letter too.
  if (cursor.Peek() == 'E' || cursor.Peek() == 'e' || cursor.Peek() == 'D' ||
      cursor.Peek() == 'd') {
    cursor.Advance();
    std::string exponent = "e";
    if (cursor.Peek() == '-' || cursor.Peek() == '+') {
      exponent.push_back(cursor.Peek());
      cursor.Advance();
    }
    // An exponent without digits is dropped, so Val("3e") is 3.
    if (cursor.TakeDigits(exponent) > 0) c += exponent;
  }
  return ParseCText(c).value_or(0);
}

// The strict reading is tried first, so the locale's separator counts; otherwise Val takes the
// leading number, e.g. "12abc" gives 12.
double FieldValue(std::string_view text) { return StrictNumber(text).value_or(Val(text)); }

std::string NumberText(double value) {
  return WithSeparator(GeneralText(value), DecimalSeparator());
}

std::string StrText(double value) {
  const std::string text = GeneralText(value);
  // Values that are not negative get a leading blank; -0 also gives " 0".
  return std::signbit(value) && value != 0 ? text : " " + text;
}

std::string FixedText(double value, int decimals) {
  decimals = std::max(decimals, 0);
  if (!std::isfinite(value)) return GeneralText(value);
  const detail::DecimalDigits d = detail::ShortestDecimal(value);
  std::string digits = detail::RoundedDigits(d, decimals, detail::Tie::AwayFromZero);
  const bool negative = d.negative && !digits.empty();  // no "-0.00"
  const auto width = static_cast<std::size_t>(decimals) + 1;
  // The digits hold the value times 10^decimals. Padding keeps one digit before the separator: "5"
  // with 2 decimals becomes "005", then "0.05".
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  std::string text = negative ? "-" : "";
  text.append(digits, 0, digits.size() - static_cast<std::size_t>(decimals));
  if (decimals > 0) {
    text.push_back(DecimalSeparator());
    text.append(digits, digits.size() - static_cast<std::size_t>(decimals));
  }
  return text;
}

double RoundHalfEven(double value) {
  if (!std::isfinite(value)) return value;
  const double magnitude = std::fabs(value);
  const double down = std::floor(magnitude);
  const double fraction = magnitude - down;  // exact for a non-negative double
  double rounded = down + 1;
  // An exact half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. copysign then makes
  // -2.5 give -2.
  if (fraction < 0.5 || (fraction == 0.5 && std::fmod(down, 2.0) == 0)) rounded = down;
  return std::copysign(rounded, value);
}

std::optional<std::int16_t> ToInt16(double value) { return ToInteger<std::int16_t>(value); }
std::optional<std::int32_t> ToInt32(double value) { return ToInteger<std::int32_t>(value); }

}  // namespace platform
