#pragma once
// The functions of libmchid.so, bound by name at the first call of any of
// them, as the port library is (input32/port.h):
//
//   mchid::HidLibrary hid;
//   if (!hid.Connect(window)) ...;  // no card: the program runs on the parallel port
//
// When the library or one of its functions cannot be bound, one message
// names it (once per binder) and every call answers as if no card were
// attached: false, 0, nothing read or written.
#include <atomic>
#include <cstdint>
#include <string>

#include "mchid/mchid.h"
#include "platform/lazylib.h"

namespace mchid {

inline constexpr const char* kLibraryFileName = "libmchid.so";

class HidLibrary {
 public:
  // nearAddress: an address inside the calling library, whose folder is
  // searched first (see platform::LazyLibrary).
  explicit HidLibrary(const void* nearAddress = nullptr, const char* fileName = kLibraryFileName)
      : library_(fileName, nearAddress, "The program goes on without the USB card.") {}

  bool Connect(std::int32_t window) { return Bind() && f_.connect(window) != 0; }
  bool Disconnect() { return Bind() && f_.disconnect() != 0; }
  std::int32_t GetHandle(std::int32_t vendorId, std::int32_t productId) {
    return Bind() ? f_.getHandle(vendorId, productId) : 0;
  }
  void SetReadNotify(std::int32_t handle, bool notify) {
    if (Bind()) f_.setReadNotify(handle, notify ? 1 : 0);
  }
  bool Read(std::int32_t handle, std::uint8_t* buffer) {
    return Bind() && f_.read(handle, buffer) != 0;
  }
  bool WriteEx(std::int32_t vendorId, std::int32_t productId, std::uint8_t* buffer) {
    return Bind() && f_.writeEx(vendorId, productId, buffer) != 0;
  }
  std::int32_t GetVendorID(std::int32_t handle) { return Bind() ? f_.getVendorId(handle) : 0; }
  std::int32_t GetProductID(std::int32_t handle) { return Bind() ? f_.getProductId(handle) : 0; }
  // At most `length` characters of the serial number.
  std::string GetSerialNumber(std::int32_t handle, std::int32_t length) {
    if (!Bind() || length <= 0) return {};
    std::string serial(static_cast<std::size_t>(length), '\0');
    const std::int32_t got = f_.getSerialNumber(handle, serial.data(), length);
    serial.resize(static_cast<std::size_t>(got < 0 ? 0 : got));
    return serial;
  }

  // Binds every function; true when they are ready. Done by the first call.
  bool Bind() {
    if (bound_.load(std::memory_order_acquire)) [[likely]]
      return true;
    Functions f;
    if (!Resolve(f.connect, "Connect") || !Resolve(f.disconnect, "Disconnect") ||
        !Resolve(f.getHandle, "GetHandle") || !Resolve(f.setReadNotify, "SetReadNotify") ||
        !Resolve(f.read, "Read") || !Resolve(f.writeEx, "WriteEx") ||
        !Resolve(f.getVendorId, "GetVendorID") || !Resolve(f.getProductId, "GetProductID") ||
        !Resolve(f.getSerialNumber, "GetSerialNumber")) {
      return false;
    }
    f_ = f;
    bound_.store(true, std::memory_order_release);
    return true;
  }

  const platform::LazyLibrary& library() const { return library_; }

 private:
  struct Functions {
    std::int32_t (*connect)(std::int32_t) = nullptr;
    std::int32_t (*disconnect)() = nullptr;
    std::int32_t (*getHandle)(std::int32_t, std::int32_t) = nullptr;
    void (*setReadNotify)(std::int32_t, std::int32_t) = nullptr;
    std::int32_t (*read)(std::int32_t, std::uint8_t*) = nullptr;
    std::int32_t (*writeEx)(std::int32_t, std::int32_t, std::uint8_t*) = nullptr;
    std::int32_t (*getVendorId)(std::int32_t) = nullptr;
    std::int32_t (*getProductId)(std::int32_t) = nullptr;
    std::int32_t (*getSerialNumber)(std::int32_t, char*, std::int32_t) = nullptr;
  };

  template <class F>
  bool Resolve(F& function, const char* name) {
    function = reinterpret_cast<F>(library_.Symbol(name));
    return function != nullptr;
  }

  platform::LazyLibrary library_;
  Functions f_;
  std::atomic<bool> bound_{false};
};

}  // namespace mchid
