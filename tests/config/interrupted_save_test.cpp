// Saves killed at random moments: VELKOR.INI is always wholly the old or
// wholly the new content, and the next start clears what the killed save
// left behind.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "config_fixture.h"

namespace config::testing {
namespace {

namespace fs = std::filesystem;

class InterruptedSave : public ConfigTest {
 protected:
  // One whole shutdown state: the window's values plus the two record fields that the shutdown
  // sets.
  struct Machine {
    WindowValues values;
    double blocLargeur;
    std::string langue;
  };

  // First and Second differ in every value, so their saved files differ and any mix of the two can
  // be detected.
  static Machine First() {
    return {{{"3", "2", "5", "4", "7", "6", "9", "8"},
             {"200", "400", "800", "1600"},
             {1, 0, 0, 1},
             {"0.5", "0.25", "0.125", "2"},
             true},
            250,
            "0"};
  }
  static Machine Second() {
    return {{{"9", "8", "7", "6", "5", "4", "3", "2"},
             {"48", "96", "48", "96"},
             {0, 1, 1, 0},
             {"0.01", "0.02", "0.03", "0.04"},
             false},
            600,
            "2"};
  }

  // The shutdown's writes, as the window runs them.
  static void Shutdown(ConfigStore& store, Configuration& record, FakeWindow& window,
                       const Machine& machine) {
    window.values = machine.values;
    record.Bloc_Largeur = machine.blocLargeur;
    record.Langue = machine.langue;
    const auto batch = store.BeginWrites();
    store.Sauver_Configuration(window);
    store.Ecrire_Projet();
  }

  std::string SavedBytes(const Machine& machine) {
    Shutdown(store, record, window, machine);
    return ReadBytes(ini());
  }

  // Counts the files whose names start with .VELKOR.INI.tmp; a killed save can leave one of these
  // behind.
  int Leftovers() const {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
      if (entry.path().filename().string().starts_with(".VELKOR.INI.tmp")) ++count;
    }
    return count;
  }

  // Starts a process that saves the two machines in turn, without end.
  pid_t StartSaving(int ready) const {
    const pid_t child = ::fork();
    if (child != 0) return child;
    // The child saves through its own record copy and store. _exit on a failed write skips the
    // test framework's cleanup in the child.
    Configuration own = record;
    ConfigStore saving(own, ini());
    FakeWindow ownWindow;
    const char go = 1;
    if (::write(ready, &go, 1) != 1) ::_exit(1);
    for (;;) {
      Shutdown(saving, own, ownWindow, Second());
      Shutdown(saving, own, ownWindow, First());
    }
  }
};

TEST_F(InterruptedSave, KilledSavesLeaveWholeFilesAndNothingBehind) {
  record.Machine = "Default";
  const std::string first = SavedBytes(First());
  const std::string second = SavedBytes(Second());
  ASSERT_NE(first, second);
  // Saving First again must give exactly the first bytes; otherwise a later file that matches
  // neither could come from the save itself rather than from a kill.
  ASSERT_EQ(SavedBytes(First()), first) << "the two contents must alternate exactly";

  constexpr int kKills = 300;
  // A fixed seed makes the delays, and so the kill points, the same on every run.
  std::mt19937 random(20261212);
  std::uniform_int_distribution<int> delayMicros(0, 3000);
  int mixed = 0;
  int killedMidSave = 0;
  int leftAfterStart = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = StartSaving(pipe[1]);
    ASSERT_GT(child, 0);
    char go = 0;
    // The child writes one byte before its first save, so waiting for it puts the kill inside the
    // save loop rather than during the fork.
    const bool started = ::read(pipe[0], &go, 1) == 1;
    ::close(pipe[0]);
    ::close(pipe[1]);
    // The child is killed and reaped even when it never started, so no process outlives a failed
    // assertion.
    if (started) std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ASSERT_TRUE(started);

    const std::string bytes = ReadBytes(ini());
    if (bytes != first && bytes != second) ++mixed;
    if (Leftovers() > 0) ++killedMidSave;
    // The next start.
    Configuration restarted;
    ConfigStore store(restarted, ini());
    FakeWindow restartedWindow;
    // The restarted load is what has to remove the killed save's temporary file.
    store.Lire_Configuration(restartedWindow);
    leftAfterStart += Leftovers();
  }
  EXPECT_EQ(mixed, 0);
  EXPECT_EQ(leftAfterStart, 0);
  // Otherwise the kills never hit a save and the run proves nothing.
  EXPECT_GT(killedMidSave, 0);
  RecordProperty("kills", kKills);
  RecordProperty("killedMidSave", killedMidSave);
}

}  // namespace
}  // namespace config::testing
