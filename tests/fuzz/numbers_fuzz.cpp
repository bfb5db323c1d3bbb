// Number texts: whatever the text, the readings return; a number read
// strictly is written in a form that reads back to the same text.
#include <cmath>
#include <string>

#include "fuzz_input.h"
#include "platform/numtext.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vk_fuzz::FuzzInput input(data, size);
  const char separator = input.Byte() % 2 == 0 ? '.' : ',';
  const int decimals = input.Byte() % 8;
  const std::string text = input.Rest();
  platform::SetDecimalSeparator(separator);

  const double lenient = platform::Val(text);
  FUZZ_CHECK(!std::isnan(lenient));
  platform::ToInt32(lenient);
  platform::ToInt16(lenient);

  const std::optional<double> strict = platform::StrictNumber(text);
  if (!strict) return 0;
  FUZZ_CHECK(std::isfinite(*strict));
  const std::string written = platform::NumberText(*strict);
  const std::optional<double> reread = platform::StrictNumber(written);
  FUZZ_CHECK(reread.has_value());
  FUZZ_CHECK(platform::NumberText(*reread) == written);

  // The lenient reading of a number written with '.' finds that number.
  platform::SetDecimalSeparator('.');
  const std::string dotted = platform::NumberText(*strict);
  FUZZ_CHECK(platform::Val(dotted) == *platform::StrictNumber(dotted));

  platform::SetDecimalSeparator(separator);
  if (std::fabs(*strict) < 1e15) {
    const std::string fixed = platform::FixedText(*strict, decimals);
    FUZZ_CHECK(platform::StrictNumber(fixed).has_value());
  }
  const double rounded = platform::RoundHalfEven(*strict);
  FUZZ_CHECK(rounded == std::nearbyint(rounded));
  FUZZ_CHECK(std::fabs(rounded - *strict) <= 0.5);
  return 0;
}
