/*
 * Builds interfaces from scene-file text and checks the live objects. Load() makes the text the
 * only scene in the engine's build list and loads it at once; Step() then runs frames so that
 * layout and input take effect. The menu is followed from its loaded fields through a press, a
 * file binding and a scroll, while the broken snippets must produce an error that names the file
 * and the problem.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/serialize/SceneFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace peekaro::ui {
namespace {

// A small menu as a scene file: a play button whose scene binding renames the label, and a
// strip of entries laid out by a row.
constexpr const char* kMenu = R"({
  "objects": [
    {"id": "canvas", "name": "Canvas", "rectTransform": {},
     "components": [{"type": "Canvas", "sortingOrder": 2},
                    {"type": "CanvasScaler", "matchWidthOrHeight": 1}]},
    {"id": "label", "name": "Label", "parent": "canvas",
     "rectTransform": {"anchoredPosition": [0, 400], "sizeDelta": [600, 100]},
     "components": [{"type": "Text", "text": "<color=yellow>Tap</color>", "fontSize": 50,
                     "alignment": "MiddleCenter", "raycastTarget": false}]},
    {"id": "play", "name": "Play", "parent": "canvas", "rectTransform": {"sizeDelta": [300, 200]},
     "components": [{"type": "Image", "imageType": "Filled", "fillMethod": "Horizontal",
                     "fillAmount": 0.5, "color": "#ffcc33"},
                    {"type": "Button", "pressedScale": 0.95,
                     "onClick": [{"target": "label", "component": "Text", "call": "SetText",
                                  "arg": "Played"}]}]},
    {"id": "strip", "name": "Strip", "parent": "canvas",
     "rectTransform": {"anchoredPosition": [0, -500], "sizeDelta": [600, 200]},
     "components": [{"type": "Image"},
                    {"type": "ScrollRect", "content": {"ref": "content"},
                     "movementType": "Clamped", "inertia": false}]},
    {"id": "content", "name": "Content", "parent": "strip",
     "rectTransform": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
                       "sizeDelta": [0, 200]},
     "components": [{"type": "HorizontalLayoutGroup", "padding": {"left": 10}, "spacing": 5,
                     "childForceExpandWidth": false},
                    {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize"}]},
    {"id": "e1", "parent": "content", "rectTransform": {"sizeDelta": [300, 200]},
     "components": [{"type": "Image"}]},
    {"id": "e2", "parent": "content", "rectTransform": {"sizeDelta": [300, 200]},
     "components": [{"type": "Image"}]},
    {"id": "e3", "parent": "content", "rectTransform": {"sizeDelta": [300, 200]},
     "components": [{"type": "Image"}]}
  ]
})";

class SceneFileTest : public ::testing::Test {
  protected:
    // Parsing and loading both report failure through error, so a caller checks it as well as the
    // returned scene; text that does not parse never reaches LoadSceneJson. The loader function
    // has its own copy of the text but refers to the caller's error, so that string must live as
    // long as the scene can be loaded from this list.
    Scene* Load(const char* text, std::string& error) {
        std::string json = text;
        engine.scenes().SetBuildList(
            {{"Menu", "", [json, &error](Scene& s) {
                  serialize::Json doc;
                  if (!serialize::ParseSceneText(json, "Menu.json", doc, error)) return;
                  serialize::LoadSceneJson(doc, "Menu.json", s, error);
              }}});
        return engine.scenes().LoadSceneNow("Menu", LoadSceneMode::Single);
    }
    void Step(int n = 1) {
        // A fixed frame time keeps the results independent of how fast the test runs.
        for (int i = 0; i < n; ++i) engine.Step(1.0f / 60.0f);
    }
    Engine engine;
};

TEST_F(SceneFileTest, MenuFromAFileLaysOutAndItsBindingsSurviveRuntimeClears) {
    Input::SetScreenSize({540, 960});
    std::string error;
    Scene* scene = Load(kMenu, error);
    ASSERT_TRUE(scene) << error;
    ASSERT_TRUE(error.empty()) << error;
    Step();

    auto* canvas = scene->FindObject("Canvas")->GetComponent<Canvas>();
    EXPECT_EQ(canvas->sortingOrder, 2);
    // matchWidthOrHeight is 1 in the file, so the height decides: 960 / 1920 = 0.5.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    auto* image = scene->FindObject("Play")->GetComponent<Image>();
    EXPECT_EQ(image->type, ImageType::Filled);
    EXPECT_EQ(image->fillMethod, FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.5f);
    auto* label = scene->FindObject("Label")->GetComponent<Text>();
    EXPECT_EQ(label->alignment, TextAnchor::MiddleCenter);

    auto* button = scene->FindObject("Play")->GetComponent<Button>();
    ASSERT_EQ(button->onClick.PersistentListenerCount(), 1u);
    int runtime = 0;
    button->onClick.AddListener([&] { ++runtime; });
    // Only the listener added in code may go. The one bound in the file must survive, so the tap
    // below changes the label while runtime stays 0.
    button->onClick.RemoveAllListeners();
    // The button covers the screen centre (the label does not take the pointer).
    Input::PushPointer({PointerEvent::Kind::Down, 0, {270, 480}});
    // Press and release get a frame each, so the button sees one after the other.
    Step();
    Input::PushPointer({PointerEvent::Kind::Up, 0, {270, 480}});
    Step();
    EXPECT_EQ(label->text, "Played");
    EXPECT_EQ(runtime, 0);

    // The cast relies on the file giving this object a rectTransform.
    auto* content = static_cast<RectTransform*>(scene->FindObject("Content")->transform());
    // The file declares the content 0 wide, so its width comes from the row by way of the fitter:
    // left padding, three entries and two gaps make 920.
    EXPECT_NEAR(content->sizeDelta.x, 10 + 3 * 300 + 2 * 5, 1e-3);
    auto* scroll = scene->FindObject("Strip")->GetComponent<ScrollRect>();
    // The strip refers to the content's id before that object appears in the file, so references
    // have to work forwards too.
    EXPECT_EQ(scroll->content.get(), content);
    // Position 1 is the right-hand end. Content of 920 in a 600-wide strip can travel 320, and it
    // moves left, hence the minus sign. It moves at once, without a frame.
    scroll->SetHorizontalNormalizedPosition(1);
    EXPECT_NEAR(content->anchoredPosition().x, -(920 - 600), 1e-3);
}

TEST_F(SceneFileTest, BadInterfaceFieldsFailTheLoadWithWhereAndWhat) {
    // mentions is a word the message must contain. For the unknown fill method it is Radial360, a
    // valid value, so the message has to list what is accepted. For the bad padding key it is the
    // field that holds the key.
    struct Case {
        const char* text;
        const char* mentions;
    } cases[] = {
        {R"({"objects": [{"id": "a", "rectTransform": {},
            "components": [{"type": "Image", "fillMethod": "Sideways"}]}]})",
         "Radial360"},
        {R"({"objects": [{"id": "a", "rectTransform": {},
            "components": [{"type": "HorizontalLayoutGroup", "padding": {"middle": 3}}]}]})",
         "padding"},
        {R"({"objects": [{"id": "a", "rectTransform": {},
            "components": [{"type": "Button", "onClick": [{"target": "a", "component": "Button",
                            "call": "Explode"}]}]}]})",
         "Explode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mentions);
        // A new string for each case, so a message from the previous case cannot satisfy the
        // checks.
        std::string error;
        log::Capture capture;
        Load(c.text, error);
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        // This is the name Load passes along with the text.
        EXPECT_NE(error.find("Menu.json"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace peekaro::ui
