#include "lang/translate.h"

#include <exception>

#include "platform/profile.h"

namespace lang {
namespace {

using platform::ControlProperty;
using platform::Variant;

constexpr ControlProperty kTranslated[] = {ControlProperty::Caption, ControlProperty::Text,
                                           ControlProperty::ToolTipText};

// A file the profile reader refuses (too large, not a regular file) is told
// once there; reading it again for every property would only repeat that.
bool IsRefused(const std::filesystem::path& file) {
  return !platform::profile::Document::Read(file).refusal().empty();
}

// One section of the language file, read through the utility object.
class Section {
 public:
  Section(platform::Dispatch& bits, std::string name, std::string file)
      : bits_(bits), name_(std::move(name)), file_(std::move(file)) {}

  // The value of the key, or "" when it is missing or empty.
  std::string Read(const std::string& key) const {
    return platform::CallByName(bits_, "INIProfileRead",
                                {Variant(key), Variant(""), Variant(name_), Variant(file_)})
        .toString();
  }
  QString UnEscape(const std::string& value) const {
    return QString::fromStdString(
        platform::CallByName(bits_, "StringUnEscape", {Variant(value)}).toString());
  }

 private:
  platform::Dispatch& bits_;
  std::string name_;
  std::string file_;
};

// A step that fails is skipped; translation goes on with the next one.
template <class Step>
void Skipping(Step&& step) {
  try {
    step();
  } catch (const std::exception&) {
  }
}

}  // namespace

std::string KeyOf(const platform::ControlEntry& entry, ControlProperty property) {
  std::string key = entry.name.toStdString() + "_" + platform::PropertyName(property);
  if (entry.index >= 0) key += "_" + std::to_string(entry.index);
  return key;
}

void TranslateForm(const Form& form, const std::filesystem::path& fichierLangue,
                   platform::Dispatch* bits) {
  if (fichierLangue.empty() || bits == nullptr || form.window == nullptr) return;
  if (IsRefused(fichierLangue)) return;
  const Section section(*bits, form.window->objectName().toStdString(), fichierLangue.string());

  Skipping([&] {
    const std::string title = section.Read("Caption");
    if (!title.empty()) form.window->setWindowTitle(section.UnEscape(title));
  });
  if (form.controls == nullptr) return;
  for (const platform::ControlEntry& entry : form.controls->entries()) {
    for (const ControlProperty property : kTranslated) {
      Skipping([&] {
        QObject* control = entry.control;
        const std::optional<QString> current = platform::ReadControlProperty(control, property);
        if (!current || current->isEmpty()) return;
        const std::string value = section.Read(KeyOf(entry, property));
        if (!value.empty()) {
          platform::WriteControlProperty(control, property, section.UnEscape(value));
        }
      });
    }
  }
}

}  // namespace lang
