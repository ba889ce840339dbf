// Parse and build time of a large scene file: 5,000 objects with three components each, one of
// them holding a reference to another object. Target: under 100 ms for parse + build.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchMain.h"
#include "engine/core/Engine.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/SceneFile.h"

namespace {

using namespace peekaro;
using serialize::Json;

// Makes a scene of 5,000 objects as JSON text and times parsing it, building it, both together,
// and saving it back. Three small component types cover the field kinds the serializer has to
// handle: numbers, strings, a flag, an enum, a colour, a vector and an object reference. Their
// registered names tie the C++ fields to the keys MakeSceneText writes. All registration happens
// in main, before the first benchmark loads a scene.
enum class Kind { Prop, Findable, Cover };

class Spot : public Component {
  public:
    const char* TypeName() const override { return "BenchSpot"; }
    int32_t index = 0;
    float radius = 0;
    Kind kind = Kind::Prop;
    std::string label;
};

class Tint : public Component {
  public:
    const char* TypeName() const override { return "BenchTint"; }
    Color color;
    int32_t order = 0;
    bool visible = true;
};

class Link : public Component {
  public:
    const char* TypeName() const override { return "BenchLink"; }
    Ref<SceneObject> target;
    Vec2 offset;
    float weight = 0;
};

void RegisterKind() {
    // These names are the strings the scene text uses for "kind"; a name missing here could not be
    // turned into a value.
    serialize::RegisterEnum<Kind>(
        "BenchKind", {{"Prop", Kind::Prop}, {"Findable", Kind::Findable}, {"Cover", Kind::Cover}});
}

// Defines the RegisterSpotComponent that main calls. The type name and field names must match the
// keys in MakeSceneText, or the benchmark would no longer load what it writes.
PEEKARO_COMPONENT_TYPE_AS(Spot, "BenchSpot", [](auto& t) {
    t.Field("index", &Spot::index)
        .Field("radius", &Spot::radius)
        .Field("kind", &Spot::kind)
        .Field("label", &Spot::label);
});
PEEKARO_COMPONENT_TYPE_AS(Tint, "BenchTint", [](auto& t) {
    t.Field("color", &Tint::color).Field("order", &Tint::order).Field("visible", &Tint::visible);
});
PEEKARO_COMPONENT_TYPE_AS(Link, "BenchLink", [](auto& t) {
    t.Field("target", &Link::target).Field("offset", &Link::offset).Field("weight", &Link::weight);
});

constexpr int kObjects = 5000;

// Twenty roots with the other objects below them, each linking to an earlier object.
std::string MakeSceneText() {
    const char* kinds[] = {"Prop", "Findable", "Cover"};
    Json objects = Json::array();
    for (int i = 0; i < kObjects; ++i) {
        Json o = {{"id", "o" + std::to_string(i)},
                  {"name", "Object " + std::to_string(i)},
                  {"layer", i % 32},
                  {"transform",
                   {{"position", {i % 97 * 0.5, i % 89 * 0.25, 0}},
                    {"rotation", i % 360},
                    {"scale", {1.0 + i % 3 * 0.1, 1.0 + i % 3 * 0.1}}}}};
        // Objects 0 to 19 are roots and the rest hang directly below one of them: o45 goes under
        // o5. Each root gets 249 children, and a parent always comes earlier in the list than its
        // child.
        if (i >= 20) o["parent"] = "o" + std::to_string(i % 20);
        // The link target is (i * 7919) % 5000, so o1 points ahead to o2919 and o2 back to o838;
        // the loader has to resolve references in both directions. 7919 shares no factor with
        // 5000, so every object is the target of exactly one link. The largest product, about 39.6
        // million, fits an int.
        o["components"] =
            Json::array({{{"type", "BenchSpot"},
                          {"index", i},
                          {"radius", 0.5 + i % 7},
                          {"kind", kinds[i % 3]},
                          {"label", "item " + std::to_string(i)}},
                         {{"type", "BenchTint"},
                          {"color", "#80c0ffcc"},
                          {"order", i % 11},
                          {"visible", i % 5 != 0}},
                         {{"type", "BenchLink"},
                          {"target", {{"ref", "o" + std::to_string((i * 7919) % kObjects)}}},
                          {"offset", {0.1 * (i % 13), -0.2}},
                          {"weight", i % 17}}});
        objects.push_back(std::move(o));
    }
    return Json{{"objects", std::move(objects)}}.dump();
}

const std::string& SceneText() {
    // Built on the first call and shared by all benchmarks. They call this ahead of their loops,
    // so making the text is not timed.
    static const std::string text = MakeSceneText();
    return text;
}

void CheckLoaded(benchmark::State& state, bool ok, const std::string& error, Scene& scene) {
    // The object count is compared as well, so a load that reports success but builds too few or
    // too many objects fails the benchmark.
    if (!ok || scene.objects().size() != kObjects) state.SkipWithError(error.c_str());
}

// What a scene load costs: the file's text to a built scene.
void BM_ParseAndBuild(benchmark::State& state) {
    const std::string& text = SceneText();
    for (auto _ : state) {
        // Engine creation, the check and the teardown run with the timer paused; what remains is
        // parse and build.
        state.PauseTiming();
        auto engine = std::make_unique<Engine>();
        Scene* scene = engine->scenes().CreateScene("Bench");
        state.ResumeTiming();
        Json doc;
        std::string error;
        // The build is skipped when parsing fails, and the parser's error is the one reported.
        bool ok = serialize::ParseSceneText(text, "bench.json", doc, error) &&
                  serialize::LoadSceneJson(doc, "bench.json", *scene, error);
        state.PauseTiming();
        CheckLoaded(state, ok, error, *scene);
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = kObjects;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseAndBuild)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ParseOnly(benchmark::State& state) {
    const std::string& text = SceneText();
    for (auto _ : state) {
        // Created inside the loop, so freeing the document counts towards the parse time.
        Json doc;
        std::string error;
        if (!serialize::ParseSceneText(text, "bench.json", doc, error))
            state.SkipWithError("parse");
        benchmark::DoNotOptimize(doc);
    }
}
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BuildOnly(benchmark::State& state) {
    Json doc;
    std::string error;
    // Parsed once before the loop; each iteration builds a new scene from the same document.
    serialize::ParseSceneText(SceneText(), "bench.json", doc, error);
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>();
        Scene* scene = engine->scenes().CreateScene("Bench");
        state.ResumeTiming();
        bool ok = serialize::LoadSceneJson(doc, "bench.json", *scene, error);
        state.PauseTiming();
        CheckLoaded(state, ok, error, *scene);
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Save(benchmark::State& state) {
    Engine engine;
    Scene* scene = engine.scenes().CreateScene("Bench");
    Json doc;
    std::string error;
    serialize::ParseSceneText(SceneText(), "bench.json", doc, error);
    if (!serialize::LoadSceneJson(doc, "bench.json", *scene, error))
        state.SkipWithError(error.c_str());
    // The scene is built once and saved repeatedly. The time covers making the JSON document and
    // freeing it, not turning it into text.
    for (auto _ : state) benchmark::DoNotOptimize(serialize::SaveSceneJson(*scene));
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // The loader looks up enums and components by name, so everything the scene text mentions is
    // registered before any benchmark runs.
    peekaro::RegisterEngineSerialize();
    RegisterKind();
    RegisterSpotComponent();
    RegisterTintComponent();
    RegisterLinkComponent();
    return peekaro::bench::RunBenchmarks(argc, argv);
}
