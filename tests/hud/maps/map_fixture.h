#pragma once

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "control/input/player_input.h"
#include "control/player/player_avatar_control.h"
#include "engine/base/bytes.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/render/shading/picture.h"
#include "engine/render/sprites/sprite.h"
#include "engine/scene/node.h"
#include "entity/creature/creature.h"
#include "hud/maps/map_container_base.h"
#include "hud/maps/map_items.h"
#include "resources/assets/asset_loader.h"
#include "scene/grid/as_node_info.h"
#include "scene/grid/grid_map.h"
#include "scene/helpers/nav_mesh_path_ex.h"
#include "ui/images/image_variants.h"
#include "ui/ui_fixture.h"

namespace CSGUI::UIMapSystem::testing_maps {

/// A main player, a script table that notes every walk the maps ask for, and maps built in code: a 400 × 400
/// widget in the middle of the screen whose signs, dots and markers share the frame of its centre.
class MapFixture : public UiFixture {
protected:
    MapFixture() {
        GameState::PlayerAvatarControl::Install();
        m_templates = engine::Node::Create("templates");
        m_templates->SetActive(false);
        signPrefab = Rect("sign", m_templates, {20, 20});
        signPrefab->AddComponent<engine::Image>();
        Rect("Text", signPrefab, {20, 10})->AddComponent<engine::Text>();
        dotPrefab = Rect("dot", m_templates, {4, 4});
        dotPrefab->AddComponent<engine::Image>();
        for (int i = 0; i < 14; ++i) {
            icons.push_back(MakeSprite("icon" + std::to_string(i), 8 + i));
        }

        player = engine::Node::Create("player")->AddComponent<GameLogic::Creature>();
        player->SetHandle(900);
        GameState::PlayerAvatarControl::SetPlayerAvatar(player);

        input = engine::Node::Create("input")->AddComponent<Framework::PlayerInput>();
        RunLua(R"lua(walks = {}
            inputs = {onClickAreaMap = function(p) walks[#walks + 1] = string.format("%.2f,%.2f,%.2f", p.x, p.y, p.z) end})lua");
        input->SetFunctionTable(Eval<engine::lua::Table>("inputs"));
    }

    ~MapFixture() override { GameState::PlayerAvatarControl::SetPlayerAvatar(nullptr); }

    static engine::Shared<engine::Sprite> MakeSprite(const std::string& name, int side) {
        auto sprite = engine::MakeShared<engine::Sprite>(engine::MakeShared<engine::ImageTexture>(
            engine::Picture::Filled(side, side, {255, 255, 255, 255})));
        sprite->SetName(name);
        return sprite;
    }

    static engine::Handle<engine::Node> Rect(const std::string& name, engine::Handle<engine::Node> parent,
                                             engine::Vector2 size) {
        const engine::Handle<engine::Node> node = engine::Node::Create(name, parent);
        const engine::Handle<engine::RectTransform> rect = node->AddComponent<engine::RectTransform>();
        rect->ApplyPreset(engine::AnchorPreset::Center);
        rect->SetSize(size);
        return node;
    }

    /// A map of that kind, woken with its parts in place and `prepare` run on it first.
    template <class Map>
    engine::Handle<Map> MakeMap(const std::function<void(Map&)>& prepare = {}) {
        const engine::Handle<engine::Node> node = Rect("map", &Layer(0), {400, 400});
        node->SetActive(false);
        const engine::Handle<engine::Node> signs = Rect("signs", node, {400, 400});
        signs->AddComponent<engine::Image>();
        const engine::Handle<engine::Node> dots = Rect("dots", node, {400, 400});
        const engine::Handle<Map> map = node->AddComponent<Map>();
        map->mapContainer = engine::RectTransform::Of(*signs);
        map->roadPointParent = &dots->GetTransform();
        map->signPrefab = signPrefab;
        map->RoadPointPrefab = dotPrefab;
        map->myPlayerSign = engine::RectTransform::Of(*Rect("me", node, {10, 10}));
        map->flagSign = engine::RectTransform::Of(*Rect("flag", node, {10, 10}));
        map->iconList = icons;
        if (prepare) {
            prepare(*map);
        }
        node->SetActive(true);
        return map;
    }

    /// A 2 × 2 sprite of that name, in a bundle of its own that the sprite loader finds by the name.
    void AddSpriteBundle(const std::string& sprite) {
        Loaders::AssetLoader::SetSpriteLookup([sprite](const std::string& name) {
            return name == sprite ? engine::OptionalText(sprite + ".ab") : engine::OptionalText();
        });
        const std::string png(engine::AsText(engine::Picture::Filled(2, 2, {}).ToPng()));
        AddBundle(sprite + ".ab",
                  {{"sheet.sprite", R"({"sprites": {")" + sprite + R"(": {}}})"}, {"sheet.png", png}});
    }

    /// Walks the player along these corners, the first being where it stands.
    void WalkAlong(std::vector<engine::Vector3> corners) {
        player->GetTransform().SetPosition(corners.front());
        player->NavMeshPathEx().SetPath(engine::NavMeshPath{.corners = std::move(corners),
                                                            .status = engine::NavMeshPathStatus::Complete});
        player->NavMeshPathEx().ResetPath();
        player->SetIsMoving(true);
    }

    /// The anchored positions of the dots shown, in order.
    static std::vector<engine::Vector2> Dots(const UIMapContainerBase& map) {
        std::vector<engine::Vector2> shown;
        for (const engine::Handle<engine::Node>& dot : map.roadPointParent->GetNode().Children()) {
            if (dot->ActiveSelf()) {
                shown.push_back(Anchored(*dot));
            }
        }
        return shown;
    }

    /// A walkable grid of 20 × 20 cells from the origin.
    static void LayGrid() {
        AStarPathFinder::ASNodeInfoList grid{.unitLength = 1, .numCol = 20, .numRow = 20};
        for (int x = 0; x < 20; ++x) {
            for (int z = 0; z < 20; ++z) {
                grid.nodeArray.push_back({.x = x, .y = 0, .z = z});
            }
        }
        AStarPathFinder::GridMap::Instance().initASNodeInfoList(grid);
    }

    /// An area-map item with a name, a level and an icon, its data set from a script table.
    engine::Handle<UIAreaMapItem> Item(const std::string& data) {
        const engine::Handle<engine::Node> node = Rect("item", {}, {50, 50});
        const engine::Handle<UIAreaMapItem> item = node->AddComponent<UIAreaMapItem>();
        item->nameTxt = Rect("name", node, {50, 10})->AddComponent<engine::Text>();
        item->LvTxt = Rect("level", node, {50, 10})->AddComponent<engine::Text>();
        item->icon = Rect("icon", node, {10, 10})->AddComponent<ImageEx>();
        RunLua("item_data = " + data);
        item->SetItemData(Eval<engine::lua::Table>("item_data"));
        return item;
    }

    /// The name of the sprite on the sign, "none" without one.
    static std::string SignSprite(const engine::Node& sign) {
        const engine::Handle<engine::Image> image = sign.GetComponent<engine::Image>();
        return image->GetSprite() ? image->GetSprite()->Name() : "none";
    }

    std::string Walks() {
        const std::string text = Eval<std::string>("table.concat(walks, ' ')");
        RunLua("walks = {}");
        return text;
    }

    engine::Handle<engine::Node> m_templates;
    engine::Handle<engine::Node> signPrefab;
    engine::Handle<engine::Node> dotPrefab;
    std::vector<engine::Shared<engine::Sprite>> icons;
    engine::Handle<GameLogic::Creature> player;
    engine::Handle<Framework::PlayerInput> input;
};

/// Compares map points to a hundredth.
MATCHER_P2(Near2, x, y, "") {
    return std::abs(arg.x - x) < 0.01f && std::abs(arg.y - y) < 0.01f;
}

}  // namespace CSGUI::UIMapSystem::testing_maps
