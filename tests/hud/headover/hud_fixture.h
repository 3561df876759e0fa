/*
 * Builds the scene that the head-over tests share: two cameras, a canvas with a plate template,
 * and small components that stand in for moving targets and countable graphics. The constructor
 * sets up only the screen and cameras; a test then calls MakeCanvas with its own rows, or lets
 * Link create the default canvas on demand. MakeCanvas wires everything on a dormant node and
 * wakes it last, by giving it a parent. The handles to the plate and the latest target are kept as
 * members, so tests can change them between frames.
 */
#pragma once

#include <gtest/gtest.h>

#include "core/loop/game_frame.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/render/view/camera.h"
#include "engine/scene/frame/screen.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "entity/objects/head_over_display.h"
#include "hud/headover/hud_canvas.h"
#include "hud/headover/hud_component.h"
#include "hud/headover/hud_context.h"
#include "support/engine/frames.h"
#include "support/game/game_fixture.h"
#include "ui/widgets/bars/progressbars.h"
#include "ui/widgets/text/text_area.h"

namespace hud_testing {

/// A world point for a head-over or a text to follow.
class Pin : public engine::Component, public GameLogic::HUDComponentTarget {
public:
    // Returns the node's position with no height offset, so a test can work out the expected
    // screen point directly from where it put the node.
    engine::Vector3 BillBoardPosition() const override { return GetTransform().Position(); }
};

/// Moves its node to `to` in its frame step of the next frame, as a creature moves.
class Mover : public engine::Component {
public:
    std::optional<engine::Vector3> to;

private:
    void FrameStep() override {
        if (to) {
            // The exchange empties `to` as it reads it, so one assignment moves the node once and
            // later frames leave it where it is.
            GetTransform().SetPosition(*std::exchange(to, std::nullopt));
        }
    }
};

/// A bubble's text area whose label the test gives it.
class BubbleText : public CSGUI::CSGUITextArea {
public:
    void Bind(engine::Handle<engine::Text> label) { mTextComp = label; }
};

/// A map camera root for GameFrame.
class EyeRoot : public engine::Component, public GameCore::IMapCameraRoot {
public:
    engine::Handle<engine::Camera> mapCamera() const override { return camera; }
    engine::Handle<engine::Camera> camera;
};

/// A graphic that counts its mesh rebuilds.
class CountingImage : public engine::Image {
public:
    int rebuilds = 0;

private:
    void PopulateMesh(engine::MeshBuilder& mesh) override {
        // Counts first and then builds the mesh as the base does, so the counter changes nothing
        // about what is drawn.
        ++rebuilds;
        Image::PopulateMesh(mesh);
    }
};

/// A 1280 x 720 screen; the map camera at (0, 0, -10) looking along +z with 60 degrees; an orthographic UI
/// camera tagged "UI_Camera" that maps a pixel to a unit; and a head-over canvas whose template key 1 is a
/// plate with HP and MP bars, a name, a chat bubble template and three slots, the third with a bar.
class HudScene : public support::GameFixture {
protected:
    HudScene() {
        // The context is shared between tests, so it is cleared before anything here can use it.
        HUDContext::Reset();
        engine::Screen::SetSize(1280, 720);
        const engine::Handle<engine::Node> eye = engine::Node::Create("map camera");
        eye->GetTransform().SetPosition({0, 0, -10});
        mapCamera = eye->AddComponent<engine::Camera>();
        // At distance 10 half the view is 10 * tan(30°), about 5.77 units, for 360 pixels. One
        // unit at z = 0 is therefore about 62 pixels, and Link's default point (0, 2, 0) lies
        // about 125 pixels above the centre.
        mapCamera->SetFieldOfView(60);
        const engine::Handle<EyeRoot> root = eye->AddComponent<EyeRoot>();
        root->camera = mapCamera;
        // The handle is built from the raw pointer because the frame wants the interface type and
        // not the component type.
        GameCore::GameFrame::SetMainMapCameraRoot(engine::Handle<GameCore::IMapCameraRoot>(root.Get()));

        const engine::Handle<engine::Node> ui = engine::Node::Create("ui camera");
        ui->SetTag("UI_Camera");
        ui->GetTransform().SetPosition({0, 0, -1000});
        uiCamera = ui->AddComponent<engine::Camera>();
        uiCamera->SetOrthographic(true);
        // The orthographic size is half the view's height: 720 / 2 = 360 makes one unit equal to
        // one pixel. The plane z = 0 is 1000 units away, well inside the far clip of 5000.
        uiCamera->SetOrthographicSize(360);
        uiCamera->SetFarClip(5000);
        GameCore::GameFrame::SetUICamera(uiCamera);
    }

    /// The canvas, woken with the rows given as (key, template, canvas index); null templates are the plate.
    engine::Handle<HUDCanvas> MakeCanvas(std::vector<HUDCanvas::EntityKeyGameObjectValue> rows = {},
                                         int sub_canvases = 0) {
        const engine::Handle<engine::Node> holder = engine::Node::Create("ui");
        // Dormant, so that the canvas does not wake until the rows, the plate and the sub canvases
        // are in place. SetParent at the end wakes it.
        const engine::Handle<engine::Node> node = engine::Node::CreateDormant("HUDHPNameCanvas(Clone)");
        node->AddComponent<engine::Canvas>();
        const engine::Handle<HUDCanvas> canvas = node->AddComponent<HUDCanvas>();
        plate = MakePlate(*node);
        // Sub canvases are appended in order, so a row's canvas index i refers to the node named
        // "sub" plus i.
        for (int i = 0; i < sub_canvases; ++i) {
            const engine::Handle<engine::Node> sub = engine::Node::Create("sub" + std::to_string(i), node);
            sub->AddComponent<engine::RectTransform>();
            canvas->m_HUDSubCanvas.push_back(&sub->GetTransform());
        }
        if (rows.empty()) {
            rows.push_back({1, plate, -1});
        }
        // Taken by reference because null templates are replaced in place. This must happen before
        // the rows are moved into the canvas.
        for (HUDCanvas::EntityKeyGameObjectValue& row : rows) {
            if (!row.go) {
                row.go = plate;
            }
        }
        canvas->HUDPrefabIDList = std::move(rows);
        node->SetParent(holder);
        return canvas;
    }

    /// A plate that shows `at` under key 1.
    engine::Handle<HUDComponent> Link(engine::Vector3 at = {0, 2, 0}) {
        // An existing canvas is reused, so a test that needs its own rows has to call MakeCanvas
        // before its first Link.
        if (!HUDCanvas::Instance()) {
            MakeCanvas();
        }
        const engine::Handle<engine::Node> node = engine::Node::Create("target");
        node->GetTransform().SetPosition(at);
        // Overwritten on each call: after several links `target` refers only to the latest pin.
        target = node->AddComponent<Pin>();
        return HUDCanvas::LinkHUDTarget(engine::Handle<HUDComponent::Target>(target.Get()), 1);
    }

    static engine::Handle<engine::Node> MakePlate(engine::Node& canvas) {
        const engine::Handle<engine::Node> plate = engine::Node::Create("Plate", &canvas);
        // The template is switched off before its components are added, so the plate itself never
        // acts as a live head-over.
        plate->SetActive(false);
        plate->AddComponent<engine::RectTransform>();
        const engine::Handle<HUDComponent> comp = plate->AddComponent<HUDComponent>();
        comp->hpProgress = MakeBar(*plate, "hp");
        comp->MP_Progress = MakeBar(*plate, "mp");
        const engine::Handle<engine::Node> name = engine::Node::Create("name", plate);
        comp->NameText = name->AddComponent<engine::Text>();
        const engine::Handle<engine::Node> top = engine::Node::Create("top", plate);
        comp->TopRoot = top->AddComponent<engine::RectTransform>();
        const engine::Handle<engine::Node> bubble = engine::Node::Create("bubble", plate);
        bubble->AddComponent<engine::RectTransform>();
        bubble->AddComponent<BubbleText>()->Bind(
            engine::Node::Create("label", bubble)->AddComponent<engine::Text>());
        // The bubble is a template too, and stays hidden for the same reason as the plate.
        bubble->SetActive(false);
        comp->ChatBubblePrefab = &bubble->GetTransform();
        // Slots 0 and 1 get a counting image and slot 2 a progress bar with its own canvas group.
        // SlotParents and AttachedSlot grow together, because one index is used for both.
        for (int slot = 0; slot < 3; ++slot) {
            const engine::Handle<engine::Node> parent =
                engine::Node::Create("slot" + std::to_string(slot), plate);
            parent->AddComponent<engine::RectTransform>();
            if (slot == 2) {
                parent->AddComponent<engine::CanvasGroup>();
                const engine::Handle<CSGUI::CSGUIProgressbar> bar =
                    parent->AddComponent<CSGUI::CSGUIProgressbar>();
                bar->AlphaController = parent->GetComponent<engine::CanvasGroup>();
            } else {
                parent->AddComponent<CountingImage>();
            }
            comp->SlotParents.push_back(&parent->GetTransform());
            comp->AttachedSlot.emplace_back();
        }
        return plate;
    }

    // Puts the canvas group, fill image and bar on one node and connects them. Without the
    // connection to the group, AlphaOf would have nothing to read.
    static engine::Handle<CSGUI::CSGUIProgressbar> MakeBar(engine::Node& plate, const std::string& name) {
        const engine::Handle<engine::Node> node = engine::Node::Create(name, &plate);
        node->AddComponent<engine::RectTransform>();
        const engine::Handle<engine::CanvasGroup> group = node->AddComponent<engine::CanvasGroup>();
        const engine::Handle<engine::Image> fill = node->AddComponent<engine::Image>();
        const engine::Handle<CSGUI::CSGUIProgressbar> bar = node->AddComponent<CSGUI::CSGUIProgressbar>();
        bar->AlphaController = group;
        bar->progressImage = fill;
        return bar;
    }

    static float AlphaOf(const CSGUI::CSGUIProgressbar& bar) { return bar.AlphaController->Alpha(); }
    // Reads x alone, so it speaks for the whole part only while the scale is uniform.
    static float ScaleOf(const engine::Component& part) { return part.GetTransform().LocalScale().x; }

    engine::Handle<engine::Camera> mapCamera;
    engine::Handle<engine::Camera> uiCamera;
    engine::Handle<engine::Node> plate;
    engine::Handle<Pin> target;
};

}  // namespace hud_testing
