#include "trace_formats.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "input32/trace.h"

namespace vktrace {

namespace {

const std::array kFormats = {
    TraceFormat{
        TraceKind::Port, "simulated parallel port",
        std::string_view(input32::trace_format::kMagic, sizeof input32::trace_format::kMagic)},
};

}  // namespace

std::optional<TraceFormat> FormatOf(const std::filesystem::path& file, std::string* error) {
  auto fail = [&](const std::string& reason) -> std::optional<TraceFormat> {
    if (error != nullptr) *error = file.string() + ": " + reason;
    return std::nullopt;
  };
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) return fail("is a folder, not a trace");
  std::ifstream in(file, std::ios::binary);
  if (!in) return fail(std::strerror(errno));
  char head[16] = {};
  in.read(head, sizeof head);
  const std::string_view start(head, static_cast<std::size_t>(in.gcount()));
  if (start.empty()) return fail("empty, not a trace");
  for (const TraceFormat& format : kFormats) {
    if (start.starts_with(format.magic)) return format;
  }
  return fail("not a trace vktrace reads (a simulated port trace starts with \"VKSIMTRC\")");
}

}  // namespace vktrace
