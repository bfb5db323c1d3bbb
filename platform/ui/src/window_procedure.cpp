/*
 * Gives Qt widgets numeric handles with replaceable window procedures and delivers posted messages
 * to them on the GUI thread. HandleOf registers a widget once with the default procedure, and
 * SetWindowLongA swaps that procedure. Post, from any thread, queues an event to the table object,
 * whose event handler looks up the current procedure and calls it. An entry is dropped when its
 * widget is destroyed, and messages for unknown or vanished windows are discarded.
 */
#include "platform/window_procedure.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <map>
#include <memory>
#include <mutex>

namespace platform {

namespace {

class PostedMessageEvent : public QEvent {
 public:
  static QEvent::Type Kind() {
    static const auto kind = static_cast<QEvent::Type>(QEvent::registerEventType());
    return kind;
  }
  explicit PostedMessageEvent(const WindowMessage& message) : QEvent(Kind()), message(message) {}
  const WindowMessage message;
};

// The windows with their procedures. Posting threads look a window up, the
// GUI thread changes and calls procedures: one lock, never held while a
// procedure runs (a procedure may subclass the window or post again).
class WindowTable : public QObject, public WindowMessageService {
 public:
  WindowHandle Register(QWidget* window) {
    const std::lock_guard lock(mutex_);
    for (const auto& [handle, entry] : windows_) {
      // A widget that is already registered gets back its first handle, so one widget never holds
      // two entries.
      if (entry.window == window) return handle;
    }
    // Handles start at 1, leaving 0 for what HandleOf returns for a null widget.
    const WindowHandle handle = ++lastHandle_;
    windows_[handle] = {window, &DefWindowProcA};
    QObject::connect(window, &QObject::destroyed, this, [this, handle] { Forget(handle); });
    return handle;
  }

  QWidget* Window(WindowHandle handle) {
    const std::lock_guard lock(mutex_);
    const auto it = windows_.find(handle);
    return it != windows_.end() ? it->second.window.data() : nullptr;
  }

  WindowProc Exchange(WindowHandle handle, WindowProc procedure) {
    const std::lock_guard lock(mutex_);
    const auto it = windows_.find(handle);
    // An unknown handle returns an empty procedure and changes nothing.
    if (it == windows_.end()) return {};
    return std::exchange(it->second.procedure, std::move(procedure));
  }

  bool Post(const WindowMessage& message) override {
    {
      const std::lock_guard lock(mutex_);
      if (windows_.find(message.window) == windows_.end()) return false;
    }
    // The lock is released before posting, and Qt's event queue takes ownership of the event.
    QCoreApplication::postEvent(this, new PostedMessageEvent(message));
    return true;
  }

 protected:
  bool event(QEvent* event) override {
    if (event->type() != PostedMessageEvent::Kind()) return QObject::event(event);
    const WindowMessage& m = static_cast<PostedMessageEvent*>(event)->message;
    WindowProc procedure;
    {
      const std::lock_guard lock(mutex_);
      const auto it = windows_.find(m.window);
      // The QPointer turns null once the widget is gone, even before Forget has removed the entry.
      if (it == windows_.end() || it->second.window == nullptr) return true;
      procedure = it->second.procedure;
    }
    CallWindowProcA(procedure, m.window, m.message, m.wParam, m.lParam);
    return true;
  }

 private:
  struct Entry {
    QPointer<QWidget> window;
    WindowProc procedure;
  };

  void Forget(WindowHandle handle) {
    const std::lock_guard lock(mutex_);
    windows_.erase(handle);
  }

  std::mutex mutex_;
  std::map<WindowHandle, Entry> windows_;
  WindowHandle lastHandle_ = 0;
};

// Made on the GUI thread at the first registration; it lives as long as the
// process, so that a library posting late still finds it.
WindowTable& Table() {
  static WindowTable* table = [] {
    auto* made = new WindowTable;
    // Moving the table to the GUI thread makes posted events get handled there.
    made->moveToThread(QCoreApplication::instance()->thread());
    // The no-op deleter keeps the table alive when the service's shared pointer is released.
    SetWindowMessageService(std::shared_ptr<WindowMessageService>(made, [](auto*) {}));
    return made;
  }();
  return *table;
}

}  // namespace

WindowHandle HandleOf(QWidget* window) { return window != nullptr ? Table().Register(window) : 0; }

QWidget* WindowOf(WindowHandle handle) { return Table().Window(handle); }

WindowProc SetWindowLongA(WindowHandle window, int index, WindowProc procedure) {
  // Only the window-procedure index with a non-empty procedure is accepted; any other call returns
  // an empty procedure.
  if (index != GWL_WNDPROC || !procedure) return {};
  return Table().Exchange(window, std::move(procedure));
}

}  // namespace platform
