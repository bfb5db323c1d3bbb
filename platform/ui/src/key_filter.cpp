/*
 * An event filter owned by the line edit sends each single typed character to the verdict. The
 * verdict either lets it through, replaces it with another inserted character, or swallows it.
 */
#include "platform/key_filter.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace platform {

namespace {

constexpr int kBackspace = 8;

bool IsControlKey(QChar c) { return c.unicode() < 32 || c.unicode() == 127; }

class KeyFilter final : public QObject {
 public:
  KeyFilter(QLineEdit* edit, KeyVerdict verdict)
      : QObject(edit), edit_(edit), verdict_(std::move(verdict)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Read-only boxes take no typing, so the verdict is not consulted.
    if (watched != edit_ || event->type() != QEvent::KeyPress || edit_->isReadOnly()) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Shortcuts (Ctrl+V, ...) type nothing; the box handles them.
    if ((key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0) {
      return false;
    }
    const QString typed = key->text();
    if (typed.isEmpty()) return false;
    // Backspace (8) still reaches the verdict, so a verdict returning 0 for 8 stops text from
    // being erased.
    if (typed.size() == 1 && IsControlKey(typed.front()) && typed.front() != QChar(kBackspace)) {
      return false;
    }
    // Several characters in one key (a composed one) are never a number key.
    if (typed.size() != 1) return true;
    const int code = typed.front().unicode();
    const int verdict = verdict_(code);
    if (verdict == code) return false;
    // The substitute is inserted at the cursor as if typed; returning true keeps the original key
    // from the box.
    if (verdict != 0) edit_->insert(QString(QChar(verdict)));
    return true;
  }

 private:
  QLineEdit* edit_;
  KeyVerdict verdict_;
};

}  // namespace

void InstallKeyFilter(QLineEdit* edit, KeyVerdict verdict) {
  edit->installEventFilter(new KeyFilter(edit, std::move(verdict)));
}

}  // namespace platform
