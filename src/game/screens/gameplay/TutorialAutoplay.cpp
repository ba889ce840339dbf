#include "game/screens/gameplay/TutorialAutoplay.h"

#include <fmt/format.h>

#include <limits>
#include <optional>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTree.h"
#include "game/hud/PeekaroUIManager.h"
#include "game/play/DetectableObject.h"
#include "game/play/ObjectsDetectorManager.h"
#include "game/play/PeekaroGameManager.h"
#include "game/play/PeekaroLevel.h"
#include "game/tutorial/PeekaroOneTimeTutorial.h"

namespace peekaro {

namespace {

bool Shown(const Ref<SceneObject>& o) {
    return o && o->activeInHierarchy();
}

bool TapsJudged() {
    ObjectsDetectorManager* d = ObjectsDetectorManager::Instance.get();
    return d && d->useObjectDetection;
}

bool CameraFlying() {
    PeekaroGameManager* gm = PeekaroGameManager::Instance.get();
    return gm && gm->SendCameraTowardsItemRoutine.IsRunning();
}

bool Unfound(const DetectableObject* d) {
    return d && d->sceneObject()->activeInHierarchy();
}

std::optional<Vec2> CentreOf(const Transform* t) {
    auto* rt = dynamic_cast<const RectTransform*>(t);
    if (!rt || !rt->sceneObject()->activeInHierarchy()) return std::nullopt;
    const Rect r = ui::RectTransformUtility::GetScreenRect(rt);
    return r.center();
}

// Where the object is seen, when that is between the bars of the gameplay screen; otherwise the
// camera is moved onto it, as a player would pan there, and the tap waits a frame.
std::optional<Vec2> SeenAt(const DetectableObject* d) {
    Camera* cam = Camera::main();
    if (!cam || !Unfound(d)) return std::nullopt;
    const Vec3 world = d->transform()->position();
    const Vec3 s = cam->WorldToScreenPoint(world);
    const Vec2 screen = Input::screenSize();
    if (s.x > 20 && s.x < screen.x - 20 && s.y > screen.y * 0.22f && s.y < screen.y * 0.88f)
        return Vec2{s.x, s.y};
    const Vec3 at = cam->transform()->position();
    cam->transform()->SetPosition({world.x, world.y, at.z});
    return std::nullopt;
}

// The object the magnifier rings: unfound, with its highlight ring shown.
DetectableObject* Ringed() {
    PeekaroLevel* level = PeekaroLevel::Instance.get();
    if (!level) return nullptr;
    for (const Ref<DetectableObject>& d : level->unlockAreaDetectableObjectList)
        if (Unfound(d.get()) && d->circleImage &&
            d->circleImage->sceneObject()->activeInHierarchy())
            return d.get();
    return nullptr;
}

// The unfound object nearest the camera: the one the compass's arrow points at.
DetectableObject* NearestUnfound() {
    PeekaroLevel* level = PeekaroLevel::Instance.get();
    Camera* cam = Camera::main();
    if (!level || !cam) return nullptr;
    const Vec3 c = cam->transform()->position();
    DetectableObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const Ref<DetectableObject>& d : level->currentDetectableObjectList)
        if (Unfound(d.get()))
            if (const float distance = Vec3::Distance(c, d->transform()->position());
                distance < bestDistance) {
                bestDistance = distance;
                best = d.get();
            }
    return best;
}

Routine Tap(Vec2 at) {
    Input::PushPointer({PointerEvent::Kind::Down, 0, at});
    co_await NextFrame();
    co_await NextFrame();
    Input::PushPointer({PointerEvent::Kind::Up, 0, at});
    co_await NextFrame();
    co_await NextFrame();
}

// What the lesson is at, for the reason of a run that does not get through.
std::string LessonShown(const PeekaroOneTimeTutorial& t) {
    if (Shown(t.tutorial1UIParentObj)) return "the tap-an-object lesson";
    if (Shown(t.tutorial2UIParentObj)) return "the magnifier lesson";
    if (Shown(t.tutorial3UIParentObj)) return "the compass lesson";
    if (Shown(t.tutorial4UIParentObj)) return "the find-from-the-list lesson";
    return "between lessons";
}

}  // namespace

Routine PlayTutorialLessons(int frameCap, std::string* failure) {
    const int startFrame = Time::frameCount();
    Ref<DetectableObject> pointedAt;
    while (true) {
        PeekaroOneTimeTutorial* t = PeekaroOneTimeTutorial::Instance.get();
        if (!t || !t->sceneObject()->activeInHierarchy()) co_return;
        if (Time::frameCount() - startFrame > frameCap) {
            if (failure)
                *failure = fmt::format("the tutorial's lessons did not end within {} frames ({})",
                                       frameCap, LessonShown(*t));
            co_return;
        }
        PeekaroUIManager* ui = PeekaroUIManager::Instance.get();

        if (Shown(t->tutorial1HandObj) && !t->isTutorialComplete && TapsJudged())
            if (auto at = SeenAt(t->currentDetectableObject.get())) {
                log::Info("autoplay: tapping the lesson's object");
                co_await Tap(*at);
                co_await Seconds(0.5f);
                continue;
            }

        if (t->awaitingPowerUpPress() && ui) {
            const bool magnifier = Shown(t->tutorial2HandObj);
            const Ref<ui::Button>& button = magnifier ? ui->searchPowerBtn : ui->navigatePowerBtn;
            if (auto at = button ? CentreOf(button->transform()) : std::nullopt) {
                log::Info("autoplay: pressing the {} as the lesson asks",
                          magnifier ? "magnifier" : "compass");
                co_await Tap(*at);
                if (!magnifier) pointedAt = NearestUnfound();
                co_await Seconds(0.5f);
                continue;
            }
        }

        // The object the power-up found, once the lesson gives the taps back.
        if (!t->isTutorialComplete && !t->awaitingPowerUpPress() && TapsJudged() &&
            !CameraFlying()) {
            DetectableObject* shown = nullptr;
            if (Shown(t->tutorial2UIParentObj)) shown = Ringed();
            if (Shown(t->tutorial3UIParentObj)) shown = pointedAt.get();
            if (auto at = SeenAt(shown)) {
                log::Info("autoplay: tapping {}, which the power-up shows",
                          shown->sceneObject()->name);
                co_await Tap(*at);
                co_await Seconds(0.5f);
                continue;
            }
        }

        if (Shown(t->tutorial4Instruction1TxtObj) && ui && ui->scrollRect)
            if (auto at = CentreOf(ui->scrollRect->transform())) {
                log::Info("autoplay: touching the item list as the lesson asks");
                co_await Tap(*at);
                co_await Seconds(0.5f);
                continue;
            }
        co_await NextFrame();
    }
}

}  // namespace peekaro
