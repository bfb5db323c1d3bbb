/*
 * Opens the simulated port from one folder, its register file first and then its trace writer, and
 * hands out one PortBackend per base that forwards each access to the shared SimulatedPort along
 * with that base's index and address.
 */
#include "simulated_port.h"

namespace input32 {

namespace {

// Holds only a reference, so the SimulatedPort must outlive every backend it hands out.
class SimulatedBase final : public PortBackend {
 public:
  SimulatedBase(SimulatedPort& port, int portIndex, std::int16_t base)
      : port_(port), portIndex_(portIndex), base_(base) {}
  std::uint8_t Read(int offset) override { return port_.Read(portIndex_, base_, offset); }
  void Write(int offset, std::uint8_t value) override {
    port_.Write(portIndex_, base_, offset, value);
  }
  const char* name() const override { return "sim"; }
  void EmergencyControl(std::uint8_t clear, std::uint8_t set) override {
    port_.EmergencyControl(portIndex_, base_, clear, set);
  }

 private:
  SimulatedPort& port_;
  const int portIndex_;
  const std::int16_t base_;
};

}  // namespace

std::unique_ptr<SimulatedPort> SimulatedPort::Open(const std::filesystem::path& folder,
                                                   std::size_t traceLimit, std::string* error) {
  std::optional<RegisterFile> registers = RegisterFile::Open(folder, error);
  if (!registers) return nullptr;
  std::optional<TraceWriter> trace = TraceWriter::Open(folder / kTraceFileName, traceLimit, error);
  // A failed trace open drops the register file opened above, which unmaps it.
  if (!trace) return nullptr;
  return std::unique_ptr<SimulatedPort>(
      new SimulatedPort(std::move(*registers), std::move(*trace)));
}

std::unique_ptr<PortBackend> SimulatedPort::Backend(std::int16_t base) {
  // The base must be one of the two known bases, since its index is taken without a check.
  return std::make_unique<SimulatedBase>(*this, *PortIndexOf(base), base);
}

}  // namespace input32
