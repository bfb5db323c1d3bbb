#pragma once
// Hosted controls (platform/control.h) over Qt widgets: the widget a
// container places, the common parts of such control objects, and the twips
// the controls are designed in.
#include <QPointer>
#include <QWidget>
#include <memory>
#include <span>
#include <string_view>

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
  // A property Let: `set` changes the widget, and the property is marked as
  // changed for the container.
  template <class Set>
  Variant MarkedLet(std::string_view property, Set&& set) {
    set(Widget());
    MarkChanged(property);
    return {};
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

// A control over a widget of type W (with Font() and SetFont(FontDesc)) whose
// properties live in the container's store: its Font is a font object of its
// own that the widget follows, the container's ambient font at creation
// (else the widget's design font); the stored properties are written in
// their table order and read in `readOrder`, each unless at its default.
template <class W>
class StoredWidgetControl : public WidgetControl<W> {
 public:
  StoredWidgetControl(W* widget, std::span<const com::StoredProperty> stored,
                      std::span<const std::string_view> readOrder)
      : WidgetControl<W>(widget), stored_(stored), readOrder_(readOrder) {
    font_->SetChangeListener([this] {
      if (this->Window() != nullptr) this->Widget().SetFont(font_->desc());
    });
  }

  void ReadProperties(const PropertyBag& bag) override {
    com::ReadStoredProperties(*this, bag, stored_, readOrder_, this->AmbientFont(designFont_));
  }
  void WriteProperties(PropertyBag& bag) const override {
    // Reading a property changes nothing.
    auto& self = const_cast<StoredWidgetControl&>(*this);
    com::WriteStoredProperties(self, bag, stored_, this->AmbientFont(designFont_));
  }

  const std::shared_ptr<StdFont>& font() const { return font_; }

 protected:
  // A new instance takes the container's font.
  void TakeAmbientFont() { font_->SetDesc(*FontDescOf(this->AmbientFont(designFont_))); }

 private:
  std::span<const com::StoredProperty> stored_;
  std::span<const std::string_view> readOrder_;
  FontDesc designFont_ = this->Widget().Font();
  std::shared_ptr<StdFont> font_ = std::make_shared<StdFont>(designFont_);
};

}  // namespace platform
