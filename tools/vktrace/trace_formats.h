#pragma once
// The traces vktrace reads, told apart by their first bytes. Only the
// simulated parallel port writes one so far; the simulated USB card's report
// trace takes a row in the table when it exists.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vktrace {

enum class TraceKind { Port };

struct TraceFormat {
  TraceKind kind;
  const char* name;        // for the report: "simulated parallel port"
  std::string_view magic;  // the file's first bytes
};

// The format of the file; empty with a reason when it is none of them, or
// cannot be read.
std::optional<TraceFormat> FormatOf(const std::filesystem::path& file, std::string* error);

}  // namespace vktrace
