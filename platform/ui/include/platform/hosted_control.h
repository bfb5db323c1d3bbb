#pragma once
// Hosted controls (platform/control.h) over Qt widgets: the widget a
// container places, the common part of such a control object, and the twips
// the controls are designed in.
#include <QPointer>
#include <QWidget>

#include "platform/control.h"
#include "platform/font.h"

namespace platform {

// 1/1440 inch; 15 to a pixel at 96 dots per inch.
inline constexpr int kTwipsPerPixel = 15;
constexpr int PixelsOf(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }
constexpr int TwipsOf(int pixels) { return pixels * kTwipsPerPixel; }

// Null when the object is no control or its window is gone.
QWidget* WidgetOf(const Object& object);

// The common part of a control object over a widget of type W: the object
// makes the widget and owns it (unless the container destroys it first),
// and keeps the site it raises events and change marks to.
template <class W>
class WidgetControl : public com::ControlObject {
 public:
  explicit WidgetControl(W* widget) : widget_(widget) {}
  ~WidgetControl() override { delete widget_.data(); }
  WidgetControl(const WidgetControl&) = delete;
  WidgetControl& operator=(const WidgetControl&) = delete;

  void SetSite(com::ControlSite* site) override { site_ = site; }
  void* Window() override { return widget_.data(); }

  // "Object required" once the container destroyed the widget.
  W& Widget() const {
    if (widget_ == nullptr) throw RuntimeError(err::ObjectRequired);
    return *widget_;
  }
  // The container's store of a property is out of date.
  void MarkChanged(std::string_view property) const {
    if (site_ != nullptr) site_->PropertyChanged(property);
  }
  void Raise(std::int32_t dispid, std::string_view event) const {
    if (site_ != nullptr) site_->OnEvent(dispid, event);
  }
  // The container's font, or the given one when the container has none.
  Object AmbientFont(const FontDesc& fallback) const {
    Object ambient = site_ != nullptr ? site_->AmbientFont() : nullptr;
    return FontDescOf(ambient) ? ambient : MakeFont(fallback);
  }

 private:
  QPointer<W> widget_;
  com::ControlSite* site_ = nullptr;
};

}  // namespace platform
