/*
 * Turns a VELKOR.INI into the bit masks used to decode a trace. LoadMachineLines checks that the
 * path is a readable regular file, loads a temporary copy with a Bits component, and passes the
 * record to LinesOf. LinesOf works out each motor's step and direction masks, its direction
 * letters, and the heating and enable lines. Those lines come from the record's pins for the port,
 * or from the report bits for the card. MachineLines::Where names a control line in the matching
 * terms.
 */
#include "machine_lines.h"

#include <stdlib.h>

#include <bit>
#include <cstdio>
#include <exception>
#include <fstream>
#include <system_error>

#include "config/store.h"
#include "machine/bits_call.h"
#include "machine/composition.h"
#include "machine/direction_inversion.h"
#include "machine/move_code.h"
#include "machine/usb_link.h"
#include "mchid/trace.h"
#include "platform/component.h"

namespace vktrace {

namespace {

namespace fs = std::filesystem;

bool IsXMotor(int motor) { return motor == config::kMotorX1 || motor == config::kMotorX2; }

// Callers pass a bit number from 0 to 7, so the mask fits in one byte.
std::uint8_t BitMask(int bit) { return static_cast<std::uint8_t>(1u << bit); }

// A private copy to load from: the load rewrites the table pointer, and a
// reader must leave the user's file as it is.
class ScratchCopy {
 public:
  // If mkdtemp or the copy fails, path() stays empty and the caller refuses the file. A folder
  // that was created is still removed by the destructor.
  explicit ScratchCopy(const fs::path& file) {
    std::string pattern = (fs::temp_directory_path() / "vktrace-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return;
    folder_ = pattern;
    std::error_code ec;
    fs::copy_file(file, folder_ / "VELKOR.INI", ec);
    if (!ec) copy_ = folder_ / "VELKOR.INI";
  }
  ~ScratchCopy() {
    std::error_code ec;
    if (!folder_.empty()) fs::remove_all(folder_, ec);
  }
  // Copying is deleted because two owners would each remove the same folder.
  ScratchCopy(const ScratchCopy&) = delete;
  ScratchCopy& operator=(const ScratchCopy&) = delete;
  const fs::path& path() const { return copy_; }

 private:
  fs::path folder_;
  fs::path copy_;
};

}  // namespace

MachineLines LinesOf(config::Configuration& record, Medium medium) {
  // Card pin masks are set only for the card, and only when the record loaded its masks.
  if (medium == Medium::Card && record.Masques) machine::SetCardPinMasks(*record.Masques);
  machine::InvertAsRecorded(record);
  MachineLines result;
  result.medium = medium;
  result.base = static_cast<std::int16_t>(record.Port);
  for (int motor = config::kMotorX1; motor <= config::kMotorY2; ++motor) {
    MotorLines& lines = result.motors[static_cast<std::size_t>(motor - config::kMotorX1)];
    lines.name = config::MotorName(motor);
    lines.stepPin = config::IntegerOf(record.avanceOf(motor));
    lines.directionPin = config::IntegerOf(record.sensOf(motor));
    lines.mm = record.mmOf(motor);
    // One letter of each pair drives the direction bit, the other leaves it clear.
    const char up = IsXMotor(motor) ? 'A' : 'M';
    const char down = IsXMotor(motor) ? 'R' : 'D';
    const std::uint8_t upBit = machine::DirectionMaskOf(record, motor, up);
    const std::uint8_t downBit = machine::DirectionMaskOf(record, motor, down);
    // The direction mask is the union of both letters' masks. If neither letter has one, it is 0
    // and the letters keep their defaults.
    lines.lines = {machine::StepMaskOf(record, motor), static_cast<std::uint8_t>(upBit | downBit)};
    if (lines.lines.direction != 0) {
      // For example, if 'A' maps to bit 0x02, then letterWhenSet is 'A' and letterWhenClear is
      // 'R'.
      lines.letterWhenSet = upBit != 0 ? up : down;
      lines.letterWhenClear = upBit != 0 ? down : up;
    }
  }
  // On the card, the lines are fixed report bits with no pin (0), and enable is active while set.
  // On the port, the pins map to control bits and enable is inverted, so drivers are on while the
  // bit is clear.
  if (medium == Medium::Card) {
    result.heating = {0, mchid::kHeatingBits, false};
    result.enable = {0, mchid::kMotorsEnabledBit, false};
  } else {
    result.heating = {record.Pin_Chauffe, BitMask(machine::BitEquiv(record, record.Pin_Chauffe)),
                      false};
    result.enable = {record.Pin_Moteur, BitMask(machine::BitEquiv(record, record.Pin_Moteur)),
                     true};
  }
  return result;
}

// Gives, for example, "byte 2 bits 0x90" for a multi-bit card mask, or "pin 16, control bit 2" on
// the port, where countr_zero gives the lowest set bit.
std::string MachineLines::Where(const ControlLine& line) const {
  char text[48];
  if (medium == Medium::Card) {
    std::snprintf(text, sizeof text, "byte 2 bit%s 0x%02x",
                  std::has_single_bit(line.mask) ? "" : "s", line.mask);
  } else {
    std::snprintf(text, sizeof text, "pin %d, control bit %d", line.pin,
                  std::countr_zero(line.mask));
  }
  return text;
}

std::optional<MachineLines> LoadMachineLines(const fs::path& ini, std::string* error,
                                             Medium medium) {
  // Every failure message is prefixed with the INI path and returns no lines.
  auto fail = [&](const std::string& reason) -> std::optional<MachineLines> {
    if (error != nullptr) *error = ini.string() + ": " + reason;
    return std::nullopt;
  };
  std::error_code ec;
  // A regular file only: opening a FIFO would wait for a writer.
  if (!fs::is_regular_file(ini, ec) || !std::ifstream(ini, std::ios::binary)) {
    return fail("cannot be read");
  }
  // The copy is loaded instead of ini, so the rewrite during loading never touches the user's
  // file.
  const ScratchCopy copy(ini);
  if (copy.path().empty()) return fail("cannot be copied to a temporary folder");

  config::Configuration record;
  try {
    record.Bits = platform::com::CreateObject("VK_DLL.Bits");
  } catch (const std::exception& e) {
    return fail(std::string("VK_DLL.Bits: ") + e.what());
  }
  config::ConfigStore store(record, copy.path());
  config::NoWindow window;
  store.Lire_Configuration(window);
  // A null Masques shows that loading stopped before the pins, so no masks could be derived.
  if (!record.Masques) {
    return fail("the configuration stops loading before its pins (a missing or unreadable key)");
  }
  return LinesOf(record, medium);
}

}  // namespace vktrace
