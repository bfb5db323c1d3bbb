// UserControl1 as its container meets it: the members by name, the events,
// and the property store.
#include <atomic>
#include <cmath>

#include "numfield/key_checks.h"
#include "numfield/numfield_class.h"
#include "numfield/user_control1.h"
#include "platform/hosted_control.h"
#include "platform/ole_color.h"

namespace numfield {

namespace {

using platform::ColourFromInt;
using platform::ColourToInt;
using platform::Dispatch;
using platform::Variant;
using platform::VarType;
using platform::VBool;
using Args = std::span<Variant>;

// Incremented by each UserControl1Object constructor and decremented by its destructor, so
// LiveObjects reports the instances alive now.
std::atomic<int> liveObjects{0};

// Written in this order, each unless at its default; read in kReadOrder.
const platform::com::StoredProperty kStored[] = {
    {"Maximum", 100.0},
    {"Minimum", 1.0},
    {"Pas", 1.0},
    {"Decimales", false},
    {"Negatif", false},
    {"Font", {}},
    {"Alignment", std::int16_t{2}},
    {"BackColor", ColourToInt(kDesignBackColor)},
    {"ForeColor", ColourToInt(platform::kSystemWindowText)},
    {"Text", "100"},
    {"Enabled", false},
    {"Locked", false},
};
// Text is read after Maximum, Minimum and Pas, so the change rules that run when the text is set
// see the stored range. Enabled and Locked come last.
constexpr std::string_view kReadOrder[] = {"Maximum",   "Minimum", "Decimales", "Negatif",
                                           "Pas",       "Font",    "Alignment", "BackColor",
                                           "ForeColor", "Text",    "Enabled",   "Locked"};

class UserControl1Object final : public platform::StoredWidgetControl<UserControl1> {
 public:
  UserControl1Object() : StoredWidgetControl(new UserControl1, kStored, kReadOrder) {
    // The widget's Change and Click signals are raised to the container as events, each with its
    // event number and name.
    QObject::connect(&Widget(), &UserControl1::Change, [this] { Raise(kChangeEvent, "Change"); });
    QObject::connect(&Widget(), &UserControl1::Click, [this] { Raise(kClickEvent, "Click"); });
    ++liveObjects;
  }
  ~UserControl1Object() override { --liveObjects; }

  std::optional<std::int32_t> IdOfName(std::string_view name) const override {
    return Table().IdOfName(name);
  }
  Variant Invoke(std::int32_t id, platform::InvokeKind kind, Args args) override {
    return Table().Invoke(*this, id, kind, args);
  }

  // Runs for a new instance rather than a loaded one: the border colour becomes 0, the font
  // follows the ambient font, and a widget that starts disabled also has its step buttons turned
  // off.
  void InitProperties() override {
    UserControl1& widget = Widget();
    widget.SetBorderColor(0);
    TakeAmbientFont();
    if (!widget.Enabled()) widget.SetStepButtonsEnabled(false);
  }

 private:
  static const platform::DispatchTable& Table();
};

// Every member lambda receives the object that Invoke passes as *this, which is always a
// UserControl1Object.
UserControl1Object& Self(Dispatch& self) { return static_cast<UserControl1Object&>(self); }
UserControl1& WidgetOf(Dispatch& self) { return Self(self).Widget(); }

template <class T>
T& Arg(Args a, std::size_t i) {
  // Reads argument i as T, the type that the member's parameter spec declares.
  return *a[i].target<T>();
}

double Finite(double value) {
  // NaN or infinity is rejected before it reaches the widget. This covers Minimum, Maximum and
  // Pas.
  if (!std::isfinite(value)) throw platform::RuntimeError(platform::err::InvalidPropertyValue);
  return value;
}

// Builds the single "Value" parameter of a property setter, optionally by reference.
platform::ParamSpec ValueOf(VarType type, bool byRef = false) { return {"Value", type, byRef}; }

std::vector<platform::MemberSpec> Members() {
  constexpr VarType I2 = VarType::I2, I4 = VarType::I4, R8 = VarType::R8, Bool = VarType::Bool,
                    Str = VarType::String, Var = VarType::Variant, Obj = VarType::Object;
  // Each entry gives the name, dispatch id, method parameters, getter or method body, and
  // optionally a setter with its value parameter. Setters other than the numeric and boolean value
  // properties go through MarkedLet under the property's stored name.
  return {
      {"Minimum",
       dispid::Minimum,
       {},
       [](Dispatch& s, Args) -> Variant { return WidgetOf(s).Minimum(); },
       [](Dispatch& s, Args a) -> Variant {
         WidgetOf(s).SetMinimum(Finite(Arg<double>(a, 0)));
         return {};
       },
       ValueOf(R8, true)},
      {"Verif_Integer",
       dispid::Verif_Integer,
       {{"KA", I2}, {"TEXTB", Var, true}, {"NEG", Bool, false, true, VBool(false)}},
       [](Dispatch&, Args a) -> Variant {
         return Verif_Integer(Arg<std::int16_t>(a, 0), Arg<Variant>(a, 1),
                              static_cast<bool>(Arg<VBool>(a, 2)));
       }},
      {"Verif_Decimal",
       dispid::Verif_Decimal,
       {{"KA", I2}, {"TEXTB", Var, true}, {"NEG", Bool, false, true, VBool(false)}},
       [](Dispatch&, Args a) -> Variant {
         return Verif_Decimal(Arg<std::int16_t>(a, 0), Arg<Variant>(a, 1),
                              static_cast<bool>(Arg<VBool>(a, 2)));
       }},
      {"UserControl_LostFocus",
       dispid::UserControl_LostFocus,
       {},
       [](Dispatch&, Args) -> Variant { return {}; }},
      {"Maximum",
       dispid::Maximum,
       {},
       [](Dispatch& s, Args) -> Variant { return WidgetOf(s).Maximum(); },
       [](Dispatch& s, Args a) -> Variant {
         WidgetOf(s).SetMaximum(Finite(Arg<double>(a, 0)));
         return {};
       },
       ValueOf(R8, true)},
      {"Negatif",
       dispid::Negatif,
       {},
       [](Dispatch& s, Args) -> Variant { return WidgetOf(s).Negatif(); },
       [](Dispatch& s, Args a) -> Variant {
         WidgetOf(s).SetNegatif(static_cast<bool>(Arg<VBool>(a, 0)));
         return {};
       },
       ValueOf(Bool, true)},
      {"Decimales",
       dispid::Decimales,
       {},
       [](Dispatch& s, Args) -> Variant { return WidgetOf(s).Decimales(); },
       [](Dispatch& s, Args a) -> Variant {
         WidgetOf(s).SetDecimales(static_cast<bool>(Arg<VBool>(a, 0)));
         return {};
       },
       ValueOf(Bool, true)},
      {"Pas",
       dispid::Pas,
       {},
       [](Dispatch& s, Args) -> Variant { return WidgetOf(s).Pas(); },
       [](Dispatch& s, Args a) -> Variant {
         WidgetOf(s).SetPas(Finite(Arg<double>(a, 0)));
         return {};
       },
       ValueOf(R8, true)},
      // The control's own font object: assigning its properties restyles
      // the field; a font set by reference is taken over as a copy.
      {"Font",
       dispid::Font,
       {},
       [](Dispatch& s, Args) -> Variant {
         WidgetOf(s);
         return platform::Object(Self(s).font());
       },
       [](Dispatch& s, Args a) -> Variant {
         // Anything that does not convert to a font description is a type mismatch. Only the
         // description is copied into the control's own font object.
         const auto desc = platform::FontDescOf(a[0].toObject());
         if (!desc) throw platform::RuntimeError(platform::err::TypeMismatch);
         return Self(s).MarkedLet("Font", [&](UserControl1&) { Self(s).font()->SetDesc(*desc); });
       },
       ValueOf(Obj)},
      {"Alignment",
       dispid::Alignment,
       {},
       [](Dispatch& s, Args) -> Variant {
         return static_cast<std::int16_t>(WidgetOf(s).Alignment());
       },
       [](Dispatch& s, Args a) {
         const std::int16_t alignment = Arg<std::int16_t>(a, 0);
         // Only 0, 1 and 2 are accepted, so 3 or -1 raises InvalidPropertyValue and leaves the
         // alignment unchanged.
         if (alignment < 0 || alignment > 2) {
           throw platform::RuntimeError(platform::err::InvalidPropertyValue);
         }
         return Self(s).MarkedLet("Alignment", [&](UserControl1& w) { w.SetAlignment(alignment); });
       },
       ValueOf(I2)},
      {"BackColor",
       dispid::BackColor,
       {},
       [](Dispatch& s, Args) -> Variant { return ColourToInt(WidgetOf(s).BackColor()); },
       [](Dispatch& s, Args a) {
         return Self(s).MarkedLet("BackColor", [&](UserControl1& w) {
           // The container's integer colour is converted by ColourFromInt, and the getter converts
           // it back with ColourToInt.
           w.SetBackColor(ColourFromInt(Arg<std::int32_t>(a, 0)));
         });
       },
       ValueOf(I4)},
      {"BorderColor",
       dispid::BorderColor,
       {},
       [](Dispatch& s, Args) -> Variant { return ColourToInt(WidgetOf(s).BorderColor()); },
       [](Dispatch& s, Args a) {
         return Self(s).MarkedLet("BorderColor", [&](UserControl1& w) {
           w.SetBorderColor(ColourFromInt(Arg<std::int32_t>(a, 0)));
         });
       },
       ValueOf(I4)},
      {"ForeColor",
       dispid::ForeColor,
       {},
       [](Dispatch& s, Args) -> Variant { return ColourToInt(WidgetOf(s).ForeColor()); },
       [](Dispatch& s, Args a) {
         return Self(s).MarkedLet("ForeColor", [&](UserControl1& w) {
           w.SetForeColor(ColourFromInt(Arg<std::int32_t>(a, 0)));
         });
       },
       ValueOf(I4)},
      {"Text",
       dispid::Text,
       {},
       [](Dispatch& s, Args) -> Variant { return WidgetOf(s).Text().toStdString(); },
       [](Dispatch& s, Args a) {
         return Self(s).MarkedLet("Text", [&](UserControl1& w) {
           w.SetText(QString::fromStdString(Arg<std::string>(a, 0)));
         });
       },
       ValueOf(Str)},
      {"Enabled",
       dispid::Enabled,
       {},
       [](Dispatch& s, Args) -> Variant { return WidgetOf(s).Enabled(); },
       [](Dispatch& s, Args a) {
         return Self(s).MarkedLet("Enabled", [&](UserControl1& w) {
           w.SetEnabled(static_cast<bool>(Arg<VBool>(a, 0)));
         });
       },
       ValueOf(Bool)},
      {"Locked",
       dispid::Locked,
       {},
       [](Dispatch& s, Args) -> Variant { return WidgetOf(s).Locked(); },
       [](Dispatch& s, Args a) {
         return Self(s).MarkedLet(
             "Locked", [&](UserControl1& w) { w.SetLocked(static_cast<bool>(Arg<VBool>(a, 0))); });
       },
       ValueOf(Bool)},
  };
}

const platform::DispatchTable& UserControl1Object::Table() {
  // The table is built once, on first use, and is shared by every instance.
  static const platform::DispatchTable table(Members());
  return table;
}

class Factory final : public platform::com::ClassFactory {
 public:
  // Each call makes a new object, which raises the live count.
  platform::Object CreateInstance() override { return CreateUserControl1(); }
};

}  // namespace

platform::Object CreateUserControl1() { return std::make_shared<UserControl1Object>(); }

int LiveObjects() { return liveObjects.load(); }

platform::com::ClassFactory& UserControl1Factory() {
  // One factory serves the whole process.
  static Factory factory;
  return factory;
}

}  // namespace numfield
