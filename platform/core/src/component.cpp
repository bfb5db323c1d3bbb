/*
 * Keeps a process-wide registry of component classes and type libraries in an INI-style store
 * file, and creates objects by loading the server library a class names. A class has a section
 * named after its CLSID text holding its ProgID, server path and threading model, and a section
 * named after its ProgID points back to the CLSID; type libraries get sections under "TypeLib\".
 * Reads fetch one value at a time, writes read the whole store and save it once through
 * profile::Document, and removals rewrite the file without the given sections through ReplaceFile.
 * CreateObject follows the ProgID to the CLSID to the library, then asks that library's
 * DllGetClassObject for a factory.
 */
#include "platform/component.h"

#include <dlfcn.h>
#include <stdlib.h>

#include <mutex>

#include "file_io.h"
#include "ini_text.h"
#include "platform/atomic_file.h"
#include "platform/dispatch.h"
#include "platform/paths.h"
#include "platform/profile.h"

namespace platform::com {

namespace {

constexpr char kRegistryFileName[] = "vkregistry.ini";
constexpr char kProgIdKey[] = "ProgID";
constexpr char kClsidKey[] = "CLSID";
constexpr char kServerKey[] = "InprocServer32";
constexpr char kThreadingKey[] = "ThreadingModel";
constexpr char kNameKey[] = "Name";
constexpr char kVersionKey[] = "Version";
constexpr char kLocaleKey[] = "LCID";
constexpr char kLibraryKey[] = "Library";
// Values longer than this (long library paths) still read back whole.
constexpr std::size_t kValueBuffer = 4096;

// The store is one per process, as the system registry it stands in for.
struct StoreLocation {
  // The mutex guards only the override; StorePath copies the override under the lock and reads
  // everything else without it.
  std::mutex mutex;
  std::filesystem::path overridden;
};
StoreLocation& Location() {
  static StoreLocation location;
  return location;
}

// Any character that is not a hex digit gives -1, which makes Guid::Parse reject the text.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Section names use ToString's braced upper-case form, so a GUID parsed from lower-case text finds
// the same section.
std::string ClassSection(const Guid& clsid) { return "CLSID\\" + clsid.ToString(); }
std::string TypeLibSection(const Guid& libid) { return "TypeLib\\" + libid.ToString(); }

std::string Read(std::string_view section, std::string_view key) {
  // An empty default is passed, so callers treat an empty result as a missing value.
  return profile::Get(StorePath(), section, key, {}, kValueBuffer);
}

// The entries go in together, in one replacement of the store.
bool WriteAll(std::initializer_list<profile::Entry> entries, std::string* why) {
  // Every Put is applied to the in-memory copy, and the store is saved only after all of them
  // succeed; a failed Put returns before anything is written.
  profile::Document store = profile::Document::Read(StorePath());
  for (const profile::Entry& entry : entries) {
    if (!store.Put(entry, why)) return false;
  }
  return store.Save(why);
}

// Takes whole sections out of the store file; every other line stays.
bool RemoveSections(std::initializer_list<std::string_view> sections, std::string* why) {
  // Works on raw lines rather than a parsed document, so kept lines are copied byte for byte.
  const std::filesystem::path file = StorePath();
  const detail::ReadResult read = detail::ReadRegularFile(file, profile::kMaxFileSize);
  // A missing store counts as success.
  if (read.status == detail::ReadStatus::Missing) return true;  // no store: nothing to remove
  if (read.status == detail::ReadStatus::Refused) {
    if (why) *why = read.why;
    return false;
  }
  const std::string_view text = read.bytes;
  std::string kept;
  kept.reserve(text.size());
  profile::detail::LineReader<char> reader(text);
  profile::detail::Line line;
  // dropping switches on at a header whose name matches one of the sections and off at the next
  // header that does not match. Lines before the first header are always kept.
  bool dropping = false;
  bool changed = false;
  while (reader.Next(line)) {
    const auto c = profile::detail::Classify(text.substr(line.begin, line.end - line.begin));
    if (c.kind == profile::detail::LineKind::Section) {
      dropping = false;
      for (std::string_view s : sections) {
        if (profile::detail::SameName(c.name, s)) dropping = true;
      }
    }
    if (dropping) {
      changed = true;
    } else {
      // Copying up to line.next keeps each kept line's own line ending.
      kept.append(text.substr(line.begin, line.next - line.begin));
    }
  }
  // When no section matched, the file is not rewritten.
  if (!changed) return true;
  return ReplaceFile(file, kept, why);
}

// A library inside the store's folder is kept relative to it, so a program
// folder copied elsewhere still finds its own servers.
std::string StoredLibraryPath(const std::filesystem::path& library) {
  std::error_code ec;
  const std::filesystem::path base =
      std::filesystem::weakly_canonical(StorePath().parent_path(), ec);
  const std::filesystem::path full = std::filesystem::weakly_canonical(library, ec);
  // A relative library, or a path that cannot be canonicalized, is stored exactly as given.
  if (ec || !library.is_absolute()) return library.string();
  const std::filesystem::path relative = full.lexically_relative(base);
  // For example, with the store at /opt/app/vkregistry.ini, /opt/app/bin/srv.so is stored as
  // "bin/srv.so". /usr/lib/srv.so is relative to the store folder as "../../usr/lib/srv.so", which
  // starts with "..", so it is stored absolute.
  if (relative.empty() || *relative.begin() == "..") return library.string();
  return relative.string();
}

std::filesystem::path LoadedLibraryPath(const std::string& stored) {
  const std::filesystem::path path = stored;
  // Any relative stored value, including one registered as relative, is resolved against the
  // store's folder rather than the working directory.
  return path.is_relative() ? StorePath().parent_path() / path : path;
}

}  // namespace

// Accepts 36 characters with dashes at 8, 13, 18 and 23, optionally wrapped in braces. The hex
// pairs fill the 16 bytes in text order: 4 pairs, dash, 2, dash, 2, dash, 2, dash, 6. The last
// pair starts at index 34, so text[i + 1] stays in range.
std::optional<Guid> Guid::Parse(std::string_view text) {
  if (text.size() == 38 && text.front() == '{' && text.back() == '}') {
    text = text.substr(1, 36);
  }
  if (text.size() != 36) return std::nullopt;
  Guid g;
  std::size_t byte = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (text[i] != '-') return std::nullopt;
      ++i;
      continue;
    }
    const int hi = HexValue(text[i]);
    const int lo = HexValue(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    g.bytes[byte++] = static_cast<std::uint8_t>(hi * 16 + lo);
    i += 2;
  }
  return g;
}

// Writes the dashes before bytes 4, 6, 8 and 10, matching the layout Parse expects, so
// Parse(ToString()) gives back the same bytes.
std::string Guid::ToString() const {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string s = "{";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) s += '-';
    s += kDigits[bytes[i] >> 4];
    s += kDigits[bytes[i] & 0xF];
  }
  s += '}';
  return s;
}

// The override from SetStorePath comes first, then a non-empty VK_REGISTRY, then the file in
// ProgramDir. The path is worked out again on every call, so each read or write follows a later
// change.
std::filesystem::path StorePath() {
  StoreLocation& location = Location();
  {
    std::lock_guard lock(location.mutex);
    if (!location.overridden.empty()) return location.overridden;
  }
  if (const char* env = ::getenv("VK_REGISTRY"); env != nullptr && *env != '\0') return env;
  return ProgramDir() / kRegistryFileName;
}

// An empty path clears the override, so StorePath falls back to the environment and the program
// folder.
void SetStorePath(const std::filesystem::path& file) {
  StoreLocation& location = Location();
  std::lock_guard lock(location.mutex);
  location.overridden = file;
}

bool RegisterClass(const ClassEntry& entry, std::string* why) {
  const std::string section = ClassSection(entry.clsid);
  // All four entries go in with one save. FindByProgId and UnregisterClass rely on the back-link
  // from the ProgID section.
  return WriteAll({{section, kProgIdKey, entry.progId},
                   {section, kServerKey, StoredLibraryPath(entry.library)},
                   {section, kThreadingKey, entry.threadingModel},
                   {entry.progId, kClsidKey, entry.clsid.ToString()}},
                  why);
}

bool UnregisterClass(const Guid& clsid, std::string* why) {
  const std::string section = ClassSection(clsid);
  const std::string progId = Read(section, kProgIdKey);
  // A ProgID that another class has taken over since stays.
  const bool progIdIsOurs = !progId.empty() && Guid::Parse(Read(progId, kClsidKey)) == clsid;
  // Both sections are removed in one rewrite. An empty ProgID, or one whose CLSID does not parse
  // back to this class, leaves only the class section to remove.
  if (progIdIsOurs) return RemoveSections({section, progId}, why);
  return RemoveSections({section}, why);
}

std::optional<ClassEntry> FindByClsid(const Guid& clsid) {
  const std::string section = ClassSection(clsid);
  ClassEntry entry;
  entry.clsid = clsid;
  const std::string library = Read(section, kServerKey);
  // A class counts as registered only when it has a server path; its ProgID and threading model
  // may come back empty.
  if (library.empty()) return std::nullopt;
  entry.library = LoadedLibraryPath(library);
  entry.progId = Read(section, kProgIdKey);
  entry.threadingModel = Read(section, kThreadingKey);
  return entry;
}

std::string ReadValue(std::string_view key, std::string_view valueName) {
  return Read(key, valueName);
}

bool WriteValue(std::string_view key, std::string_view valueName, std::string_view value,
                std::string* why) {
  // Gives raw access to any section and key; a write is a one-entry WriteAll.
  return WriteAll({{std::string(key), std::string(valueName), std::string(value)}}, why);
}

std::optional<ClassEntry> FindByProgId(std::string_view progId) {
  // An empty ProgID is rejected before any section is read, and a CLSID value that does not parse
  // also gives nullopt.
  if (progId.empty()) return std::nullopt;
  const std::optional<Guid> clsid = Guid::Parse(Read(progId, kClsidKey));
  if (!clsid) return std::nullopt;
  return FindByClsid(*clsid);
}

bool RegisterTypeLib(const TypeLibEntry& entry, std::string* why) {
  const std::string section = TypeLibSection(entry.libid);
  return WriteAll({{section, kNameKey, entry.name},
                   {section, kVersionKey, entry.version},
                   {section, kLocaleKey, entry.locale},
                   {section, kLibraryKey, StoredLibraryPath(entry.library)}},
                  why);
}

bool UnregisterTypeLib(const Guid& libid, std::string* why) {
  return RemoveSections({TypeLibSection(libid)}, why);
}

std::optional<TypeLibEntry> FindTypeLib(const Guid& libid) {
  const std::string section = TypeLibSection(libid);
  TypeLibEntry entry;
  entry.libid = libid;
  const std::string library = Read(section, kLibraryKey);
  // As with classes, only the Library value decides whether the type library is registered.
  if (library.empty()) return std::nullopt;
  entry.library = LoadedLibraryPath(library);
  entry.name = Read(section, kNameKey);
  entry.version = Read(section, kVersionKey);
  entry.locale = Read(section, kLocaleKey);
  return entry;
}

Object CreateObject(std::string_view progId) {
  const std::optional<ClassEntry> entry = FindByProgId(progId);
  // Every failure along the way raises CannotCreateObject.
  if (!entry) throw RuntimeError(err::CannotCreateObject);
  // Loaded servers stay loaded for the life of the process.
  void* handle = ::dlopen(entry->library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) throw RuntimeError(err::CannotCreateObject);
  auto getClassObject = reinterpret_cast<DllGetClassObjectFn>(::dlsym(handle, "DllGetClassObject"));
  if (getClassObject == nullptr) throw RuntimeError(err::CannotCreateObject);
  ClassFactory* factory = nullptr;
  // The call must return kOk and also supply a non-null factory.
  if (getClassObject(&entry->clsid, &factory) != kOk || factory == nullptr) {
    throw RuntimeError(err::CannotCreateObject);
  }
  Object object = factory->CreateInstance();
  if (!object) throw RuntimeError(err::CannotCreateObject);
  return object;
}

}  // namespace platform::com
