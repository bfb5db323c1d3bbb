#pragma once
// A call that must return in bounded time: it runs on a thread of its own
// and the test waits at most the given time. A call that hangs stays behind,
// detached, and dies with the test process; it shares nothing with the test
// but what it holds by value.
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>

namespace vk_test {

// The call's result, or nullopt when it did not return within the time.
template <class Fn>
auto ResultWithin(std::chrono::milliseconds limit, Fn fn)
    -> std::optional<std::invoke_result_t<Fn>> {
  using Result = std::invoke_result_t<Fn>;
  auto promise = std::make_shared<std::promise<Result>>();
  std::future<Result> future = promise->get_future();
  std::thread([promise, fn = std::move(fn)]() mutable { promise->set_value(fn()); }).detach();
  if (future.wait_for(limit) != std::future_status::ready) return std::nullopt;
  return future.get();
}

// Whether the condition came true within the time, asked every millisecond.
template <class Condition>
bool BecomesTrueWithin(std::chrono::milliseconds limit, Condition condition) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace vk_test
