// vkhidsim: the simulated USB card of vksetup, driven from the shell.
//
//   vkhidsim [--id VVVV:PPPP] [--frame-us N] plug [SERIAL]
//   vkhidsim [--id VVVV:PPPP] unplug
//   vkhidsim [--id VVVV:PPPP] input HEX...
//   vkhidsim [--id VVVV:PPPP] stall [MS]
//   vkhidsim trace
//
// Exit status: 0 done, 1 refused (device not plugged in, no trace...), 2 usage.
#include <cstdio>
#include <iomanip>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "mchid/simhid.h"
#include "mchid/trace.h"

namespace {

constexpr int kOk = 0;
constexpr int kRefused = 1;
constexpr int kUsage = 2;

// Printed by Usage after every usage error, so each command's shape appears next to the reason it
// was refused.
constexpr const char* kUsageText =
    "usage: vkhidsim [--id VVVV:PPPP] [--frame-us N] plug [SERIAL]\n"
    "       vkhidsim [--id VVVV:PPPP] unplug\n"
    "       vkhidsim [--id VVVV:PPPP] input HEX...   (byte 0 is the report number, 00)\n"
    "       vkhidsim [--id VVVV:PPPP] stall [MS]     (0 answers again)\n"
    "       vkhidsim trace\n"
    "The files are in $VK_SIMHID_DIR, else the simulated port's folder.\n";

// Accepts a value only when stoul used the whole text, so "12x" is refused. No digits or
// out-of-range input throws and also gives nullopt. With base 16, strtoul rules also accept a
// leading "0x".
std::optional<unsigned long> Number(const std::string& text, int base) {
  if (text.empty()) return std::nullopt;
  std::size_t used = 0;
  try {
    const unsigned long value = std::stoul(text, &used, base);
    if (used == text.size()) return value;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

// "04d8:2007" gives vendor 0x04D8 and product 0x2007. A missing colon, an empty side, or a side
// above 0xFFFF is refused.
std::optional<mchid::SimDeviceId> IdOf(const std::string& text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos) return std::nullopt;
  const auto vendor = Number(text.substr(0, colon), 16);
  const auto product = Number(text.substr(colon + 1), 16);
  if (!vendor || !product || *vendor > 0xFFFF || *product > 0xFFFF) return std::nullopt;
  return mchid::SimDeviceId{static_cast<std::int32_t>(*vendor),
                            static_cast<std::int32_t>(*product)};
}

// Reports are often padded with zeros, e.g. "00 11 20 80 00 ... 00" prints as "00 11 20 80":
// trailing zeros are dropped but never below four bytes, and each byte is two lower-case hex
// digits.
std::string Hex(const std::vector<std::uint8_t>& bytes) {
  // Up to the last byte that is not 0, at least the four the program sets.
  std::size_t shown = bytes.size();
  while (shown > 4 && bytes[shown - 1] == 0) --shown;
  std::ostringstream text;
  for (std::size_t i = 0; i < shown; ++i) {
    text << (i ? " " : "") << std::hex << std::setw(2) << std::setfill('0') << int{bytes[i]};
  }
  return text.str();
}

// Byte 1 selects the command. Only an outputs report is decoded, from byte 2's enable and heating
// bits and byte 3's step and direction bits, and a report under 4 bytes is never indexed.
std::string Meaning(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() < 4) return "short report";
  if (bytes[1] == mchid::kTimerRequest) return "timer request";
  if (bytes[1] != mchid::kOutputsReport) return "unknown command";
  std::ostringstream text;
  text << "motors " << ((bytes[2] & mchid::kMotorsEnabledBit) ? "on" : "off") << ", heating "
       << ((bytes[2] & mchid::kHeatingBits) ? "on" : "off") << ", steps/directions 0x" << std::hex
       << std::setw(2) << std::setfill('0') << int{bytes[3]};
  return text.str();
}

// Times are shown in seconds from the first record, using the trace's own counter frequency; an
// empty trace prints nothing but the dropped count.
int PrintTrace(const std::filesystem::path& folder) {
  std::string error;
  const auto trace = mchid::ReadReportTrace(folder / mchid::kSimTraceFileName, &error);
  if (!trace) {
    std::cerr << "vkhidsim: " << error << '\n';
    return kRefused;
  }
  const std::int64_t start = trace->records.empty() ? 0 : trace->records.front().ticks;
  for (const mchid::ReportRecord& record : trace->records) {
    const double seconds =
        static_cast<double>(record.ticks - start) / static_cast<double>(trace->frequency);
    std::printf("%12.6f  %04x:%04x  %s  %s\n", seconds, static_cast<unsigned>(record.vendorId),
                static_cast<unsigned>(record.productId), Hex(record.bytes).c_str(),
                Meaning(record.bytes).c_str());
  }
  // Reports the trace could not hold are only counted, so the count is printed to show the listing
  // is incomplete.
  if (trace->dropped != 0) {
    std::printf("(%llu reports not kept: the trace was full)\n",
                static_cast<unsigned long long>(trace->dropped));
  }
  return kOk;
}

int Usage(const std::string& why) {
  std::cerr << "vkhidsim: " << why << '\n' << kUsageText;
  return kUsage;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  mchid::SimDeviceId id;
  std::uint32_t frameMicros = mchid::kSimDefaultFrameMicros;
  std::size_t at = 0;
  // Options come in name/value pairs ahead of the command. A "--" word in last place has no value,
  // so the loop stops and it is taken as the command.
  for (; at + 1 < args.size() && args[at].rfind("--", 0) == 0; at += 2) {
    if (args[at] == "--id") {
      const auto parsed = IdOf(args[at + 1]);
      if (!parsed) return Usage("--id takes VVVV:PPPP in hexadecimal");
      id = *parsed;
    } else if (args[at] == "--frame-us") {
      const auto parsed = Number(args[at + 1], 10);
      // The frame time is capped at 1'000'000 us, one second.
      if (!parsed || *parsed > 1'000'000) return Usage("--frame-us takes microseconds");
      frameMicros = static_cast<std::uint32_t>(*parsed);
    } else {
      return Usage("unknown option " + args[at]);
    }
  }
  if (at >= args.size()) return Usage("a command is needed");
  const std::string command = args[at];
  const std::vector<std::string> operands(args.begin() + static_cast<std::ptrdiff_t>(at + 1),
                                          args.end());
  const std::filesystem::path folder = mchid::SimulatedCardDir();
  // trace is handled before the card file is opened, so it only needs the trace file.
  if (command == "trace")
    return operands.empty() ? PrintTrace(folder) : Usage("trace takes nothing");

  std::string error;
  std::optional<mchid::SimCardFile> card = mchid::SimCardFile::Open(folder, &error);
  if (!card) {
    std::cerr << "vkhidsim: " << error << '\n';
    return kRefused;
  }
  bool done = false;
  if (command == "plug") {
    if (operands.size() > 1) return Usage("plug takes one serial number");
    // Plug fails when no slot is free, which gives exit status 1 rather than a usage error.
    done = card->Plug(id, operands.empty() ? mchid::kSimDefaultSerial : operands[0], frameMicros);
    if (!done) std::cerr << "vkhidsim: every simulated device slot is taken\n";
  } else if (command == "unplug") {
    if (!operands.empty()) return Usage("unplug takes nothing");
    done = card->Unplug(id);
    if (!done) std::cerr << "vkhidsim: the device is not plugged in\n";
  } else if (command == "input") {
    std::vector<std::uint8_t> report;
    for (const std::string& byte : operands) {
      const auto value = Number(byte, 16);
      if (!value || *value > 0xFF) return Usage("input takes hexadecimal bytes, not " + byte);
      report.push_back(static_cast<std::uint8_t>(*value));
    }
    // Byte 0 must be report number 00, and the whole report must be 2 to kBufferSize bytes long.
    if (report.size() < 2 || report.size() > mchid::kBufferSize || report[0] != 0) {
      return Usage("input takes the report number 00 and 1 to 64 data bytes");
    }
    done = card->Input(id, report);
    if (!done) std::cerr << "vkhidsim: the device is not plugged in\n";
  } else if (command == "stall") {
    // 500 ms is used when no number is given.
    std::uint32_t ms = 500;
    if (operands.size() > 1) return Usage("stall takes one number of milliseconds");
    if (!operands.empty()) {
      const auto parsed = Number(operands[0], 10);
      if (!parsed || *parsed > 60'000) return Usage("stall takes milliseconds (at most 60000)");
      ms = static_cast<std::uint32_t>(*parsed);
    }
    done = card->Stall(id, ms);
    if (!done) std::cerr << "vkhidsim: the device is not plugged in\n";
  } else {
    return Usage("unknown command " + command);
  }
  // Each card call reports whether it took effect, and that becomes the exit status.
  return done ? kOk : kRefused;
}
