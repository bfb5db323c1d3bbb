#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "input32/trace.h"

namespace input32 {

namespace {

constexpr std::size_t kHeaderSize = sizeof(trace_format::Header);
constexpr std::size_t kRecordSize = sizeof(trace_format::Record);

// Reads up to `size` bytes at `offset`, going on after a short read; the
// number of bytes read, or -1 with errno set.
ssize_t ReadFully(int fd, void* buffer, std::size_t size, off_t offset) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got = pread(fd, static_cast<char*>(buffer) + done, size - done,
                              offset + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return static_cast<ssize_t>(done);
}

}  // namespace

std::optional<TraceReader> TraceReader::Open(const std::filesystem::path& file,
                                             std::string* error) {
  auto fail = [&](const std::string& reason) -> std::optional<TraceReader> {
    if (error != nullptr) *error = file.string() + ": " + reason;
    return std::nullopt;
  };
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail(std::strerror(errno));
  auto failClosing = [&](const std::string& reason) {
    close(fd);
    return fail(reason);
  };
  struct stat info {};
  if (fstat(fd, &info) != 0) return failClosing(std::strerror(errno));
  if (S_ISDIR(info.st_mode)) return failClosing("is a folder, not a trace");

  trace_format::Header header;
  const ssize_t got = ReadFully(fd, &header, sizeof header, 0);
  if (got < 0) return failClosing(std::strerror(errno));
  if (static_cast<std::size_t>(got) < sizeof header) return failClosing("too short for a trace");
  if (std::memcmp(header.magic, trace_format::kMagic, sizeof header.magic) != 0 ||
      header.version != trace_format::kVersion || header.recordSize != kRecordSize) {
    return failClosing("not a port trace of this version");
  }
  if (header.frequency <= 0) return failClosing("damaged trace header (counter frequency)");

  const auto size = static_cast<std::uint64_t>(std::max<off_t>(info.st_size, 0));
  const std::uint64_t stored = (size - std::min<std::uint64_t>(size, kHeaderSize)) / kRecordSize;
  return TraceReader(fd, file, header.frequency, header.dropped, std::min(header.claimed, stored));
}

TraceReader::TraceReader(int fd, std::filesystem::path file, std::int64_t frequency,
                         std::uint64_t dropped, std::uint64_t slots)
    : fd_(fd), file_(std::move(file)), frequency_(frequency), dropped_(dropped), slots_(slots) {
  batch_.reserve(kBatch);
}

TraceReader::TraceReader(TraceReader&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      file_(std::move(other.file_)),
      frequency_(other.frequency_),
      dropped_(other.dropped_),
      slots_(other.slots_),
      read_(other.read_),
      batch_(std::move(other.batch_)),
      error_(std::move(other.error_)) {}

TraceReader::~TraceReader() {
  if (fd_ >= 0) close(fd_);
}

std::span<const TraceRecord> TraceReader::Next() {
  batch_.clear();
  trace_format::Record raw[kBatch];
  // Unfilled slots give empty batches; go on until records or the end.
  while (batch_.empty() && read_ < slots_ && error_.empty()) {
    const std::size_t want =
        static_cast<std::size_t>(std::min<std::uint64_t>(kBatch, slots_ - read_));
    const ssize_t got = ReadFully(fd_, raw, want * kRecordSize,
                                  static_cast<off_t>(kHeaderSize + read_ * kRecordSize));
    if (got < 0) {
      error_ = file_.string() + ": " + std::strerror(errno);
      break;
    }
    const std::size_t count = static_cast<std::size_t>(got) / kRecordSize;
    // The file shrank under us: what is left is gone.
    if (count < want) slots_ = read_ + count;
    read_ += count;
    for (std::size_t i = 0; i < count; ++i) {
      const trace_format::Record& record = raw[i];
      // A writer killed between claiming a slot and filling it leaves it empty.
      if (record.access != static_cast<std::uint8_t>(Access::Read) &&
          record.access != static_cast<std::uint8_t>(Access::Write)) {
        continue;
      }
      batch_.push_back(
          {record.ticks, record.address, record.value, static_cast<Access>(record.access)});
    }
  }
  return batch_;
}

std::optional<Trace> ReadTrace(const std::filesystem::path& file, std::string* error) {
  std::optional<TraceReader> reader = TraceReader::Open(file, error);
  if (!reader) return std::nullopt;
  Trace trace;
  trace.dropped = reader->dropped();
  for (std::span<const TraceRecord> batch = reader->Next(); !batch.empty();
       batch = reader->Next()) {
    trace.records.insert(trace.records.end(), batch.begin(), batch.end());
  }
  if (!reader->error().empty()) {
    if (error != nullptr) *error = reader->error();
    return std::nullopt;
  }
  return trace;
}

}  // namespace input32
