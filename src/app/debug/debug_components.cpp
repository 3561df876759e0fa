/*
 * Offers log control, scene persistence and a few manual tests as independent components. They
 * share no state: DebugConfig and NetworkDisplayer act once when they wake, while RawDataDisplayer
 * acts when one of its methods is called. Its path test and its move command both work on endPos,
 * so the destination tested is the one the player is then sent towards.
 */
#include <string>
#include <vector>

#include "creatures/players/player_avatar.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "scene/helpers/map_helper.h"
#include "scene/helpers/physics_util.h"
#include "ui/images/sprite_config.h"

// Small components that only a developer's scene carries.

namespace GameLogic {

/// Switches the log off or on.
class DebugConfig : public engine::Component {
public:
    // Being a member, Describe can take the addresses of the private fields, which stay closed to
    // other classes.
    static void Describe(engine::Type<DebugConfig>& type) {
        type.Field("disableLog", &DebugConfig::disableLog)
            .Field("StartDebugRecvTime", &DebugConfig::StartDebugRecvTime)
            .Field("blockload", &DebugConfig::blockload);
    }

private:
    // The flag is read at wake alone, so changing it later has no effect on a component already
    // awake.
    void DidWake() override { engine::SetLogEnabled(!disableLog); }

    bool disableLog = false;
    float StartDebugRecvTime = 0;
    bool blockload = false;
};

/// Keeps the network graphs on its node through scene loads.
class NetworkDisplayer : public engine::Component {
private:
    void DidWake() override { GetNode().KeepAcrossScenes(); }
};

/// Tries out path finding between two points.
class RawDataDisplayer : public engine::Component {
public:
    static void Describe(engine::Type<RawDataDisplayer>& type) {
        type.Field("srcPos", &RawDataDisplayer::srcPos)
            .Field("endPos", &RawDataDisplayer::endPos)
            .Method("TestFindPath", &RawDataDisplayer::TestFindPath)
            .Method("TestMovePlayer", &RawDataDisplayer::TestMovePlayer);
    }

    void TestFindPath() {
        // Just x and z are passed on: end points (1, 50, 2) and (1, 0, 2) ask the same question.
        engine::Log("{0} to {1} is {2}", srcPos, endPos,
                    Helpers::MapHelper::HasPath2D(srcPos.x, srcPos.z, endPos.x, endPos.z));
    }

    /// "sprite=bundle" for every sprite of the atlas index; empty without sprite data.
    std::vector<std::string> SpriteData() const {
        std::vector<std::string> lines;
        if (const CSGUI::SpriteData* data = CSGUI::SpriteConfig::Instance().GetSpriteData()) {
            for (const auto& [sprite, id] : data->SpriteIndex) {
                // An id without a bundle still gets a line, with nothing after the sign: a sprite
                // named icon becomes "icon=".
                const std::string* bundle = data->Assetbundles.Find(id);
                lines.push_back(engine::Format("{0}={1}", sprite, bundle ? *bundle : std::string()));
            }
        }
        return lines;
    }

    void TestMovePlayer() {
        if (const engine::Handle<GameLogic::PlayerAvatar> player = GameLogic::PlayerAvatar::Current()) {
            // The command gets the terrain position looked up for endPos, not endPos itself.
            // Without a current player nothing happens.
            player->RunWalkCommand(Common::PhysicsUtil::GetTerrainPosition(endPos), 1);
        }
    }

private:
    engine::Vector3 srcPos;
    engine::Vector3 endPos;
};

// Mere markers.
class DataDisplayer : public engine::Component {};
class JsonDataInspector : public engine::Component {};
class XMLVariableConverter : public engine::Component {};

REGISTER_CLASS(DebugConfig, engine::Component);
REGISTER_CLASS(NetworkDisplayer, engine::Component);
REGISTER_CLASS(RawDataDisplayer, engine::Component);
REGISTER_CLASS(DataDisplayer, engine::Component);
REGISTER_CLASS(JsonDataInspector, engine::Component);
REGISTER_CLASS(XMLVariableConverter, engine::Component);

}  // namespace GameLogic
