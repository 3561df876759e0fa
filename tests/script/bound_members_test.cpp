#include <gmock/gmock.h>

#include "engine/assets/kinds/text_asset.h"
#include "engine/audio/audio_clip.h"
#include "engine/lua/state.h"
#include "engine/render/shading/picture.h"
#include "engine/render/shading/texture.h"
#include "engine/render/sprites/sprite.h"
#include "net/attributes/actor_attr.h"
#include "support/engine/frames.h"
#include "support/engine/hostile_calls.h"
#include "support/engine/log_capture.h"
#include "support/engine/lua_fixture.h"
#include "support/engine/sound.h"
#include "support/game/resource_fixture.h"
#include "ui/core/gui_manager.h"
#include "ui/images/sprite_animation.h"

namespace Lua {
namespace {

/// Every member of the program's bindings, with the UI standing, so that calls reach past the checks.
class BoundMembers : public support::ResourceFixture, public support::LuaSandbox {
protected:
    BoundMembers() {
        CSGUI::CSGUIManager::CreateUIRoot();
        // The assets that nothing else here makes, for their members and as arguments.
        const auto bundle = support::MakeBundle(
            {{"sheet.png", std::string(engine::AsText(engine::Picture::Filled(4, 4, {}).ToPng()))},
             {"sheet.sprite", R"({"sprites": {"coin": {"rect": [0, 0, 2, 2]}}})"},
             {"smile.asset",
              R"({"type": "SpriteAnimation", "spriteFrames": [{"deltaTime": 0.1, "sprite": "coin"}]})"},
             {"notes.txt", "a note"},
             {"door.template", R"({"name": "Door", "children": [{"name": "Frame"}]})"},
             {"tone.wav", support::ToneWav(0.1f, 0.5f)}});
        engine::lua::Table given = Lua().NewTable();
        given.Set("Texture", bundle->Load<engine::Texture>("sheet"));
        given.Set("Sprite", bundle->Load<engine::Sprite>("coin"));
        given.Set("SpriteAnimation", bundle->Load<CSGUI::SpriteAnimation>("smile"));
        given.Set("TextAsset", bundle->Load<engine::TextAsset>("notes"));
        given.Set("Template", bundle->Load<engine::Template>("door"));
        given.Set("AudioClip", bundle->Load<engine::AudioClip>("tone"));
        given.Set("actor_attr", engine::MakeShared<NetWorkUnit::actor_attr>());
        given.Set("monster_attr", engine::MakeShared<NetWorkUnit::monster_attr>());
        given.Set("creature_attr", engine::MakeShared<NetWorkUnit::creature_attr>());
        given.Set("entity_attr", engine::MakeShared<NetWorkUnit::entity_attr>());
        SetGlobal("given", given);
    }
};

// Whatever a script passes to whatever is bound, a call ends with a result or a script error: the process
// goes on, the stack stays level, and the frames after it run.
TEST_F(BoundMembers, GiveResultsOrScriptErrorsForAnyArguments) {
    const support::LogCapture log;
    const support::HostileSweep sweep = support::AttackEveryMember(Lua());
    support::RunFrames(3);
    Lua().Collect();
    support::RunFrames(1);

    std::cout << sweep << "\n";
    EXPECT_GT(sweep.members, 1000);
    EXPECT_GT(sweep.reached, 100);
    EXPECT_GT(sweep.failures, 0);
    EXPECT_LT(sweep.failures, sweep.calls);
    EXPECT_LT(sweep.slowest_seconds, 1) << sweep.slowest;
}

}  // namespace
}  // namespace Lua
