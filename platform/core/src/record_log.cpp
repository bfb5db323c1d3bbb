#include "platform/record_log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/clock.h"

namespace platform {

namespace {

constexpr std::size_t kHeaderSize = sizeof(RecordLogHeader);

bool SameFormat(const RecordLogHeader& header, const RecordLogFormat& format) {
  return std::memcmp(header.magic, format.magic, sizeof header.magic) == 0 &&
         header.version == format.version && header.recordSize == format.recordSize;
}

std::optional<RecordLogHeader> ReadHeader(int fd, const RecordLogFormat& format) {
  RecordLogHeader header;
  if (pread(fd, &header, sizeof header, 0) != static_cast<ssize_t>(sizeof header)) {
    return std::nullopt;
  }
  if (!SameFormat(header, format)) return std::nullopt;
  return header;
}

// A log of this format with room left is appended to; any other is put
// aside for a new one.
bool Appendable(int fd, const RecordLogFormat& format, std::size_t limit) {
  const std::optional<RecordLogHeader> header = ReadHeader(fd, format);
  return header && kHeaderSize + header->claimed * format.recordSize < limit;
}

bool SameFile(int fd, const std::filesystem::path& file) {
  struct stat opened {};
  struct stat named {};
  return fstat(fd, &opened) == 0 && stat(file.c_str(), &named) == 0 &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// A new, empty log put in place by rename: a process still writing the old
// one keeps its own file (truncating it under its mapping would kill it).
int ReplaceWithNew(const std::filesystem::path& file, const RecordLogFormat& format) {
  std::string temporary = file.string() + ".XXXXXX";
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  RecordLogHeader header{};
  std::memcpy(header.magic, format.magic, sizeof header.magic);
  header.version = format.version;
  header.recordSize = format.recordSize;
  header.frequency = kCounterFrequency;
  if (posix_fallocate(fd, 0, RecordLogWriter::kChunk) != 0 ||
      pwrite(fd, &header, sizeof header, 0) != static_cast<ssize_t>(sizeof header) ||
      rename(temporary.c_str(), file.c_str()) != 0) {
    const int error = errno;
    close(fd);
    unlink(temporary.c_str());
    errno = error;
    return -1;
  }
  return fd;
}

// The log file to append to, opened. Under an exclusive lock, so that two
// processes starting together agree on one file.
int OpenAppendable(const std::filesystem::path& file, const RecordLogFormat& format,
                   std::size_t limit) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return -1;
    flock(fd, LOCK_EX);
    if (!SameFile(fd, file)) {  // replaced while we waited for the lock
      close(fd);
      continue;
    }
    if (Appendable(fd, format, limit)) {
      flock(fd, LOCK_UN);
      return fd;
    }
    const int fresh = ReplaceWithNew(file, format);
    const int error = errno;
    close(fd);
    errno = error;
    return fresh;
  }
  errno = EBUSY;
  return -1;
}

}  // namespace

std::optional<RecordLogWriter> RecordLogWriter::Open(const std::filesystem::path& file,
                                                     const RecordLogFormat& format,
                                                     std::size_t limitBytes, std::string* error) {
  auto fail = [&](int errorNumber) -> std::optional<RecordLogWriter> {
    if (error != nullptr) *error = file.string() + ": " + std::strerror(errorNumber);
    return std::nullopt;
  };
  const std::size_t limit = std::max(limitBytes, kHeaderSize + format.recordSize);
  const int fd = OpenAppendable(file, format, limit);
  if (fd < 0) return fail(errno);
  struct stat info {};
  if (fstat(fd, &info) != 0) {
    const int statError = errno;
    close(fd);
    return fail(statError);
  }
  const auto size = static_cast<std::size_t>(info.st_size);
  // Reserved at the limit; pages past the end of the file are only touched
  // after Grow has made them part of it.
  void* mapping = mmap(nullptr, limit, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_NORESERVE, fd, 0);
  if (mapping == MAP_FAILED) {
    const int mapError = errno;
    close(fd);
    return fail(mapError);
  }
  const std::size_t available = std::min(size, limit);
  return RecordLogWriter(fd, static_cast<unsigned char*>(mapping), limit, available,
                         format.recordSize);
}

RecordLogWriter::RecordLogWriter(RecordLogWriter&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      mapping_(std::exchange(other.mapping_, nullptr)),
      limit_(other.limit_),
      available_(other.available_),
      recordSize_(other.recordSize_) {}

RecordLogWriter::~RecordLogWriter() {
  if (mapping_ != nullptr) munmap(mapping_, limit_);
  if (fd_ >= 0) close(fd_);
}

std::uint64_t RecordLogWriter::ClaimSlot() {
  return std::atomic_ref<std::uint64_t>(header()->claimed).fetch_add(1, std::memory_order_relaxed);
}

void RecordLogWriter::CountDropped() {
  std::atomic_ref<std::uint64_t>(header()->dropped).fetch_add(1, std::memory_order_relaxed);
}

// Grows the file to the chunk that holds `end`. Growth by allocation never
// shrinks, so another process growing the same file at once is harmless.
bool RecordLogWriter::Grow(std::size_t end) {
  if (end > limit_) return false;
  const std::size_t wanted = std::min((end + kChunk - 1) / kChunk * kChunk, limit_);
  if (posix_fallocate(fd_, 0, static_cast<off_t>(wanted)) != 0) return false;
  available_ = wanted;
  return true;
}

namespace {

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

std::optional<RecordLogReader> RecordLogReader::Open(const std::filesystem::path& file,
                                                     const RecordLogFormat& format,
                                                     std::string* error) {
  auto fail = [&](const std::string& reason) -> std::optional<RecordLogReader> {
    if (error != nullptr) *error = file.string() + ": " + reason;
    return std::nullopt;
  };
  // Without blocking: a FIFO in the trace's place would wait for a writer.
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return fail(std::strerror(errno));
  auto failClosing = [&](const std::string& reason) {
    close(fd);
    return fail(reason);
  };
  struct stat info {};
  if (fstat(fd, &info) != 0) return failClosing(std::strerror(errno));
  if (S_ISDIR(info.st_mode)) return failClosing("is a folder, not a trace");
  if (!S_ISREG(info.st_mode)) return failClosing("is not a regular file, not a trace");

  RecordLogHeader header;
  const ssize_t got = ReadFully(fd, &header, sizeof header, 0);
  if (got < 0) return failClosing(std::strerror(errno));
  if (static_cast<std::size_t>(got) < sizeof header) return failClosing("too short for a trace");
  if (!SameFormat(header, format)) return failClosing("not a trace of this kind and version");
  if (header.frequency <= 0) return failClosing("damaged trace header (counter frequency)");

  const auto size = static_cast<std::uint64_t>(std::max<off_t>(info.st_size, 0));
  const std::uint64_t stored =
      (size - std::min<std::uint64_t>(size, kHeaderSize)) / format.recordSize;
  return RecordLogReader(fd, file, header, std::min(header.claimed, stored));
}

RecordLogReader::RecordLogReader(int fd, std::filesystem::path file, const RecordLogHeader& header,
                                 std::uint64_t slotCount)
    : fd_(fd),
      file_(std::move(file)),
      frequency_(header.frequency),
      dropped_(header.dropped),
      recordSize_(header.recordSize),
      slots_(slotCount) {}

RecordLogReader::RecordLogReader(RecordLogReader&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      file_(std::move(other.file_)),
      frequency_(other.frequency_),
      dropped_(other.dropped_),
      recordSize_(other.recordSize_),
      slots_(other.slots_),
      read_(other.read_),
      batch_(std::move(other.batch_)),
      error_(std::move(other.error_)) {}

RecordLogReader::~RecordLogReader() {
  if (fd_ >= 0) close(fd_);
}

std::span<const unsigned char> RecordLogReader::Next(std::size_t most) {
  batch_.clear();
  if (read_ >= slots_ || !error_.empty() || most == 0) return {};
  const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(most, slots_ - read_));
  batch_.resize(want * recordSize_);
  const ssize_t got = ReadFully(fd_, batch_.data(), batch_.size(),
                                static_cast<off_t>(kHeaderSize + read_ * recordSize_));
  if (got < 0) {
    error_ = file_.string() + ": " + std::strerror(errno);
    batch_.clear();
    return {};
  }
  const std::size_t count = static_cast<std::size_t>(got) / recordSize_;
  // The file shrank under us: what is left is gone.
  if (count < want) slots_ = read_ + count;
  read_ += count;
  batch_.resize(count * recordSize_);
  return batch_;
}

}  // namespace platform
