#pragma once
// What the desktop does for the program: open an address in the user's
// browser, find an installed program and start it. The running program uses
// the Qt one; tests install one that records the calls.
#include <QStringList>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

class Desktop {
 public:
  virtual ~Desktop() = default;
  // Hands the address to the desktop's default handler; the result is not told.
  virtual void OpenUrl(const std::string& url) = 0;
  // The full path of the program of that name on the search path, or an empty path.
  virtual std::filesystem::path FindProgram(const std::string& name) = 0;
  // Starts the program in a process of its own; false when it cannot be started.
  virtual bool StartProgram(const std::filesystem::path& program,
                            const std::vector<std::string>& arguments) = 0;
};

class QtDesktop : public Desktop {
 public:
  // Programs are looked for in searchPaths, or on $PATH when it is empty.
  explicit QtDesktop(QStringList searchPaths = {}) : searchPaths_(std::move(searchPaths)) {}

  void OpenUrl(const std::string& url) override;
  std::filesystem::path FindProgram(const std::string& name) override;
  bool StartProgram(const std::filesystem::path& program,
                    const std::vector<std::string>& arguments) override;

 private:
  QStringList searchPaths_;
};

}  // namespace platform
