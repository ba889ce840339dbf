/*
 * Loads small JSON scenes with audio sources through the scene loader and reads the results from a
 * recording null device or from the error text. Parsing and loading are separate steps that share
 * one error string, and either can fail. The first test follows a good scene to the device log and
 * the created components, while the second expects the load itself to refuse bad names.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/serialize/SceneFile.h"

namespace peekaro {
namespace {

bool Load(Scene& scene, const char* text, std::string& error) {
    serialize::Json doc;
    if (!serialize::ParseSceneText(text, "audio.json", doc, error)) return false;
    return serialize::LoadSceneJson(doc, "audio.json", scene, error);
}

TEST(AudioSceneFile, SourcesNameTheirClipsAndGroups) {
    Engine engine;
    auto owned = std::make_unique<NullAudioDevice>();
    // Ownership moves to AudioSystem on the next line, so this raw pointer is kept to read the log
    // afterwards.
    NullAudioDevice* device = owned.get();
    AudioSystem::Get().SetDevice(std::move(owned));
    Scene* scene = engine.scenes().CreateScene("Audio");
    std::string error;
    ASSERT_TRUE(Load(*scene, R"({"objects": [
        {"id": "bg", "name": "Music", "components": [{"type": "AudioSource", "clip": "theme",
         "loop": true, "outputGroup": "Music", "volume": 0.5}]},
        {"id": "sfx", "name": "Click", "components": [{"type": "AudioSource", "clip": "click",
         "playOnAwake": false}]}
    ]})",
                     error))
        << error;
    // No frame has run yet, so the single entry comes from loading alone. "Click" has playOnAwake
    // false and adds none.
    ASSERT_EQ(device->playLog().size(), 1u);
    const auto& r = device->playLog()[0];
    EXPECT_EQ(r.clip, "theme");
    EXPECT_EQ(r.group, AudioGroup::Music);
    EXPECT_TRUE(r.loop);
    EXPECT_FLOAT_EQ(r.gain, 0.5f);
    auto* click = scene->FindObject("Click")->GetComponent<AudioSource>();
    ASSERT_TRUE(click && click->clip);
    EXPECT_EQ(click->clip->name(), "click");
    EXPECT_FALSE(click->isPlaying());
}

TEST(AudioSceneFile, AnUnknownClipOrGroupFailsTheLoad) {
    Engine engine;
    Scene* scene = engine.scenes().CreateScene("Audio");
    std::string error;
    EXPECT_FALSE(Load(*scene, R"({"objects": [{"id": "a", "name": "A",
        "components": [{"type": "AudioSource", "clip": "kazoo"}]}]})",
                      error));
    // The message must say what kind of value was expected, not merely that loading failed.
    EXPECT_NE(error.find("the name of a sound"), std::string::npos) << error;
    EXPECT_FALSE(Load(*scene, R"({"objects": [{"id": "a", "name": "A",
        "components": [{"type": "AudioSource", "outputGroup": "Voice"}]}]})",
                      error));
    EXPECT_NE(error.find("Sound, Music"), std::string::npos) << error;
}

}  // namespace
}  // namespace peekaro
