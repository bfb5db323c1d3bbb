// Any language file, read the ways the utility library reads it: values by
// section and key, numbered messages, and the escapes inside values.
#include <string>

#include "bits/dialogs.h"
#include "bits/profile_read.h"
#include "bits/text_helpers.h"
#include "fuzz_input.h"
#include "platform/profile.h"
#include "platform/scripted_messagebox.h"
#include "vk_test/temp_dir.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vk_fuzz::FuzzInput input(data, size);
  std::string section = input.Field();
  std::string key = input.Field();
  std::string def = input.Field();
  const std::string text = input.Rest();
  const std::filesystem::path folder = vk_fuzz::Sandbox();
  const std::filesystem::path file = folder / "Lang" / "FRANCAIS.LNG";
  std::filesystem::create_directories(file.parent_path());
  vk_test::WriteBytes(file, text);
  platform::ScopedScriptedMessageBoxes boxes;

  // A value comes back cut to 127 characters, or the default itself.
  std::string path = file.string();
  const std::string value = bits::INIProfileRead(key, def, section, path, folder);
  std::string stored;
  const std::string effectiveSection = section.empty() ? bits::kDefaultSection : section;
  const std::size_t count =
      platform::profile::GetString(effectiveSection, key, def, stored, 128, file);
  FUZZ_CHECK(value == (count == 0 ? def : stored.substr(0, stored.find('\0'))));
  FUZZ_CHECK(boxes->shown().empty());

  // Escaping then unescaping gives the text back unless it already held
  // an escape of a line break.
  std::string escaped = bits::StringEscape(stored);
  const std::string unescaped = bits::StringUnEscape(escaped);
  if (stored.find("\\r") == std::string::npos && stored.find("\\f") == std::string::npos) {
    FUZZ_CHECK(unescaped == stored);
  }
  std::string raw = value;
  bits::StringUnEscape(raw);

  // Message 29 of the French file, with its "**" replaced.
  std::int16_t number = 29;
  platform::Variant language = 0;
  platform::Variant inserted = key;
  bits::Messagebox(number, language, inserted, folder);
  FUZZ_CHECK(boxes->shown().size() == 1);
  std::string expected = platform::profile::Get(file, "Messages", "29", "0");
  expected = expected.substr(0, expected.find('\0'));
  if (const std::size_t stars = expected.find("**"); stars != std::string::npos) {
    expected = expected.substr(0, stars) + " " + key + expected.substr(stars + 2);
  }
  FUZZ_CHECK(boxes->shown()[0].text == expected);
  return 0;
}
