/*
 * Reads and writes INI-style profile files. A Document reads its file once, up to kMaxFileSize,
 * answers lookups and takes changes in memory, and Save writes the whole text back through
 * ReplaceFile. Content keeps the text in the file's own encoding, so callers always use UTF-8
 * while the file's byte-order mark and any odd trailing byte are written back unchanged. Names are
 * trimmed of spaces and checked before a write, so they read back under the same name. The free
 * functions read the file afresh for each single get or put.
 */
#include "platform/profile.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <variant>

#include "file_io.h"
#include "ini_text.h"
#include "platform/atomic_file.h"
#include "platform/messagebox.h"
#include "utf16.h"

namespace platform::profile {

namespace {

using detail::IndexedText;
using detail::StripOuterQuotes;

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";

// Names given by callers lose their spaces (not their tabs).
std::string_view TrimSpaces(std::string_view s) {
  const std::size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  // "  a b  " becomes "a b"; a name of only spaces becomes empty.
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

std::string_view TrimTrailingSpaces(std::string_view s) {
  const std::size_t e = s.find_last_not_of(' ');
  return e == std::string_view::npos ? std::string_view{} : s.substr(0, e + 1);
}

// What a C buffer of the given size would show of a value: up to the first
// zero, at most size - 1 characters.
template <class C>
std::basic_string_view<C> FitBuffer(std::basic_string_view<C> value, std::size_t bufferSize) {
  const std::size_t zero = value.find(C(0));
  if (zero != std::basic_string_view<C>::npos) value = value.substr(0, zero);
  // One place is kept for the terminating zero, so value "abcdef" with bufferSize 4 gives "abc". A
  // size of 0 gives an empty view.
  const std::size_t room = bufferSize == 0 ? 0 : bufferSize - 1;
  return value.substr(0, std::min(room, value.size()));
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// Always false, so a caller can return its result directly; why may be null.
bool Refuse(std::string* why, const std::string& reason) {
  if (why) *why = reason;
  return false;
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// The reader trims blanks around names in the file, so a name that starts
// or ends with one would be found under another name.
bool HasBlankEnd(std::string_view name) {
  return !name.empty() && (detail::IsBlank(name.front()) || detail::IsBlank(name.back()));
}

// Names and values that would read back as something else once written.
const char* InvalidEntry(std::string_view section, std::string_view key, std::string_view value) {
  if (section.empty()) return "Empty section name";
  if (HasLineBreak(section) || section.find(']') != std::string_view::npos ||
      HasBlankEnd(section)) {
    return "Invalid section name";
  }
  if (HasLineBreak(key) || key.find('=') != std::string_view::npos || HasBlankEnd(key) ||
      (!key.empty() && (key.front() == ';' || key.front() == '['))) {
    return "Invalid key name";
  }
  if (HasLineBreak(value)) return "Invalid value: line break";
  return nullptr;
}

std::string TooLargeText() { return platform::detail::TooLargeReason(kMaxFileSize); }

// A file refused for its size is told once per run, not at every read.
void TellTooLarge(const std::filesystem::path& file) {
  static std::mutex mutex;
  // Shared by all threads for the whole run; it grows by one path for each distinct file refused.
  static std::set<std::filesystem::path> told;
  {
    const std::lock_guard lock(mutex);
    // insert reports false when the file was told before. The message is shown after the lock is
    // released, so a waiting message box does not block other readers.
    if (!told.insert(file).second) return;
  }
  ShowMessage("The file " + file.string() + " is " + TooLargeText() +
                  ": it is read as missing and never replaced.",
              file.filename().string(), Buttons::Ok, Icon::Warning);
}

}  // namespace

// The text in the file's own encoding: 8-bit (with a UTF-8 byte-order mark
// kept when there is one) or UTF-16LE after its mark, an odd last byte kept.
class Document::Content {
 public:
  explicit Content(std::string bytes) {
    if (StartsWith(bytes, kUtf16LeBom)) {
      const std::string_view body = std::string_view(bytes).substr(kUtf16LeBom.size());
      prefix_ = kUtf16LeBom;
      // Holds the odd last byte, if any: a 7-byte body gives 3 UTF-16 units, and its 7th byte goes
      // here.
      suffix_ = body.substr(body.size() - body.size() % 2);
      text_.emplace<Wide>(platform::detail::FromUtf16LeBytes(body));
      return;
    }
    if (StartsWith(bytes, kUtf8Bom)) {
      prefix_ = kUtf8Bom;
      // The mark is taken out of the text but kept in prefix_, so Bytes writes it back.
      bytes.erase(0, kUtf8Bom.size());
    }
    // Everything without a UTF-16LE mark, including an empty file, is treated as 8-bit text.
    text_.emplace<Narrow>(std::move(bytes));
  }

  // The stored value into out (blanks trimmed, outer quotes off, cut to
  // the buffer, as UTF-8) and the count of characters copied, in the
  // file's own units; nullopt when absent.
  std::optional<std::size_t> Find(std::string_view section, std::string_view key,
                                  std::size_t bufferSize, std::string& out) const {
    if (const auto* narrow = std::get_if<Narrow>(&text_)) {
      const auto found = narrow->Find(section, key);
      if (!found) return std::nullopt;
      out = FitBuffer(StripOuterQuotes(*found), bufferSize);
      // For 8-bit text the count is the number of bytes copied.
      return out.size();
    }
    const auto found = std::get<Wide>(text_).Find(platform::detail::Utf8ToUtf16(section),
                                                  platform::detail::Utf8ToUtf16(key));
    if (!found) return std::nullopt;
    const std::u16string_view fitted = FitBuffer(StripOuterQuotes(*found), bufferSize);
    out = platform::detail::Utf16ToUtf8(fitted);
    // Counted in UTF-16 units, so it can be smaller than out.size(): "é" gives 1 here but 2 bytes
    // in out.
    return fitted.size();
  }

  void Set(std::string_view section, std::string_view key, std::string_view value) {
    if (auto* narrow = std::get_if<Narrow>(&text_)) {
      narrow->Set(section, key, value);
      return;
    }
    std::get<Wide>(text_).Set(platform::detail::Utf8ToUtf16(section),
                              platform::detail::Utf8ToUtf16(key),
                              platform::detail::Utf8ToUtf16(value));
  }

  std::string Bytes() const {
    std::string body = std::holds_alternative<Narrow>(text_)
                           ? std::get<Narrow>(text_).Render()
                           : platform::detail::ToUtf16LeBytes(std::get<Wide>(text_).Render());
    // prefix, body and suffix put together in the order they were split.
    return std::string(prefix_) + body + suffix_;
  }

 private:
  using Narrow = IndexedText<char>;
  using Wide = IndexedText<char16_t>;

  // Always points at one of the constant marks above, or is empty.
  std::string_view prefix_;
  std::string suffix_;
  // The constructor always sets Narrow or Wide; the monostate is never left in place.
  std::variant<std::monostate, Narrow, Wide> text_;
};

Document::Document(std::filesystem::path file)
    : file_(std::move(file)), content_(std::make_unique<Content>(std::string())) {}
Document::~Document() = default;
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;

Document Document::Read(const std::filesystem::path& file) {
  Document document(file);
  platform::detail::ReadResult read = platform::detail::ReadRegularFile(file, kMaxFileSize);
  // Any other status leaves found_ false and the content empty, so a later Save creates the file.
  if (read.status == platform::detail::ReadStatus::Read) {
    document.found_ = true;
    document.content_ = std::make_unique<Content>(std::move(read.bytes));
  } else if (read.status == platform::detail::ReadStatus::Refused) {
    // Kept so Save refuses, and the refused file is never overwritten.
    document.refusal_ = read.why;
    if (read.tooLarge) TellTooLarge(file);
  }
  return document;
}

Document Document::Empty(const std::filesystem::path& file) {
  Document document(file);
  // Marked as changed even before any Put.
  document.changed_ = true;
  return document;
}

std::size_t Document::GetString(std::string_view section, std::string_view key,
                                std::string_view def, std::string& out,
                                std::size_t bufferSize) const {
  section = TrimSpaces(section);
  key = TrimSpaces(key);
  // An empty section or key is never looked up and always yields the default.
  if (!section.empty() && !key.empty()) {
    if (const auto count = content_->Find(section, key, bufferSize, out)) return *count;
  }
  // Only trailing spaces are taken off the default, then it is cut to the buffer like a stored
  // value; the count is in bytes.
  out = FitBuffer(TrimTrailingSpaces(def), bufferSize);
  return out.size();
}

std::string Document::Get(std::string_view section, std::string_view key, std::string_view def,
                          std::size_t bufferSize) const {
  std::string out;
  GetString(section, key, def, out, bufferSize);
  return out;
}

bool Document::HasKey(std::string_view section, std::string_view key) const {
  section = TrimSpaces(section);
  key = TrimSpaces(key);
  std::string ignored;
  // The lookup here only tells whether the key exists; the copied value is thrown away.
  return !section.empty() && !key.empty() &&
         content_->Find(section, key, kDefaultBuffer, ignored).has_value();
}

bool Document::Put(std::string_view section, std::string_view key, std::string_view value,
                   std::string* why) {
  section = TrimSpaces(section);
  key = TrimSpaces(key);
  // The checks run on the trimmed names, so " key " is stored as "key".
  if (const char* reason = InvalidEntry(section, key, value)) return Refuse(why, reason);
  content_->Set(section, key, value);
  changed_ = true;
  return true;
}

bool Document::Save(std::string* why) const {
  // Checked first, so a refused file is never replaced, even if it was changed.
  if (!refusal_.empty()) return Refuse(why, refusal_);
  const std::string bytes = content_->Bytes();
  // The limit applies to the full bytes, marks included.
  if (bytes.size() > kMaxFileSize) return Refuse(why, "would grow " + TooLargeText());
  return ReplaceFile(file_, bytes, why);
}

std::size_t GetString(std::string_view section, std::string_view key, std::string_view def,
                      std::string& out, std::size_t bufferSize, const std::filesystem::path& file) {
  // Nothing is cached: each call reads the file again.
  return Document::Read(file).GetString(section, key, def, out, bufferSize);
}

std::string Get(const std::filesystem::path& file, std::string_view section, std::string_view key,
                std::string_view def, std::size_t bufferSize) {
  return Document::Read(file).Get(section, key, def, bufferSize);
}

std::string WhyNotWritable(const std::filesystem::path& file) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  // If the size cannot be read, for instance because the file is missing, the answer comes from
  // WhyNotReplaceable alone.
  if (!ec && size > kMaxFileSize) return TooLargeText();
  return WhyNotReplaceable(file);
}

bool Put(const std::filesystem::path& file, std::string_view section, std::string_view key,
         std::string_view value, std::string* why) {
  Document document = Document::Read(file);
  // Save runs only if Put accepted the entry, so why holds the first refusal.
  return document.Put(section, key, value, why) && document.Save(why);
}

}  // namespace platform::profile
