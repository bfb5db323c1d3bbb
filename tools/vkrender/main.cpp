// vkrender: draws into a PNG file what the configuration window's 3D view
// shows of the machine described by a VELKOR.INI, in the chosen mode.
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/dispatch.h"
#include "render.h"

namespace {

constexpr int kDefaultWidth = 480;
constexpr int kDefaultHeight = 400;

int Usage() {
  std::fprintf(stderr,
               "usage: vkrender <VELKOR.INI> <out.png> [surface|filaire|transp] [width height]\n");
  return 2;
}

int OptionOfMode(std::string_view mode) {
  if (mode == "surface") return view3d::kOption3Surface;
  if (mode == "filaire") return view3d::kOption3Filaire;
  if (mode == "transp") return view3d::kOption3Transp;
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  // Width and height come together, so 3, 4 or 6 arguments are accepted and 5 is refused.
  if (argc != 3 && argc != 4 && argc != 6) return Usage();
  const int option = argc >= 4 ? OptionOfMode(argv[3]) : view3d::kOption3Surface;
  // atoi gives 0 for text that is not a number, and the check below then rejects it as a size.
  const int width = argc == 6 ? std::atoi(argv[4]) : kDefaultWidth;
  const int height = argc == 6 ? std::atoi(argv[5]) : kDefaultHeight;
  // Sizes are capped at 16384 on each side, which also bounds the width*4 stride.
  if (option < 0 || width <= 0 || height <= 0 || width > 16384 || height > 16384) return Usage();

  // QImage needs no display; the offscreen platform keeps Qt quiet without one.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  view3d::ViewContext view;
  try {
    // CreateObject throws if the component cannot be made, and nothing can be drawn without Bits.
    view.Bits = platform::com::CreateObject("VK_DLL.Bits");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vkrender: VK_DLL.Bits: %s\n", e.what());
    return 1;
  }

  view3d::PixelBuffer picture(width, height);
  vkrender::DrawAsTheWindow(view, vkrender::MachineOf(argv[1]), option, picture);

  // This QImage constructor wraps the buffer without copying it, as RGB32 rows of width*4 bytes,
  // so picture must stay alive until save returns, as it does here.
  const QImage image(reinterpret_cast<const uchar*>(picture.data()), width, height, width * 4,
                     QImage::Format_RGB32);
  if (!image.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
    std::fprintf(stderr, "vkrender: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
