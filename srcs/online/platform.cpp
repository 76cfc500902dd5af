#include "online/platform.hpp"

#include <utility>

UserId userIdOfAccount(uint32_t account) {
  // An individual account of the public universe, as the platform numbers them.
  return (UserId{0x01100001} << 32) | account;
}

CallSlotBase::~CallSlotBase() = default;

void CallSlotBase::bind(Platform& platform, PlatformCall call) {
  unbind();
  if (call == 0) return;
  platform_ = &platform;
  call_ = call;
  platform.attach(call, this);
}

void CallSlotBase::unbind() {
  if (platform_ && call_) platform_->detach(call_);
  platform_ = nullptr;
  call_ = 0;
}

Platform::~Platform() {
  // Slots that outlive the platform must not reach back into it.
  for (auto& [call, slot] : slots_) {
    (void)call;
    slot->platform_ = nullptr;
    slot->call_ = 0;
  }
}

PlatformCall Platform::queueCall(std::function<CallOutcome()> work) {
  PlatformCall call = nextCall_++;
  pending_.push_back({call, std::move(work), nullptr, nullptr});
  return call;
}

void Platform::queueStatsReceived(std::function<StatsReceived()> work) {
  pending_.push_back({0, nullptr, std::move(work), nullptr});
}

PlatformCall Platform::queueCallWhenReady(std::function<bool()> ready, std::function<CallOutcome()> work) {
  PlatformCall call = nextCall_++;
  pending_.push_back({call, std::move(work), nullptr, std::move(ready)});
  return call;
}

void Platform::queueStatsWhenReady(std::function<bool()> ready, std::function<StatsReceived()> work) {
  pending_.push_back({0, nullptr, std::move(work), std::move(ready)});
}

void Platform::runCallbacks() {
  beginPump();
  // Calls made by the handlers themselves wait for the next pump.
  std::deque<Pending> batch, waiting;
  batch.swap(pending_);
  for (Pending& p : batch) {
    // Once one call is still under way, the later ones wait with it: results keep their order.
    if (!waiting.empty() || (p.ready && !p.ready())) {
      waiting.push_back(std::move(p));
      continue;
    }
    if (p.call == 0) {
      StatsReceived answer = p.stats();
      if (statsHandler_) statsHandler_(answer);
      continue;
    }
    CallOutcome outcome = p.work();
    auto it = slots_.find(p.call);
    if (it == slots_.end()) continue;  // nobody waits for it any more
    CallSlotBase* slot = it->second;
    slots_.erase(it);
    slot->platform_ = nullptr;
    slot->call_ = 0;
    slot->deliver(outcome);
  }
  for (auto it = waiting.rbegin(); it != waiting.rend(); ++it) pending_.push_front(std::move(*it));
}
