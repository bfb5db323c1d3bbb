#pragma once
// The simulated card as a backend: the devices plugged in through the state
// file (mchid/simhid.h), output reports appended to the report trace.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "hid_backend.h"
#include "mchid/simhid.h"

namespace mchid {

class SimBackend final : public HidBackend {
 public:
  // nullptr, with a reason, when the files cannot be set up.
  static std::unique_ptr<HidBackend> Open(const std::filesystem::path& folder,
                                          std::string* error = nullptr);

  const char* name() const override { return "sim"; }
  std::vector<DeviceInfo> Enumerate() override;
  bool WaitForChange(int timeoutMs) override;
  std::unique_ptr<HidChannel> Open(const DeviceInfo& device) override;

 private:
  SimBackend(std::filesystem::path folder, SimCardFile state)
      : folder_(std::move(folder)), state_(std::move(state)), seen_(state_.Changes()) {}

  const std::filesystem::path folder_;
  SimCardFile state_;
  std::uint32_t seen_;  // the change counter at the last enumeration
};

}  // namespace mchid
