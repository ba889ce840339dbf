#include "engine/core/Engine.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "private/EngineInternal.h"

namespace peekaro {
namespace {

Engine* gCurrent = nullptr;
std::vector<Engine*> gLive;  // in creation order; the newest left becomes current again

using CI = Component::Internal;

void RunHooks(std::vector<std::unique_ptr<Engine::Impl::Hook>>& hooks) {
    // Hooks added while these run wait for the next frame; removed ones are skipped.
    const size_t count = hooks.size();
    bool anyRemoved = false;
    for (size_t i = 0; i < count; ++i) {
        Engine::Impl::Hook* h = hooks[i].get();
        if (h->removed) {
            anyRemoved = true;
            continue;
        }
        SafeCall(h->fn, "A frame hook");
    }
    if (anyRemoved || hooks.size() != count)
        std::erase_if(hooks,
                      [](const std::unique_ptr<Engine::Impl::Hook>& h) { return h->removed; });
}

void RunStarts(Engine::Impl& e) {
    // Components enabled by a Start are started in the same frame, before any Update.
    while (!e.startQueue.empty()) {
        e.startWork.clear();
        e.startWork.swap(e.startQueue);
        for (auto& ref : e.startWork) {
            Component* c = ref.get();
            if (!c || CI::started(*c) || !CI::running(*c) || CI::pendingDestroy(*c)) continue;
            CI::SetStarted(*c);
            SafeCall(*c, &Component::Start, "Start");
        }
    }
    e.startWork.clear();
}

void RunPass(Engine::Impl& e, void (Component::*fn)(), const char* what) {
    e.updateList.Flush();
    const auto& items = e.updateList.items();
    // Newcomers wait in the pending list; the size is fixed for the pass.
    const size_t count = items.size();
    size_t i = 0;
    // One try block for the whole pass; after an exception the pass goes on with the next one.
    while (i < count) {
        Component* current = nullptr;
        try {
            for (; i < count; ++i) {
                current = items[i];
                if (!current || CI::skipUpdate(*current)) continue;
                (current->*fn)();
            }
        } catch (const std::exception& ex) {
            log::Error("{}.{} threw: {}", current->TypeName(), what, ex.what());
            ++i;
        } catch (...) {
            log::Error("{}.{} threw", current->TypeName(), what);
            ++i;
        }
    }
}

void ProcessDestroyQueue(Engine::Impl& e) {
    // Destroy calls made by OnDestroy are carried out in the same pass.
    ++e.destroyBatch;
    for (size_t i = 0; i < e.destroyQueue.size(); ++i) {
        Object* target = e.destroyQueue[i].get();
        if (!target) continue;
        if (auto* c = dynamic_cast<Component*>(target))
            CI::DestroyComponentNow(*c);
        else if (auto* o = dynamic_cast<SceneObject*>(target))
            CI::DestroyObjectNow(*o);
    }
    e.destroyQueue.clear();
    --e.destroyBatch;
    CI::FlushCompaction(e);
}

}  // namespace

Engine::Impl& Engine::Internal::Get() {
    return *Engine::Current().impl_;
}

Engine::Impl* Engine::Internal::GetOrNull() {
    return gCurrent ? gCurrent->impl_.get() : nullptr;
}

Engine::Engine() : impl_(std::make_unique<Impl>()) {
    gCurrent = this;
    gLive.push_back(this);
    Time::Reset();
    scenes_ = std::make_unique<SceneManager>();
}

Engine::~Engine() {
    gCurrent = this;
    impl_->shuttingDown = true;
    // Components' OnDisable/OnDestroy may still use the systems, so scenes go first.
    SceneManager::Internal::UnloadAll(*scenes_);
    impl_->destroyQueue.clear();
    impl_->startQueue.clear();
    // Taken out of the map first, so a system's destructor finds neither itself nor the systems
    // gone before it; one it creates meanwhile is destroyed next.
    while (!systemOrder_.empty()) {
        std::type_index key = systemOrder_.back();
        systemOrder_.pop_back();
        auto node = systems_.extract(key);
        if (!node.empty()) node.mapped().reset();
    }
    systems_.clear();
    scenes_.reset();
    impl_->invokes.Clear();
    impl_.reset();
    std::erase(gLive, this);
    gCurrent = gLive.empty() ? nullptr : gLive.back();
}

Engine& Engine::Current() {
    if (!gCurrent) {
        std::fputs("peekaro: no Engine exists; create one before using scenes or components\n",
                   stderr);
        std::abort();
    }
    return *gCurrent;
}

Engine* Engine::CurrentOrNull() {
    return gCurrent;
}

void Engine::Step(float unscaledDeltaSeconds) {
    Impl& e = *impl_;
    if (e.inFrame) {
        log::Error("Engine::Step called from inside a frame; ignored");
        return;
    }
    Engine* previous = gCurrent;
    gCurrent = this;
    e.inFrame = true;
    e.stamp = Time::frameCount();
    Time::BeginFrame(unscaledDeltaSeconds);

    RunHooks(e.hooks[static_cast<int>(FramePhase::Input)]);
    RunStarts(e);
    RunPass(e, &Component::Update, "Update");
    e.routines.ResumeFrameWaits(Time::preciseTime(), Time::preciseUnscaledTime());
    e.invokes.FireDue(Time::preciseTime());
    RunHooks(e.hooks[static_cast<int>(FramePhase::Tweens)]);
    RunPass(e, &Component::LateUpdate, "LateUpdate");
    RunHooks(e.hooks[static_cast<int>(FramePhase::Render)]);
    e.routines.ResumeEndOfFrame();
    ProcessDestroyQueue(e);
    scenes_->Tick();

    Time::EndFrame();
    e.inFrame = false;
    gCurrent = previous ? previous : this;
}

ListenerId Engine::AddFrameHook(FramePhase phase, std::function<void()> fn) {
    ListenerId id = ++impl_->nextHookId;
    impl_->hooks[static_cast<int>(phase)].push_back(
        std::make_unique<Impl::Hook>(Impl::Hook{id, std::move(fn)}));
    return id;
}

void Engine::RemoveFrameHook(ListenerId id) {
    for (auto& list : impl_->hooks)
        for (auto& h : list)
            if (h->id == id) h->removed = true;
    // Compacted after the phase in progress, or at the next one.
}

namespace {
std::vector<Ref<Component>> RunningComponents(SceneManager& scenes) {
    std::vector<Ref<Component>> out;
    for (Scene* s : scenes.AllScenes())
        for (auto& o : s->objects())
            for (auto& c : o->components())
                if (c->IsAlive() && CI::running(*c)) out.emplace_back(c.get());
    return out;
}
}  // namespace

void Engine::SetApplicationPaused(bool paused) {
    for (auto& c : RunningComponents(*scenes_))
        if (c) {
            Component* raw = c.get();
            SafeCall([raw, paused] { raw->OnApplicationPause(paused); }, "OnApplicationPause");
        }
}

void Engine::SetApplicationFocused(bool focused) {
    for (auto& c : RunningComponents(*scenes_))
        if (c) {
            Component* raw = c.get();
            SafeCall([raw, focused] { raw->OnApplicationFocus(focused); }, "OnApplicationFocus");
        }
}

void Engine::Quit() {
    for (auto& c : RunningComponents(*scenes_))
        if (c) {
            Component* raw = c.get();
            SafeCall([raw] { raw->OnApplicationQuit(); }, "OnApplicationQuit");
        }
    quitRequested_ = true;
}

}  // namespace peekaro
