// The desktop's services as the program uses them: programs found on a
// search path and started in a process of their own.
#include "platform/desktop.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <filesystem>

#include "vk_test/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class QtDesktopTest : public ::testing::Test {
 protected:
  // An executable script that writes its arguments into "started".
  fs::path Tool(const char* name) {
    const fs::path tool = dir.Write(
        name, "#!/bin/sh\necho \"$@\" > \"" + (dir / "started.tmp").string() + "\"\nmv \"" +
                  (dir / "started.tmp").string() + "\" \"" + (dir / "started").string() + "\"\n");
    fs::permissions(tool, fs::perms::owner_all);
    return tool;
  }
  std::string WaitForStart() {
    QElapsedTimer waited;
    waited.start();
    while (!fs::exists(dir / "started") && waited.elapsed() < 5000) {
      QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return dir.Read("started");
  }
  vk_test::TempDir dir;
};

TEST_F(QtDesktopTest, FindsAProgramOnlyOnItsSearchPath) {
  const fs::path tool = Tool("vk-sysinfo");
  platform::QtDesktop desktop({QString::fromStdString(dir.path().string())});
  EXPECT_EQ(desktop.FindProgram("vk-sysinfo"), tool);
  EXPECT_EQ(desktop.FindProgram("vk-not-installed"), fs::path());
}

TEST_F(QtDesktopTest, StartsAProgramWithItsArguments) {
  platform::QtDesktop desktop;
  ASSERT_TRUE(desktop.StartProgram(Tool("vk-sysinfo"), {"info-overview", "two words"}));
  EXPECT_EQ(WaitForStart(), "info-overview two words\n");
}

TEST_F(QtDesktopTest, AProgramThatIsNotThereDoesNotStart) {
  platform::QtDesktop desktop;
  EXPECT_FALSE(desktop.StartProgram(dir / "absent", {}));
}

}  // namespace
