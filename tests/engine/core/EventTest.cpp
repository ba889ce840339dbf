/*
 * Covers changing an event's listeners while it is being raised, persistent listeners that survive
 * an ordinary clear, and references that become empty when their target is destroyed. The
 * listeners record calls or counts, which the tests compare after each raise.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace peekaro {
namespace {

TEST(Event, ListenersChangedWhileRaised) {
    Event<int> e;
    std::vector<std::string> calls;
    // Declared before the listeners, because the lambdas capture the ids by reference and read
    // them only when run, after they are assigned.
    ListenerId second = 0, third = 0;
    e.AddListener([&](int v) {
        calls.push_back("first " + std::to_string(v));
        e.RemoveListener(second);                               // takes effect at once
        e.AddListener([&](int) { calls.push_back("added"); });  // waits for the next raise
    });
    second = e.AddListener([&](int) { calls.push_back("second"); });
    third = e.AddListener([&](int) {
        calls.push_back("third");
        e.RemoveListener(third);  // removes itself while running
    });
    e.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "third"}));
    calls.clear();
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "added"}));
    // The first listener adds one more on each raise, so it and two added ones remain.
    EXPECT_EQ(e.ListenerCount(), 3u);
}

TEST(Event, RemoveAllKeepsPersistentBindings) {
    GameEvent e;
    int scene = 0, runtime = 0;
    e.AddPersistentListener([&] { ++scene; });
    e.AddListener([&] { ++runtime; });
    // Only the runtime listener goes; the persistent one still runs on the next raise.
    e.RemoveAllListeners();
    e.Invoke();
    EXPECT_EQ(scene, 1);
    EXPECT_EQ(runtime, 0);
    EXPECT_EQ(e.PersistentListenerCount(), 1u);
    e.RemoveAllIncludingPersistent();
    e.Invoke();
    EXPECT_EQ(scene, 1);
    EXPECT_EQ(e.ListenerCount(), 0u);
}

TEST(Ref, EmptyOnceTheTargetIsGone) {
    struct Thing : Object {};
    Ref<Thing> empty;
    EXPECT_FALSE(empty);
    EXPECT_TRUE(empty == nullptr);
    Ref<Thing> ref;
    {
        Thing t;
        ref = &t;
        EXPECT_TRUE(ref);
        EXPECT_EQ(ref.get(), &t);
        Ref<Object> base = ref;
        EXPECT_TRUE(base == ref);
    }
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
    // A reference whose target has gone compares equal to one that was never set.
    EXPECT_TRUE(ref == empty);
}

}  // namespace
}  // namespace peekaro
