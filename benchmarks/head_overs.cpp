// "head-overs": a frame in which 200 creatures move and their name plates, each with an HP bar and a name,
// follow them on the HUD canvas, against the same frame with 200 points projected, through both cameras'
// matrices worked out once a frame, and 200 such rectangles placed by hand. Both sides record the plates
// they placed and a checksum of where, in tenths of a unit of the canvas.

#include <cmath>
#include <vector>

#include "core/loop/game_frame.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/render/view/camera.h"
#include "engine/render/view/camera_projection.h"
#include "engine/scene/frame/screen.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/objects/head_over_display.h"
#include "figure.h"
#include "game.h"
#include "hud/headover/hud_canvas.h"
#include "hud/headover/hud_component.h"
#include "ui/widgets/bars/progressbars.h"

namespace tolvane::bench {
namespace {

using engine::Handle;

constexpr int kPlates = 200;

class Spot : public engine::Component, public GameLogic::HUDComponentTarget {
public:
    engine::Vector3 BillBoardPosition() const override { return GetTransform().Position(); }
};

class BenchEye : public engine::Component, public GameCore::IMapCameraRoot {
public:
    Handle<engine::Camera> mapCamera() const override { return camera; }
    Handle<engine::Camera> camera;
};

REGISTER_CLASS(Spot, engine::Component);
REGISTER_CLASS(BenchEye, engine::Component);

/// A plate's look: an HP bar and a name under a rectangle.
Handle<engine::Node> MakePlate(const std::string& name, Handle<engine::Node> parent) {
    const Handle<engine::Node> plate = engine::Node::Create(name, parent);
    plate->AddComponent<engine::RectTransform>();
    const Handle<engine::Node> hp = engine::Node::Create("hp", plate);
    hp->AddComponent<engine::RectTransform>()->SetSize({80, 8});
    hp->AddComponent<engine::CanvasGroup>();
    hp->AddComponent<engine::Image>();
    const Handle<CSGUI::CSGUIProgressbar> bar = hp->AddComponent<CSGUI::CSGUIProgressbar>();
    bar->AlphaController = hp->GetComponent<engine::CanvasGroup>();
    bar->progressImage = hp->GetComponent<engine::Image>();
    const Handle<engine::Node> label = engine::Node::Create("name", plate);
    label->AddComponent<engine::Text>()->SetText("Wolf");
    return plate;
}

/// The cameras, a canvas and 200 spots, gone again with the object.
class Field {
public:
    Field() {
        Folders();
        engine::Screen::SetSize(1280, 720);
        m_eye = engine::Node::Create("map camera");
        m_eye->GetTransform().SetPosition({0, 10, -30});
        const Handle<BenchEye> root = m_eye->AddComponent<BenchEye>();
        root->camera = m_eye->AddComponent<engine::Camera>();
        map = root->camera;
        GameCore::GameFrame::SetMainMapCameraRoot(Handle<GameCore::IMapCameraRoot>(root.Get()));
        m_ui = engine::Node::Create("ui camera");
        m_ui->GetTransform().SetPosition({0, 0, -1000});
        ui = m_ui->AddComponent<engine::Camera>();
        ui->SetOrthographic(true);
        ui->SetOrthographicSize(360);
        GameCore::GameFrame::SetUICamera(ui);
        m_holder = engine::Node::Create("ui");
        for (int i = 0; i < kPlates; ++i) {
            spots.push_back(engine::Node::Create("spot")->AddComponent<Spot>());
        }
    }
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;
    ~Field() {
        for (const Handle<Spot>& spot : spots) {
            engine::DestroyNow(spot->GetNode());
        }
        engine::DestroyNow(m_holder);
        engine::DestroyNow(m_ui);
        engine::DestroyNow(m_eye);
    }

    /// Every spot steps along its own line.
    void Move(int frame) const {
        for (int i = 0; i < kPlates; ++i) {
            // Rows of twenty plates.
            const int row = i / 20;
            const float x = static_cast<float>(i % 20) * 2 - 20;
            const float z = static_cast<float>(row) * 2 + static_cast<float>(frame % 10) * 0.1f;
            spots[i]->GetTransform().SetPosition({x, 1.5f, z});
        }
    }

    Handle<engine::Node> Holder() const { return m_holder; }

    Handle<engine::Camera> map;
    Handle<engine::Camera> ui;
    std::vector<Handle<Spot>> spots;

private:
    Handle<engine::Node> m_eye;
    Handle<engine::Node> m_ui;
    Handle<engine::Node> m_holder;
};

/// The plates' places on their canvas as the figure's work, in the order of the plates, which is that of the
/// spots they follow.
void RecordPlaces(const std::vector<engine::Vector3>& places) {
    Checksum checksum;
    for (const engine::Vector3& place : places) {
        checksum.Add(std::int64_t{std::lround(place.x * 10)}).Add(std::int64_t{std::lround(place.y * 10)});
    }
    RecordWork(places.size(), checksum.Value());
}

void FollowingPlates(benchmark::State& state) {
    const Field field;
    const Handle<engine::Node> node = engine::Node::CreateDormant("HUDHPNameCanvas(Clone)");
    node->AddComponent<engine::Canvas>();
    const Handle<HUDCanvas> canvas = node->AddComponent<HUDCanvas>();
    const Handle<engine::Node> plate = MakePlate("Plate", node);
    plate->SetActive(false);
    const Handle<HUDComponent> comp = plate->AddComponent<HUDComponent>();
    comp->hpProgress = plate->FindChild("hp")->GetComponent<CSGUI::CSGUIProgressbar>();
    comp->NameText = plate->FindChild("name")->GetComponent<engine::Text>();
    canvas->HUDPrefabIDList = {{1, plate, -1}};
    node->SetParent(field.Holder());
    std::vector<Handle<HUDComponent>> shown_plates;
    for (const Handle<Spot>& spot : field.spots) {
        const Handle<HUDComponent> shown =
            HUDCanvas::LinkHUDTarget(Handle<HUDComponent::Target>(spot.Get()), 1);
        shown->ShowHPBar(0.5f, false);
        shown->SetName("Wolf", false);
        shown_plates.push_back(shown);
    }
    int frame = 0;
    for (auto _ : state) {
        field.Move(++frame);
        RunFrame();
    }
    // Where the plates stand depends on the frame: both sides record the places of the same one.
    field.Move(0);
    RunFrame();
    std::vector<engine::Vector3> placed;
    for (const Handle<HUDComponent>& shown : shown_plates) {
        if (shown && shown->GetNode().ActiveInHierarchy()) {
            placed.push_back(shown->GetTransform().LocalPosition());
        }
    }
    RecordPlaces(placed);
    engine::DestroyNow(node);
}

void PlacedByHand(benchmark::State& state) {
    const Field field;
    const Handle<engine::Node> node = engine::Node::Create("canvas", field.Holder());
    node->AddComponent<engine::Canvas>();
    std::vector<Handle<engine::Node>> plates;
    for (int i = 0; i < kPlates; ++i) {
        plates.push_back(MakePlate("plate", node));
    }
    const auto place = [&] {
        const engine::CameraProjection from_world(*field.map);
        const engine::CameraProjection onto_ui(*field.ui);
        for (int i = 0; i < kPlates; ++i) {
            engine::Transform& placement = plates[i]->GetTransform();
            placement.SetPosition(onto_ui.ScreenToWorldPoint(
                from_world.WorldToScreenPoint(field.spots[i]->GetTransform().Position())));
            const engine::Vector3 local = placement.LocalPosition();
            if (local.z != 0) {
                placement.SetLocalPosition({local.x, local.y, 0});
            }
        }
    };
    int frame = 0;
    for (auto _ : state) {
        field.Move(++frame);
        place();
        RunFrame();
    }
    field.Move(0);
    place();
    RunFrame();
    std::vector<engine::Vector3> placed;
    for (const Handle<engine::Node>& plate : plates) {
        placed.push_back(plate->GetTransform().LocalPosition());
    }
    RecordPlaces(placed);
}

}  // namespace

TOLVANE_FIGURE("head-overs", 2, FollowingPlates, PlacedByHand);

}  // namespace tolvane::bench
