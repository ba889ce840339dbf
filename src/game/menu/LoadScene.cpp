/*
 * Resolves a scene name to a build index and loads that scene asynchronously behind a panel.
 * LoadSceneWithParameter does the lookup and hands the index to LoadSceneRoutine, which pauses
 * audio, shows the panel and writes the operation's progress to the text and fill image once per
 * frame. On success the routine leaves the panel up and the audio paused; MainMenuManager's start
 * sequence clears both in its own scene. Only a failed load undoes them here.
 */
#include "game/menu/LoadScene.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace peekaro {

namespace {

// The file name of a build entry without folder and extension.
std::string StemOf(const SceneSource& source) {
    std::string path = source.jsonPath.empty() ? source.name : source.jsonPath;
    const size_t slash = path.find_last_of("/\\");
    if (slash != std::string::npos) path.erase(0, slash + 1);
    const size_t dot = path.find_last_of('.');
    // A dot at position 0 is kept, so ".json" stays whole instead of becoming an empty stem, while
    // "scenes/Menu.json" gives "Menu".
    if (dot != std::string::npos && dot > 0) path.erase(dot);
    return path;
}

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    // The size test comes first because this form of std::equal reads as many characters from b as
    // a holds.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values other than EOF, hence the casts
               // from char.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

void LoadScene::Awake() {
    if (!Instance) Instance = this;
}

int LoadScene::GetBuildIndexBySceneName(std::string sceneName) const {
    SceneManager& scenes = Engine::Current().scenes();
    for (int i = 0; i < scenes.sceneCountInBuildSettings(); ++i) {
        const SceneSource* source = scenes.GetBuildEntry(i);
        if (source && EqualsIgnoringCase(StemOf(*source), sceneName)) return i;
    }
    return -1;
}

std::string LoadScene::ProgressCaption(float progress) {
    const float percent = progress * 100.0f;
    // Seven significant digits, the short form a float prints in: 0.3 * 100 reads 30, not
    // 30.000002.
    const std::string number = fmt::format("{:.7g}", percent);
    // Below 10 percent a "0" goes in front: 0.05 gives "05%", 0 gives "00%", and 0.1 already gives
    // "10%".
    return (progress < 0.1f ? "0" : "") + number + "%";
}

Routine LoadScene::LoadSceneWithParameter(std::string name) {
    const int buildIndex = GetBuildIndexBySceneName(name);
    if (buildIndex < 0) {
        // Loading nothing would leave the loading screen up and the sound paused for good.
        log::Error("LoadScene: no scene named \"{}\" in the build; staying here", name);
        co_return;
    }
    co_await LoadSceneRoutine(buildIndex);
}

Routine LoadScene::LoadSceneRoutine(int buildIndex) {
    AudioListener::pause = true;
    if (SceneObject* panel = panelObj.get()) panel->SetActive(true);
    if (ui::Text* text = progressText.get()) text->SetText("00%");
    std::shared_ptr<AsyncOperation> operation =
        Engine::Current().scenes().LoadSceneAsync(buildIndex, LoadSceneMode::Single);
    while (!operation->isDone()) {
        const float progress = operation->progress();
        // The references are resolved again on each pass, since the objects may go away while the
        // routine is suspended.
        if (ui::Text* text = progressText.get()) text->SetText(ProgressCaption(progress));
        if (ui::Image* fill = fillImage.get()) fill->SetFillAmount(progress);
        co_await NextFrame();
    }
    if (operation->failed()) {
        // The current scene stays; give it back its sound and take the screen away.
        log::Error("LoadScene: loading build index {} failed: {}", buildIndex, operation->error());
        AudioListener::pause = false;
        if (SceneObject* panel = panelObj.get()) panel->SetActive(false);
    }
}

PEEKARO_COMPONENT_TYPE(LoadScene, [](auto& t) {
    t.Field("panelObj", &LoadScene::panelObj)
        .Field("progressText", &LoadScene::progressText)
        .Field("fillImage", &LoadScene::fillImage);
});

}  // namespace peekaro
