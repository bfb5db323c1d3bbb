/*
 * Turns a trace file of either kind into a stream of OutputSample values and a count of what its
 * records were. OpenTrace opens the file once with that kind's reader to check it, then gives the
 * reader to a PortTrace or a CardTrace. That object keeps the reader in a Reopening along with the
 * frequency and dropped count read at open. Each Stream takes a reader from it, resets the
 * counters, and passes every record through PortSample or CardSample to the sink while counting
 * record kinds. RecordsText reads those counters, so it describes the latest Stream.
 */
#include "trace_source.h"

#include <string>
#include <utility>

#include "input32/trace.h"
#include "mchid/mchid.h"
#include "mchid/trace.h"

namespace vktrace {

namespace {

// Requiring four bytes lets CardSample read bytes 2 and 3 without running past the end; byte 1 is
// the value compared against the report kinds.
bool IsOutputs(const mchid::ReportRecord& report) {
  return report.bytes.size() >= 4 && report.bytes[1] == mchid::kOutputsReport;
}

// Joins a number and a noun, e.g. Count(3069, "writes") gives "3069 writes"; the noun is used as
// given, whatever the count.
std::string Count(std::uint64_t count, const char* what) {
  return std::to_string(count) + " " + what;
}

// Each Stream reads the file from its start with a reader of its own; the
// one opened to check the file serves the first.
template <class Reader>
class Reopening {
 public:
  // Frequency and dropped count are taken from the first reader before it is moved into reader_,
  // so they stay available after that reader has been handed out.
  Reopening(std::filesystem::path file, Reader first)
      : file_(std::move(file)), frequency_(first.frequency()), dropped_(first.dropped()) {
    reader_.emplace(std::move(first));
  }

  // Empty with a reason when the file can no longer be opened.
  std::optional<std::string> Open(std::optional<Reader>& reader) {
    // The first call hands over the reader that checked the file and empties reader_, so every
    // later call reopens the file from its start.
    if (reader_) {
      reader.emplace(std::move(*reader_));
      reader_.reset();
      return std::nullopt;
    }
    std::string error;
    std::optional<Reader> again = Reader::Open(file_, &error);
    // On a failed reopen `reader` stays empty and the reader's error text is returned.
    if (!again) return error;
    reader.emplace(std::move(*again));
    return std::nullopt;
  }

  std::int64_t frequency() const { return frequency_; }
  std::uint64_t dropped() const { return dropped_; }

 private:
  std::filesystem::path file_;
  std::int64_t frequency_;
  std::uint64_t dropped_;
  std::optional<Reader> reader_;
};

class PortTrace final : public TraceSource {
 public:
  PortTrace(std::filesystem::path file, input32::TraceReader reader, const MachineLines& lines)
      : file_(std::move(file), std::move(reader)), lines_(lines) {}

  std::optional<std::string> Stream(const std::function<void(const OutputSample&)>& sink) override {
    std::optional<input32::TraceReader> reader;
    if (auto failed = file_.Open(reader)) return failed;
    // Counters start again on each pass, so RecordsText never sums two passes.
    reads_ = writes_ = 0;
    const bool read = reader->ForEach([&](const input32::TraceRecord& record) {
      // Each record counts as exactly one write or one read, so writes_ + reads_ equals the
      // samples handed to the sink.
      ++(record.access == input32::Access::Write ? writes_ : reads_);
      sink(PortSample(lines_, record));
    });
    // On a read error the samples already sent stay with the sink, and the counters hold the
    // partial counts.
    if (!read) return reader->error();
    return std::nullopt;
  }

  std::int64_t frequency() const override { return file_.frequency(); }
  std::uint64_t dropped() const override { return file_.dropped(); }
  std::string RecordsText() const override {
    return Count(writes_ + reads_, "accesses") + " (" + Count(writes_, "writes") + ", " +
           Count(reads_, "reads") + ")";
  }
  const char* RecordNoun() const override { return "access"; }

 private:
  Reopening<input32::TraceReader> file_;
  const MachineLines& lines_;
  std::uint64_t reads_ = 0;
  std::uint64_t writes_ = 0;
};

class CardTrace final : public TraceSource {
 public:
  CardTrace(std::filesystem::path file, mchid::ReportTraceReader reader)
      : file_(std::move(file), std::move(reader)) {}

  std::optional<std::string> Stream(const std::function<void(const OutputSample&)>& sink) override {
    std::optional<mchid::ReportTraceReader> reader;
    if (auto failed = file_.Open(reader)) return failed;
    // Reset on every pass, as in PortTrace.
    outputs_ = timerRequests_ = others_ = otherDevices_ = 0;
    const bool read = reader->ForEach([&](const mchid::ReportRecord& report) {
      const std::optional<OutputSample> sample = CardSample(report);
      // Reports to other devices are counted but never reach the sink.
      if (!sample) {
        ++otherDevices_;
        return;
      }
      // Outputs are tested first: a 3-byte report whose byte 1 is the outputs kind fails IsOutputs
      // and falls through to the timer-request and other checks.
      if (IsOutputs(report)) {
        ++outputs_;
      } else if (report.bytes.size() >= 2 && report.bytes[1] == mchid::kTimerRequest) {
        ++timerRequests_;
      } else {
        ++others_;
      }
      // Timer requests and other card reports reach the sink too, as writes with neither motors
      // nor control set.
      sink(*sample);
    });
    if (!read) return reader->error();
    return std::nullopt;
  }

  std::int64_t frequency() const override { return file_.frequency(); }
  std::uint64_t dropped() const override { return file_.dropped(); }
  std::string RecordsText() const override {
    std::string text = Count(outputs_ + timerRequests_ + others_, "reports") + " (" +
                       Count(outputs_, "outputs") + ", " + Count(timerRequests_, "timer requests");
    // The "other" part appears only when nonzero, giving "212 reports (208 outputs, 4 timer
    // requests)".
    if (others_ > 0) text += ", " + Count(others_, "other");
    text += ")";
    // Reports to other devices are outside the report total and are appended after the
    // parentheses.
    if (otherDevices_ > 0) text += " and " + Count(otherDevices_, "to other devices, left out");
    return text;
  }
  const char* RecordNoun() const override { return "report"; }

 private:
  Reopening<mchid::ReportTraceReader> file_;
  std::uint64_t outputs_ = 0;
  std::uint64_t timerRequests_ = 0;
  std::uint64_t others_ = 0;
  std::uint64_t otherDevices_ = 0;
};

}  // namespace

// Motors are set only by a write to the base address; control is set by any access to the control
// address, read or write. A read of the base address gives a sample with neither field.
OutputSample PortSample(const MachineLines& lines, const input32::TraceRecord& access) {
  const bool write = access.access == input32::Access::Write;
  OutputSample sample{access.ticks, write, std::nullopt, std::nullopt};
  if (write && access.address == lines.base) sample.motors = access.value;
  if (access.address == lines.control()) sample.control = access.value;
  return sample;
}

// Only reports carrying the card's vendor and product IDs become samples, always as writes; only
// outputs reports fill control (byte 2) and motors (byte 3).
std::optional<OutputSample> CardSample(const mchid::ReportRecord& report) {
  if (report.vendorId != mchid::kCardVendorId || report.productId != mchid::kCardProductId) {
    return std::nullopt;
  }
  OutputSample sample{report.ticks, true, std::nullopt, std::nullopt};
  if (IsOutputs(report)) {
    sample.control = report.bytes[2];
    sample.motors = report.bytes[3];
  }
  return sample;
}

std::unique_ptr<TraceSource> OpenTrace(TraceKind kind, const std::filesystem::path& file,
                                       const MachineLines& lines, std::string* error) {
  switch (kind) {
    case TraceKind::Port: {
      // `error` is filled by the reader's Open; the reader opened here becomes the one the first
      // Stream uses.
      std::optional<input32::TraceReader> reader = input32::TraceReader::Open(file, error);
      if (!reader) return nullptr;
      return std::make_unique<PortTrace>(file, std::move(*reader), lines);
    }
    case TraceKind::Card: {
      std::optional<mchid::ReportTraceReader> reader = mchid::ReportTraceReader::Open(file, error);
      if (!reader) return nullptr;
      return std::make_unique<CardTrace>(file, std::move(*reader));
    }
  }
  // Reached only for a TraceKind value outside the two cases.
  return nullptr;
}

}  // namespace vktrace
