// libmchid.so as the program sees it: bound by name, on the simulated card
// driven by vkhidsim from outside, notifications through the window-message
// service.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <memory>

#include "mchid/library.h"
#include "mchid/simhid.h"
#include "notices.h"
#include "platform/scripted_messagebox.h"
#include "vk_test/child_process.h"
#include "vk_test/temp_dir.h"

namespace {

using mchid_test::PostedMessages;

constexpr const char* kLibrary = VK_PROGRAM_DIR "/libmchid.so";
constexpr const char* kTool = VK_PROGRAM_DIR "/vkhidsim";
constexpr std::int32_t kWindow = PostedMessages::kWindow;

class RecordingService : public platform::WindowMessageService {
 public:
  bool Post(const platform::WindowMessage& m) override {
    return messages.Post(m.window, m.message, m.wParam, m.lParam);
  }
  PostedMessages messages;
};

// Bound once for the whole test program, as the program binds it once.
mchid::HidLibrary& Hid() {
  static mchid::HidLibrary hid(nullptr, kLibrary);
  return hid;
}

const char* Backend() {
  static platform::LazyLibrary library(kLibrary);
  return reinterpret_cast<const char* (*)()>(library.Symbol("Mchid_Backend"))();
}

struct ToolResult {
  int status = -1;
  std::string output;
};

class Library : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("VK_HID", "sim", 1);
    setenv("VK_SIMHID_DIR", dir_.path().c_str(), 1);
    platform::SetWindowMessageService(service_);
  }
  void TearDown() override {
    Hid().Disconnect();
    platform::SetWindowMessageService(nullptr);
    unsetenv("VK_HID");
    unsetenv("VK_SIMHID_DIR");
  }

  ToolResult Tool(const std::vector<std::string>& args) {
    vk_test::ChildProcess tool(kTool, args);
    const auto status = tool.Wait();
    EXPECT_TRUE(status.has_value());
    if (!status || !WIFEXITED(*status)) return {-1, tool.output()};
    return {WEXITSTATUS(*status), tool.output()};
  }

  vk_test::TempDir dir_;
  std::shared_ptr<RecordingService> service_ = std::make_shared<RecordingService>();
  platform::ScopedScriptedMessageBoxes boxes_;
};

TEST_F(Library, TheCardPluggedInByVkhidsimAnswersThroughTheLibrary) {
  ASSERT_TRUE(Hid().Connect(kWindow));
  EXPECT_STREQ(Backend(), "sim");
  ASSERT_EQ(Tool({"plug", "VK4242XYZ"}).status, 0);
  PostedMessages& posted = service_->messages;
  const auto handle = posted.WaitFor(mchid::kPlugged);
  ASSERT_TRUE(handle);
  const auto h = static_cast<std::int32_t>(*handle);
  EXPECT_EQ(Hid().GetVendorID(h), 0x04D8);
  EXPECT_EQ(Hid().GetProductID(h), 0x2007);
  EXPECT_EQ(Hid().GetSerialNumber(h, 6), "VK4242");
  EXPECT_EQ(Hid().GetHandle(0x04D8, 0x2007), h);

  Hid().SetReadNotify(h, true);
  const std::size_t before = posted.Count();
  ASSERT_EQ(Tool({"input", "00", "00", "40"}).status, 0);
  ASSERT_EQ(posted.WaitFor(mchid::kReadReady, before), h);
  std::uint8_t buffer[mchid::kBufferSize] = {};
  ASSERT_TRUE(Hid().Read(h, buffer));
  EXPECT_EQ(buffer[2], 0x40);

  std::uint8_t report[mchid::kBufferSize] = {0, 0x11, 0xB0, 0x40};
  EXPECT_TRUE(Hid().WriteEx(0x04D8, 0x2007, report));
  const ToolResult trace = Tool({"trace"});
  EXPECT_EQ(trace.status, 0);
  EXPECT_NE(
      trace.output.find("04d8:2007  00 11 b0 40  motors on, heating on, steps/directions 0x40"),
      std::string::npos)
      << trace.output;

  ASSERT_EQ(Tool({"unplug"}).status, 0);
  EXPECT_EQ(posted.WaitFor(mchid::kUnplugged), h);
  EXPECT_FALSE(Hid().WriteEx(0x04D8, 0x2007, report));
  EXPECT_EQ(Hid().GetSerialNumber(h, 17), "VK4242XYZ");
  EXPECT_TRUE(boxes_->shown().empty());
}

TEST_F(Library, AWindowUnknownToTheWindowSystemIsNotConnected) {
  EXPECT_FALSE(Hid().Connect(kWindow + 1));
  EXPECT_STREQ(Backend(), "");
}

TEST_F(Library, WithoutVkHidTheMachinesDevicesAreUsed) {
  unsetenv("VK_HID");
  ASSERT_TRUE(Hid().Connect(kWindow));
  EXPECT_STREQ(Backend(), "hidraw");
  // This machine has no card: nothing is plugged, nothing is written.
  std::uint8_t report[mchid::kBufferSize] = {0, 0x11};
  EXPECT_EQ(Hid().GetHandle(0x04D8, 0x2007), 0);
  EXPECT_FALSE(Hid().WriteEx(0x04D8, 0x2007, report));
  EXPECT_TRUE(boxes_->shown().empty());
}

TEST_F(Library, AnUnknownVkHidIsToldAndTheMachinesDevicesAreUsed) {
  setenv("VK_HID", "usb", 1);
  ASSERT_TRUE(Hid().Connect(kWindow));
  EXPECT_STREQ(Backend(), "hidraw");
  ASSERT_EQ(boxes_->shown().size(), 1u);
  EXPECT_NE(boxes_->shown()[0].text.find("VK_HID=usb"), std::string::npos);
}

TEST(MissingLibrary, IsToldOnceAndEveryCallAnswersAsWithoutACard) {
  platform::ScopedScriptedMessageBoxes boxes;
  mchid::HidLibrary hid(nullptr, "/nonexistent/libmchid.so");
  EXPECT_FALSE(hid.Connect(kWindow));
  std::uint8_t buffer[mchid::kBufferSize] = {0, 0x11};
  EXPECT_FALSE(hid.WriteEx(0x04D8, 0x2007, buffer));
  EXPECT_FALSE(hid.Read(1, buffer));
  EXPECT_EQ(hid.GetHandle(0x04D8, 0x2007), 0);
  EXPECT_EQ(hid.GetSerialNumber(1, 6), "");
  ASSERT_EQ(boxes->shown().size(), 1u);
  EXPECT_NE(boxes->shown()[0].text.find("libmchid.so"), std::string::npos);
  EXPECT_NE(boxes->shown()[0].text.find("without the USB card"), std::string::npos);
}

struct ToolRow {
  const char* name;
  std::vector<std::vector<std::string>> before;  // commands run first
  std::vector<std::string> args;
  int status;
  const char* output;  // a part of what it prints
};

class VkhidsimCommand : public Library, public ::testing::WithParamInterface<ToolRow> {};

TEST_P(VkhidsimCommand, AnswersWithItsStatus) {
  for (const auto& command : GetParam().before) ASSERT_EQ(Tool(command).status, 0);
  const ToolResult result = Tool(GetParam().args);
  EXPECT_EQ(result.status, GetParam().status) << result.output;
  EXPECT_NE(result.output.find(GetParam().output), std::string::npos) << result.output;
}

INSTANTIATE_TEST_SUITE_P(
    Table, VkhidsimCommand,
    ::testing::Values(
        ToolRow{"no_command", {}, {}, 2, "usage:"},
        ToolRow{"unknown_command", {}, {"wiggle"}, 2, "unknown command wiggle"},
        ToolRow{"bad_id", {}, {"--id", "4d8", "plug"}, 2, "--id takes"},
        ToolRow{"unplug_when_absent", {}, {"unplug"}, 1, "not plugged in"},
        ToolRow{"input_when_absent", {}, {"input", "00", "01"}, 1, "not plugged in"},
        ToolRow{"input_not_hex", {{"plug"}}, {"input", "00", "zz"}, 2, "not zz"},
        ToolRow{
            "input_with_report_number", {{"plug"}}, {"input", "01", "02"}, 2, "report number 00"},
        ToolRow{"input_too_long",
                {{"plug"}},
                [] {
                  std::vector<std::string> args(67, "00");  // report number and 65 data bytes
                  args[0] = "input";
                  return args;
                }(),
                2,
                "1 to 64"},
        ToolRow{"other_device_is_another_slot",
                {{"plug"}},
                {"--id", "046d:c52b", "unplug"},
                1,
                "not plugged in"},
        ToolRow{"trace_without_reports", {}, {"trace"}, 1, "simhid.trace"},
        ToolRow{"stall_limit", {{"plug"}}, {"stall", "70000"}, 2, "at most 60000"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
