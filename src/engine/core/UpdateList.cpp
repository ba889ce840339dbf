#include <algorithm>

#include "private/EngineInternal.h"

namespace peekaro {

using CI = Component::Internal;

void UpdateList::Add(Component* c) {
    if (CI::updateSlot(*c) >= 0 || CI::pendingSlot(*c) >= 0) return;
    CI::pendingSlot(*c) = static_cast<int32_t>(pending_.size());
    pending_.push_back(c);
}

void UpdateList::Remove(Component* c) {
    if (int32_t& slot = CI::updateSlot(*c); slot >= 0) {
        items_[slot] = nullptr;
        ++tombstones_;
        slot = -1;
    }
    if (int32_t& slot = CI::pendingSlot(*c); slot >= 0) {
        pending_[slot] = nullptr;
        slot = -1;
    }
}

// Called only between passes. Costs nothing on a frame without changes; newcomers created
// after everyone listed (the usual case) are appended, and tombstones are swept only once they
// make up a quarter of the list, so a frame that spawns and destroys a few objects does not touch
// the thousands of others.
void UpdateList::Flush() {
    const bool sweep = tombstones_ > 0 && tombstones_ * 4 >= items_.size();
    if (pending_.empty() && !sweep) return;
    std::erase(pending_, nullptr);
    auto byOrder = [](Component* a, Component* b) { return CI::order(*a) < CI::order(*b); };
    std::sort(pending_.begin(), pending_.end(), byOrder);
    Component* last = nullptr;
    for (auto it = items_.rbegin(); it != items_.rend() && !last; ++it) last = *it;
    if (!sweep && (pending_.empty() || !last || CI::order(*last) < CI::order(*pending_.front()))) {
        for (Component* c : pending_) {
            CI::updateSlot(*c) = static_cast<int32_t>(items_.size());
            CI::pendingSlot(*c) = -1;
            items_.push_back(c);
        }
        pending_.clear();
        return;
    }
    std::erase(items_, nullptr);
    tombstones_ = 0;
    merged_.clear();
    merged_.reserve(items_.size() + pending_.size());
    std::merge(items_.begin(), items_.end(), pending_.begin(), pending_.end(),
               std::back_inserter(merged_), byOrder);
    pending_.clear();
    items_.swap(merged_);
    merged_.clear();
    for (size_t i = 0; i < items_.size(); ++i) {
        CI::updateSlot(*items_[i]) = static_cast<int32_t>(i);
        CI::pendingSlot(*items_[i]) = -1;
    }
}

}  // namespace peekaro
