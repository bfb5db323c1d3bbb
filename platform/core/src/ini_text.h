#pragma once
// Profile text in memory: its lines, how each reads, finding a value and
// writing one, over 8-bit text or UTF-16 code units alike. Names compare
// without regard to ASCII case.
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform::profile::detail {

template <class C>
using View = std::basic_string_view<C>;

template <class C>
constexpr bool IsBlank(C c) {
  return c == C(' ') || c == C('\t');
}

template <class C>
View<C> TrimBlanks(View<C> s) {
  std::size_t b = 0;
  std::size_t e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

template <class C>
constexpr C FoldCase(C c) {
  return (c >= C('a') && c <= C('z')) ? C(c - C('a') + C('A')) : c;
}

template <class C>
bool SameName(View<C> a, View<C> b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  }
  return true;
}

// One physical line: its text is [begin, end), its line end [end, next).
struct Line {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::size_t next = 0;
  bool hasLineEnd() const { return next > end; }
};

// Walks the lines of a text; CRLF, LF and a lone CR all end a line.
template <class C>
class LineReader {
 public:
  explicit LineReader(View<C> text) : text_(text) {}
  bool Next(Line& line) {
    if (pos_ >= text_.size()) return false;
    line.begin = pos_;
    std::size_t i = pos_;
    while (i < text_.size() && text_[i] != C('\r') && text_[i] != C('\n')) ++i;
    line.end = i;
    if (i < text_.size()) {
      const bool crlf = text_[i] == C('\r') && i + 1 < text_.size() && text_[i + 1] == C('\n');
      i += crlf ? 2 : 1;
    }
    line.next = i;
    pos_ = i;
    return true;
  }

 private:
  View<C> text_;
  std::size_t pos_ = 0;
};

enum class LineKind { Blank, Section, Key, Other };

template <class C>
struct Classified {
  LineKind kind = LineKind::Other;
  View<C> name;   // section or key name, blanks trimmed
  View<C> value;  // key value, blanks trimmed
};

template <class C>
Classified<C> Classify(View<C> line) {
  const View<C> t = TrimBlanks(line);
  if (t.empty()) return {LineKind::Blank, {}, {}};
  if (t.front() == C(';')) return {LineKind::Other, {}, {}};
  if (t.front() == C('[')) {
    const std::size_t close = t.find(C(']'));
    if (close != View<C>::npos) return {LineKind::Section, TrimBlanks(t.substr(1, close - 1)), {}};
  }
  const std::size_t eq = t.find(C('='));
  if (eq == View<C>::npos) return {LineKind::Other, {}, {}};
  return {LineKind::Key, TrimBlanks(t.substr(0, eq)), TrimBlanks(t.substr(eq + 1))};
}

// One outer pair of matching quotes comes off a value.
template <class C>
View<C> StripOuterQuotes(View<C> value) {
  if (value.size() >= 2 && value.front() == value.back() &&
      (value.front() == C('"') || value.front() == C('\''))) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// Hashing and equality of names without regard to ASCII case.
template <class C>
struct NameHash {
  std::size_t operator()(View<C> name) const {
    std::size_t hash = 14695981039346656037ull;  // FNV-1a
    for (const C c : name) {
      hash ^= static_cast<std::size_t>(FoldCase(c));
      hash *= 1099511628211ull;
    }
    return hash;
  }
};
template <class C>
struct NameEqual {
  bool operator()(View<C> a, View<C> b) const { return SameName(a, b); }
};

// A profile text split into lines once, its sections indexed by name, so a
// lookup or an edit costs the size of one section, not of the whole file.
// Only the first section of a given name is ever consulted.
template <class C>
class IndexedText {
 public:
  explicit IndexedText(std::basic_string<C> text) : source_(std::move(text)) {
    LineReader<C> reader(source_);
    Line line;
    while (reader.Next(line)) {
      const LineRef ref{View<C>(source_).substr(line.begin, line.end - line.begin),
                        View<C>(source_).substr(line.end, line.next - line.end)};
      const Classified<C> c = Classify(ref.text);
      if (c.kind == LineKind::Section) AddSection(c.name);
      if (sections_.empty()) {
        preamble_.push_back(ref);
        continue;
      }
      Section& section = sections_.back();
      if (c.kind == LineKind::Key) section.keys.push_back({c.name, section.lines.size()});
      section.lines.push_back(ref);
    }
  }
  // Lines point into source_: the object stays where it was made.
  IndexedText(const IndexedText&) = delete;
  IndexedText& operator=(const IndexedText&) = delete;

  // The value of [section] key as written (blanks trimmed, quotes still
  // on), or nullopt when the section or the key is missing.
  std::optional<View<C>> Find(View<C> section, View<C> key) const {
    const Section* s = FindSection(section);
    if (s == nullptr) return std::nullopt;
    for (const KeyRef& k : s->keys) {
      if (SameName(k.name, key)) return Classify(s->lines[k.line].text).value;
    }
    return std::nullopt;
  }

  // Sets [section] key: the key's line rewritten in place (keeping the
  // file's spelling of the name), or a new line after the section's last key
  // (after its header when it has none), or a new section at the end. Every
  // other line stays as it is, line end included.
  void Set(View<C> section, View<C> key, View<C> value) {
    if (Section* s = FindSection(section)) {
      for (KeyRef& k : s->keys) {
        if (!SameName(k.name, key)) continue;
        s->lines[k.line] = KeyLine(k.name, value);
        k.name = s->lines[k.line].text.substr(0, k.name.size());
        return;
      }
      // After the last key, so no key line moves; after the header if none.
      const std::size_t insertAfter = s->keys.empty() ? 0 : s->keys.back().line;
      EndLine(s->lines[insertAfter]);
      const LineRef added = KeyLine(key, value);
      s->lines.insert(s->lines.begin() + static_cast<std::ptrdiff_t>(insertAfter) + 1, added);
      s->keys.push_back({added.text.substr(0, key.size()), insertAfter + 1});
      return;
    }
    std::vector<LineRef>& last = sections_.empty() ? preamble_ : sections_.back().lines;
    if (!last.empty()) EndLine(last.back());
    std::basic_string<C> header(1, C('['));
    header.append(section);
    header.push_back(C(']'));
    const LineRef headerLine = Own(std::move(header));
    AddSection(headerLine.text.substr(1, section.size()));
    const LineRef added = KeyLine(key, value);
    sections_.back().lines = {headerLine, added};
    sections_.back().keys = {{added.text.substr(0, key.size()), 1}};
  }

  std::basic_string<C> Render() const {
    std::basic_string<C> out;
    out.reserve(source_.size() + added_);
    const auto append = [&out](const std::vector<LineRef>& lines) {
      for (const LineRef& line : lines) {
        out.append(line.text);
        out.append(line.end);
      }
    };
    append(preamble_);
    for (const Section& s : sections_) append(s.lines);
    return out;
  }

 private:
  struct LineRef {
    View<C> text;
    View<C> end;  // the line end: CRLF, LF, CR, or nothing on a last line
  };
  struct KeyRef {
    View<C> name;      // blanks trimmed, as spelled in the file
    std::size_t line;  // its index in the section's lines
  };
  struct Section {
    std::vector<LineRef> lines;  // the header first
    std::vector<KeyRef> keys;    // the key lines, in order
  };

  static constexpr C kCrLf[] = {C('\r'), C('\n')};
  static View<C> CrLf() { return View<C>(kCrLf, 2); }

  // The name must stay where it is: a view into the text or a written line.
  void AddSection(View<C> name) {
    firstByName_.try_emplace(name, sections_.size());
    sections_.emplace_back();
  }

  const Section* FindSection(View<C> name) const {
    const auto found = firstByName_.find(name);
    return found == firstByName_.end() ? nullptr : &sections_[found->second];
  }
  Section* FindSection(View<C> name) {
    return const_cast<Section*>(std::as_const(*this).FindSection(name));
  }

  // A line written by us ends with CRLF; an old last line gets one before
  // anything follows it.
  static void EndLine(LineRef& line) {
    if (line.end.empty()) line.end = CrLf();
  }

  LineRef Own(std::basic_string<C> text) {
    added_ += text.size() + 2;
    written_.push_back(std::move(text));
    return {written_.back(), CrLf()};
  }

  LineRef KeyLine(View<C> key, View<C> value) {
    std::basic_string<C> text(key);
    text.push_back(C('='));
    text.append(value);
    return Own(std::move(text));
  }

  std::basic_string<C> source_;
  std::deque<std::basic_string<C>> written_;  // lines written since; a deque never moves them
  std::size_t added_ = 0;
  std::vector<LineRef> preamble_;  // lines before the first section
  std::vector<Section> sections_;
  std::unordered_map<View<C>, std::size_t, NameHash<C>, NameEqual<C>> firstByName_;
};

}  // namespace platform::profile::detail
