// The device table of libmchid over the simulated card: handles,
// notifications, input and output reports, failures.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "hid_hub.h"
#include "mchid/simhid.h"
#include "mchid/trace.h"
#include "notices.h"
#include "platform/clock.h"
#include "sim_backend.h"
#include "vk_test/temp_dir.h"

namespace {

using mchid::SimDeviceId;
using mchid_test::PostedMessages;
using Message = platform::WindowMessage;

// The default-constructed identifiers stand for the card; kMouse is a second device that the hub
// lists but never writes to.
constexpr SimDeviceId kCard{};
constexpr SimDeviceId kMouse{0x046D, 0xC52B};
constexpr std::uint32_t kNotify = mchid::kNotifyMessage;
// The one window that PostedMessages takes posts for; kWindow + 1 is refused, which is how the
// test at 532 makes a connection fail.
constexpr std::int32_t kWindow = PostedMessages::kWindow;

// Each test gets its own temporary folder, a card state file in it, a recorder of posted messages
// and a hub that posts into that recorder. Members are built in declaration order, so dir_ exists
// before card_ opens its file and posted_ before hub_ can post.
class Hub : public ::testing::Test {
 protected:
  // Open's result is dereferenced without a check; the test at 667 shows that Open on a fresh
  // folder succeeds.
  Hub() : card_(*mchid::SimCardFile::Open(dir_.path())) {}
  // Disconnect runs in the destructor body, before any member is destroyed, so the hub stops
  // posting while posted_ and the folder still exist.
  ~Hub() override { hub_.Disconnect(); }

  // The backend factory is only called once the window takes messages; the test at 532 checks that
  // a refused window never builds one.
  bool Connect(std::int32_t window = kWindow) {
    return hub_.Connect(window, [this] { return mchid::SimBackend::Open(dir_.path()); });
  }
  // A missing or unreadable trace gives an empty list, so a test that wrote nothing counts zero
  // reports instead of failing on the file.
  std::vector<mchid::ReportRecord> Reports() const {
    const auto trace = mchid::ReadReportTrace(dir_ / mchid::kSimTraceFileName);
    return trace ? trace->records : std::vector<mchid::ReportRecord>{};
  }
  // Builds a full kBufferSize report with byte 0 (the report number) zero, for example
  // Report(0x11, 0x20, 0x40) is {0, 0x11, 0x20, 0x40, 0, ...}, so it compares equal to what Read
  // returns after padding.
  static std::vector<std::uint8_t> Report(std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
    std::vector<std::uint8_t> report(mchid::kBufferSize, 0);
    report[1] = b1;
    report[2] = b2;
    report[3] = b3;
    return report;
  }

  vk_test::TempDir dir_;
  mchid::SimCardFile card_;
  PostedMessages posted_;
  // The recorder's return value tells the hub whether the window took the message.
  mchid::HidHub hub_{[this](std::int32_t w, std::uint32_t m, std::uintptr_t wp, std::intptr_t lp) {
    return posted_.Post(w, m, wp, lp);
  }};
};

// Devices already plugged in are told in plug order with handles 1 and 2, then a single kChanged
// with 0 as its last parameter.
TEST_F(Hub, ConnectTellsOfTheDevicesAlreadyThereThenOfTheChange) {
  ASSERT_TRUE(card_.Plug(kCard, "A00001"));
  ASSERT_TRUE(card_.Plug(kMouse, "M1"));
  ASSERT_TRUE(Connect());
  EXPECT_STREQ(hub_.BackendName(), "sim");
  const auto notices = posted_.Notices();
  ASSERT_EQ(notices.size(), 3u);
  EXPECT_EQ(notices[0], (Message{kWindow, kNotify, mchid::kPlugged, 1}));
  EXPECT_EQ(notices[1], (Message{kWindow, kNotify, mchid::kPlugged, 2}));
  EXPECT_EQ(notices[2], (Message{kWindow, kNotify, mchid::kChanged, 0}));
  EXPECT_EQ(hub_.GetHandle(kCard.vendorId, kCard.productId), 1);
  EXPECT_EQ(hub_.GetHandle(kMouse.vendorId, kMouse.productId), 2);
  EXPECT_EQ(hub_.Info(1)->serial, "A00001");
}

TEST_F(Hub, AWindowThatTakesNoMessagesConnectsNothing) {
  bool made = false;
  EXPECT_FALSE(hub_.Connect(kWindow + 1, [&] {
    made = true;
    return mchid::SimBackend::Open(dir_.path());
  }));
  EXPECT_FALSE(made);
  EXPECT_STREQ(hub_.BackendName(), "");
}

// WaitFor returns the last parameter of the notice, the handle, so the unplug can be matched to
// the plug.
TEST_F(Hub, PlugAndUnplugAreNotifiedWithHandlesThatOutliveTheDevice) {
  ASSERT_TRUE(Connect());
  ASSERT_TRUE(card_.Plug(kCard, "A00001"));
  const auto plugged = posted_.WaitFor(mchid::kPlugged);
  ASSERT_TRUE(plugged);
  ASSERT_TRUE(posted_.WaitFor(mchid::kChanged));

  ASSERT_TRUE(card_.Unplug(kCard));
  const auto unplugged = posted_.WaitFor(mchid::kUnplugged);
  ASSERT_TRUE(unplugged);
  EXPECT_EQ(*unplugged, *plugged);
  EXPECT_EQ(hub_.GetHandle(kCard.vendorId, kCard.productId), 0);
  // OnUnplugged asks who went away after the device is gone.
  EXPECT_EQ(hub_.Info(static_cast<std::int32_t>(*unplugged))->vendorId, kCard.vendorId);

  // Counting the notices first makes WaitFor search only the later ones; from the start it would
  // find the first kPlugged again.
  const std::size_t before = posted_.Count();
  ASSERT_TRUE(card_.Plug(kCard, "A00001"));
  const auto again = posted_.WaitFor(mchid::kPlugged, before);
  ASSERT_TRUE(again);
  EXPECT_NE(*again, *plugged) << "a device plugged in again is a new device";
}

TEST_F(Hub, NoNoticeAfterDisconnect) {
  ASSERT_TRUE(Connect());
  hub_.Disconnect();
  ASSERT_TRUE(card_.Plug(kCard, "A00001"));
  // Three poll periods give the hub's polling time to see the plug if it still ran; no post may
  // have arrived.
  std::this_thread::sleep_for(std::chrono::milliseconds(3 * mchid::HidHub::kPollMs));
  EXPECT_EQ(posted_.Count(), 0u);
  EXPECT_FALSE(hub_.WriteEx(kCard.vendorId, kCard.productId, Report(0x11, 0, 0).data()));
}

TEST_F(Hub, WritesGoToTheDeviceOfThoseIdentifiersOnly) {
  ASSERT_TRUE(card_.Plug(kCard, "A00001", 0));
  ASSERT_TRUE(Connect());
  EXPECT_TRUE(hub_.WriteEx(kCard.vendorId, kCard.productId, Report(0x11, 0x20, 0x40).data()));
  // No mouse is plugged in, so the write fails and leaves no record in the trace.
  EXPECT_FALSE(hub_.WriteEx(kMouse.vendorId, kMouse.productId, Report(0x11, 0, 0).data()));
  const auto reports = Reports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].vendorId, kCard.vendorId);
  EXPECT_EQ(reports[0].productId, kCard.productId);
  EXPECT_EQ(reports[0].bytes, Report(0x11, 0x20, 0x40)) << "the whole report, report number first";
}

// Each report must come at least one frame after the last: with a counter frequency of 10 000 000
// per second, the gap would have to be at least 10 000 ticks.
TEST_F(Hub, TheCardTakesOneReportPerFrame) {
  ASSERT_TRUE(card_.Plug(kCard, "A00001"));  // 1 ms frames
  ASSERT_TRUE(Connect());
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(hub_.WriteEx(kCard.vendorId, kCard.productId, Report(0x11, 0, 0).data()));
  }
  const auto reports = Reports();
  ASSERT_EQ(reports.size(), 3u);
  for (std::size_t i = 1; i < reports.size(); ++i) {
    EXPECT_GE(reports[i].ticks - reports[i - 1].ticks, platform::kCounterFrequency / 1000);
  }
}

// The fault is applied after one good write; atLeast is the least time the failing write may take.
struct FailedWriteRow {
  const char* name;
  std::function<void(mchid::SimCardFile&)> fault;
  std::chrono::milliseconds atLeast;
};

class FailedWrite : public Hub, public ::testing::WithParamInterface<FailedWriteRow> {};

TEST_P(FailedWrite, ReturnsFalseWithoutWaitingForever) {
  ASSERT_TRUE(card_.Plug(kCard, "A00001", 0));
  ASSERT_TRUE(Connect());
  ASSERT_TRUE(hub_.WriteEx(kCard.vendorId, kCard.productId, Report(0x11, 0, 0).data()));
  GetParam().fault(card_);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(hub_.WriteEx(kCard.vendorId, kCard.productId, Report(0x11, 0, 0).data()));
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_GE(took, GetParam().atLeast);
  // Two seconds above atLeast is the bound that shows the write gave up rather than blocked.
  EXPECT_LT(took, GetParam().atLeast + std::chrono::seconds(2));
  // Only the first write is traced; the failing one leaves nothing.
  EXPECT_EQ(Reports().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FailedWrite,
    ::testing::Values(FailedWriteRow{"gone", [](mchid::SimCardFile& c) { c.Unplug(kCard); },
                                     std::chrono::milliseconds(0)},
                      FailedWriteRow{"not_answering",
                                     [](mchid::SimCardFile& c) { c.Stall(kCard, 200); },
                                     std::chrono::milliseconds(200)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Hub, InputReportsAreKeptForReadAndNotified) {
  ASSERT_TRUE(card_.Plug(kCard, "A00001"));
  ASSERT_TRUE(Connect());
  const std::int32_t handle = hub_.GetHandle(kCard.vendorId, kCard.productId);
  // Input given before SetReadNotify is turned on is lost, so the first Read returns the report
  // that follows.
  ASSERT_TRUE(card_.Input(kCard, std::vector<std::uint8_t>{0, 0, 0x40}))
      << "given before the notification is asked for: not kept";
  hub_.SetReadNotify(handle, true);
  const std::size_t before = posted_.Count();
  ASSERT_TRUE(card_.Input(kCard, std::vector<std::uint8_t>{0, 1, 0x40, 7}));
  ASSERT_TRUE(card_.Input(kCard, std::vector<std::uint8_t>{0, 9}));  // short report
  // Waiting from before + 1 makes sure a second kReadReady has come; the one from before carries
  // the card's handle.
  ASSERT_TRUE(posted_.WaitFor(mchid::kReadReady, before + 1));
  EXPECT_EQ(*posted_.WaitFor(mchid::kReadReady, before), handle);

  // The buffer starts as 0xEE so the comparison proves Read fills all kBufferSize bytes, zeros
  // included.
  std::vector<std::uint8_t> buffer(mchid::kBufferSize, 0xEE);
  ASSERT_TRUE(hub_.Read(handle, buffer.data()));
  EXPECT_EQ(buffer, Report(1, 0x40, 7));
  ASSERT_TRUE(hub_.Read(handle, buffer.data()));
  EXPECT_EQ(buffer, Report(9, 0, 0)) << "a short report is padded with zeros";
  // Once both kept reports are read the queue is empty, and an unknown handle reads nothing
  // either.
  EXPECT_FALSE(hub_.Read(handle, buffer.data()));
  EXPECT_FALSE(hub_.Read(handle + 1, buffer.data()));
}

TEST_F(Hub, ReadNotifyOffStopsTheReader) {
  ASSERT_TRUE(card_.Plug(kCard, "A00001"));
  ASSERT_TRUE(Connect());
  const std::int32_t handle = hub_.GetHandle(kCard.vendorId, kCard.productId);
  hub_.SetReadNotify(handle, true);
  // Turning the notification off again means later input is neither kept nor readable.
  hub_.SetReadNotify(handle, false);
  ASSERT_TRUE(card_.Input(kCard, std::vector<std::uint8_t>{0, 1}));
  std::this_thread::sleep_for(std::chrono::milliseconds(3 * mchid::HidHub::kPollMs));
  std::vector<std::uint8_t> buffer(mchid::kBufferSize);
  EXPECT_FALSE(hub_.Read(handle, buffer.data()));
}

// --- the state file as vkhidsim drives it ------------------------------

TEST(SimCardFile, RefusesWhatTheDeviceCannotTake) {
  vk_test::TempDir dir;
  auto card = mchid::SimCardFile::Open(dir.path());
  ASSERT_TRUE(card);
  EXPECT_FALSE(card->Unplug(kCard)) << "not plugged in";
  EXPECT_FALSE(card->Input(kCard, std::vector<std::uint8_t>{0, 1})) << "not plugged in";
  ASSERT_TRUE(card->Plug(kCard, "A00001"));
  // A report of only the report number carries no data; one byte over kBufferSize is too long, and
  // exactly kBufferSize is taken.
  EXPECT_FALSE(card->Input(kCard, std::vector<std::uint8_t>{0})) << "no data";
  EXPECT_FALSE(card->Input(kCard, std::vector<std::uint8_t>(mchid::kBufferSize + 1, 0)));
  EXPECT_TRUE(card->Input(kCard, std::vector<std::uint8_t>(mchid::kBufferSize, 0)));
  // The card holds one slot and ids 1 to kSimSlots - 1 fill the rest, so the device at 677 finds
  // none free.
  for (std::int32_t id = 1; id < mchid::kSimSlots; ++id) {
    EXPECT_TRUE(card->Plug({id, id}, "x"));
  }
  EXPECT_FALSE(card->Plug({99, 99}, "x")) << "every slot taken";
  // The same identifiers plugged again reuse their slot, and the 40-character serial is kept cut
  // to kSimSerialLength.
  EXPECT_TRUE(card->Plug(kCard, std::string(40, 'S'))) << "plugging in again takes its own slot";
  EXPECT_EQ(card->Plugged().front().serial, std::string(mchid::kSimSerialLength, 'S'));
}

TEST(SimCardFile, AnotherProcessSeesTheChangeAtOnce) {
  vk_test::TempDir dir;
  // Two handles on one folder act as two processes sharing the state file.
  auto reader = mchid::SimCardFile::Open(dir.path());
  auto writer = mchid::SimCardFile::Open(dir.path());
  ASSERT_TRUE(reader && writer);
  const std::uint32_t seen = reader->Changes();
  std::thread plug([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    writer->Plug(kCard, "A00001");
  });
  const auto start = std::chrono::steady_clock::now();
  // The plug comes after 20 ms; returning within 2 s, far below the 5000 ms limit, shows the wait
  // ends on the change and not on the timeout.
  reader->WaitForChange(seen, 5000);
  plug.join();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  ASSERT_EQ(reader->Plugged().size(), 1u);
}

struct FolderRow {
  const char* simhidDir;
  const char* simportDir;
  const char* expected;
};

class SimulatedCardDir : public ::testing::TestWithParam<FolderRow> {};

// The rows show the order: VK_SIMHID_DIR when set and not empty, else VK_SIMPORT_DIR, else vksetup
// under XDG_RUNTIME_DIR.
TEST_P(SimulatedCardDir, IsItsOwnOrThePortsFolder) {
  const FolderRow& row = GetParam();
  setenv("XDG_RUNTIME_DIR", "/run/user/7", 1);
  for (const auto& [name, value] :
       {std::pair{"VK_SIMHID_DIR", row.simhidDir}, std::pair{"VK_SIMPORT_DIR", row.simportDir}}) {
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  EXPECT_EQ(mchid::SimulatedCardDir(), row.expected);
  // Both folder variables are unset afterwards so later tests in the process see neither.
  unsetenv("VK_SIMHID_DIR");
  unsetenv("VK_SIMPORT_DIR");
}

INSTANTIATE_TEST_SUITE_P(Table, SimulatedCardDir,
                         ::testing::Values(FolderRow{"/x/hid", "/x/port", "/x/hid"},
                                           FolderRow{nullptr, "/x/port", "/x/port"},
                                           FolderRow{"", "/x/port", "/x/port"},
                                           FolderRow{nullptr, nullptr, "/run/user/7/vksetup"}));

// --- the trace's reader ------------------------------------------------

struct BadTraceRow {
  const char* name;
  std::string header;  // the file's bytes; "-": no file, "/": a folder
  const char* says;
};

// The header is zeroed first, so every field not set here is zero; its raw bytes become the file's
// contents.
std::string Header(const char* magic, std::uint32_t recordSize, std::int64_t frequency) {
  platform::RecordLogHeader header{};
  std::memcpy(header.magic, magic, sizeof header.magic);
  header.version = 1;
  header.recordSize = recordSize;
  header.frequency = frequency;
  return std::string(reinterpret_cast<const char*>(&header), sizeof header);
}

class BadReportTrace : public ::testing::TestWithParam<BadTraceRow> {};

// The error text must name the file's path and contain the row's phrase.
TEST_P(BadReportTrace, IsRefusedNamingTheFile) {
  vk_test::TempDir dir;
  const auto file = dir / mchid::kSimTraceFileName;
  if (GetParam().header == "/") {
    std::filesystem::create_directory(file);
  } else if (GetParam().header != "-") {
    vk_test::WriteBytes(file, GetParam().header);
  }
  std::string error;
  EXPECT_FALSE(mchid::ReadReportTrace(file, &error));
  EXPECT_NE(error.find(file.string()), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadReportTrace,
    ::testing::Values(BadTraceRow{"missing", "-", "No such file"},
                      BadTraceRow{"folder", "/", "folder"},
                      BadTraceRow{"header_cut_short", "VKSIMHTR", "too short"},
                      BadTraceRow{"a_port_trace", Header("VKSIMTRC", 16, 10'000'000),
                                  "not a trace"},
                      BadTraceRow{"no_counter_frequency", Header("VKSIMHTR", 96, 0), "frequency"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the trace's step decoder ------------------------------------------

struct DecodeRow {
  const char* name;
  std::vector<std::vector<std::uint8_t>> reports;  // bytes 0..3
  std::vector<std::pair<int, bool>> steps;         // motor, direction
};

class DecodeCardSteps : public ::testing::TestWithParam<DecodeRow> {};

// The lines give motor 0 step 0x40 and direction 0x80, motor 1 step 0x10 and direction 0x20,
// matching X1 on the card.
TEST_P(DecodeCardSteps, CountsRisesOfTheStepBitInOutputsReports) {
  std::vector<mchid::ReportRecord> records;
  // Only the bytes matter for the rows; the other record fields are left zero.
  for (const auto& bytes : GetParam().reports) records.push_back({0, 0, 0, bytes});
  const std::vector<mchid::CardLines> lines = {{0x40, 0x80}, {0x10, 0x20}};
  std::vector<std::pair<int, bool>> steps;
  for (const auto& step : mchid::DecodeCardSteps(records, lines)) {
    steps.emplace_back(step.motor, step.direction);
  }
  EXPECT_EQ(steps, GetParam().steps);
}

// A step is a rise of its bit from the last outputs report (0x11): 0x80 then 0xC0 then 0xC0 is one
// forward step, and 0x40, 0x00, 0x40 is two; a 0x22 report in between does not drop the bit, and
// three-byte reports are passed over.
INSTANTIATE_TEST_SUITE_P(
    Table, DecodeCardSteps,
    ::testing::Values(
        DecodeRow{"held_bit_is_one_step",
                  {{0, 0x11, 0x20, 0x80}, {0, 0x11, 0x20, 0xC0}, {0, 0x11, 0x20, 0xC0}},
                  {{0, true}}},
        DecodeRow{"drop_for_one_report_per_step",
                  {{0, 0x11, 0, 0x40}, {0, 0x11, 0, 0x00}, {0, 0x11, 0, 0x40}},
                  {{0, false}, {0, false}}},
        DecodeRow{"two_motors_at_once", {{0, 0x11, 0, 0x50}}, {{0, false}, {1, false}}},
        DecodeRow{"timer_requests_leave_the_outputs",
                  {{0, 0x11, 0, 0x40}, {0, 0x22, 0, 0x00}, {0, 0x11, 0, 0x40}},
                  {{0, false}}},
        DecodeRow{"short_reports_are_skipped", {{0, 0x11, 0}, {0, 0x11, 0, 0x10}}, {{1, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
