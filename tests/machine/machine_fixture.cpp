/*
 * Sets each machine test on the simulated LPT1 port: motor n gets step pin 2n and direction pin
 * 2n+1 at 0.3 mm per step, plus the utility object and loaded masks. A MachineContext binds the
 * record, the shared port library and the fake window. Every observation is read back from the
 * simulated port's files in the test folder. The trace yields control accesses, decoded steps and
 * their per-motor groups, while Register reads the saved register values.
 */
#include "machine_fixture.h"

#include <ostream>

#include "input32/simport.h"
#include "platform/component.h"

namespace machine_test {

void PrintTo(const MotorSteps& steps, std::ostream* out) {
  *out << "{motor " << steps.motor << (steps.direction ? " dir 1 " : " dir 0 ") << steps.count
       << " steps}";
}

input32::PortLibrary& Port() {
  // A function-local static, so the library is bound once and shared by every test in the program.
  static input32::PortLibrary port(nullptr, vk_test::kPortLibrary);
  return port;
}

void MachineTest::SetUp() {
  ASSERT_TRUE(port_.ready());
  record_.Bits = platform::com::CreateObject("VK_DLL.Bits");

  record_.Masques = config::PinMasks::AfterLoad();
  for (int motor = 1; motor <= 4; ++motor) {
    record_.avanceOf(motor) = static_cast<std::int32_t>(2 * motor);
    record_.sensOf(motor) = static_cast<std::int32_t>(2 * motor + 1);
    record_.mmOf(motor) = 0.3;
  }
  record_.Pin_Moteur = 17;
  record_.Pin_Chauffe = 16;
  record_.Port = input32::kBaseLpt1;
  record_.Longueur = 500;
  record_.Hauteur = 300.0;
  record_.Langue = "0";
  record_.Arret = 1;
  context_ = std::make_unique<machine::MachineContext>(record_, Port(), window_, window_);
}

// Drops the context, which was built on record_ and window_.
void MachineTest::TearDown() { context_.reset(); }

void MachineTest::RemakeContext(platform::SchedulingCalls scheduling, input32::PortLibrary* port) {
  // The old context is released before the new one is built on the same record and window.
  context_.reset();
  context_ = std::make_unique<machine::MachineContext>(record_, port != nullptr ? *port : Port(),
                                                       window_, window_, std::move(scheduling));
}

std::vector<input32::TraceRecord> MachineTest::Trace() const {
  std::string error;
  const auto trace = input32::ReadTrace(folder_.path() / input32::kTraceFileName, &error);
  // An unreadable trace gives no records. Any dropped record would make counts wrong, so it fails
  // the test.
  if (!trace) return {};
  EXPECT_EQ(trace->dropped, 0u);
  return trace->records;
}

std::vector<input32::TraceRecord> MachineTest::ControlAccesses() const {
  std::vector<input32::TraceRecord> control;
  for (const auto& record : Trace()) {
    if (record.address == input32::kBaseLpt1 + 2) control.push_back(record);
  }
  return control;
}

std::vector<input32::StepEvent> MachineTest::Steps() const {
  std::vector<input32::StepLines> lines;
  for (int motor = 1; motor <= 4; ++motor) {
    // Each motor's step line uses its Avance mask, and its direction line uses mask A.
    lines.push_back({record_.maskAvance(2 * motor), record_.maskSensA(2 * motor + 1)});
  }
  const auto records = Trace();
  return input32::DecodeSteps(records, input32::kBaseLpt1, lines);
}

std::vector<MotorSteps> MachineTest::StepGroups() const {
  std::vector<MotorSteps> groups;
  for (const auto& step : Steps()) {
    // DecodeSteps numbers motors from 0, while the groups use 1..4.
    const int motor = step.motor + 1;
    auto it = std::find_if(groups.begin(), groups.end(), [&](const MotorSteps& g) {
      return g.motor == motor && g.direction == step.direction;
    });
    if (it == groups.end()) {
      groups.push_back({motor, step.direction, 1});
    } else {
      ++it->count;
    }
  }
  return groups;
}

std::uint8_t MachineTest::Register(int offset) const {
  const auto registers = input32::ReadSimulatedRegisters(folder_.path(), input32::kBaseLpt1);
  EXPECT_TRUE(registers.has_value());
  if (!registers) return 0;
  // Offset 0 reads data, 1 reads status, and any other offset reads control.
  return offset == 0 ? registers->data : offset == 1 ? registers->status : registers->control;
}

void MachineTest::SetControl(std::uint8_t value) {
  ASSERT_TRUE(Port().Out32(input32::kBaseLpt1 + 2, value));
}

}  // namespace machine_test
