// TUMBLER as its container meets it: the members by name, the Change event,
// and the property store.
#include <atomic>

#include "platform/hosted_control.h"
#include "platform/messagebox.h"
#include "platform/ole_color.h"
#include "tumbler/tumbler_class.h"
#include "tumbler/tumbler_widget.h"

namespace tumbler {

namespace {

using platform::ColourFromInt;
using platform::ColourToInt;
using platform::Dispatch;
using platform::Variant;
using platform::VarType;
using platform::VBool;
using Args = std::span<Variant>;

// Raised by each TumblerObject's constructor and lowered by its destructor; LiveObjects reads it.
std::atomic<int> liveObjects{0};

// Written and read in this order, each unless at its default.
const platform::com::StoredProperty kStored[] = {
    {"BackColor", ColourToInt(kDefaultBackColor)},
    {"BorderColor", ColourToInt(kDefaultBorderColor)},
    {"Caption", "0"},
    {"Enabled", true},
    {"Font", {}},
    {"ForeColor", ColourToInt(platform::kSystemWindowText)},
    {"Max", std::int16_t{100}},
    {"Min", std::int16_t{0}},
    {"Visible", true},
};
// The same names in the same order as kStored; a property added to one needs adding to the other.
constexpr std::string_view kOrder[] = {"BackColor", "BorderColor", "Caption", "Enabled", "Font",
                                       "ForeColor", "Max",         "Min",     "Visible"};

// Wraps a TUMBLER widget as a control object: name lookup and calls go through one DispatchTable
// shared by every instance, and the widget's Change signal becomes the control's event.
class TumblerObject final : public platform::StoredWidgetControl<TUMBLER> {
 public:
  TumblerObject() : StoredWidgetControl(new TUMBLER, kStored, kOrder) {
    // Every Change signal is raised to the container as kChangeEvent named "Change", the name the
    // demo window matches on.
    QObject::connect(&Widget(), &TUMBLER::Change, [this] { Raise(kChangeEvent, "Change"); });
    ++liveObjects;
  }
  ~TumblerObject() override { --liveObjects; }

  std::optional<std::int32_t> IdOfName(std::string_view name) const override {
    // Lookup and calls both go to the same static table, so a name's id and its handler always
    // agree.
    return Table().IdOfName(name);
  }
  Variant Invoke(std::int32_t id, platform::InvokeKind kind, Args args) override {
    return Table().Invoke(*this, id, kind, args);
  }

  void InitProperties() override {
    // The widget is reached before the ambient font is taken, as the Font getter also does before
    // reading font().
    Widget();
    TakeAmbientFont();
  }

 private:
  static const platform::DispatchTable& Table();
};

// An unchecked downcast; it holds for the table's handlers because Invoke passes *this, which is
// always a TumblerObject.
TumblerObject& Self(Dispatch& self) { return static_cast<TumblerObject&>(self); }
TUMBLER& WidgetOf(Dispatch& self) { return Self(self).Widget(); }

template <class T>
T& Arg(Args a) {
  // Takes the first argument; each setter asks for the C++ type matching the value type it
  // declares with ValueOf, e.g. I2 for Max read as std::int16_t.
  return *a[0].target<T>();
}

platform::ParamSpec ValueOf(VarType type) { return {"Value", type}; }

// The maker's contact is the project itself.
constexpr char kAboutText[] = "TUMBLER 3.0\r\nContrôle de défilement\r\nvksetup";

// About has only its call; each property has a getter, a setter that goes through MarkedLet under
// its kStored name, and the type of its value.
std::vector<platform::MemberSpec> Members() {
  constexpr VarType I2 = VarType::I2, I4 = VarType::I4, Bool = VarType::Bool, Str = VarType::String,
                    Obj = VarType::Object;
  return {
      {"About",
       dispid::About,
       {},
       [](Dispatch&, Args) -> Variant {
         // Shows the About box and returns an empty Variant.
         platform::ShowMessage(kAboutText, "A propos de TUMBLER", platform::Buttons::Ok,
                               platform::Icon::Information);
         return {};
       }},
      {"BackColor",
       dispid::BackColor,
       {},
       [](Dispatch& s, Args) -> Variant { return ColourToInt(WidgetOf(s).BackColor()); },
       [](Dispatch& s, Args a) {
         // MarkedLet receives the property's name as it is spelled in kStored, together with the
         // change to apply to the widget.
         return Self(s).MarkedLet(
             "BackColor", [&](TUMBLER& w) { w.SetBackColor(ColourFromInt(Arg<std::int32_t>(a))); });
       },
       ValueOf(I4)},
      {"BorderColor",
       dispid::BorderColor,
       {},
       [](Dispatch& s, Args) -> Variant { return ColourToInt(WidgetOf(s).BorderColor()); },
       [](Dispatch& s, Args a) {
         return Self(s).MarkedLet("BorderColor", [&](TUMBLER& w) {
           w.SetBorderColor(ColourFromInt(Arg<std::int32_t>(a)));
         });
       },
       ValueOf(I4)},
      {"Caption",
       dispid::Caption,
       {},
       [](Dispatch& s, Args) -> Variant { return WidgetOf(s).Caption().toStdString(); },
       [](Dispatch& s, Args a) {
         return Self(s).MarkedLet("Caption", [&](TUMBLER& w) {
           w.SetCaption(QString::fromStdString(Arg<std::string>(a)));
         });
       },
       ValueOf(Str)},
      {"Enabled",
       dispid::Enabled,
       {},
       [](Dispatch& s, Args) -> Variant { return WidgetOf(s).Enabled(); },
       [](Dispatch& s, Args a) {
         return Self(s).MarkedLet(
             "Enabled", [&](TUMBLER& w) { w.SetEnabled(static_cast<bool>(Arg<VBool>(a))); });
       },
       ValueOf(Bool)},
      // The control's own font object; a font set by reference is taken
      // over as a copy.
      {"Font",
       dispid::Font,
       {},
       [](Dispatch& s, Args) -> Variant {
         WidgetOf(s);
         return platform::Object(Self(s).font());
       },
       [](Dispatch& s, Args a) -> Variant {
         // Anything FontDescOf cannot read as a font is refused with a type-mismatch error before
         // anything is changed.
         const auto desc = platform::FontDescOf(a[0].toObject());
         if (!desc) throw platform::RuntimeError(platform::err::TypeMismatch);
         // The new description goes to the control's own font object; the lambda leaves the widget
         // argument unused.
         return Self(s).MarkedLet("Font", [&](TUMBLER&) { Self(s).font()->SetDesc(*desc); });
       },
       ValueOf(Obj)},
      {"ForeColor",
       dispid::ForeColor,
       {},
       [](Dispatch& s, Args) -> Variant { return ColourToInt(WidgetOf(s).ForeColor()); },
       [](Dispatch& s, Args a) {
         return Self(s).MarkedLet(
             "ForeColor", [&](TUMBLER& w) { w.SetForeColor(ColourFromInt(Arg<std::int32_t>(a))); });
       },
       ValueOf(I4)},
      {"Max",
       dispid::Max,
       {},
       [](Dispatch& s, Args) -> Variant { return WidgetOf(s).Max(); },
       [](Dispatch& s, Args a) {
         // Max is stored as given; neither setter compares Min with Max.
         return Self(s).MarkedLet("Max", [&](TUMBLER& w) { w.SetMax(Arg<std::int16_t>(a)); });
       },
       ValueOf(I2)},
      {"Min",
       dispid::Min,
       {},
       [](Dispatch& s, Args) -> Variant { return WidgetOf(s).Min(); },
       [](Dispatch& s, Args a) {
         // The widget's SetMin stores a negative minimum as 0, so after setting Min to -5 the
         // getter returns 0.
         return Self(s).MarkedLet("Min", [&](TUMBLER& w) { w.SetMin(Arg<std::int16_t>(a)); });
       },
       ValueOf(I2)},
      {"Visible",
       dispid::Visible,
       {},
       [](Dispatch& s, Args) -> Variant { return WidgetOf(s).Visible(); },
       [](Dispatch& s, Args a) {
         return Self(s).MarkedLet(
             "Visible", [&](TUMBLER& w) { w.SetVisible(static_cast<bool>(Arg<VBool>(a))); });
       },
       ValueOf(Bool)},
  };
}

const platform::DispatchTable& TumblerObject::Table() {
  // Built on first use and shared by every TumblerObject for the life of the process.
  static const platform::DispatchTable table(Members());
  return table;
}

class Factory final : public platform::com::ClassFactory {
 public:
  // Goes through CreateTumbler, so objects from the factory and from CreateTumbler are made alike.
  platform::Object CreateInstance() override { return CreateTumbler(); }
};

}  // namespace

// The count in liveObjects falls when the last owner of this shared_ptr lets the object go.
platform::Object CreateTumbler() { return std::make_shared<TumblerObject>(); }

int LiveObjects() { return liveObjects.load(); }

platform::com::ClassFactory& TumblerFactory() {
  // One factory per process, returned by reference on every call.
  static Factory factory;
  return factory;
}

}  // namespace tumbler
