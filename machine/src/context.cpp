/*
 * Holds references to the record, port, window and pump for the motion code, and owns the test
 * window model, which is created and loaded on its first request.
 */
#include "machine/context.h"

#include "machine/test_avance_model.h"

namespace machine {

MachineContext::MachineContext(config::Configuration& record_, input32::PortLibrary& port_,
                               ConfigWindow& window_, EventPump& pump_,
                               platform::SchedulingCalls scheduling)
    : record(record_), port(port_), window(window_), pump(pump_), realtime(std::move(scheduling)) {}

MachineContext::~MachineContext() = default;

TestAvanceModel& MachineContext::TestAvance() {
  if (testAvance_ == nullptr) {
    testAvance_ = std::make_unique<TestAvanceModel>(*this);
    testAvance_->Load();
  }
  return *testAvance_;
}

// Queued input is delivered only when some waits, so a step loop pays just for the cheap check on
// passes without input.
void PendingCheck(MachineContext& context) {
  if (context.pump.Messages_En_Attente() != 0) context.pump.DoEvents();
}

}  // namespace machine
