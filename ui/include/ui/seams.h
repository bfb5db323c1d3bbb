#pragma once
// Calls from the configuration window into parts of the program that are
// not built in yet. A seam left unset does nothing at all: no part pretends
// to have done work it does not do.
#include <functional>

namespace ui {

template <class... Args>
struct Seam {
  std::function<void(Args...)> call;
  void operator()(Args... args) const {
    if (call) call(args...);
  }
};

struct Seams {
  // Language selection by menu index (0 French, 1 English, 2 Spanish).
  Seam<int> SelectLanguage;
  // About window.
  Seam<> ShowAbout;
};

}  // namespace ui
