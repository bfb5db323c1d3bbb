#pragma once
// The simulated port's access trace: every Inp32 and Out32 with its counter
// time (10 MHz ticks, platform::CounterNow), appended to "simport.trace" in
// the simulated port's folder (simport.h). The readers and decoders below are
// for tests, benchmarks and viewers.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/record_log.h"
#include "platform/record_log_stream.h"

namespace input32 {

enum class Access : std::uint8_t { Read = 1, Write = 2 };

struct TraceRecord {
  std::int64_t ticks = 0;
  std::int16_t address = 0;
  std::uint8_t value = 0;
  Access access = Access::Write;
  friend bool operator==(const TraceRecord&, const TraceRecord&) = default;
};

struct Trace {
  std::vector<TraceRecord> records;  // in the order they were appended
  std::uint64_t dropped = 0;         // accesses not kept because the trace was full
};

// On-disk layout, shared by the writer in libinput32.so and the reader: a
// record log (platform/record_log.h) of these records.
namespace trace_format {
inline constexpr char kMagic[8] = {'V', 'K', 'S', 'I', 'M', 'T', 'R', 'C'};
inline constexpr std::uint32_t kVersion = 1;

using Header = platform::RecordLogHeader;

struct Record {
  std::int64_t ticks;
  std::int16_t address;
  std::uint8_t value;
  std::uint8_t access;  // 0 while the slot is not written yet, else Access
  std::uint32_t reserved;
};
static_assert(sizeof(Record) == 16);

inline constexpr platform::RecordLogFormat kFormat = {
    {kMagic[0], kMagic[1], kMagic[2], kMagic[3], kMagic[4], kMagic[5], kMagic[6], kMagic[7]},
    kVersion,
    sizeof(Record)};

// The trace as a record log stream reads it.
struct Format {
  using Decoded = TraceRecord;
  static constexpr platform::RecordLogFormat kFormat = trace_format::kFormat;
  // None for a slot a writer claimed but never filled.
  static std::optional<TraceRecord> Decode(std::span<const unsigned char> slot);
};
}  // namespace trace_format

// Reads a trace file a batch at a time, so that a trace of any size is read
// in bounded memory. Records come in the order they were appended; a slot a
// writer claimed but never filled is skipped, and so is a record cut short at
// the end of the file. Open is empty with a reason when the file is missing,
// not a trace of this version, or damaged in its header.
using TraceReader = platform::RecordLogStream<trace_format::Format>;

// Reads the whole trace file into memory (tests and short traces; a viewer
// streams with TraceReader). Empty with a reason when it is missing or damaged.
std::optional<Trace> ReadTrace(const std::filesystem::path& file, std::string* error = nullptr);

// The data bits of one motor (or any single step line): its step bit and the
// bit that carries its direction (0 when it has none).
struct StepLines {
  std::uint8_t step = 0;
  std::uint8_t direction = 0;
};

struct StepEvent {
  int motor = 0;           // index into the lines given to DecodeSteps
  std::int64_t rise = 0;   // ticks of the write that raised the step bit
  bool direction = false;  // level of the direction bit at the rise
  std::uint8_t data = 0;   // the byte written at the rise
  // Ticks the step bit stayed high; empty when the trace ends with it high.
  std::optional<std::int64_t> pulseWidth;
  // Ticks from the last change of the direction bit to the rise; empty when
  // the direction bit did not change since the start of the decoding.
  std::optional<std::int64_t> directionSetup;
};

// Decodes the writes to the data register at dataAddress (other records are
// skipped) as they stream by. A step is handed out once its pulse has ended,
// so the decoder holds at most one step per motor whatever the trace's length.
// The data register is taken to hold `initialData` before the first write.
class StepDecoder {
 public:
  StepDecoder(std::int16_t dataAddress, std::span<const StepLines> motors,
              std::uint8_t initialData = 0);

  // The steps whose pulse ended with this record, at most one per motor.
  std::span<const StepEvent> Feed(const TraceRecord& record);
  // At the end of the trace: the steps still high, without a pulse width.
  std::span<const StepEvent> Finish();

 private:
  std::int16_t dataAddress_;
  std::vector<StepLines> motors_;
  std::uint8_t data_;
  std::vector<std::optional<StepEvent>> high_;                // per motor, the step still high
  std::vector<std::optional<std::int64_t>> directionChange_;  // per motor
  std::vector<StepEvent> done_;
};

// All step events of the records, in time order (by rise, then motor).
std::vector<StepEvent> DecodeSteps(std::span<const TraceRecord> records, std::int16_t dataAddress,
                                   std::span<const StepLines> motors, std::uint8_t initialData = 0);

}  // namespace input32
