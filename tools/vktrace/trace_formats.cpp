/*
 * Tells a trace's kind from its first bytes. The start of the file is compared with each known
 * format's magic, taken at the full size of its magic array, and the first match wins. Folders and
 * other non-regular paths are refused before opening. A mismatch gives an error that names every
 * known format and its magic.
 */
#include "trace_formats.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "input32/trace.h"
#include "mchid/trace.h"

namespace vktrace {

namespace {

std::string_view MagicOf(const platform::RecordLogFormat& format) {
  return {format.magic, sizeof format.magic};
}

const std::array kFormats = {
    TraceFormat{TraceKind::Port, "simulated parallel port",
                MagicOf(input32::trace_format::kFormat)},
    TraceFormat{TraceKind::Card, "simulated USB card",
                MagicOf(mchid::report_trace_format::kFormat)},
};

}  // namespace

std::optional<TraceFormat> FormatOf(const std::filesystem::path& file, std::string* error) {
  auto fail = [&](const std::string& reason) -> std::optional<TraceFormat> {
    if (error != nullptr) *error = file.string() + ": " + reason;
    return std::nullopt;
  };
  std::error_code ec;
  // Filesystem errors go into ec and read as false, so such paths fall through to the open, which
  // reports the error.
  if (std::filesystem::is_directory(file, ec)) return fail("is a folder, not a trace");
  // A regular file only: opening a FIFO would wait for a writer.
  if (std::filesystem::exists(file, ec) && !std::filesystem::is_regular_file(file, ec)) {
    return fail("is not a regular file, not a trace");
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) return fail(std::strerror(errno));
  char head[16] = {};
  in.read(head, sizeof head);
  // A file shorter than 16 bytes is compared on what was read, and a magic longer than that cannot
  // match.
  const std::string_view start(head, static_cast<std::size_t>(in.gcount()));
  if (start.empty()) return fail("empty, not a trace");
  for (const TraceFormat& format : kFormats) {
    if (start.starts_with(format.magic)) return format;
  }
  std::string known;
  for (const TraceFormat& format : kFormats) {
    known += std::string(known.empty() ? "" : ", ") + "a " + format.name + " trace starts with \"" +
             std::string(format.magic) + "\"";
  }
  return fail("not a trace vktrace reads (" + known + ")");
}

}  // namespace vktrace
