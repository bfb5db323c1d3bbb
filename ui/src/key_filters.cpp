/*
 * Installs keystroke filters on line edits that defer each key to the record's Bits object,
 * calling its Verif_Integer or Verif_Decimal member by name. Each filter returns what the check
 * answers. It answers 0 instead when the key is above the 16-bit range, when Bits is null or when
 * the call throws. FilterDecimals also passes the box itself and swaps a comma answer for the
 * user's decimal separator.
 */
#include "ui/key_filters.h"

#include <QLineEdit>
#include <cstdint>
#include <exception>
#include <vector>

#include "config/record.h"
#include "platform/dispatch.h"
#include "platform/key_checks.h"
#include "platform/key_filter.h"
#include "platform/lineedit_textbox.h"
#include "platform/numtext.h"

namespace ui {

namespace {

// Any exception from the call by name becomes 0, the same answer as when no Bits object is loaded.
int Verdict(config::Configuration& record, const char* member,
            std::vector<platform::Variant> args) {
  if (record.Bits == nullptr) return 0;
  try {
    return platform::CallByName(*record.Bits, member, std::move(args)).toInt16();
  } catch (const std::exception&) {
    return 0;
  }
}

// Keys above the 16-bit range cannot be passed as the check's 16-bit argument, so the filters
// answer 0 for them without calling the check.
bool IsKeyCode(int keyAscii) { return keyAscii <= INT16_MAX; }

}  // namespace

void FilterWholeNumbers(QLineEdit* box, config::Configuration& record) {
  platform::InstallKeyFilter(box, [&record](int keyAscii) {
    if (!IsKeyCode(keyAscii)) return 0;
    return Verdict(record, "Verif_Integer", {static_cast<std::int16_t>(keyAscii)});
  });
}

void FilterDecimals(QLineEdit* box, config::Configuration& record, bool negativeAllowed) {
  platform::InstallKeyFilter(box, [&record, box, negativeAllowed](int keyAscii) {
    if (!IsKeyCode(keyAscii)) return 0;
    std::vector<platform::Variant> args = {static_cast<std::int16_t>(keyAscii),
                                           platform::MakeTextBox(box)};
    // The third argument is added only when negatives are allowed; otherwise the check gets two
    // arguments.
    if (negativeAllowed) args.emplace_back(true);
    const int verdict = Verdict(record, "Verif_Decimal", std::move(args));
    // The check always answers a comma for the separator; the box reads
    // numbers in the user's format, so it shows the user's separator.
    return verdict == platform::kKeyComma ? platform::DecimalSeparator() : verdict;
  });
}

}  // namespace ui
