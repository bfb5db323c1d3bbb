/*
 * Maps the simulated port's register file and provides the helpers around it: turning bases and
 * addresses into port indexes, taking a snapshot of one base's registers, setting a status
 * register from outside, and removing the port's files. RegisterFile::Open maps a file of fixed
 * size and, when its header does not match, rewrites the header and zeroes every register cell. A
 * RegisterFile owns its mapping: a move hands the pointer over and leaves the source null, and
 * assignment and the destructor unmap whatever is still held.
 */
#include "input32/simport.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>

#include "platform/device_file.h"
#include "platform/paths.h"

namespace input32 {

namespace {

constexpr char kRegisterMagic[8] = {'V', 'K', 'S', 'I', 'M', 'R', 'E', 'G'};
constexpr std::uint32_t kRegisterVersion = 1;
constexpr std::size_t kHeaderSize = RegisterFile::kHeaderSize;
constexpr std::size_t kCellsPerPort = RegisterFile::kCellsPerPort;
constexpr std::size_t kPortCount = RegisterFile::kPortCount;
constexpr std::size_t kFileSize = RegisterFile::kFileSize;

// The header at the start of the file, followed by kCellsPerPort cells for each of the kPortCount
// ports; the static_assert keeps this struct the size that RegisterFile reserves.
struct FileHeader {
  char magic[8];
  std::uint32_t version;
  std::uint32_t portCount;
};
static_assert(sizeof(FileHeader) == kHeaderSize);

// Copies into a local so the check needs no alignment of `bytes`, which must hold at least
// kHeaderSize bytes; all three fields must match, so a file of another version or port count
// counts as foreign.
bool IsRegisterFile(const unsigned char* bytes) {
  FileHeader header;
  std::memcpy(&header, bytes, sizeof header);
  return std::memcmp(header.magic, kRegisterMagic, sizeof kRegisterMagic) == 0 &&
         header.version == kRegisterVersion && header.portCount == kPortCount;
}

}  // namespace

// Only the exact base gives an index; an address inside a port, such as base + 2, gives none.
std::optional<int> PortIndexOf(std::int16_t base) {
  if (base == kBaseLpt1) return 0;
  if (base == kBaseLpt2) return 1;
  return std::nullopt;
}

// Accepts any of the kRegisterCount addresses of a base: base + 2 gives base, base +
// kRegisterCount gives none.
std::optional<std::int16_t> BaseOf(std::int16_t address) {
  for (std::int16_t base : {kBaseLpt1, kBaseLpt2}) {
    if (address >= base && address < base + kRegisterCount) return base;
  }
  return std::nullopt;
}

std::filesystem::path SimulatedPortDir() { return platform::SimulatedDeviceDir("VK_SIMPORT_DIR"); }

std::optional<RegisterFile> RegisterFile::Open(const std::filesystem::path& folder,
                                               std::string* error) {
  const std::optional<platform::MappedDeviceFile> file =
      platform::MapDeviceFile(folder, kRegisterFileName, kFileSize, error);
  if (!file) return std::nullopt;
  close(file->fd);  // the mapping keeps the file
  unsigned char* bytes = file->bytes;
  // A new file, or one left by another version: start from a port at 0.
  if (!IsRegisterFile(bytes)) {
    // Cells are zeroed, so every register reads 0 until it is written.
    FileHeader header{{}, kRegisterVersion, kPortCount};
    std::memcpy(header.magic, kRegisterMagic, sizeof kRegisterMagic);
    std::memcpy(bytes, &header, sizeof header);
    std::memset(bytes + kHeaderSize, 0, kFileSize - kHeaderSize);
  }
  return RegisterFile(bytes);
}

RegisterFile::RegisterFile(RegisterFile&& other) noexcept
    : registers_(std::exchange(other.registers_, nullptr)) {}

// The self-move check keeps the mapping from being unmapped and then kept as if it were still
// valid.
RegisterFile& RegisterFile::operator=(RegisterFile&& other) noexcept {
  if (this != &other) {
    if (registers_ != nullptr) munmap(registers_, kFileSize);
    registers_ = std::exchange(other.registers_, nullptr);
  }
  return *this;
}

RegisterFile::~RegisterFile() {
  if (registers_ != nullptr) munmap(registers_, kFileSize);
}

// Reads the whole file with one pread instead of mapping it, and never creates or repairs it: a
// missing, short or foreign file gives none, as does an unknown base.
std::optional<SimRegisters> ReadSimulatedRegisters(const std::filesystem::path& folder,
                                                   std::int16_t base) {
  const std::optional<int> index = PortIndexOf(base);
  if (!index) return std::nullopt;
  const int fd = open((folder / kRegisterFileName).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  unsigned char bytes[kFileSize];
  const ssize_t got = pread(fd, bytes, sizeof bytes, 0);
  close(fd);
  if (got != static_cast<ssize_t>(sizeof bytes) || !IsRegisterFile(bytes)) return std::nullopt;
  // The cells of port `index` follow the header, kCellsPerPort apart, in the order data, status,
  // control.
  const unsigned char* cells =
      bytes + kHeaderSize + static_cast<std::size_t>(*index) * kCellsPerPort;
  return SimRegisters{cells[0], cells[1], cells[2]};
}

// Goes through RegisterFile::Open, so a missing or foreign file is created or reset first; offset
// 1 is the status cell that SimulatedPort::Write leaves alone. The mapping is released when `file`
// goes out of scope.
bool SetSimulatedStatus(const std::filesystem::path& folder, std::int16_t base,
                        std::uint8_t status) {
  const std::optional<int> index = PortIndexOf(base);
  if (!index) return false;
  std::optional<RegisterFile> file = RegisterFile::Open(folder);
  if (!file) return false;
  file->Write(*index, 1, status);
  return true;
}

// Missing files are not an error; each removal's failure is ignored on its own.
void RemoveSimulatedPortFiles(const std::filesystem::path& folder) {
  std::error_code ignored;
  std::filesystem::remove(folder / kRegisterFileName, ignored);
  std::filesystem::remove(folder / kTraceFileName, ignored);
}

}  // namespace input32
