/*
 * Drives the first-play lessons by looking at the live scene in each turn of one loop and pushing
 * pointer events for whatever the lesson now asks. NextStep reads the tutorial's visible elements
 * and answers with at most one step and its screen position. PlayTutorialLessons waits until that
 * kind of step has stood long enough, hands it to Tap and looks again. No lesson number is kept:
 * progress is read from what is shown, so a step that had no effect is simply offered again.
 */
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

// Without a detector the answer is no, so a tap on the level is held back until something is there
// to judge it.
bool TapsJudged() {
    ObjectsDetectorManager* d = ObjectsDetectorManager::Instance.get();
    return d && d->useObjectDetection;
}

bool CameraFlying() {
    PeekaroGameManager* gm = PeekaroGameManager::Instance.get();
    return gm && gm->SendCameraTowardsItemRoutine.IsRunning();
}

// Being inactive is what counts as found here. An object under an inactive parent therefore counts
// as found too.
bool Unfound(const DetectableObject* d) {
    return d && d->sceneObject()->activeInHierarchy();
}

// Gives nothing for a null, a hidden element or one without a RectTransform, so callers can treat
// all three as not yet pressable.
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
    // On 1080 x 1920 this accepts x between 20 and 1060 and y between 422.4 and 1689.6.
    if (s.x > 20 && s.x < screen.x - 20 && s.y > screen.y * 0.22f && s.y < screen.y * 0.88f)
        return Vec2{s.x, s.y};
    const Vec3 at = cam->transform()->position();
    // The camera keeps its own z and moves in x and y alone. With no step on offer in this turn,
    // the caller's count of frames starts afresh after the move.
    cam->transform()->SetPosition({world.x, world.y, at.z});
    return std::nullopt;
}

// The object the magnifier rings: unfound, with its highlight ring shown.
DetectableObject* Ringed() {
    // Searches the list of the unlocked area in its order and returns the first match, or null
    // when nothing is ringed.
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
    // The distance is measured in all three axes from the camera, so the answer changes as the
    // camera moves. On a tie the earlier entry stays.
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

// Down and Up go to the same point, so the touch cannot be taken for a drag, and the frames
// between them let the press be handled before the release arrives. The last two frames give the
// release the same chance before the caller looks at the scene again.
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

// What the player does next, once it has been on offer for a moment.
struct PlayerStep {
    enum class Kind {
        TapLessonObject,
        PressMagnifier,
        PressCompass,
        TapShownObject,
        TouchList,
        ClosePanel
    };
    // The caller compares steps by this alone; `at` and `what` may change from frame to frame
    // without restarting its count.
    Kind kind;
    Vec2 at;
    std::string what;
};

// The tests run in a fixed order and the first that yields a position wins. A test whose target
// cannot be tapped yet falls through to the next, so SeenAt may have moved the camera even when
// another step is returned. `pointedAt` may be null until the compass has been pressed.
std::optional<PlayerStep> NextStep(const PeekaroOneTimeTutorial& t, DetectableObject* pointedAt) {
    using Kind = PlayerStep::Kind;
    PeekaroUIManager* ui = PeekaroUIManager::Instance.get();
    if (Shown(t.tutorial1HandObj) && !t.isTutorialComplete && TapsJudged())
        if (auto at = SeenAt(t.currentDetectableObject.get()))
            return PlayerStep{Kind::TapLessonObject, *at, "tapping the lesson's object"};
    if (t.awaitingPowerUpPress() && ui) {
        // The hand of the second lesson tells the two power-ups apart: when it is hidden, the
        // awaited press is taken to be the compass.
        const bool magnifier = Shown(t.tutorial2HandObj);
        const Ref<ui::Button>& button = magnifier ? ui->searchPowerBtn : ui->navigatePowerBtn;
        if (auto at = button ? CentreOf(button->transform()) : std::nullopt)
            return PlayerStep{magnifier ? Kind::PressMagnifier : Kind::PressCompass, *at,
                              magnifier ? "pressing the magnifier as the lesson asks"
                                        : "pressing the compass as the lesson asks"};
    }
    // The object the power-up found, once the lesson gives the taps back.
    if (!t.isTutorialComplete && !t.awaitingPowerUpPress() && TapsJudged() && !CameraFlying()) {
        // Stays null when neither power-up lesson is shown or nothing is marked. SeenAt gives
        // nothing for a null object, which is why the name can be read below without another
        // check.
        DetectableObject* shown = nullptr;
        if (Shown(t.tutorial2UIParentObj)) shown = Ringed();
        if (Shown(t.tutorial3UIParentObj)) shown = pointedAt;
        if (auto at = SeenAt(shown))
            return PlayerStep{
                Kind::TapShownObject, *at,
                "tapping " + shown->sceneObject()->name + ", which the power-up shows"};
    }
    // A panel that a find opened (a coin's offer) holds the next lesson back: declined.
    if (ui && PeekaroOneTimeTutorial::InterfacePanelOpen())
        for (const auto& control : ui->backControls)
            if (Shown(control.panel) && control.button)
                if (auto at = CentreOf(control.button->transform()))
                    return PlayerStep{Kind::ClosePanel, *at,
                                      "closing " + control.panel->name + " to go on"};
    if (Shown(t.tutorial4Instruction1TxtObj) && ui && ui->scrollRect)
        if (auto at = CentreOf(ui->scrollRect->transform()))
            return PlayerStep{Kind::TouchList, *at, "touching the item list as the lesson asks"};
    return std::nullopt;
}

// Frames a step is on offer before the player takes it: a player reads first.
constexpr int kLookFrames = 30;

}  // namespace

// Returns without touching `failure` when the tutorial is absent or hidden, so an unchanged string
// means the lessons ended.
Routine PlayTutorialLessons(int frameCap, std::string* failure) {
    const int startFrame = Time::frameCount();
    Ref<DetectableObject> pointedAt;
    std::optional<PlayerStep::Kind> offered;
    int offeredFor = 0;
    while (true) {
        // Fetched again in each turn, since the tutorial may have gone during the frames waited
        // through.
        PeekaroOneTimeTutorial* t = PeekaroOneTimeTutorial::Instance.get();
        if (!t || !t->sceneObject()->activeInHierarchy()) co_return;
        // Checked between steps and not during them, so a tap and the pause after it can run a
        // little past the cap.
        if (Time::frameCount() - startFrame > frameCap) {
            if (failure)
                *failure = fmt::format("the tutorial's lessons did not end within {} frames ({})",
                                       frameCap, LessonShown(*t));
            co_return;
        }
        const std::optional<PlayerStep> step = NextStep(*t, pointedAt.get());
        if (!step) {
            offered.reset();
            co_await NextFrame();
            continue;
        }
        // An empty `offered` differs from any kind, so the first offer after a reset starts the
        // count too.
        if (offered != step->kind) {
            offered = step->kind;
            offeredFor = 0;
        }
        // A step is taken in its 30th frame on offer. Its position comes from this frame's
        // NextStep, so a target that moved meanwhile is tapped where it is now.
        if (++offeredFor < kLookFrames) {
            co_await NextFrame();
            continue;
        }
        log::Info("autoplay: frame {}: {}", Time::frameCount(), step->what);
        co_await Tap(step->at);
        // Remembered once at the press: SeenAt may later move the camera, and asking again from
        // there could name a different object.
        if (step->kind == PlayerStep::Kind::PressCompass) pointedAt = NearestUnfound();
        // A further step of the same kind must stand for the full count again, which keeps one
        // offer from being tapped twice in a row.
        offered.reset();
        co_await Seconds(0.5f);
    }
}

}  // namespace peekaro
