#include "bits/cutting_file.h"

#include <fstream>
#include <string>
#include <system_error>

#include "platform/atomic_file.h"
#include "platform/dispatch.h"
#include "platform/paths.h"

namespace bits {

namespace {

constexpr char kInputName[] = "DECOUPE.TXT";
constexpr char kOutputExtension[] = ".DPC";
constexpr std::size_t kWriteChunk = 64 * 1024;

[[noreturn]] void Raise(int number) { throw platform::RuntimeError(number); }

struct Record {
  std::string a, b, c;
};

// The key of a line is everything before its first "*".
std::string KeyOf(const std::string& line) {
  const std::size_t star = line.find('*');
  if (star == std::string::npos) Raise(platform::err::InvalidCall);
  return line.substr(0, star);
}

// A;B*C: A before the first ";", B up to the first "*", C after it.
Record FieldsOf(const std::string& line) {
  const std::size_t semicolon = line.find(';');
  const std::size_t star = line.find('*');
  if (semicolon == std::string::npos || star == std::string::npos || star < semicolon) {
    Raise(platform::err::InvalidCall);
  }
  return {line.substr(0, semicolon), line.substr(semicolon + 1, star - semicolon - 1),
          line.substr(star + 1)};
}

bool NextLine(std::ifstream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

}  // namespace

void Compact_rs(platform::Variant& totnbpas, platform::Variant& szPath) {
  const std::filesystem::path input =
      platform::ResolveCaseInsensitive(std::filesystem::path(szPath.toString()) / kInputName);
  // Only a regular file: opening a FIFO in its place would wait for a writer.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(input, ec)) Raise(platform::err::FileNotFound);
  std::ifstream in(input, std::ios::binary);
  if (!in) Raise(platform::err::FileNotFound);
  // Beside the input, whatever dots the folder names hold. The old output
  // stays until the new one is complete.
  std::filesystem::path outputName = input;
  outputName.replace_extension(kOutputExtension);
  platform::AtomicFile output(outputName);
  if (!output.ok()) Raise(platform::err::PathFileAccessError);

  std::string line;
  if (!NextLine(in, line)) Raise(platform::err::InputPastEnd);
  totnbpas = std::int32_t{0};
  std::string pending;
  for (bool more = true; more;) {
    std::int32_t count = 0;
    const std::string key = KeyOf(line);
    Record taken;
    // A run ends at a line of another key or at the end of the file; its
    // last line is counted and written like every other.
    do {
      taken = FieldsOf(line);
      ++count;
      more = NextLine(in, line);
    } while (more && KeyOf(line) == key);
    totnbpas = platform::Variant(totnbpas.toInt32() + count);
    pending += std::to_string(count) + '-' + taken.a + ';' + taken.b + '*' + taken.c + "\r\n";
    if (pending.size() >= kWriteChunk) {
      if (!output.Write(pending)) Raise(platform::err::DeviceIoError);
      pending.clear();
    }
  }
  if (in.bad()) Raise(platform::err::DeviceIoError);
  // The input goes only once every record is safely in the output.
  if (!output.Write(pending) || !output.Commit()) Raise(platform::err::DeviceIoError);
  in.close();
  std::filesystem::remove(input, ec);
}

}  // namespace bits
