/*
 * Makes late-bound calls by member name. A DispatchTable maps names to dispids case-insensitively
 * through an open-addressing hash table, and its Invoke converts the caller's arguments to each
 * declared parameter type before calling the member's function or put handler. InvokeByName,
 * GetProperty and SetProperty resolve the name through the object's IdOfName, then call the
 * object's Invoke. RuntimeError carries an error number whose text comes from a fixed table.
 */
#include "platform/dispatch.h"

#include <new>

namespace platform {

namespace {

struct ErrorText {
  int number;
  const char* text;
};

constexpr ErrorText kErrorTexts[] = {
    {err::InvalidCall, "Invalid procedure call or argument"},
    {err::Overflow, "Overflow"},
    {7, "Out of memory"},
    {err::SubscriptOutOfRange, "Subscript out of range"},
    {err::DivisionByZero, "Division by zero"},
    {err::TypeMismatch, "Type mismatch"},
    {err::FileNotLoaded, "Error in loading DLL"},
    {err::BadFileName, "Bad file name or number"},
    {err::FileNotFound, "File not found"},
    {err::DeviceIoError, "Device I/O error"},
    {61, "Disk full"},
    {err::InputPastEnd, "Input past end of file"},
    {err::PermissionDenied, "Permission denied"},
    {err::PathFileAccessError, "Path/File access error"},
    {err::PathNotFound, "Path not found"},
    {err::ObjectNotSet, "Object variable or With block variable not set"},
    {err::InvalidPropertyValue, "Invalid property value"},
    {err::ObjectRequired, "Object required"},
    {err::CannotCreateObject, "ActiveX component can't create object"},
    {err::NoSuchMember, "Object doesn't support this property or method"},
    {err::ArgumentNotOptional, "Argument not optional"},
    {err::WrongArgumentCount, "Wrong number of arguments or invalid property assignment"},
};

// Folds only ASCII letters; other bytes must match exactly.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// The slot a member receives for one declared parameter.
Variant SlotFor(const ParamSpec& param, const Variant& arg) {
  // An in-out argument passed by reference whose referenced type already matches is passed on
  // unchanged, so the member writes to the caller's variable. Every other argument is converted to
  // the parameter type.
  if (param.inOut && arg.isByRef()) {
    const VarType refType = arg.refType();
    if (refType == param.type) return arg;
  }
  return arg.convertedTo(param.type);
}

// Up to N variants built in place and destroyed with the buffer.
template <std::size_t N>
class SlotBuffer {
 public:
  SlotBuffer() = default;
  SlotBuffer(const SlotBuffer&) = delete;
  SlotBuffer& operator=(const SlotBuffer&) = delete;
  // Destroys only the count_ variants that Add constructed.
  ~SlotBuffer() {
    for (std::size_t i = 0; i < count_; ++i) data()[i].~Variant();
  }
  void Add(Variant&& v) {
    // The DispatchTable constructor rejects members whose parameters plus put value exceed
    // kMaxParams, which keeps Invoke's calls to Add within N.
    new (&storage_[count_ * sizeof(Variant)]) Variant(std::move(v));
    ++count_;
  }
  std::span<Variant> span() { return {data(), count_}; }

 private:
  Variant* data() { return std::launder(reinterpret_cast<Variant*>(storage_)); }
  // Raw aligned storage, so no Variant is constructed for slots that are never used.
  alignas(Variant) unsigned char storage_[N * sizeof(Variant)];
  std::size_t count_ = 0;
};

}  // namespace

std::string ErrorDescription(int number) {
  for (const ErrorText& e : kErrorTexts) {
    if (e.number == number) return e.text;
  }
  // Any number not in the table gets this generic text.
  return "Application-defined or object-defined error";
}

RuntimeError::RuntimeError(int number, const std::string& description)
    : std::runtime_error(description), number_(number) {}

RuntimeError::RuntimeError(int number) : RuntimeError(number, ErrorDescription(number)) {}

Variant InvokeByName(Dispatch& object, std::string_view name, std::span<Variant> args,
                     InvokeKind kind) {
  const std::optional<std::int32_t> id = object.IdOfName(name);
  if (!id) throw RuntimeError(err::NoSuchMember);
  // args go through as a span, so values a member writes into them reach the caller.
  return object.Invoke(*id, kind, args);
}

Variant CallByName(Dispatch& object, std::string_view name, std::vector<Variant> args,
                   InvokeKind kind) {
  // The vector is this function's own, so the caller never sees what the member writes into the
  // argument slots.
  return InvokeByName(object, name, std::span<Variant>(args), kind);
}

Variant GetProperty(Dispatch& object, std::string_view name) {
  return InvokeByName(object, name, {}, InvokeKind::PropertyGet);
}

void SetProperty(Dispatch& object, std::string_view name, Variant value) {
  // The value goes as the only argument, which Invoke treats as the put value.
  InvokeByName(object, name, std::span<Variant>(&value, 1), InvokeKind::PropertyPut);
}

// FNV-1a over the lower-case letters.
std::uint32_t DispatchTable::HashOf(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (char c : name) {
    h ^= static_cast<unsigned char>(Lower(c));
    h *= 16777619u;
  }
  return h;
}

DispatchTable::DispatchTable(std::vector<MemberSpec> members) : members_(std::move(members)) {
  // The size is the smallest power of two that is at least 16 and at least twice the member count,
  // so the table is never more than half full and a probe always reaches an empty bucket. For
  // example, 20 members give 16 → 32 → 64.
  std::size_t size = 16;
  while (size < members_.size() * 2) size *= 2;
  buckets_.assign(size, -1);
  for (std::size_t i = 0; i < members_.size(); ++i) {
    if (members_[i].params.size() + (members_[i].put != nullptr ? 1 : 0) > kMaxParams) {
      throw std::logic_error("too many parameters for a dispatch member");
    }
    std::size_t b = HashOf(members_[i].name) & (size - 1);
    while (buckets_[b] >= 0) b = (b + 1) & (size - 1);
    buckets_[b] = static_cast<std::int16_t>(i);
  }
  if (!members_.empty()) {
    firstId_ = members_.front().dispid;
    // Dispids that run firstId, firstId+1 and so on in table order let Find index the table
    // directly.
    contiguousIds_ = true;
    for (std::size_t i = 0; i < members_.size(); ++i) {
      if (members_[i].dispid != firstId_ + static_cast<std::int32_t>(i)) contiguousIds_ = false;
    }
  }
}

namespace {

std::vector<MemberSpec> Numbered(std::int32_t firstId, std::vector<MemberSpec> members) {
  for (std::size_t i = 0; i < members.size(); ++i) {
    // Any dispids already in the specs are replaced.
    members[i].dispid = firstId + static_cast<std::int32_t>(i);
  }
  return members;
}

}  // namespace

DispatchTable::DispatchTable(std::int32_t firstId, std::vector<MemberSpec> members)
    : DispatchTable(Numbered(firstId, std::move(members))) {}

std::optional<std::int32_t> DispatchTable::IdOfName(std::string_view name) const {
  const std::size_t mask = buckets_.size() - 1;
  // An empty bucket ends the probe, so a name that is not there costs one chain; a table with no
  // members has only empty buckets.
  for (std::size_t b = HashOf(name) & mask; buckets_[b] >= 0; b = (b + 1) & mask) {
    const MemberSpec& m = members_[static_cast<std::size_t>(buckets_[b])];
    if (SameName(m.name, name)) return m.dispid;
  }
  return std::nullopt;
}

const MemberSpec* DispatchTable::Find(std::int32_t dispid) const {
  if (contiguousIds_) {
    // For example, with firstId 100 and 3 members, dispid 102 gives index 2 and 103 gives null.
    const std::int64_t index = static_cast<std::int64_t>(dispid) - firstId_;
    if (index < 0 || index >= static_cast<std::int64_t>(members_.size())) return nullptr;
    return &members_[static_cast<std::size_t>(index)];
  }
  // Non-contiguous ids are scanned, and the first match wins.
  for (const MemberSpec& m : members_) {
    if (m.dispid == dispid) return &m;
  }
  return nullptr;
}

Variant DispatchTable::Invoke(Dispatch& self, std::int32_t dispid, InvokeKind kind,
                              std::span<Variant> args) const {
  const MemberSpec* member = Find(dispid);
  if (member == nullptr) throw RuntimeError(err::NoSuchMember);
  const bool put = kind == InvokeKind::PropertyPut;
  if ((put ? member->put : member->function) == nullptr) throw RuntimeError(err::NoSuchMember);
  // A put needs at least the value, which is always the last argument.
  if (put && args.empty()) throw RuntimeError(err::ArgumentNotOptional);
  // For a put, the parameters exclude that trailing value.
  const std::span<Variant> given = put ? args.first(args.size() - 1) : args;
  const std::vector<ParamSpec>& params = member->params;
  if (given.size() > params.size()) throw RuntimeError(err::WrongArgumentCount);

  // Only as many slots as the member declares, on the stack.
  SlotBuffer<kMaxParams> slots;
  for (std::size_t i = 0; i < params.size(); ++i) {
    // A Missing argument counts as omitted, so an optional parameter can be skipped in the middle
    // of the list.
    if (i < given.size() && !given[i].isMissing()) {
      slots.Add(SlotFor(params[i], given[i]));
    } else if (params[i].optional) {
      slots.Add(params[i].defaultValue.convertedTo(
          params[i].defaultValue.isMissing() ? VarType::Missing : params[i].type));
    } else {
      throw RuntimeError(err::ArgumentNotOptional);
    }
  }
  if (!put) return member->function(self, slots.span());
  // The put value is converted by the member's value spec and goes after the parameters.
  slots.Add(SlotFor(member->value, args.back()));
  return member->put(self, slots.span());
}

}  // namespace platform
