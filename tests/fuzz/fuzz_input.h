#pragma once
// Shared pieces of the fuzz targets: cutting one input into fields, a
// private folder for the files a target writes, and a check that ends the
// run on a broken property (libFuzzer reports it as a crash with its input).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "vk_test/temp_dir.h"

namespace vk_fuzz {

// Fields are one length byte followed by that many bytes; what no field
// took is the rest (usually a whole file).
class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size)
      : bytes_(reinterpret_cast<const char*>(data), size) {}

  std::uint8_t Byte() {
    if (bytes_.empty()) return 0;
    const auto b = static_cast<std::uint8_t>(bytes_.front());
    bytes_.remove_prefix(1);
    return b;
  }
  std::string Field() {
    const std::size_t wanted = Byte();
    const std::size_t length = std::min(wanted, bytes_.size());
    std::string field(bytes_.substr(0, length));
    bytes_.remove_prefix(length);
    return field;
  }
  std::string Rest() {
    std::string rest(bytes_);
    bytes_ = {};
    return rest;
  }

 private:
  std::string_view bytes_;
};

// A folder of this process's own, in memory where the system has one, made the
// working folder so that relative names in the inputs stay inside it.
inline const std::filesystem::path& Sandbox() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (vk_test::InMemoryBase() / "vk-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    std::filesystem::current_path(pattern);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(Sandbox(), ignored);
    });
    return std::filesystem::path(pattern);
  }();
  return folder;
}

[[noreturn]] inline void Broken(const char* property, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, property);
  std::abort();
}

}  // namespace vk_fuzz

#define FUZZ_CHECK(condition) \
  ((condition) ? void(0) : ::vk_fuzz::Broken(#condition, __FILE__, __LINE__))
