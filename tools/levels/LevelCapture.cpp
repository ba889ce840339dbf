/*
 * Turns a level file into a layout record and back by running the game's own fetcher component in
 * a small engine. Each command checks its arguments, loads the level with its roots inactive, sets
 * the component's direction and steps frames until it reports completion. Capture then writes the
 * filled record. Rebuild first copies the templates and destroys the old props, and after
 * generating it removes its helper objects, restores the roots' flags and the file's ids and saves
 * the scene. Rebuild destroys objects as it goes, so what must outlast that is held by Ref and
 * tested before use.
 */
#include "LevelCapture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <unordered_map>

#include "FileIds.h"
#include "LevelWriter.h"
#include "engine/core/BuildSession.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/SceneFile.h"
#include "engine/serialize/TextFile.h"
#include "game/leveldata/LeveDataFetcherAndGeneratorWithSO.h"
#include "game/leveldata/LevelData.h"

namespace peekaro::levels {

namespace {

namespace fs = std::filesystem;
using serialize::Json;

// A fetcher's work takes a few frames; a run that is still busy after this many is stuck.
constexpr int kMaxFrames = 600;
// At this step the limit of 600 frames comes to ten seconds of game time.
constexpr float kFrameStep = 1.0f / 60.0f;

// Returns the exit status, so a command can print the message and leave in one statement.
int UsageError(const std::string& what, const char* usage) {
    std::cerr << "peekaro-levels: " << what << "\nusage: " << usage << '\n';
    return 2;
}

int Failure(const std::string& what) {
    std::cerr << "peekaro-levels: " << what << '\n';
    return 1;
}

// Rebuild and capture call this before they write, with the output as `b`. An existing output is
// compared as a file, so a link to the input counts as the same one. An output that does not exist
// yet is compared by its normalized path, where "x/../a.json" equals "a.json".
bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    if (fs::exists(b, ec) && fs::equivalent(a, b, ec)) return true;
    return fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec);
}

// A root of a loaded file, held inactive while the tool works; `active` is its own flag.
struct HeldRoot {
    // Rebuild destroys some roots while they are still listed, so later loops test this before
    // they use it.
    Ref<SceneObject> object;
    bool active = true;
};

// Loads a scene file into `scene` with every one of its roots held inactive, so that none of
// its components wake. `doc` receives the parsed file.
bool LoadHeld(const std::string& path, Scene& scene, Json& doc, std::vector<HeldRoot>& roots,
              std::string& error, std::vector<SceneObject*>* created = nullptr) {
    std::string text;
    if (!serialize::ReadTextFile(path, text, error)) return false;
    if (!serialize::ParseSceneText(text, path, doc, error)) return false;
    // The scene may already hold the tool's own objects, or the level when templates are loaded.
    // Only roots that were not there before are held and listed.
    const std::vector<SceneObject*> before = scene.GetRootObjects();
    // New objects are appended to the scene's list, so those from this position on are the ones
    // the load made, in the order MatchFileIds needs.
    const size_t objectsBefore = scene.objects().size();
    // The session has to be open before the load and committed only after the roots are inactive.
    // Committed earlier, it would let the level's components wake.
    BuildSession session(scene);
    if (!serialize::LoadSceneJson(doc, path, scene, error)) return false;
    if (created)
        for (size_t i = objectsBefore; i < scene.objects().size(); ++i)
            created->push_back(scene.objects()[i].get());
    for (SceneObject* root : scene.GetRootObjects()) {
        if (std::find(before.begin(), before.end(), root) != before.end()) continue;
        // The flag is read before the next line clears it. Rebuild needs it to save the root as
        // the file had it.
        roots.push_back({root, root->activeSelf()});
        root->SetActive(false);
    }
    session.Commit();
    return true;
}

// The file ids of the level's objects, held by reference: the props among them are destroyed,
// and their addresses may be reused.
using FileIdList = std::vector<std::pair<Ref<SceneObject>, std::string>>;

FileIdList FileIds(const Json& doc, const std::vector<SceneObject*>& made) {
    FileIdList ids;
    for (const auto& [object, id] : MatchFileIds(doc, made)) ids.emplace_back(object, id);
    return ids;
}

// Parents before children and siblings in order: the order SaveSceneJson numbers objects in.
void TreeOrder(const Transform& t, std::vector<const SceneObject*>& out) {
    out.push_back(t.sceneObject());
    for (const Transform* c : t.children()) TreeOrder(*c, out);
}

// Changes ids in place at any depth, and leaves those not in the map alone. Each string is looked
// up once, which matters when ids overlap: with a to b and b to c in the map, a reference to a has
// to end as b, not c.
void RenameRefs(Json& j, const std::unordered_map<std::string, std::string>& renamed) {
    auto rename = [&](Json& value) {
        if (!value.is_string()) return;
        auto it = renamed.find(value.get<std::string>());
        if (it != renamed.end()) value = it->second;
    };
    if (j.is_object()) {
        // {"ref": id} and {"ref": id, "component": ..}; bindings name their target.
        if (j.contains("ref") && (j.size() == 1 || (j.size() == 2 && j.contains("component"))))
            rename(j["ref"]);
        if (j.contains("target") && j.contains("call")) rename(j["target"]);
        for (auto& [key, value] : j.items())
            if (value.is_structured()) RenameRefs(value, renamed);
    } else if (j.is_array()) {
        for (Json& value : j)
            if (value.is_structured()) RenameRefs(value, renamed);
    }
}

// Gives the saved objects their ids from the level file, so a rebuilt level differs from the
// file only where its props do; objects the file did not have get ids of their own.
void KeepFileIds(Json& saved, const Scene& scene, const FileIdList& fileIdList) {
    std::unordered_map<const SceneObject*, std::string> fileIds;
    // Objects destroyed since the load are skipped. Their addresses may now belong to new objects,
    // which would otherwise take over the old ids.
    for (const auto& [object, id] : fileIdList)
        if (object) fileIds[object.get()] = id;
    std::vector<const SceneObject*> order;
    for (const SceneObject* root : scene.GetRootObjects()) TreeOrder(*root->transform(), order);
    Json& objects = saved["objects"];
    // Entries and objects are paired by position alone, so with unequal counts the ids stay as the
    // save wrote them.
    if (fileIds.empty() || order.size() != objects.size()) return;
    // Only ids still in use are taken, so a rebuilt level rebuilt again gets the same ids.
    std::set<std::string> taken;
    for (const SceneObject* o : order)
        if (auto it = fileIds.find(o); it != fileIds.end()) taken.insert(it->second);
    std::unordered_map<std::string, std::string> renamed;
    size_t fresh = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        const std::string written = objects[i].value("id", std::string());
        auto known = fileIds.find(order[i]);
        std::string id;
        if (known != fileIds.end()) {
            id = known->second;
        } else {
            // The counter moves on with each try. If a kept object already has "generated-0", the
            // first new object gets "generated-1".
            do {
                id = "generated-" + std::to_string(fresh++);
            } while (taken.count(id));
            taken.insert(id);
        }
        renamed[written] = id;
    }
    // This needs a second pass, because a reference may name an object that comes later in the
    // list and the map has to be complete first. `at` throws for a parent that is not among the
    // saved objects.
    for (Json& entry : objects) {
        entry["id"] = renamed.at(entry["id"].get<std::string>());
        if (entry.contains("parent"))
            entry["parent"] = renamed.at(entry["parent"].get<std::string>());
        if (entry.contains("components")) RenameRefs(entry["components"], renamed);
    }
}

// Runs frames until the fetcher reports completion.
bool RunUntilCompleted(Engine& engine, const Ref<LeveDataFetcherAndGeneratorWithSO>& fetcher) {
    // The component is looked at only after a frame has run, and its Ref is tested first, as the
    // frame may have destroyed it. Running out of frames counts as failure, like a lost component.
    for (int i = 0; i < kMaxFrames; ++i) {
        engine.Step(kFrameStep);
        if (!fetcher) return false;
        if (fetcher->operationCompleted) return true;
    }
    return false;
}

// Every PropData below the roots, in hierarchy order.
std::vector<PropData*> PropsOf(const std::vector<HeldRoot>& roots) {
    std::vector<PropData*> out;
    for (const HeldRoot& r : roots)
        if (r.object)
            for (PropData* p : r.object->GetComponentsInChildren<PropData>(true)) out.push_back(p);
    return out;
}

// The first prop root of each index, in order of first appearance.
std::vector<PropData*> FirstOfEachIndex(const std::vector<PropData*>& props) {
    std::vector<PropData*> out;
    std::set<int32_t> seen;
    // `insert` reports true only for an index not seen before, so props with the indices 3, 1, 3
    // give the first and the second.
    for (PropData* p : props)
        if (seen.insert(p->index).second) out.push_back(p);
    return out;
}

// An empty string means the option was not given. The commands and the check for repeated options
// rely on that.
struct Options {
    std::vector<std::string> positional;
    std::string output;
    std::string templates;
};

// Parses `-o FILE` and, when allowed, `--templates FILE`; false with the usage message given.
bool ParseArgs(const std::vector<std::string>& args, bool allowTemplates, Options& out,
               std::string& problem) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "-o" || (allowTemplates && a == "--templates")) {
            if (i + 1 >= args.size()) {
                problem = a + " needs a file";
                return false;
            }
            std::string& slot = a == "-o" ? out.output : out.templates;
            // A filled slot is the only sign of an earlier use. That is why an empty value is
            // refused below: it would leave the slot looking unused.
            if (!slot.empty()) {
                problem = a + " given twice";
                return false;
            }
            // The next word is taken as it is, even when it starts with a dash, and the increment
            // keeps the loop from reading it again.
            slot = args[++i];
            if (slot.empty()) {
                problem = a + " needs a file";
                return false;
            }
        } else if (a.size() > 1 && a[0] == '-') {
            problem = "unknown option " + a;
            return false;
        } else {
            // A lone "-" also ends up here, since an option needs at least two characters.
            out.positional.push_back(a);
        }
    }
    return true;
}

}  // namespace

int CaptureCommand(const std::vector<std::string>& args) {
    Options options;
    std::string problem;
    if (!ParseArgs(args, false, options, problem)) return UsageError(problem, kCaptureUsage);
    if (options.positional.empty()) return UsageError("capture needs a level", kCaptureUsage);
    if (options.positional.size() > 1)
        return UsageError(
            "one level at a time, got " + options.positional[0] + " and " + options.positional[1],
            kCaptureUsage);
    if (options.output.empty()) return UsageError("capture needs -o RECORD.json", kCaptureUsage);
    const std::string& levelPath = options.positional[0];
    // Checked before anything is loaded, so a mistyped output cannot replace the level.
    if (SameFile(levelPath, options.output))
        return UsageError("-o " + options.output + " would overwrite the level", kCaptureUsage);

    Engine engine;
    Scene* scene = engine.scenes().CreateScene("Capture");
    SceneObject* fetcherObject = scene->CreateObject("LevelDataFetcher");
    // The level goes under this inactive child while the fetcher's own object stays active. The
    // component can run and the level below it cannot.
    SceneObject* environment = scene->CreateObject("Environment", fetcherObject->transform());
    environment->SetActive(false);

    Json doc;
    std::vector<HeldRoot> roots;
    std::string error;
    if (!LoadHeld(levelPath, *scene, doc, roots, error)) return Failure(error);
    for (const HeldRoot& r : roots)
        r.object->transform()->SetParent(environment->transform(), true);

    // The record is shared with the component, which fills it while frames run. It is read here
    // only after completion.
    auto record = std::make_shared<LevelDataSO>();
    Ref<LeveDataFetcherAndGeneratorWithSO> fetcher =
        fetcherObject->AddComponent<LeveDataFetcherAndGeneratorWithSO>();
    // The two flags choose the direction: capture sets only this one, rebuild only the other. They
    // and the record have to be set before the first frame is stepped.
    fetcher->fetchData = true;
    fetcher->generateData = false;
    fetcher->levelData = record;
    if (!RunUntilCompleted(engine, fetcher))
        return Failure(levelPath + ": the capture did not complete");

    // The whole text is made before the output is touched.
    const std::string text = LevelDataToJson(*record).dump(2) + "\n";
    if (!serialize::WriteTextFile(options.output, text, error)) return Failure(error);
    std::cout << "captured " << record->Props.size() << " props of " << levelPath << " to "
              << options.output << '\n';
    return 0;
}

int RebuildCommand(const std::vector<std::string>& args) {
    Options options;
    std::string problem;
    if (!ParseArgs(args, true, options, problem)) return UsageError(problem, kRebuildUsage);
    if (options.positional.size() != 2)
        return UsageError("rebuild needs a level and a record", kRebuildUsage);
    if (options.output.empty()) return UsageError("rebuild needs -o OUT.json", kRebuildUsage);
    const std::string& levelPath = options.positional[0];
    const std::string& recordPath = options.positional[1];
    if (SameFile(recordPath, options.output))
        return UsageError("-o " + options.output + " would overwrite the record", kRebuildUsage);

    // The record first: a bad one is found before any level is loaded.
    std::string error;
    std::string recordText;
    if (!serialize::ReadTextFile(recordPath, recordText, error)) return Failure(error);
    Json recordJson;
    if (!serialize::ParseSceneText(recordText, recordPath, recordJson, error))
        return Failure(error);
    auto record = std::make_shared<LevelDataSO>();
    if (!LevelDataFromJson(recordJson, *record, error)) return Failure(recordPath + ": " + error);

    Engine engine;
    Scene* scene = engine.scenes().CreateScene("Rebuild");
    Json levelDoc;
    std::vector<HeldRoot> levelRoots;
    std::vector<SceneObject*> levelObjects;
    if (!LoadHeld(levelPath, *scene, levelDoc, levelRoots, error, &levelObjects))
        return Failure(error);
    // The ids are matched right after the load, while the list still holds just the objects the
    // file made. Later steps destroy some of them and add others.
    const auto fileIds = FileIds(levelDoc, levelObjects);
    const std::vector<PropData*> levelProps = PropsOf(levelRoots);

    Json templatesDoc;
    std::vector<HeldRoot> templateRoots;
    std::vector<PropData*> sources;
    // A templates file replaces the level's props as the source and is not merged with them. An
    // index found only in the level then has no template, and its records are left out.
    if (!options.templates.empty()) {
        if (!LoadHeld(options.templates, *scene, templatesDoc, templateRoots, error))
            return Failure(error);
        sources = FirstOfEachIndex(PropsOf(templateRoots));
        if (sources.empty())
            return Failure(options.templates + ": no object has a PropData component");
    } else {
        sources = FirstOfEachIndex(levelProps);
    }

    // Copies of the templates, held apart, so the level's own props can all go.
    SceneObject* holder = scene->CreateObject("Templates");
    holder->SetActive(false);
    std::vector<Ref<PropData>> templates;
    std::set<int32_t> templateIndices;
    for (PropData* source : sources) {
        SceneObject* copy =
            serialize::Instantiate(*source->sceneObject(), holder->transform(), error);
        if (!copy) return Failure(error);
        PropData* data = copy->GetComponent<PropData>();
        templates.emplace_back(data);
        // Kept for the report further down, which compares the record's indices with these.
        templateIndices.insert(data->index);
    }

    // A "GeneratedLevel" of an earlier rebuild that held only props goes with them.
    for (const HeldRoot& r : levelRoots) {
        SceneObject* o = r.object.get();
        // A root that carries further components is kept, and so is one with a child that has no
        // PropData, so objects added by hand survive. An empty "GeneratedLevel" does go, because
        // `all_of` is true for no children.
        if (!o || o->name != "GeneratedLevel" || o->components().size() != 1) continue;
        const auto& children = o->transform()->children();
        if (std::all_of(children.begin(), children.end(), [](const Transform* t) {
                return t->sceneObject()->GetComponent<PropData>() != nullptr;
            }))
            Destroy(o);
    }
    for (PropData* p : levelProps) Destroy(p->sceneObject());

    // A "GeneratedLevel" that was kept from the level is in this list, so the count below takes
    // only the new root.
    const std::vector<SceneObject*> rootsBefore = scene->GetRootObjects();
    SceneObject* generatorObject = scene->CreateObject("LevelDataGenerator");
    Ref<LeveDataFetcherAndGeneratorWithSO> generator =
        generatorObject->AddComponent<LeveDataFetcherAndGeneratorWithSO>();
    // The opposite setting to capture: here the component reads the record and builds from the
    // templates.
    generator->fetchData = false;
    generator->generateData = true;
    generator->propDataList = templates;
    generator->levelData = record;
    if (!RunUntilCompleted(engine, generator))
        return Failure(levelPath + ": the rebuild did not complete");

    size_t rebuilt = 0;
    for (SceneObject* root : scene->GetRootObjects())
        if (root->name == "GeneratedLevel" &&
            std::find(rootsBefore.begin(), rootsBefore.end(), root) == rootsBefore.end())
            rebuilt = static_cast<size_t>(root->transform()->childCount());
    // Counts the left-out records by index, lowest first. With a template for 2 only, record
    // indices 2, 7, 7 give one message, for index 7 with 2 records.
    std::map<int32_t, size_t> unmatched;
    for (const Prop& p : record->Props)
        if (!templateIndices.count(p.Index)) ++unmatched[p.Index];
    for (const auto& [index, count] : unmatched)
        std::cerr << "peekaro-levels: " << recordPath << ": no template for prop index " << index
                  << "; its " << count << " record(s) are left out\n";

    // The save below writes the whole scene, so the generator, the template copies and the roots
    // of the templates file have to be gone first. The frame stepped after this still runs with
    // the level's roots inactive.
    Destroy(generatorObject);
    Destroy(holder);
    for (const HeldRoot& r : templateRoots) Destroy(r.object);
    engine.Step(kFrameStep);

    // Written with the level's roots as the file has them, and held back from waking meanwhile.
    Json saved;
    {
        // Setting the roots' own flags would let active ones wake, so the session holds that back
        // during the save. The roots are made inactive again before the block ends it.
        BuildSession hold(*scene);
        for (const HeldRoot& r : levelRoots)
            if (r.object) r.object->SetActive(r.active);
        saved = serialize::SaveSceneJson(*scene);
        // Has to follow the save with no change to the scene in between, because it matches saved
        // entries to objects by position.
        KeepFileIds(saved, *scene, fileIds);
        for (const HeldRoot& r : levelRoots)
            if (r.object) r.object->SetActive(false);
    }
    const auto meta = levelDoc.find("meta");
    // Taken from the parsed level file, not from the scene. A level without "meta" gets an empty
    // object.
    saved["meta"] = meta != levelDoc.end() ? *meta : Json::object();
    if (!serialize::WriteTextFile(options.output, FormatLevel(saved), error)) return Failure(error);
    std::cout << "rebuilt " << rebuilt << " props of " << levelPath << " into " << options.output
              << '\n';
    return 0;
}

}  // namespace peekaro::levels
