// Running tweens must not allocate per frame: this program counts every operator new while the
// runner advances.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "TweenFixture.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"

namespace {
// Both are atomic since operator new may run on any thread, and constant-initialized, so
// allocations made before main can already use them.
std::atomic<long> gAllocations{0};
std::atomic<bool> gCounting{false};
}  // namespace

namespace {
// Returns null on failure, as the nothrow forms need. A size of 0 becomes 1 because malloc(0) may
// return null, which would look like a failure.
void* CountedAlloc(std::size_t size) noexcept {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1);
    return std::malloc(size ? size : 1);
}
void* CountedAllocOrThrow(std::size_t size) {
    if (void* p = CountedAlloc(size)) return p;
    throw std::bad_alloc();
}
}  // namespace

// Every plain form, so that whatever allocates is paired with the matching free.
void* operator new(std::size_t size) {
    return CountedAllocOrThrow(size);
}
void* operator new[](std::size_t size) {
    return CountedAllocOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return CountedAlloc(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return CountedAlloc(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace peekaro {
namespace {

class TweenAllocationTest : public testing::TweenFixture {};

TEST_F(TweenAllocationTest, AdvancingRunningTweensAllocatesNothing) {
    auto* swatch = Make("swatch")->AddComponent<testing::Swatch>();
    int updates = 0;
    float value = 0;
    // Starts 400 endless tweens. The Move durations run from 0.5 to 2.49 seconds, so their loops
    // turn around in different frames.
    for (int i = 0; i < 200; ++i) {
        Transform* t = Make()->transform();
        tween::Move(t, {1, 2, 3}, 0.5f + i * 0.01f)
            .SetLoops(-1, LoopType::Yoyo)
            .SetEase(static_cast<Ease>(i % kEaseCount))
            .OnUpdate([&updates] { ++updates; });
        tween::Scale(t, 2.0f, 0.3f).SetLoops(-1, LoopType::Restart);
    }
    tween::Fade(swatch, 0, 0.4f).SetLoops(-1, LoopType::Yoyo);
    tween::Float(swatch, 0, 1, 0.2f, [&value](float v) { value = v; }).SetLoops(-1);
    // Some finish and are recycled while counting.
    for (int i = 0; i < 50; ++i) tween::MoveX(Make()->transform(), 5, 0.1f).OnComplete([] {});

    TweenRunner& runner = TweenRunner::Current();
    // One frame runs uncounted, which keeps any first-frame setup out of the measurement.
    runner.Advance(1.0f / 60, 1.0f / 60);
    gAllocations = 0;
    gCounting = true;
    // 120 frames cover two seconds, so the 0.1-second moves finish after about six of them, inside
    // the counted part.
    for (int i = 0; i < 120; ++i) runner.Advance(1.0f / 60, 1.0f / 60);
    // Switched off before the checks, whose own allocations would otherwise count.
    gCounting = false;
    EXPECT_EQ(gAllocations.load(), 0);
    // 120 counted frames plus the uncounted one, for each of 200 tweens.
    EXPECT_EQ(updates, 200 * 121);
    // 200 moves, 200 scales, the fade and the float remain; the 50 short moves are gone.
    EXPECT_EQ(tween::ActiveCount(), 402);
}

}  // namespace
}  // namespace peekaro
