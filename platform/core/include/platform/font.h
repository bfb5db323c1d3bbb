#pragma once
// The font object controls hand to their container and keep in its property
// store: a name, a size in points and the style flags, published by name
// (Name, Size, Bold, Italic, Underline, Strikethrough, Charset).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/dispatch.h"

namespace platform {

struct FontDesc {
  std::string name = "MS Sans Serif";
  double size = 8.25;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;
  std::int16_t charset = 0;
  friend bool operator==(const FontDesc&, const FontDesc&) = default;
};

class StdFont : public Dispatch {
 public:
  explicit StdFont(FontDesc desc = {}) : desc_(std::move(desc)) {}

  std::optional<std::int32_t> IdOfName(std::string_view name) const override;
  Variant Invoke(std::int32_t dispid, InvokeKind kind, std::span<Variant> args) override;

  const FontDesc& desc() const { return desc_; }
  // Every assignment through the object's properties is told to the
  // listener (the control that shows the font).
  void SetDesc(const FontDesc& desc);
  void SetChangeListener(std::function<void()> listener) { listener_ = std::move(listener); }

 private:
  FontDesc desc_;
  std::function<void()> listener_;
};

Object MakeFont(const FontDesc& desc);
// The description of a font object; nullopt for anything else.
std::optional<FontDesc> FontDescOf(const Object& object);

}  // namespace platform
