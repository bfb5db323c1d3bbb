// The shipped language files against each other and against the windows:
// the same keys everywhere, every key naming a property a control has, and
// values the reader takes whole.
#include <QString>
#include <set>

#include "lang/frm_hlp.h"
#include "language_file.h"
#include "platform/control_properties.h"
#include "window_fixture.h"

namespace ui_test {
namespace {

using platform::ControlProperty;

// Keys of one section, each once.
std::set<std::string> KeysOf(const std::vector<LanguageEntry>& entries) {
  // Duplicate keys collapse in the set. Comparing the set's size with the entry count therefore
  // finds duplicates.
  std::set<std::string> keys;
  for (const LanguageEntry& entry : entries) keys.insert(entry.key);
  return keys;
}

// Every key of `from` is in `to`.
void ExpectKeysIn(const LanguageFile& from, const char* fromName, const LanguageFile& to,
                  const char* toName) {
  // This checks one direction only, and callers run it both ways.
  for (const auto& [section, entries] : from.sections) {
    const auto found = to.sections.find(section);
    // An ASSERT inside a void helper leaves only the helper. The remaining sections of this pair
    // are skipped, but the test goes on.
    ASSERT_NE(found, to.sections.end())
        << "[" << section << "] of " << fromName << " not in " << toName;
    const std::set<std::string> present = KeysOf(found->second);
    for (const LanguageEntry& entry : entries) {
      EXPECT_TRUE(present.count(entry.key))
          << "[" << section << "] " << entry.key << " of " << fromName << " not in " << toName;
    }
  }
}

TEST(LanguageFiles, EveryFileHasTheKeysOfEveryOther) {
  // French is the reference. Every file, French included, is checked both ways against it, so any
  // two files agree through French.
  const LanguageFile french = ReadLanguageFile(ShippedLanguageFile(kLanguageFiles[0]));
  ASSERT_FALSE(french.sections.empty());
  for (const char* name : kLanguageFiles) {
    const LanguageFile other = ReadLanguageFile(ShippedLanguageFile(name));
    ExpectKeysIn(french, kLanguageFiles[0], other, name);
    ExpectKeysIn(other, name, french, kLanguageFiles[0]);
  }
}

TEST(LanguageFiles, ValuesAreWholeNonEmptyUtf8WithoutDuplicates) {
  for (const char* name : kLanguageFiles) {
    const LanguageFile file = ReadLanguageFile(ShippedLanguageFile(name));
    for (const auto& [section, entries] : file.sections) {
      EXPECT_EQ(KeysOf(entries).size(), entries.size()) << name << " [" << section << "]";
      for (const LanguageEntry& entry : entries) {
        const std::string where = std::string(name) + " [" + section + "] " + entry.key;
        EXPECT_FALSE(entry.value.empty()) << where;
        // The limit is counted in bytes of the UTF-8 text, not in characters.
        EXPECT_LE(entry.value.size(), 127u) << where << ": longer than the reader takes";
        // Bytes that are not valid UTF-8 become replacement characters in QString, so the round
        // trip no longer gives back the same bytes.
        EXPECT_EQ(QString::fromUtf8(entry.value).toStdString(), entry.value)
            << where << ": not UTF-8";
      }
    }
    ASSERT_TRUE(file.sections.count("Messages")) << name;
    const std::set<std::string> messages = KeysOf(file.sections.at("Messages"));
    // Message 29 is the one the out-of-range pin test expects in each language.
    for (const char* message : {"29", "38"}) {
      EXPECT_TRUE(messages.count(message)) << name << " lacks message " << message;
    }
  }
}

class LanguageKeysTest : public WindowTest {};

TEST_F(LanguageKeysTest, EveryKeyNamesAPropertyOfAControlOfItsWindow) {
  Prepare(DefaultIni());
  // The about window is built here only to read its control table, and it is destroyed when the
  // test ends.
  const auto about = std::make_unique<lang::FrmHlp>(app->languages, *app->desktop, window.get());
  const std::map<std::string, const platform::ControlTable*> windows = {
      {"FrmConfig", &window->controls()},
      {"TEST_Avance", &app->jauge->Window().controls()},
      {"FrmHlp", &about->controls()}};

  const LanguageFile french = ReadLanguageFile(ShippedLanguageFile(kLanguageFiles[0]));
  for (const auto& [section, entries] : french.sections) {
    // Keys of these two sections are message numbers, not control keys, so they are checked to be
    // digits only. An empty key also passes this check.
    if (section == "Messages" || section == "AskFor") {
      for (const LanguageEntry& entry : entries) {
        EXPECT_EQ(entry.key.find_first_not_of("0123456789"), std::string::npos)
            << "[" << section << "] " << entry.key;
      }
      continue;
    }
    // Every other section must be one of the three windows listed above.
    ASSERT_TRUE(windows.count(section)) << "[" << section << "] is no window";
    // The key "Caption" is the window's own title, so it is always accepted.
    std::set<std::string> keys = {"Caption"};
    for (const platform::ControlEntry& control : windows.at(section)->entries()) {
      for (const ControlProperty property :
           {ControlProperty::Caption, ControlProperty::Text, ControlProperty::ToolTipText}) {
        // Only properties the control really has become keys, so a file key for a missing property
        // fails.
        if (platform::ReadControlProperty(control.control, property)) {
          keys.insert(lang::KeyOf(control, property));
        }
      }
    }
    for (const LanguageEntry& entry : entries) {
      EXPECT_TRUE(keys.count(entry.key))
          << "[" << section << "] " << entry.key << " names no property of a control";
    }
  }
}

}  // namespace
}  // namespace ui_test
