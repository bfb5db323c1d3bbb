#pragma once
// A window's image list: pictures addressed by their number, from 1.
#include <QPixmap>
#include <vector>

namespace platform {

class ImageList {
 public:
  ImageList() = default;
  explicit ImageList(std::vector<QPixmap> pictures) : pictures_(std::move(pictures)) {}

  int Count() const { return static_cast<int>(pictures_.size()); }
  bool Has(int number) const { return number >= 1 && number <= Count(); }
  // A null pixmap for a number outside 1..Count().
  QPixmap Picture(int number) const {
    return Has(number) ? pictures_[static_cast<std::size_t>(number - 1)] : QPixmap();
  }

 private:
  std::vector<QPixmap> pictures_;
};

}  // namespace platform
