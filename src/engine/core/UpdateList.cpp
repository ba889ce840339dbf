#include <algorithm>

#include "engine/core/EngineInternal.h"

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

// Called only between passes. Costs nothing on a frame without changes.
void UpdateList::Flush() {
    if (pending_.empty() && tombstones_ == 0) return;
    std::erase(items_, nullptr);
    tombstones_ = 0;
    std::erase(pending_, nullptr);
    auto byOrder = [](Component* a, Component* b) { return CI::order(*a) < CI::order(*b); };
    std::sort(pending_.begin(), pending_.end(), byOrder);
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
