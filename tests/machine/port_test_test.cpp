// "&tester" on the simulated port, and without the port library.
#include <gtest/gtest.h>

#include "machine/port_test.h"
#include "machine_fixture.h"

namespace machine_test {
namespace {

using PortTest = MachineTest;

TEST_F(PortTest, Writes155To255InTurnToTheDataRegister) {
  // Expects exactly 101 writes, 155 through 255, each to the base address, leaving 255 in the data
  // register and showing no message box.
  ASSERT_TRUE(machine::Tester_Port(Port(), input32::kBaseLpt1));
  std::vector<int> written;
  for (const auto& access : Trace()) {
    ASSERT_EQ(access.address, input32::kBaseLpt1);
    written.push_back(access.value);
  }
  ASSERT_EQ(written.size(), 101u);
  for (std::size_t i = 0; i < written.size(); ++i) EXPECT_EQ(written[i], 155 + static_cast<int>(i));
  EXPECT_EQ(Register(0), 255);
  EXPECT_TRUE(boxes_->shown().empty());
}

TEST_F(PortTest, WithoutThePortLibraryItFailsAtTheFirstWriteAndSaysSoOnce) {
  input32::PortLibrary absent(nullptr, "libinput32-absent.so");
  // Fails on the first write: one message box and not a single port access traced.
  EXPECT_FALSE(machine::Tester_Port(absent, input32::kBaseLpt1));
  EXPECT_EQ(boxes_->shown().size(), 1u);
  EXPECT_TRUE(Trace().empty());
}

}  // namespace
}  // namespace machine_test
