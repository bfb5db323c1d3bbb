// Window handles, the window-procedure chain and posted messages delivered
// on the GUI thread.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>
#include <memory>
#include <thread>
#include <vector>

#include "platform/window_procedure.h"

namespace {

using platform::CallWindowProcA;
using platform::GWL_WNDPROC;
using platform::HandleOf;
using platform::SetWindowLongA;
using platform::WindowHandle;
using platform::WindowProc;

// One record per procedure run: the label of the procedure that ran, the message with its two
// parameters, and the thread it ran on. Equality compares the labels as text, so a record built
// from a literal matches one built from another pointer with the same characters.
struct Seen {
  const char* by;
  std::uint32_t message;
  std::uintptr_t wParam;
  std::intptr_t lParam;
  std::thread::id thread;
  friend bool operator==(const Seen& a, const Seen& b) {
    return std::string(a.by) == b.by && a.message == b.message && a.wParam == b.wParam &&
           a.lParam == b.lParam && a.thread == b.thread;
  }
};

// Each test gets a fresh widget with its handle, and an empty list that procedures append to in
// call order. gui holds the thread that built the fixture, which is the thread every message is
// expected to run on.
class WindowProcedure : public ::testing::Test {
 protected:
  // A procedure that notes the message, then passes it on to `next`.
  WindowProc Noting(const char* by, const WindowProc* next = nullptr, std::intptr_t result = 0) {
    // The procedure holds `next` as a pointer and reads it only when a message arrives. A subclass
    // can therefore be built before the variable it passes on to has been assigned.
    return [this, by, next, result](WindowHandle h, std::uint32_t m, std::uintptr_t w,
                                    std::intptr_t l) -> std::intptr_t {
      seen.push_back({by, m, w, l, std::this_thread::get_id()});
      // The next procedure's record comes after this one's, so a chain lists the outermost
      // procedure first.
      if (next != nullptr) return CallWindowProcA(*next, h, m, w, l);
      return result;
    };
  }

  // handle is initialised from window, so window must stay declared above it, because members are
  // initialised in declaration order.
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  WindowHandle handle = HandleOf(window.get());
  std::vector<Seen> seen;
  WindowProc previous;  // what a subclass passes messages on to
  const std::thread::id gui = std::this_thread::get_id();
};

TEST_F(WindowProcedure, HandlesAreStablePerWindowAndNeverZero) {
  QWidget other;
  EXPECT_NE(handle, 0);
  EXPECT_EQ(HandleOf(window.get()), handle);
  EXPECT_NE(HandleOf(&other), handle);
  EXPECT_EQ(HandleOf(nullptr), 0);
  EXPECT_EQ(platform::WindowOf(handle), window.get());
}

TEST_F(WindowProcedure, APostedMessageRunsOnTheGuiThreadWhenEventsArePumped) {
  SetWindowLongA(handle, GWL_WNDPROC, Noting("proc"));
  // Posting from another thread only queues the message. It runs later, inside processEvents on
  // the test's thread, which is why the expected record carries gui.
  std::thread poster([this] { EXPECT_TRUE(platform::PostWindowMessage(handle, 0x80C8, 4, 99)); });
  poster.join();
  EXPECT_TRUE(seen.empty()) << "not before the event loop runs";
  QCoreApplication::processEvents();
  EXPECT_EQ(seen, (std::vector<Seen>{{"proc", 0x80C8, 4, 99, gui}}));
}

TEST_F(WindowProcedure, ASubclassSeesMessagesFirstAndPassesThemOn) {
  // SetWindowLongA returns the procedure it replaced. For a fresh window that is a non-empty
  // default procedure that answers 0.
  const WindowProc original = SetWindowLongA(handle, GWL_WNDPROC, Noting("first"));
  ASSERT_TRUE(original);
  EXPECT_EQ(CallWindowProcA(original, handle, 1, 2, 3), 0) << "the default procedure";
  // Noting is evaluated before the assignment, so the subclass holds &previous and finds the
  // "first" procedure there only once a message comes.
  previous = SetWindowLongA(handle, GWL_WNDPROC, Noting("subclass", &previous));
  platform::PostWindowMessage(handle, 0x80C8, 1, 5);
  QCoreApplication::processEvents();
  EXPECT_EQ(seen,
            (std::vector<Seen>{{"subclass", 0x80C8, 1, 5, gui}, {"first", 0x80C8, 1, 5, gui}}));

  // Put back, the first procedure alone gets the next message.
  seen.clear();
  // Installing the saved procedure again removes the subclass from the chain.
  SetWindowLongA(handle, GWL_WNDPROC, previous);
  platform::PostWindowMessage(handle, 7, 0, 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(seen, (std::vector<Seen>{{"first", 7, 0, 0, gui}}));
}

TEST_F(WindowProcedure, TheProcedureResultComesBackThroughCallWindowProc) {
  const WindowProc answering = Noting("answer", nullptr, 42);
  EXPECT_EQ(CallWindowProcA(answering, handle, 1, 0, 0), 42);
  // An empty procedure called directly yields 0 rather than failing.
  EXPECT_EQ(CallWindowProcA(WindowProc{}, handle, 1, 0, 0), 0);
}

// Each row gives one reason for a refusal: a slot other than GWL_WNDPROC, a handle the window does
// not have, or an empty procedure.
struct RefusedRow {
  const char* name;
  int slot;
  bool knownWindow;
  bool emptyProcedure;
};

class RefusedSubclass : public WindowProcedure, public ::testing::WithParamInterface<RefusedRow> {};

TEST_P(RefusedSubclass, ChangesNothing) {
  SetWindowLongA(handle, GWL_WNDPROC, Noting("kept"));
  const RefusedRow& row = GetParam();
  // handle + 1000 is used as a handle that the fixture's window does not have.
  const WindowProc replaced = SetWindowLongA(row.knownWindow ? handle : handle + 1000, row.slot,
                                             row.emptyProcedure ? WindowProc{} : Noting("refused"));
  // A refused call returns an empty procedure. The post below shows that "kept" is still the only
  // procedure installed.
  EXPECT_FALSE(replaced);
  platform::PostWindowMessage(handle, 3, 0, 0);
  QCoreApplication::processEvents();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_STREQ(seen[0].by, "kept");
}

// The last argument names each instance after its row's name, so a failure reads as, for example,
// .../empty_procedure.
INSTANTIATE_TEST_SUITE_P(Table, RefusedSubclass,
                         ::testing::Values(RefusedRow{"other_slot", -16, true, false},
                                           RefusedRow{"unknown_window", GWL_WNDPROC, false, false},
                                           RefusedRow{"empty_procedure", GWL_WNDPROC, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowProcedure, MessagesForAWindowThatIsGoneAreDropped) {
  SetWindowLongA(handle, GWL_WNDPROC, Noting("proc"));
  EXPECT_FALSE(platform::PostWindowMessage(handle + 1000, 1, 0, 0)) << "never known";
  EXPECT_TRUE(platform::PostWindowMessage(handle, 1, 0, 0));
  // Destroying the widget forgets its handle. The message queued before is dropped at delivery,
  // and later posts return false.
  window.reset();
  EXPECT_FALSE(platform::PostWindowMessage(handle, 2, 0, 0));
  QCoreApplication::processEvents();
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(platform::WindowOf(handle), nullptr);
}

}  // namespace
