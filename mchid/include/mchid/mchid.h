#pragma once
// What libmchid.so exports: the USB HID card functions the program binds by
// name (mchid/library.h), and the notifications the library posts.
//
// Which devices answer is the library's own setting, read at Connect:
//   VK_HID=sim   the simulated card (mchid/simhid.h), driven by vkhidsim
//   unset        the hidraw devices (hidapi), hot-plug seen by a libudev
//                monitor on subsystem "hidraw"
//
// Integers and handles are 32-bit; a boolean result is 0 for false. Every
// device seen gets a handle of its own (never reused within a run), and a
// handle keeps answering GetVendorID, GetProductID and GetSerialNumber after
// its device is gone. The library's threads only post: every notification
// runs on the thread of the window given to Connect.
#include <cstddef>
#include <cstdint>

#if defined(MCHID_BUILDING)
#define MCHID_EXPORT __attribute__((visibility("default")))
#else
#define MCHID_EXPORT
#endif

namespace mchid {

// The window message of every notification (application messages + 200);
// its first parameter is one of Notice, the second a device handle.
inline constexpr std::uint32_t kNotifyMessage = 0x80C8;
enum Notice : std::uintptr_t {
  kPlugged = 1,    // a device was plugged in: its handle
  kUnplugged = 2,  // a device was unplugged: its handle
  kChanged = 3,    // the list of attached devices changed: 0
  kReadReady = 4,  // an input report is ready: the device's handle
};

// The card's reports carry 64 data bytes; buffers given to Read and WriteEx
// hold the report number (byte 0) and the data: kBufferSize bytes.
inline constexpr std::size_t kReportLength = 64;
inline constexpr std::size_t kBufferSize = kReportLength + 1;

// The interface card the library is made for.
inline constexpr std::int32_t kCardVendorId = 0x04D8;
inline constexpr std::int32_t kCardProductId = 0x2007;

}  // namespace mchid

extern "C" {

// From now on the window gets the notifications: one "plugged" per device
// already attached, then one "changed". False when the window is not known
// to the window system or no device source can be opened.
MCHID_EXPORT std::int32_t Connect(std::int32_t window);
// No more notifications; every device is released.
MCHID_EXPORT std::int32_t Disconnect();
// The handle of an attached device with these identifiers; 0 when none.
MCHID_EXPORT std::int32_t GetHandle(std::int32_t vendorId, std::int32_t productId);
// With notify non-zero, every input report of the device is kept for Read
// and notified.
MCHID_EXPORT void SetReadNotify(std::int32_t handle, std::int32_t notify);
// The oldest input report not read yet, into kBufferSize bytes: byte 0 the
// report number (0), then the data, a short report padded with zeros. 0 when
// there is none.
MCHID_EXPORT std::int32_t Read(std::int32_t handle, std::uint8_t* buffer);
// Sends the output report of kBufferSize bytes (byte 0 the report number) to
// the attached device with these identifiers. 0 when there is none, or when
// the write fails (a device that is gone or does not answer).
MCHID_EXPORT std::int32_t WriteEx(std::int32_t vendorId, std::int32_t productId,
                                  std::uint8_t* buffer);
MCHID_EXPORT std::int32_t GetVendorID(std::int32_t handle);
MCHID_EXPORT std::int32_t GetProductID(std::int32_t handle);
// Copies at most `length` characters of the serial number into the buffer
// (no terminating zero is added); returns how many. 0 for an unknown handle.
MCHID_EXPORT std::int32_t GetSerialNumber(std::int32_t handle, char* buffer, std::int32_t length);

// "hidraw" or "sim": what Connect chose; "" while not connected.
MCHID_EXPORT const char* Mchid_Backend();
}
