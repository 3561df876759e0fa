/*
 * Runs scene loads and unloads as jobs in one shared queue, stepped from the front in the Platform
 * stage. A request picks the bundle or scene and appends a job, which the caller and the queue
 * both hold. A load first has the bundle build the nodes under a holder, then moves them into a
 * new `Scene`. An unfinished job holds back those behind it.
 */
#include "engine/assets/trees/scene_loader.h"

#include <algorithm>
#include <deque>

#include "engine/assets/built_in.h"
#include "engine/assets/kinds/asset_kind.h"
#include "engine/assets/trees/tree_reader.h"
#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/base/text/text.h"
#include "engine/scene/frame/frame_loop.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

constexpr float kProgressWhenBuilt = 0.9f;
constexpr std::string_view kExtension = ".scene";
/// After the bundles and assets that were asked for.
constexpr int kSystemOrder = 10;

/// A scene's nodes before they are let in. It serves one load, and then only keeps alive what they refer to.
class BuiltScene final : public Asset {
public:
    explicit BuiltScene(Node& holder) : m_holder(holder) {}
    ~BuiltScene() override { DestroyNow(m_holder); }

    /// Raises when the bundle has discarded it.
    std::vector<Handle<Node>> Roots() const { return m_holder->Children(); }

private:
    // Destroys the holder with whatever is still under it. After a successful load the roots have
    // already been adopted by a scene.
    void WillDiscard() override { DestroyNow(m_holder); }

    Handle<Node> m_holder;
};

Assets BuildScene(LoadContext& context) {
    return {MakeShared<BuiltScene>(ReadSceneTree(context))};
}

class SceneJob : public SceneOperation {
public:
    /// Does this frame's share of the work.
    void Step() {
        // When `Advance` raises, `m_done` is never assigned, so a failure is marked done below.
        // Otherwise the job would stay at the front of the queue and block it.
        m_failed = !Guarded([this] { m_done = Advance(); });
        if (m_done || m_failed) {
            m_done = true;
            m_progress = 1;
            LetGo();
        }
    }

private:
    /// True when nothing is left to do.
    virtual bool Advance() = 0;
    virtual void LetGo() {}
};

enum class Pace { OneFrame, TwoFrames };

class LoadJob final : public SceneJob {
public:
    LoadJob(Shared<Bundle> bundle, std::string_view name, SceneLoadMode mode, Pace pace)
        : m_bundle(std::move(bundle)), m_name(name), m_mode(mode), m_pace(pace) {}

private:
    // The first step builds and later ones skip that. With `TwoFrames`, step one stops at 0.9 and
    // step two activates; with `OneFrame`, both happen in one step. While activation is not
    // allowed this returns false, and the job is stepped again next frame.
    bool Advance() override {
        if (!m_built) {
            m_built = m_bundle->Load<BuiltScene>(m_name);
            // A built scene can be let in just once, since `Activate` moves its roots away and
            // discards it. Another load of the same name needs a fresh one.
            m_bundle->Release(*m_built);
            m_progress = kProgressWhenBuilt;
            if (m_pace == Pace::TwoFrames) {
                return false;
            }
        }
        if (m_allows_activation) {
            Activate();
        }
        return m_allows_activation;
    }

    void Activate() {
        // Comes first because it raises if the built scene was discarded, and so far no loaded
        // scene has been touched. It is a list of its own, which adopting the roots does not
        // disturb.
        const std::vector<Handle<Node>> roots = m_built->Roots();
        for (const Handle<Node>& root : roots) {
            for (const Handle<Transform>& each :
                 root->GetComponentsInChildren<Transform>(Inactive::Include)) {
                // Ties the nodes to the built scene, which keeps alive the assets they refer to
                // after the job has dropped its own share. Inactive nodes need this as well.
                each->GetNode().SetOrigin(m_built);
            }
        }
        // Taken before `Create`, so that the new scene is not among those unloaded.
        const std::vector<Handle<Scene>> others = Scene::All();
        const Handle<Scene> scene = Scene::Create(m_built->Name(), BuildIndex());
        if (m_mode == SceneLoadMode::Replace) {
            scene->MakeActive();
            for (const Handle<Scene>& other : others) {
                // Unloading one scene can run code that ends another in this list, so the handle
                // is tested again.
                if (other) {
                    other->Unload();
                }
            }
        }
        scene->Adopt(roots);
        // Must follow `Adopt`: discarding destroys the holder, and roots still under it would be
        // lost.
        m_built->Discard();
        // The guard is around each listener, so one that raises neither stops the rest nor fails
        // the load.
        Scene::Loaded().ForEach([&](const auto& listener) { Guarded([&] { listener(*scene, m_mode); }); });
    }

    // Position among the built-in scene names, or -1. A scene from another bundle gets -1 even if
    // its name is listed.
    int BuildIndex() const {
        const std::vector<std::string>& names = BuiltIn::SceneNames();
        const auto found = std::ranges::find_if(
            names, [&](const std::string& name) { return EqualsIgnoringCase(name, m_built->Name()); });
        const bool listed = found != names.end() && m_bundle.get() == &BuiltIn::GetBundle();
        return listed ? static_cast<int>(found - names.begin()) : -1;
    }

    // A caller may keep the finished operation for long, and it should not hold the bundle and the
    // built scene that long.
    void LetGo() override {
        m_built = nullptr;
        m_bundle = nullptr;
    }

    Shared<Bundle> m_bundle;
    std::string m_name;
    SceneLoadMode m_mode;
    Pace m_pace;
    Shared<BuiltScene> m_built;
};

class UnloadJob final : public SceneJob {
public:
    explicit UnloadJob(Handle<Scene> scene) : m_scene(scene) {}

private:
    bool Advance() override {
        // The scene may have gone between the request and this frame; the job then succeeds with
        // nothing to do.
        if (m_scene) {
            m_scene->Unload();
        }
        return true;
    }

    Handle<Scene> m_scene;
};

std::deque<Shared<SceneJob>>& Jobs() {
    return Immortal<std::deque<Shared<SceneJob>>>();
}

/// What a waking scene asks for waits for the next frame.
void RunJobs() {
    // The count is fixed before the first step. If two jobs are due and the first one adds a
    // third, the loop still ends after two.
    for (std::size_t due = Jobs().size(); due > 0; --due) {
        // A share of its own, so the job outlives its place in the queue.
        const Shared<SceneJob> job = Jobs().front();
        job->Step();
        if (!job->IsDone()) {
            return;
        }
        Jobs().pop_front();
    }
}

Shared<Bundle> BundleWithScene(std::string_view name) {
    const std::string entry = std::string(name).append(kExtension);
    const std::vector<Shared<Bundle>> open = Bundle::AllOpen();
    const auto found = std::find_if(open.rbegin(), open.rend(),
                                    [&](const Shared<Bundle>& bundle) { return bundle->Contains(entry); });
    if (found != open.rend()) {
        return *found;
    }
    return BuiltIn::GetBundle().Contains(entry) ? ShareOf(BuiltIn::GetBundle()) : nullptr;
}

Shared<SceneOperation> StartLoad(std::string_view name, SceneLoadMode mode, Pace pace) {
    // The bundle is settled at the request, so one opened before the job runs does not change the
    // choice.
    Shared<Bundle> bundle = BundleWithScene(name);
    if (!bundle) {
        LogError("cannot load the scene '{0}': it is neither built in nor in an open bundle", name);
        return nullptr;
    }
    return Jobs().emplace_back(MakeShared<LoadJob>(std::move(bundle), name, mode, pace));
}

// Jobs still waiting at shutdown are dropped without being run.
[[maybe_unused]] const bool kRegistered = RegisterAssetKind<BuiltScene>(kExtension, &BuildScene) &&
                                          AddFrameSystem(Stage::Platform, &RunJobs, kSystemOrder) &&
                                          AddFrameSystem(Stage::Shutdown, [] { Jobs().clear(); });

}  // namespace

Shared<SceneOperation> Scenes::Load(std::string_view name, SceneLoadMode mode) {
    return StartLoad(name, mode, Pace::OneFrame);
}

Shared<SceneOperation> Scenes::Load(int build_index, SceneLoadMode mode) {
    const std::vector<std::string>& names = BuiltIn::SceneNames();
    // `std::cmp_greater_equal` compares true values, so -1 does not count as beyond the size and
    // needs the test of its own.
    if (build_index < 0 || std::cmp_greater_equal(build_index, names.size())) {
        LogError("cannot load the scene with the build index {0}: there is none", build_index);
        return nullptr;
    }
    // From here on only the name counts, so an open bundle with a scene of that name goes before
    // the built-in one.
    return Load(names[static_cast<std::size_t>(build_index)], mode);
}

Shared<SceneOperation> Scenes::LoadAsync(std::string_view name, SceneLoadMode mode) {
    return StartLoad(name, mode, Pace::TwoFrames);
}

Shared<SceneOperation> Scenes::UnloadAsync(std::string_view name) {
    const Handle<Scene> scene = Scene::Find(name);
    if (!scene) {
        LogError("cannot unload the scene '{0}': it is not loaded", name);
        return nullptr;
    }
    return Jobs().emplace_back(MakeShared<UnloadJob>(scene));
}

}  // namespace engine
