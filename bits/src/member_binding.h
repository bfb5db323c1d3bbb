#pragma once
// One dispatch-table row per member function: the parameters a client sees
// and the unpacking of the argument slots both follow the function's own
// signature. A T& parameter is passed by reference (in/out), a T or const T&
// by value; its C++ type gives its automation type. The trailing parameters a
// member needs from its object (the library folder, the heating port) are
// filled from the object and never seen by the client.
#include <cstddef>
#include <filesystem>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "bits/bits_object.h"
#include "bits/heating_io.h"
#include "platform/dispatch.h"

namespace bits::binding {

template <class T>
inline constexpr bool kUnsupported = false;

template <class T>
constexpr platform::VarType TypeOf() {
  using platform::VarType;
  if constexpr (std::is_same_v<T, std::int16_t>)
    return VarType::I2;
  else if constexpr (std::is_same_v<T, std::int32_t>)
    return VarType::I4;
  else if constexpr (std::is_same_v<T, float>)
    return VarType::R4;
  else if constexpr (std::is_same_v<T, double>)
    return VarType::R8;
  else if constexpr (std::is_same_v<T, platform::VBool>)
    return VarType::Bool;
  else if constexpr (std::is_same_v<T, std::string>)
    return VarType::String;
  else if constexpr (std::is_same_v<T, platform::Variant>)
    return VarType::Variant;
  else if constexpr (std::is_same_v<T, platform::FloatArray>)
    return VarType::FloatArray;
  else if constexpr (std::is_same_v<T, platform::Int16Array>)
    return VarType::Int16Array;
  else
    static_assert(kUnsupported<T>, "no automation type for this parameter");
}

// Parameters the object supplies.
template <class P>
inline constexpr bool kFromObject = std::is_same_v<std::remove_cvref_t<P>, std::filesystem::path> ||
                                    std::is_same_v<std::remove_cvref_t<P>, HeatingIo>;

template <class F>
struct Signature;
template <class R, class... P>
struct Signature<R (*)(P...)> {
  using Return = R;
  using Params = std::tuple<P...>;
  static constexpr std::size_t kCount = sizeof...(P);
  static constexpr std::size_t kClientCount = (std::size_t{0} + ... + (kFromObject<P> ? 0 : 1));
};

// Slot of the I-th C++ parameter among the client's arguments.
template <class Params, std::size_t I>
constexpr std::size_t SlotOf() {
  return []<std::size_t... J>(std::index_sequence<J...>) {
    return (std::size_t{0} + ... + (kFromObject<std::tuple_element_t<J, Params>> ? 0 : 1));
  }
  (std::make_index_sequence<I>{});
}

inline const BitsEnvironment& Environment(platform::Dispatch& self) {
  return static_cast<BitsObject&>(self).environment();
}

inline HeatingIo& HeatingOf(platform::Dispatch& self) {
  HeatingIo* io = Environment(self).heating;
  return io != nullptr ? *io : LibraryHeatingIo();
}

// Each slot holds exactly its parameter's type (the dispatch table saw to it).
template <class P, std::size_t Slot>
decltype(auto) Argument(platform::Dispatch& self, std::span<platform::Variant> slots) {
  using T = std::remove_cvref_t<P>;
  if constexpr (std::is_same_v<T, std::filesystem::path>) {
    return (Environment(self).libraryDir);
  } else if constexpr (std::is_same_v<T, HeatingIo>) {
    return HeatingOf(self);
  } else {
    return *slots[Slot].template target<T>();
  }
}

template <auto F>
platform::Variant Call(platform::Dispatch& self, std::span<platform::Variant> slots) {
  using S = Signature<decltype(F)>;
  return [&]<std::size_t... I>(std::index_sequence<I...>)->platform::Variant {
    if constexpr (std::is_void_v<typename S::Return>) {
      F(Argument<std::tuple_element_t<I, typename S::Params>, SlotOf<typename S::Params, I>()>(
          self, slots)...);
      return {};
    } else {
      return F(
          Argument<std::tuple_element_t<I, typename S::Params>, SlotOf<typename S::Params, I>()>(
              self, slots)...);
    }
  }
  (std::make_index_sequence<S::kCount>{});
}

// A parameter's name, and the value it takes when the client leaves it out.
struct Param {
  Param(const char* name) : name(name) {}  // NOLINT: a plain name reads best in the table
  Param(const char* name, platform::Variant defaultValue)
      : name(name), optional(true), defaultValue(std::move(defaultValue)) {}
  std::string_view name;
  bool optional = false;
  platform::Variant defaultValue;
};

template <class P>
platform::ParamSpec SpecOf(const Param& param) {
  constexpr bool byReference =
      std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>>;
  return {param.name, TypeOf<std::remove_cvref_t<P>>(), byReference, param.optional,
          param.defaultValue};
}

// The row of member function F, published as `name` with the parameter names
// given in order (one per parameter the client passes).
template <auto F, class... Names>
platform::MemberSpec Member(std::string_view name, Names... names) {
  using S = Signature<decltype(F)>;
  static_assert(sizeof...(Names) == S::kClientCount, "one name per client parameter");
  const Param params[] = {Param(names)..., Param("")};
  std::vector<platform::ParamSpec> specs;
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (
        [&] {
          using P = std::tuple_element_t<I, typename S::Params>;
          if constexpr (!kFromObject<P>) {
            specs.push_back(SpecOf<P>(params[SlotOf<typename S::Params, I>()]));
          }
        }(),
        ...);
  }
  (std::make_index_sequence<S::kCount>{});
  return {name, 0, std::move(specs), &Call<F>};
}

}  // namespace bits::binding
