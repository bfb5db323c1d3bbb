#pragma once
// The controls of one window in window order, each with its window name and
// its index in a control array (-1 for a single control). Translation walks
// this table; tests and panels look controls up by name and index.
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

namespace platform {

struct ControlEntry {
  QString name;
  int index = -1;  // element of a control array when >= 0
  QPointer<QObject> control;
};

class ControlTable {
 public:
  ControlTable();
  ~ControlTable();
  ControlTable(const ControlTable&) = delete;
  ControlTable& operator=(const ControlTable&) = delete;

  // Appends the control, and gives it its window name as object name; the
  // array index is also kept as the dynamic property "vkIndex".
  // A widget without a caption of its own (a text box, a list, a scroll bar,
  // an arrow button, a picture) is spoken by screen readers by its tool tip,
  // and a menu by its title, now and whenever they change.
  void Add(QObject* control, const QString& name, int index = -1);

  const std::vector<ControlEntry>& entries() const { return entries_; }

  QObject* Find(const QString& name, int index = -1) const;
  template <class T>
  T* Get(const QString& name, int index = -1) const {
    return qobject_cast<T*>(Find(name, index));
  }

 private:
  std::vector<ControlEntry> entries_;
  std::unique_ptr<QObject> toolTipNamer_;
};

}  // namespace platform
