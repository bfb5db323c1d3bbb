// The heating bursts end to end: Bits created by ProgID from the program
// folder, libinput32.so's simulated port underneath, its trace decoded.
#include <gtest/gtest.h>

#include "bits/bits_object.h"
#include "input32/simport.h"
#include "input32/trace.h"
#include "platform/component.h"
#include "platform/dispatch.h"
#include "vk_test/scoped_settings.h"
#include "vk_test/simulated_port.h"
#include "vk_test/temp_dir.h"

namespace {

using platform::Variant;

// SetUp registers Bits from the program folder into the temporary store and then creates it. Every
// member is declared before bitsObject, so the port and the store exist first.
class SimulatedPortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(port.ready());
    ASSERT_TRUE(platform::com::RegisterClass(
        {bits::ClassId(), bits::kProgId, std::filesystem::path(VK_PROGRAM_DIR) / "libvelkor.so",
         bits::kThreadingModel}));
    bitsObject = platform::com::CreateObject("VK_DLL.Bits");
  }

  // Writes to the control register of base 888 recorded since `from`.
  std::vector<input32::TraceRecord> ControlWrites(std::size_t from = 0) {
    std::string error;
    const auto trace = input32::ReadTrace(dir.path() / input32::kTraceFileName, &error);
    EXPECT_TRUE(trace) << error;
    std::vector<input32::TraceRecord> writes;
    if (!trace) return writes;
    for (std::size_t i = from; i < trace->records.size(); ++i) {
      const auto& r = trace->records[i];
      if (r.access == input32::Access::Write) {
        EXPECT_EQ(r.address, 890);
        writes.push_back(r);
      }
    }
    return writes;
  }

  vk_test::TempDir dir;
  vk_test::ScopedSimulatedPort port{dir.path()};
  vk_test::ScopedStorePath store{dir.path() / "vkregistry.ini"};
  platform::Object bitsObject;
};

TEST_F(SimulatedPortTest, BurstsSeenInThePortTrace) {
  ASSERT_TRUE(bitsObject);
  Variant indice = 50;
  std::int32_t pinTimer = 10, pinChauffe = 16;
  platform::CallByName(*bitsObject, "ThreadChauffe_orig",
                       {Variant::Ref(indice), Variant::Ref(pinTimer), Variant::Ref(pinChauffe)});
  // At level 50 the burst is one cycle of 450 writes, half with the bit set.
  std::vector<input32::TraceRecord> writes = ControlWrites();
  ASSERT_EQ(writes.size(), 450u);
  for (std::size_t i = 0; i < writes.size(); ++i) {
    // Writes 0 to 224 carry bit 0x04, and writes 225 onward do not.
    EXPECT_EQ((writes[i].value & 0x04) != 0, i < 225) << i;
    EXPECT_EQ(writes[i].value & ~0x04, 0);
  }

  const std::size_t before = ControlWrites().size();
  indice = 100;
  platform::CallByName(*bitsObject, "threadchauffe",
                       {Variant::Ref(indice), Variant::Ref(pinTimer), Variant::Ref(pinChauffe)});
  EXPECT_EQ(indice.toInt32(), 99);
  writes = ControlWrites();
  ASSERT_GT(writes.size(), before);
  // The first write of the new burst switches the wire on and the last switches it off, while the
  // level reads back as 99.
  EXPECT_NE(writes[before].value & 0x04, 0);
  EXPECT_EQ(writes.back().value & 0x04, 0);
}

}  // namespace
