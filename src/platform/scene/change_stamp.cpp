// The process-wide change counter of scenes.
#include "platform/scene/change_stamp.h"

#include <atomic>

namespace platform::scene {

namespace {
std::atomic<std::uint64_t> stamp{1};
}

std::uint64_t changeStamp() { return stamp.load(std::memory_order_relaxed); }
void noteChange() { stamp.fetch_add(1, std::memory_order_relaxed); }

} // namespace platform::scene
