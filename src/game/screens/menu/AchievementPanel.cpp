/*
 * Holds the table of achievements and builds the menu panel that lists them. BuildAchievementPanel
 * makes the sheet, then a masked viewport that scrolls vertically, then the content and the
 * AchievementPanel component, and last the rows, since a row's claim button needs the panel to
 * call. Row stores the achievement's data and the widgets that change later in an
 * AchievementPanelButton, through which the panel can reach them.
 */
#include "game/screens/menu/AchievementPanel.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "game/menu/MainMenuManager.h"
#include "game/menu/rewards/AchievementPanel.h"
#include "game/menu/rewards/AchievementPanelButton.h"
#include "game/screens/layout/MainMenuArt.h"
#include "game/screens/menu/RewardSheet.h"
#include "game/screens/menu/RewardVisuals.h"

namespace peekaro {

using namespace menuart;

// The table is built on the first call and lives until the program ends, so the reference stays
// valid. Position matters: it gives the row's place, the number in its object name and the index
// sent to AchievementUnlocked.
const std::vector<MenuAchievement>& MenuAchievements() {
    using A = AchievementType;
    using P = PowerUpType;
    // A Normal level holds 20 to 64 objects, a themed one 20 to 45 of its kind, a Premium one
    // 36 to 60 (coins count too).
    static const std::vector<MenuAchievement> rows = {
        {A::None, 10, P::Magnifier, 2},     {A::None, 100, P::Compass, 3},
        {A::None, 300, P::Magnifier, 5},    {A::None, 600, P::Compass, 8},
        {A::Premium, 10, P::Compass, 2},    {A::Premium, 75, P::Magnifier, 3},
        {A::Premium, 200, P::Magnifier, 5}, {A::Cat, 10, P::Magnifier, 2},
        {A::Cat, 50, P::Compass, 3},        {A::Cat, 150, P::Magnifier, 5},
        {A::Balloon, 10, P::Compass, 2},    {A::Balloon, 50, P::Magnifier, 3},
        {A::Balloon, 150, P::Compass, 5},   {A::Fruits, 10, P::Magnifier, 2},
        {A::Fruits, 50, P::Compass, 3},     {A::Fruits, 150, P::Magnifier, 5},
        {A::Emoji, 10, P::Compass, 2},      {A::Emoji, 50, P::Magnifier, 3},
        {A::Emoji, 150, P::Compass, 5},
    };
    return rows;
}

namespace {

constexpr float kRowWidth = 900;
// With the spacing, a row takes 220 + 24 = 244 units of the content's height.
constexpr float kRowHeight = 220;
constexpr float kRowSpacing = 24;
constexpr float kTopPadding = 24;

struct Kind {
    const char* emoji;
    const char* noun;  // "Find 10 cats", "Find 10 in Premium"
    const char* back;  // the picture's disc
};

Kind KindOf(AchievementType type) {
    switch (type) {
        case AchievementType::Cat:
            return {"emoji:1F431", "cats", "#ffe7c2"};
        case AchievementType::Balloon:
            return {"emoji:1F388", "balloons", "#ffd6dc"};
        case AchievementType::Emoji:
            return {"emoji:1F600", "emojis", "#fff1a8"};
        case AchievementType::Fruits:
            return {"emoji:1F34E", "fruits", "#dff5c8"};
        case AchievementType::None:
            return {"emoji:1F9F8", "objects", "#d9ecff"};
        case AchievementType::Premium:
            return {"emoji:1F48E", "in Premium", "#eadcff"};
    }
    // Reached for a value that has no case above. Without a default label, a compiler can still
    // warn when a new AchievementType is left out of the switch.
    return {"emoji:2753", "objects", "#d9ecff"};
}

// Builds one row and returns its button component, which the caller must add to the panel's list.
// The row starts at kRowHiddenX, out of sight, and its top is placed from the index: index 2 gives
// -24 - 244 * 2 = -512.
AchievementPanelButton* Row(Scene& scene, Transform* content, const MenuAchievement& a, int index,
                            AchievementPanel* panel) {
    const Kind kind = KindOf(a.type);
    // Anchored at the content's pivot (its top-left corner), so the anchored x is the row's
    // local x, which the panel's slide moves.
    RectTransform* row = screens::Element(
        scene, "Achievement " + std::to_string(index + 1), content, {{0, 1}, {0, 1}, {0.5f, 1}},
        {AchievementPanel::kRowHiddenX, -kTopPadding - (kRowHeight + kRowSpacing) * index},
        {kRowWidth, kRowHeight});
    auto* button = row->sceneObject()->AddComponent<AchievementPanelButton>();
    button->achievementType = a.type;
    button->totalItemsToUnlockThis = a.threshold;
    button->powerUpType = a.reward;
    button->powerUpRewardAmount = a.amount;

    ui::Image* back =
        Panel(scene, "Card", row, kStretch, {0, 0}, {0, 0}, "shape:panel:44:#ffffff:#c5d3ee:5");
    // The card is only a backdrop, so the pointer passes through it to the viewport's image
    // behind.
    back->raycastTarget = false;
    Transform* t = back->transform();
    Picture(scene, "Picture back", t, kLeftMiddle, {24, 0}, {172, 172}, "shape:circle",
            Hex(kind.back));
    // Shares its centre with the disc: 44 + 132 / 2 and 24 + 172 / 2 are both 110.
    Picture(scene, "Picture", t, kLeftMiddle, {44, 0}, {132, 132}, kind.emoji);
    Label(scene, "Title", t, kLeftMiddle, {220, 50}, {470, 70},
          "<b>Find " + std::to_string(a.threshold) + " " + kind.noun + "</b>", 44, Hex("#22335a"),
          ui::TextAnchor::MiddleLeft);

    Panel(scene, "Bar back", t, kLeftMiddle, {220, -34}, {430, 52},
          "shape:panel:26:#e3e8f2:#c5d0e6:3");
    // Sits 7 units inside the bar's back on all sides: 227 to 643 within 220 to 650 across, and 38
    // high within 52.
    ui::Image* fill =
        Picture(scene, "Bar fill", t, kLeftMiddle, {227, -34}, {416, 38}, "", Hex("#4cc764"));
    // Picture turns preserveAspect on, but the fill has to take the whole 416 x 38 box, whatever
    // its shape.
    fill->preserveAspect = false;
    fill->type = ui::ImageType::Filled;
    fill->fillMethod = ui::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    fill->fillAmount = 0;
    button->fillImage = fill;
    // Uses the same box as the bar's back and is added after the fill, so the count is centred on
    // top of the bar.
    button->progressTxt = Label(scene, "Progress", t, kLeftMiddle, {220, -34}, {430, 52},
                                "<b>0/" + std::to_string(a.threshold) + "</b>", 36, Hex("#22335a"));

    // The reward on the right: what the row gives, above its claim button or done mark.
    Picture(scene, "Reward icon", t, kRightMiddle, {-130, 56}, {76, 76}, PowerUpEmoji(a.reward));
    Label(scene, "Reward amount", t, kRightMiddle, {-34, 56}, {96, 70},
          "<b>x" + std::to_string(a.amount) + "</b>", 44, Hex("#3a7bd5"),
          ui::TextAnchor::MiddleLeft);

    ui::Button* claim = PanelButton(scene, "Claim button", t, kRightMiddle, {-26, -40}, {204, 96},
                                    "shape:panel:44:#34c759:#ffffff:5");
    Label(scene, "Claim", claim->transform(), kStretch, {0, 2}, {0, 0}, "<b>Claim</b>", 46);
    // The listener keeps a Ref and checks it, so a press after the panel is gone does nothing. The
    // index is copied, so each button reports its own row.
    Ref<AchievementPanel> owner(panel);
    claim->onClick.AddPersistentListener([owner, index] {
        if (AchievementPanel* p = owner.get()) p->AchievementUnlocked(index);
    });
    button->claimBtn = claim->sceneObject();
    // The claim button and the done mark take nearly the same spot, so both start hidden, and
    // showing both at once would overlap them.
    claim->sceneObject()->SetActive(false);

    ui::Image* done = Picture(scene, "Done mark", t, kRightMiddle, {-24, -40}, {204, 96},
                              "shape:panel:44:#fff3b0:#ffd54a:5");
    // Picture leaves the image type alone, so the panel sprite needs Sliced here to keep its
    // corners at 204 x 96.
    done->type = ui::ImageType::Sliced;
    Picture(scene, "Check", done->transform(), kLeftMiddle, {12, 0}, {70, 70}, "emoji:2705");
    // The box is 204 - 80 = 124 wide and shifted right by 40, so it covers 80 to 204 and leaves
    // the left side to the check mark.
    Label(scene, "Done", done->transform(), kStretch, {40, 2}, {-80, 0}, "<b>Done</b>", 42,
          Hex("#8a5a00"));
    button->clearImageObj = done->sceneObject();
    done->sceneObject()->SetActive(false);
    return button;
}

}  // namespace

AchievementPanel* BuildAchievementPanel(Scene& scene, Transform* root, MainMenuManager* manager,
                                        ui::Button*& closeOut) {
    rewardsheet::Sheet sheet =
        rewardsheet::Build(scene, root, "Achievements panel", "Achievements", {1000, 1560}, true);
    closeOut = sheet.close;
    // The subtitle ends 176 + 60 = 236 units below the card's top. The viewport's top inset is 312
    // / 2 + 84 = 240, so the list begins just under it.
    Label(scene, "Subtitle", sheet.card, kTopStretch, {0, -176}, {-80, 60},
          "Find objects in the levels to win power-ups", 38, Hex("#6a7a99"));

    // The viewport clips the rows as they slide in from the left and as they scroll.
    RectTransform* viewport =
        screens::Element(scene, "Viewport", sheet.card, kStretch, {0, -84}, {-40, -312});
    // Alpha 0 keeps the image invisible while it still gives the pointer something to hit when a
    // drag starts between the rows.
    viewport->sceneObject()->AddComponent<ui::Image>()->color = {1, 1, 1, 0};
    viewport->sceneObject()->AddComponent<ui::RectMask2D>();
    auto* scroll = viewport->sceneObject()->AddComponent<ui::ScrollRect>();
    scroll->horizontal = false;
    scroll->vertical = true;

    const std::vector<MenuAchievement>& rows = MenuAchievements();
    // The 19 rows give 48 + 244 * 19 = 4684. The spacing is counted after the last row too, so 48
    // units stay free below it.
    const float height =
        kTopPadding * 2 + (kRowHeight + kRowSpacing) * static_cast<float>(rows.size());
    // Its pivot, the top-left corner, sits kRowShownX left of the viewport's top centre, so a
    // row at local x kRowShownX is centred and one at kRowHiddenX is out of sight on the left.
    RectTransform* content = screens::Element(
        scene, "Content", viewport, {{0.5f, 1}, {0.5f, 1}, {0, 1}},
        {-AchievementPanel::kRowShownX, 0}, {AchievementPanel::kRowShownX * 2, height});
    scroll->content = content;
    scroll->viewport = viewport;

    // The component gets an object of its own outside the sheet, so it stays active while panelObj
    // is hidden.
    SceneObject* owner = scene.CreateObject("Achievements");
    auto* panel = owner->AddComponent<AchievementPanel>();
    panel->panelObj = sheet.panel;
    panel->content = content;
    // Rows are appended in table order, which keeps a row's place in the list equal to the index
    // its claim button sends.
    for (size_t i = 0; i < rows.size(); ++i)
        panel->achievementPanelButtonList.push_back(
            Row(scene, content, rows[i], static_cast<int>(i), panel));

    Ref<MainMenuManager> m(manager);
    closeOut->onClick.AddPersistentListener([m] {
        if (m) m->CloseAchievementPanel();
    });
    return panel;
}

}  // namespace peekaro
