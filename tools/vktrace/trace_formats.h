#pragma once
// The traces vktrace reads, told apart by their first bytes: the simulated
// parallel port's access trace and the simulated USB card's report trace.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vktrace {

enum class TraceKind { Port, Card };

struct TraceFormat {
  TraceKind kind;
  const char* name;        // for the report: "simulated parallel port"
  std::string_view magic;  // the file's first bytes
};

// The format of the file; empty with a reason when it is none of them, or
// cannot be read.
std::optional<TraceFormat> FormatOf(const std::filesystem::path& file, std::string* error);

}  // namespace vktrace
