/*
 * Hides UI parts by window type through the shared CSGUIMaskManager and checks what goes out of
 * sight, which type bits are reported and what comes back. A test adds parts to a fixture layer,
 * runs frames so that they start, then masks and unmasks them. MaskWindow answers with the bits of
 * the parts it has just hidden, not with the bits asked for. CurrentMask keeps the requested bits,
 * and a part that starts later is held against them, so bits left set by one step count in the
 * next.
 */
#include "engine/canvas/canvas.h"
#include "engine/canvas/events/raycaster.h"
#include "engine/render/view/camera.h"
#include "ui_fixture.h"

namespace CSGUI {
namespace {

class Masks : public UiFixture {
protected:
    template <class Part>
    engine::Handle<Part> AddPart(GUIWindowType type, bool mask_in_start = false) {
        const engine::Handle<engine::Node> node = engine::Node::Create("Part", &Layer(0));
        // Canvas and raycaster go in before the part, so a part that looks them up on the same
        // node finds them.
        node->AddComponent<engine::Canvas>();
        node->AddComponent<engine::Raycaster>();
        const engine::Handle<Part> part = node->AddComponent<Part>();
        // The type and the start flag are set after the part is added, but before the frames that
        // start it.
        part->windowType = type;
        part->isMaskInStart = mask_in_start;
        return part;
    }

    static CSGUIMaskManager& Manager() { return *CSGUIMaskManager::Instance(); }
};

TEST_F(Masks, APartHidesOnceAndReportsItsType) {
    const auto names = AddPart<GUIMaskGameObject>(GUIWindowType::HUDName);
    support::RunFrames();
    EXPECT_EQ(Manager().MaskWindow(static_cast<int>(GUIWindowType::HUDName)), 4);
    EXPECT_FALSE(names->GetNode().ActiveSelf());
    // The part is hidden already, so the same request hides nothing new and gives 0.
    EXPECT_EQ(Manager().MaskWindow(static_cast<int>(GUIWindowType::HUDName)), 0);
    Manager().UnMaskWindow(4);
    EXPECT_TRUE(names->GetNode().ActiveSelf());
    // Two types are asked for, but no TopUI part exists, so the answer is HUDName's 4 alone.
    EXPECT_EQ(Manager().MaskWindow(std::vector{GUIWindowType::HUDName, GUIWindowType::TopUI}), 4);
    EXPECT_FALSE(names->GetNode().ActiveSelf());
}

TEST_F(Masks, APartOfEveryTypeHidesForAnyPositiveRequest) {
    const auto all = AddPart<GUIMaskGameObject>(GUIWindowType::None);
    support::RunFrames();
    EXPECT_EQ(Manager().MaskWindow(static_cast<int>(GUIWindowType::None)), 0);
    EXPECT_TRUE(all->GetNode().ActiveSelf());
    // A part of type None answers with -1, the number with every bit set, whichever positive type
    // was requested.
    EXPECT_EQ(Manager().MaskWindow(static_cast<int>(GUIWindowType::SceneUI)), -1);
    EXPECT_FALSE(all->GetNode().ActiveSelf());
}

TEST_F(Masks, UnmaskingWhatWasNeverMaskedTurnsNoBitOn) {
    support::RunFrames();
    Manager().MaskWindow(static_cast<int>(GUIWindowType::HUDName));
    // Only HUDName was on. Flipping the bits instead of clearing them would turn TopUI on here.
    Manager().UnMaskWindow(static_cast<int>(GUIWindowType::TopUI) | static_cast<int>(GUIWindowType::HUDName));
    EXPECT_EQ(Manager().CurrentMask(), 0);

    // So a part of that type that starts later stays visible.
    const auto late = AddPart<GUIMaskGameObject>(GUIWindowType::TopUI, true);
    support::RunFrames();
    EXPECT_TRUE(late->GetNode().ActiveSelf());
    EXPECT_FALSE(late->IsMasked());

    Manager().MaskWindow(static_cast<int>(GUIWindowType::DialogUI));
    const auto during = AddPart<GUIMaskGameObject>(GUIWindowType::DialogUI, true);
    support::RunFrames();
    EXPECT_FALSE(during->GetNode().ActiveSelf());
}

TEST_F(Masks, CanvasPartsRestoreWhatTheirRaycastersHad) {
    const auto layer_part = AddPart<GUIMaskCanvas>(GUIWindowType::WindowUI);
    const auto active_part = AddPart<GUIMaskByCanvasActive>(GUIWindowType::WindowUI);
    for (const auto& node : {&layer_part->GetNode(), &active_part->GetNode()}) {
        node->GetComponent<engine::Raycaster>()->SetEnabled(false);
        node->SetLayer(GUIMaskCanvas::uiLayer);
    }
    support::RunFrames();
    // Both parts have the same type, and its bit is reported once: 32, not 64.
    EXPECT_EQ(Manager().MaskWindow(static_cast<int>(GUIWindowType::WindowUI)), 32);
    EXPECT_EQ(layer_part->GetNode().Layer(), GUIMaskCanvas::outUILayer);
    EXPECT_FALSE(active_part->GetNode().GetComponent<engine::Canvas>()->Enabled());

    Manager().Reset();
    EXPECT_EQ(layer_part->GetNode().Layer(), GUIMaskCanvas::uiLayer);
    EXPECT_FALSE(layer_part->GetNode().GetComponent<engine::Raycaster>()->Enabled());
    // This part comes back with its raycaster on, though it was off before the mask; the layer
    // part leaves its own off.
    EXPECT_TRUE(active_part->GetNode().GetComponent<engine::Raycaster>()->Enabled());
    EXPECT_TRUE(active_part->GetNode().GetComponent<engine::Canvas>()->Enabled());
}

TEST_F(Masks, CameraPartsRestoreEachCameraAndLeavingTheGameShowsEverything) {
    const auto cameras = AddPart<GUIMaskByCamera>(GUIWindowType::ModelAnd3DUI);
    const auto on = engine::Node::Create("On", &cameras->GetNode())->AddComponent<engine::Camera>();
    const auto off = engine::Node::Create("Off", &cameras->GetNode())->AddComponent<engine::Camera>();
    off->SetEnabled(false);
    const auto object = AddPart<GUIMaskGameObject>(GUIWindowType::HUDName);
    support::RunFrames();
    // A request of -1 has every bit set, so both parts hide and their bits are joined: 1024 + 4 =
    // 1028.
    EXPECT_EQ(Manager().MaskWindow(-1), 1024 | 4);
    EXPECT_FALSE(on->Enabled());
    EXPECT_FALSE(off->Enabled());
    Manager().UnMaskWindow(1024);
    EXPECT_TRUE(on->Enabled());
    // This camera was off before the mask, so unmasking must not switch it on.
    EXPECT_FALSE(off->Enabled());

    Manager().MaskWindow(1024);
    Manager().LeaveGameState();
    EXPECT_EQ(Manager().CurrentMask(), 0);
    EXPECT_TRUE(on->Enabled());
    EXPECT_TRUE(object->GetNode().ActiveSelf());
    EXPECT_FALSE(object->IsMasked());
}

TEST_F(Masks, APartDestroyedWhileHiddenIsSkipped) {
    const auto part = AddPart<GUIMaskByLayer>(GUIWindowType::SceneUI);
    const engine::Handle<engine::Node> child = engine::Node::Create("Child", &part->GetNode());
    part->GetNode().SetLayer(5);
    support::RunFrames();
    Manager().MaskWindow(static_cast<int>(GUIWindowType::SceneUI));
    EXPECT_EQ(child->Layer(), 21);
    // The part moved this child to layer 21 as well, so unmasking meets a node that no longer
    // exists.
    engine::DestroyNow(child);
    Manager().UnMaskWindow(static_cast<int>(GUIWindowType::SceneUI));
    EXPECT_EQ(part->GetNode().Layer(), 5) << "the layer it had before the mask";
}

}  // namespace
}  // namespace CSGUI
