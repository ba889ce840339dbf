/*
 * Builds test banners, full-screen creatives and the mediation debugger out of ordinary UI objects
 * on one shared canvas, created when first needed. Banner views sit in a list under integer ids
 * and start hidden; callers show, hide and destroy them by id, and the inset methods measure the
 * visible ones. ShowFullScreen stores the ad and its widgets, then a ticker on the canvas calls
 * Tick each frame to move the progress bar and either grant the reward or reveal the close button.
 * CloseFullScreen clears that state before it runs onClosed, so the callback finds the overlay
 * free again.
 */
#include "services/ads/AdOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"

namespace peekaro::adsim {

namespace {

// Above the game's canvases and its loading screen.
constexpr int kAdsSortingOrder = 700;

struct Placement {
    Vec2 anchor;
};

// Gives the spot as a fraction of the canvas, with y = 1 at the top. CreateView uses it as both
// anchors and the pivot, so a TopLeft view has its own top left corner on the canvas's corner. A
// value outside the enum falls through to the centre.
Vec2 SpotAnchor(ScreenSpot spot) {
    switch (spot) {
        case ScreenSpot::TopLeft:
            return {0, 1};
        case ScreenSpot::TopCenter:
            return {0.5f, 1};
        case ScreenSpot::TopRight:
            return {1, 1};
        case ScreenSpot::CenterLeft:
            return {0, 0.5f};
        case ScreenSpot::Center:
            return {0.5f, 0.5f};
        case ScreenSpot::CenterRight:
            return {1, 0.5f};
        case ScreenSpot::BottomLeft:
            return {0, 0};
        case ScreenSpot::BottomCenter:
            return {0.5f, 0};
        case ScreenSpot::BottomRight:
            return {1, 0};
    }
    return {0.5f, 0.5f};
}

// The base of every box drawn here. With equal anchors `size` is the box's own size; with spread
// anchors it is added to the span between them, so {-180, -40} in a 960 x 150 parent gives 780 x
// 110. The position is set last, after the anchors and pivot it is measured from.
RectTransform* Rect(SceneObject* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
                    Vec2 pivot, Vec2 position, Vec2 size) {
    SceneObject* o = parent->scene()->CreateObject<RectTransform>(name, parent->transform());
    auto* rt = static_cast<RectTransform*>(o->transform());
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(position);
    return rt;
}

// Fills the parent. `inset` is passed on as the size delta, so a margin takes negative numbers and
// positive ones would overhang the parent.
RectTransform* Stretch(SceneObject* parent, const std::string& name, Vec2 inset = {0, 0}) {
    return Rect(parent, name, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, inset);
}

RectTransform* Centred(SceneObject* parent, const std::string& name, Vec2 position, Vec2 size) {
    return Rect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

// An empty sprite name leaves the image without a sprite, which the bar fill and the debugger's
// backgrounds use for plain colour. `sliced` is for panels, whose borders must keep their shape at
// different sizes.
ui::Image* Paint(RectTransform* rt, std::string_view sprite, Color color = Color::White(),
                 bool sliced = false) {
    auto* image = rt->sceneObject()->AddComponent<ui::Image>();
    if (!sprite.empty()) image->sprite = Sprites::Get(sprite);
    image->color = color;
    image->type = sliced ? ui::ImageType::Sliced : ui::ImageType::Simple;
    return image;
}

// Labels are not raycast targets, so a press on the text of a button reaches the button's image
// beneath.
ui::Text* Write(RectTransform* rt, std::string text, int size, Color color = Color::White(),
                ui::TextAnchor alignment = ui::TextAnchor::MiddleCenter) {
    auto* label = rt->sceneObject()->AddComponent<ui::Text>();
    label->text = std::move(text);
    label->fontSize = size;
    label->color = color;
    label->alignment = alignment;
    label->raycastTarget = false;
    return label;
}

// Also names the root object and the log lines, so a new kind needs a case here or it shows up
// blank.
const char* KindCaption(FullScreenKind kind) {
    switch (kind) {
        case FullScreenKind::Interstitial:
            return "Interstitial";
        case FullScreenKind::AppOpen:
            return "App open";
        case FullScreenKind::Rewarded:
            return "Rewarded video";
        case FullScreenKind::RewardedInterstitial:
            return "Rewarded interstitial";
    }
    return "";
}

// Chooses between the two sets of rules in ShowFullScreen and Tick: a reward with a close button
// from the start, or a close button after a delay.
bool IsRewardedKind(FullScreenKind kind) {
    return kind == FullScreenKind::Rewarded || kind == FullScreenKind::RewardedInterstitial;
}

// Drives the creative now showing from the overlay canvas, in real time.
class OverlayTicker : public Component {
  public:
    const char* TypeName() const override { return "AdOverlayTicker"; }
    // Unscaled time keeps the countdown running while the game has its time scale at zero. Tick
    // returns at once when no creative is up, so the ticker can stay on the canvas.
    void Update() override { AdOverlay::Get().Tick(Time::unscaledDeltaTime()); }
};

}  // namespace

// Returns a static string, empty for a value outside the enum, and never null.
const char* ScreenSpotName(ScreenSpot spot) {
    switch (spot) {
        case ScreenSpot::TopLeft:
            return "TopLeft";
        case ScreenSpot::TopCenter:
            return "TopCenter";
        case ScreenSpot::TopRight:
            return "TopRight";
        case ScreenSpot::CenterLeft:
            return "CenterLeft";
        case ScreenSpot::Center:
            return "Center";
        case ScreenSpot::CenterRight:
            return "CenterRight";
        case ScreenSpot::BottomLeft:
            return "BottomLeft";
        case ScreenSpot::BottomCenter:
            return "BottomCenter";
        case ScreenSpot::BottomRight:
            return "BottomRight";
    }
    return "";
}

AdOverlay& AdOverlay::Get() {
    return Engine::Current().System<AdOverlay>();
}

AdOverlay::~AdOverlay() = default;

// Returns the shared canvas, building it on the first call. The persistent scene keeps it across
// scene loads, and the ticker must be added with it because nothing else in this class advances a
// creative frame by frame. Matching at 0.5 weighs screen width and height equally when scaling.
SceneObject* AdOverlay::Canvas() {
    if (canvas_) return canvas_.get();
    Scene& scene = Engine::Current().scenes().persistentScene();
    SceneObject* o = scene.CreateObject<RectTransform>("Ad overlays");
    o->AddComponent<ui::Canvas>()->sortingOrder = kAdsSortingOrder;
    o->AddComponent<ui::CanvasScaler>()->matchWidthOrHeight = 0.5f;
    o->AddComponent<OverlayTicker>();
    canvas_ = o;
    return o;
}

// Sizes become canvas units at 3 per dp, so a 320 x 50 banner is 960 x 150. Ids count up from 1
// and are not reused, so 0 names no view and the id of a destroyed view cannot reach a later one.
int AdOverlay::CreateView(const std::string& network, const std::string& caption,
                          const std::string& unit, AdSizeDp size, ScreenSpot spot) {
    SceneObject* canvas = Canvas();
    const Vec2 anchor = SpotAnchor(spot);
    const Vec2 px{size.width * kReferencePerDp, size.height * kReferencePerDp};
    RectTransform* rt = Rect(canvas, "Ad view " + caption, anchor, anchor, anchor, {0, 0}, px);
    // A 50 dp banner is only 150 units high, less than the 240-unit icon of the other layout, so
    // low views get the caption and network line beside the badge instead.
    const bool strip = size.height <= 60;
    Paint(rt, "shape:panel:12:#fffdf5:#f0b429:4", Color::White(), true);
    // The badge every test creative carries.
    RectTransform* badge = Rect(rt->sceneObject(), "Badge", {0, 1}, {0, 1}, {0, 1}, {10, -10},
                                strip ? Vec2{150, 56} : Vec2{210, 70});
    Paint(badge, "shape:panel:10:#f0b429:#f0b429:0", Color::White(), true);
    Write(Stretch(badge->sceneObject(), "Text"), "<b>Test Ad</b>", strip ? 30 : 38,
          Color::FromRgba8(60, 40, 0));
    if (strip) {
        // In a 960-unit strip this box runs from 170 to 950: 180 narrower than the view and
        // shifted 80 to the right. That clears the badge, which ends at 160.
        Write(
            Rect(rt->sceneObject(), "Caption", {0, 0}, {1, 1}, {0.5f, 0.5f}, {80, 16}, {-180, -40}),
            "<b>" + caption + "</b>", 40, Color::FromRgba8(34, 51, 90));
        Write(
            Rect(rt->sceneObject(), "Network", {0, 0}, {1, 0}, {0.5f, 0}, {80, 8}, {-180, 40}),
            network + " \u00b7 " + std::to_string(size.width) + " x " + std::to_string(size.height),
            26, Color::FromRgba8(106, 122, 153));
    } else {
        Write(Centred(rt->sceneObject(), "Picture", {0, 90}, {260, 260}), "", 10);
        Paint(Centred(rt->sceneObject(), "Icon", {0, 90}, {240, 240}), "emoji:1F4E2");
        Write(Centred(rt->sceneObject(), "Caption", {0, -130}, {820, 80}), "<b>" + caption + "</b>",
              52, Color::FromRgba8(34, 51, 90));
        Write(
            Centred(rt->sceneObject(), "Network", {0, -210}, {820, 60}),
            network + " \u00b7 " + std::to_string(size.width) + " x " + std::to_string(size.height),
            34, Color::FromRgba8(106, 122, 153));
        Write(Centred(rt->sceneObject(), "Unit", {0, -280}, {860, 50}), unit, 26,
              Color::FromRgba8(150, 160, 180));
    }
    // Stays hidden until SetViewVisible turns it on; until then it adds nothing to the insets.
    rt->sceneObject()->SetActive(false);
    const int id = nextId_++;
    views_.push_back({id, rt->sceneObject(), spot, size});
    return id;
}

// An unknown or destroyed id matches nothing and is ignored.
void AdOverlay::SetViewVisible(int id, bool visible) {
    for (View& v : views_)
        if (v.id == id && v.object) v.object->SetActive(visible);
}

// Removes the list entry along with the object, so the id stops counting for visibility and
// insets, and a second call with it does nothing.
void AdOverlay::DestroyView(int id) {
    auto it =
        std::find_if(views_.begin(), views_.end(), [id](const View& v) { return v.id == id; });
    if (it == views_.end()) return;
    if (it->object) Destroy(it->object.get());
    views_.erase(it);
}

// Reads the view's own active flag; an unknown id or a missing object counts as hidden.
bool AdOverlay::IsViewVisible(int id) const {
    for (const View& v : views_)
        if (v.id == id) return v.object && v.object->activeSelf();
    return false;
}

// Unknown ids also give Center, so the result alone does not show that a view exists.
ScreenSpot AdOverlay::ViewSpot(int id) const {
    for (const View& v : views_)
        if (v.id == id) return v.spot;
    return ScreenSpot::Center;
}

namespace {

// Screen pixels per canvas unit, or 1 while there is no canvas.
float Scale(const Ref<SceneObject>& canvas) {
    if (!canvas) return 1;
    auto* c = canvas->GetComponent<ui::Canvas>();
    return c ? c->scaleFactor() : 1;
}

}  // namespace

// Takes the tallest visible view on the top edge rather than a sum, since views there share the
// same strip of screen. A 50 dp banner at scale 0.5 covers 50 x 3 x 0.5 = 75 pixels; with no such
// view the result is 0.
float AdOverlay::TopInsetPixels() const {
    float inset = 0;
    for (const View& v : views_) {
        if (!v.object || !v.object->activeSelf()) continue;
        if (v.spot == ScreenSpot::TopLeft || v.spot == ScreenSpot::TopCenter ||
            v.spot == ScreenSpot::TopRight)
            inset = std::max(inset, v.size.height * kReferencePerDp * Scale(canvas_));
    }
    return inset;
}

// The same measure for the bottom edge. Views at the three centre spots count towards neither
// edge.
float AdOverlay::BottomInsetPixels() const {
    float inset = 0;
    for (const View& v : views_) {
        if (!v.object || !v.object->activeSelf()) continue;
        if (v.spot == ScreenSpot::BottomLeft || v.spot == ScreenSpot::BottomCenter ||
            v.spot == ScreenSpot::BottomRight)
            inset = std::max(inset, v.size.height * kReferencePerDp * Scale(canvas_));
    }
    return inset;
}

// Takes over the ad and its callbacks, which are kept in ad_ until CloseFullScreen. On refusal
// none of them is run, so the caller must report the failure itself.
bool AdOverlay::ShowFullScreen(FullScreenAd ad) {
    // An open debugger refuses the show as well, not only another creative.
    if (fullScreenShowing() || debuggerShowing()) return false;
    SceneObject* canvas = Canvas();
    // Kept apart from ad_, so fullScreenKind() still names the last creative after ad_ has been
    // cleared.
    kind_ = ad.kind;
    ad_ = std::move(ad);
    log::Info("ad shown: {} {} ({})", KindCaption(kind_), ad_.unit, ad_.network);
    elapsed_ = 0;
    rewarded_ = false;
    const bool rewardedKind = IsRewardedKind(kind_);

    RectTransform* root = Stretch(canvas, std::string("Ad ") + KindCaption(kind_));
    // Covers the whole game and takes every touch.
    ui::Image* back = Paint(
        root, rewardedKind ? "shape:gradient:#4a1d7a:#14082b" : "shape:gradient:#0f4c5c:#081a24");
    back->preserveAspect = false;
    back->raycastTarget = true;
    fullScreen_ = root->sceneObject();

    RectTransform* badge =
        Rect(root->sceneObject(), "Badge", {0, 1}, {0, 1}, {0, 1}, {40, -60}, {260, 90});
    Paint(badge, "shape:panel:16:#f0b429:#f0b429:0", Color::White(), true);
    Write(Stretch(badge->sceneObject(), "Text"), "<b>Test Ad</b>", 48, Color::FromRgba8(60, 40, 0));

    // The creative itself is pressable, as an ad's click-through is.
    RectTransform* card = Centred(root->sceneObject(), "Creative", {0, 80}, {900, 1100});
    ui::Image* cardImage =
        Paint(card, "shape:panel:60:#ffffff22:#ffffff66:6", Color::White(), true);
    auto* cardButton = card->sceneObject()->AddComponent<ui::Button>();
    cardButton->targetGraphic = cardImage;
    // Runs only the click callback; a press on the card does not itself close the creative or
    // touch the countdown.
    cardButton->onClick.AddListener([this] {
        if (ad_.onClicked) ad_.onClicked();
    });
    creative_ = cardButton;
    Paint(Centred(card->sceneObject(), "Icon", {0, 250}, {380, 380}),
          rewardedKind ? "emoji:1F381"
                       : (kind_ == FullScreenKind::AppOpen ? "emoji:1F44B" : "emoji:1F3AC"));
    Write(Centred(card->sceneObject(), "Title", {0, -40}, {860, 110}),
          std::string("<b>") + KindCaption(kind_) + "</b>", 78);
    Write(Centred(card->sceneObject(), "Subtitle", {0, -150}, {860, 130}),
          "This is a test ad from " + ad_.network, 42, Color::FromRgba8(220, 225, 240));
    Write(Centred(card->sceneObject(), "Unit", {0, -245}, {860, 50}), ad_.unit, 28,
          Color::FromRgba8(170, 180, 200));

    // Progress of the video (rewarded) or of the creative's time on screen.
    RectTransform* bar = Centred(card->sceneObject(), "Bar back", {0, -330}, {700, 36});
    Paint(bar, "shape:panel:18:#ffffff33:#ffffff55:2", Color::White(), true);
    // Anchored to the left end with no size of its own, so its width comes wholly from
    // anchorMax.x, which Tick raises from 0 to 1.
    RectTransform* fill =
        Rect(bar->sceneObject(), "Bar fill", {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    Paint(fill, "", Color::FromRgba8(255, 213, 74));
    progressFill_ = fill->sceneObject();
    status_ = Write(Centred(card->sceneObject(), "Status", {0, -410}, {860, 120}), "", 48);

    RectTransform* closeRt =
        Rect(root->sceneObject(), "Close", {1, 1}, {1, 1}, {1, 1}, {-40, -50}, {140, 140});
    ui::Image* closeImage = Paint(closeRt, "shape:circle", Color::FromRgba8(255, 255, 255, 230));
    Write(Stretch(closeRt->sceneObject(), "Cross"), "<b>\u2715</b>", 70,
          Color::FromRgba8(30, 30, 40));
    auto* close = closeRt->sceneObject()->AddComponent<ui::Button>();
    close->targetGraphic = closeImage;
    close->onClick.AddListener([this] { CloseFullScreen(); });
    close_ = close;
    // A rewarded creative can be closed at once (forfeiting the reward); others after a moment.
    closeRt->sceneObject()->SetActive(rewardedKind || ad_.closeDelay <= 0);
    // Sets the bar and status text before the first frame. A rewarded ad of length 0 earns its
    // reward right here, so onReward can run before ShowFullScreen returns.
    Tick(0);
    return true;
}

// Turns false before onClosed runs, as CloseFullScreen empties fullScreen_ first.
bool AdOverlay::fullScreenShowing() const {
    return static_cast<bool>(fullScreen_);
}

// The button exists from the start but may still be inactive; until closeDelay has passed,
// pressing it through script has no effect because CloseFullScreen refuses.
ui::Button* AdOverlay::closeButton() const {
    return close_.get();
}

ui::Button* AdOverlay::creativeButton() const {
    return creative_.get();
}

// Tick rewrites this text each frame, so changes made from outside do not last.
ui::Text* AdOverlay::statusText() const {
    return status_.get();
}

// Shared by the close button and direct calls; does nothing when no creative is up.
void AdOverlay::CloseFullScreen() {
    if (!fullScreen_) return;
    // A hidden close button blocks direct calls too, so code cannot end an interstitial sooner
    // than a player could.
    if (close_ && !close_->sceneObject()->activeSelf()) return;
    Destroy(fullScreen_.get());
    fullScreen_.reset();
    close_.reset();
    creative_.reset();
    status_.reset();
    progressFill_.reset();
    log::Info("ad closed: {} {}{}", KindCaption(kind_), ad_.unit,
              IsRewardedKind(kind_) && !rewarded_ ? " before its end" : "");
    // The callback is moved to a local because clearing ad_ would drop it, and because it may call
    // ShowFullScreen, which fills ad_ anew. Running it last means such a show is accepted and its
    // state is not wiped afterwards.
    std::function<void()> closed = std::move(ad_.onClosed);
    ad_ = {};
    if (closed) closed();
}

// Advances the creative by `realDelta` seconds; a delta of 0 just refreshes the widgets.
void AdOverlay::Tick(float realDelta) {
    if (!fullScreen_) return;
    elapsed_ += realDelta;
    // The floor avoids dividing by zero for an ad without length. Halfway through a 3-second ad,
    // 1.5 / 3 = 0.5 fills 350 of the bar's 700 units.
    const double length = std::max(0.01, ad_.length);
    const double shown = std::min(1.0, elapsed_ / length);
    if (SceneObject* fill = progressFill_.get()) {
        auto* rt = static_cast<RectTransform*>(fill->transform());
        rt->anchorMax = {static_cast<float>(shown), 1};
    }
    const bool rewardedKind = IsRewardedKind(kind_);
    if (rewardedKind) {
        if (!rewarded_ && elapsed_ >= ad_.length) {
            // Set before the callback and cleared only by the next ShowFullScreen, so later frames
            // of this ad cannot grant the reward again.
            rewarded_ = true;
            if (ad_.onReward) ad_.onReward();
        }
        // Seconds left are rounded up, so 2.3 reads as 3. Taking off 1e-6 first keeps a rounding
        // error from showing an extra second: 2.0000005 left reads as 2, not 3.
        if (status_)
            status_->SetText(rewarded_ ? "<b>Reward earned!</b> Close the ad to collect it."
                                       : "Reward in " +
                                             std::to_string(static_cast<int>(
                                                 std::ceil(ad_.length - elapsed_ - 1e-6))) +
                                             " s");
    } else {
        // The button is revealed before the text is chosen, so both change in the same frame.
        if (close_ && !close_->sceneObject()->activeSelf() && elapsed_ >= ad_.closeDelay)
            close_->sceneObject()->SetActive(true);
        if (status_)
            status_->SetText(close_ && close_->sceneObject()->activeSelf()
                                 ? "Tap \u2715 to close the ad"
                                 : "Ad can be closed in " +
                                       std::to_string(static_cast<int>(
                                           std::ceil(ad_.closeDelay - elapsed_ - 1e-6))) +
                                       " s");
    }
}

// Opening it again replaces the screen already up, so fresh lines can be shown without closing
// first.
void AdOverlay::ShowDebugger(const std::string& title, const std::vector<std::string>& lines) {
    if (debugger_) Destroy(debugger_.get());
    SceneObject* canvas = Canvas();
    RectTransform* root = Stretch(canvas, "Mediation debugger");
    ui::Image* back = Paint(root, "", Color::FromRgba8(245, 247, 250));
    back->raycastTarget = true;
    RectTransform* head =
        Rect(root->sceneObject(), "Header", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 220});
    Paint(head, "", Color::FromRgba8(33, 48, 82));
    Write(Rect(head->sceneObject(), "Title", {0, 0}, {1, 1}, {0, 0.5f}, {50, 0}, {-260, 0}),
          "<b>" + title + "</b>", 54, Color::White(), ui::TextAnchor::MiddleLeft);
    // The first row starts 60 below the 220-unit header. Rows are 96 high and 112 apart, leaving
    // gaps of 16, so the third starts at -504.
    float y = -280;
    for (const std::string& line : lines) {
        RectTransform* row =
            Rect(root->sceneObject(), "Row", {0, 1}, {1, 1}, {0.5f, 1}, {0, y}, {-80, 96});
        Paint(row, "shape:panel:20:#ffffff:#d5dbe6:3", Color::White(), true);
        Write(Rect(row->sceneObject(), "Text", {0, 0}, {1, 1}, {0, 0.5f}, {30, 0}, {-60, 0}), line,
              34, Color::FromRgba8(34, 51, 90), ui::TextAnchor::MiddleLeft);
        y -= 112;
    }
    RectTransform* closeRt =
        Rect(head->sceneObject(), "Close", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-40, 0}, {140, 140});
    ui::Image* closeImage = Paint(closeRt, "shape:circle", Color::White());
    Write(Stretch(closeRt->sceneObject(), "Cross"), "<b>\u2715</b>", 70,
          Color::FromRgba8(33, 48, 82));
    auto* close = closeRt->sceneObject()->AddComponent<ui::Button>();
    close->targetGraphic = closeImage;
    Ref<SceneObject> self(root->sceneObject());
    // Destroys the root this button was built with, then empties debugger_ so that ShowFullScreen
    // accepts ads again.
    close->onClick.AddListener([this, self] {
        if (self) Destroy(self.get());
        debugger_.reset();
    });
    debugger_ = root->sceneObject();
    debuggerClose_ = close;
}

bool AdOverlay::debuggerShowing() const {
    return static_cast<bool>(debugger_);
}

ui::Button* AdOverlay::debuggerCloseButton() const {
    return debuggerClose_.get();
}

}  // namespace peekaro::adsim
