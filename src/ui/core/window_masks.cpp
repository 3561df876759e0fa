/*
 * Hides and reveals parts of the UI by kind, where a kind is a bit in an integer mask. Each part
 * registers with the mask manager when it starts and leaves it when destroyed. The manager passes
 * a mask to its registered parts, and a part whose bit is set and whose state changes runs its own
 * Hide or Reveal. Most variants save what they switch off in Hide and use it in Reveal, so the two
 * must run in strict alternation, which CheckState ensures.
 */
#include "ui/core/window_masks.h"

#include "engine/base/error.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/events/raycaster.h"
#include "engine/render/view/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace CSGUI {

REGISTER_CLASS(GUIMaskBase, engine::Component);
REGISTER_CLASS(GUIMaskByCamera, GUIMaskBase);
REGISTER_CLASS(GUIMaskByCanvasActive, GUIMaskBase);
REGISTER_CLASS(GUIMaskByLayer, GUIMaskBase);
REGISTER_CLASS(GUIMaskCanvas, GUIMaskBase);
REGISTER_CLASS(GUIMaskGameObject, GUIMaskBase);
REGISTER_CLASS(CSGUIMaskManager, engine::Component);

namespace {

// Lists a parent before its children. An inactive node ends the walk for its whole subtree, so
// nodes that are inactive at this moment are not recorded and keep their layer.
void CollectActive(engine::Node& node, std::vector<engine::Handle<engine::Node>>& nodes) {
    if (!node.ActiveInHierarchy()) {
        return;
    }
    nodes.emplace_back(&node);
    for (const engine::Handle<engine::Node>& child : node.Children()) {
        CollectActive(*child, nodes);
    }
}

}  // namespace

void GUIMaskBase::Describe(engine::Type<GUIMaskBase>& type) {
    type.Field("windowType", &GUIMaskBase::windowType).Field("isMaskInStart", &GUIMaskBase::isMaskInStart);
}

// Lets Hide run once per masking. A second Hide in a row would save the already hidden state, for
// example cameras that are off, and Reveal would then restore that.
bool GUIMaskBase::CheckState(bool hidden) {
    if (hidden == currentMaskState) {
        return false;
    }
    currentMaskState = hidden;
    return true;
}

// With WindowUI (32), a mask of 48 gives 48 & 32 = 32, so the part hides and returns 32. The same
// call again returns 0, because the state no longer changes. A part of type 0 matches no mask.
int GUIMaskBase::MaskWindow(int mask) {
    if ((mask & static_cast<int>(windowType)) < 1 || !CheckState(true)) {
        return 0;
    }
    Hide();
    return static_cast<int>(windowType);
}

void GUIMaskBase::UnMaskWindow(int mask) {
    if ((mask & static_cast<int>(windowType)) <= 0 || !CheckState(false)) {
        return;
    }
    Reveal();
}

// The manager must exist before a part starts, or the start fails with an error naming the node.
void GUIMaskBase::DidStart() {
    const engine::Handle<CSGUIMaskManager> manager = CSGUIMaskManager::Instance();
    if (!manager) {
        throw engine::NullError("{0} starts before the mask manager", GetNode().Name());
    }
    manager->AddMaskBase(this);
    // Calls the part's own MaskWindow, not the manager's, so the mask in force and the other parts
    // stay as they are. Without isMaskInStart the part stays visible until a later mask call
    // reaches it.
    if (isMaskInStart) {
        MaskWindow(manager->CurrentMask());
    }
}

void GUIMaskBase::WillDestroy() {
    // At teardown the manager may be gone before the part, so its absence is accepted here, unlike
    // in DidStart.
    if (const engine::Handle<CSGUIMaskManager> manager = CSGUIMaskManager::Instance()) {
        manager->RemoveMaskBase(this);
    }
}

void GUIMaskByCamera::Hide() {
    cameraStateList.clear();
    mCameras = GetNode().GetComponentsInChildren<engine::Camera>();
    for (const engine::Handle<engine::Camera>& camera : mCameras) {
        // Saved at the same index as its camera, so a camera that was already off stays off after
        // Reveal.
        cameraStateList.push_back(camera->Enabled());
        camera->SetEnabled(false);
    }
}

void GUIMaskByCamera::Reveal() {
    for (std::size_t i = 0; i < mCameras.size() && i < cameraStateList.size(); ++i) {
        // A camera may have been destroyed while masked, which leaves its handle empty. The index
        // still moves on, so the remaining states match their cameras.
        if (mCameras[i]) {
            mCameras[i]->SetEnabled(cameraStateList[i]);
        }
    }
    cameraStateList.clear();
    mCameras.clear();
}

// No earlier state is saved: Reveal switches on each canvas that Hide listed, and its raycaster,
// whatever they were before.
void GUIMaskByCanvasActive::MaskCanvas(const engine::Handle<engine::Canvas>& canvas) {
    if (!canvas) {
        return;
    }
    canvas->SetEnabled(false);
    if (const auto raycaster = canvas->GetNode().GetComponent<engine::Raycaster>()) {
        raycaster->SetEnabled(false);
    }
}

void GUIMaskByCanvasActive::UnMaskCanvas(const engine::Handle<engine::Canvas>& canvas) {
    if (!canvas) {
        return;
    }
    canvas->SetEnabled(true);
    if (const auto raycaster = canvas->GetNode().GetComponent<engine::Raycaster>()) {
        raycaster->SetEnabled(true);
    }
}

void GUIMaskByCanvasActive::Hide() {
    currentMaskCanvas = GetNode().GetComponentsInChildren<engine::Canvas>();
    for (const engine::Handle<engine::Canvas>& canvas : currentMaskCanvas) {
        MaskCanvas(canvas);
    }
}

void GUIMaskByCanvasActive::Reveal() {
    // The member is emptied before the first canvas is switched on, so the part holds no list from
    // the finished mask.
    const auto canvases = std::exchange(currentMaskCanvas, {});
    for (const engine::Handle<engine::Canvas>& canvas : canvases) {
        UnMaskCanvas(canvas);
    }
}

void GUIMaskByLayer::Describe(engine::Type<GUIMaskByLayer>& type) {
    type.Field("maskLayer", &GUIMaskByLayer::maskLayer);
}

void GUIMaskByLayer::Hide() {
    maskGoList.clear();
    maskGoLayerList.clear();
    CollectActive(GetNode(), maskGoList);
    for (const engine::Handle<engine::Node>& node : maskGoList) {
        // Layers are saved node by node, because children may lie on other layers than their
        // parent.
        maskGoLayerList.push_back(node->Layer());
        node->SetLayer(maskLayer);
    }
}

void GUIMaskByLayer::Reveal() {
    // Hide fills both lists together, so one index serves both. Nodes destroyed since are skipped,
    // and nodes added since are not in the list and keep their layer.
    for (std::size_t i = 0; i < maskGoList.size(); ++i) {
        if (maskGoList[i]) {
            maskGoList[i]->SetLayer(maskGoLayerList[i]);
        }
    }
    maskGoList.clear();
    maskGoLayerList.clear();
}

void GUIMaskCanvas::Hide() {
    currentMaskCanvas = GetNode().GetComponentsInChildren<engine::Canvas>();
    orgLayerList.clear();
    casterDic.clear();
    for (const engine::Handle<engine::Canvas>& canvas : currentMaskCanvas) {
        engine::Node& node = canvas->GetNode();
        orgLayerList.push_back(node.Layer());
        node.SetLayer(outUILayer);
        if (const auto raycaster = node.GetComponent<engine::Raycaster>()) {
            // Keyed by instance id and not by position, because a canvas without a raycaster adds
            // no entry and a list would fall out of step with the canvases.
            casterDic[raycaster->InstanceId()] = raycaster->Enabled();
            raycaster->SetEnabled(false);
        }
    }
}

void GUIMaskCanvas::Reveal() {
    for (std::size_t i = 0; i < currentMaskCanvas.size(); ++i) {
        const engine::Handle<engine::Canvas>& canvas = currentMaskCanvas[i];
        if (!canvas) {
            continue;
        }
        engine::Node& node = canvas->GetNode();
        node.SetLayer(orgLayerList[i]);
        if (const auto raycaster = node.GetComponent<engine::Raycaster>()) {
            const auto recorded = casterDic.find(raycaster->InstanceId());
            // A recorded raycaster gets its old state back. One that was added while the part was
            // masked has no record and is switched on.
            raycaster->SetEnabled(recorded == casterDic.end() || recorded->second);
        }
    }
    currentMaskCanvas.clear();
    orgLayerList.clear();
    casterDic.clear();
}

void GUIMaskGameObject::Hide() {
    // The part stays registered while its node is inactive, since it leaves the manager on
    // destruction, so a later unmask can still reach it.
    GetNode().SetActive(false);
}

void GUIMaskGameObject::Reveal() {
    GetNode().SetActive(true);
}

// WindowUI and DialogUI give 32 | 64 = 96. Duplicates change nothing, an empty list gives 0, and
// None makes the result -1.
int CSGUIMaskManager::Combined(const std::vector<GUIWindowType>& types) {
    int mask = 0;
    for (const GUIWindowType type : types) {
        mask |= static_cast<int>(type);
    }
    return mask;
}

int CSGUIMaskManager::MaskWindow(int mask) {
    // Replaces the mask in force and does not add to it, yet parts hidden earlier stay hidden.
    // After masking 32 and then 64, the value is 64, both kinds are hidden, and the second call
    // returns 64.
    currentMaskValue = mask;
    int hidden = 0;
    // Hiding activates and deactivates nodes, whose hooks may register or drop parts.
    const std::vector<engine::Handle<GUIMaskBase>> parts = guiMaskWindows;
    for (const engine::Handle<GUIMaskBase>& part : parts) {
        if (part) {
            hidden |= part->MaskWindow(mask);
        }
    }
    return hidden;
}

int CSGUIMaskManager::MaskWindow(const std::vector<GUIWindowType>& types) {
    return MaskWindow(Combined(types));
}

void CSGUIMaskManager::UnMaskWindow(int mask) {
    // Bits that were never masked stay off.
    currentMaskValue &= ~mask;
    const std::vector<engine::Handle<GUIMaskBase>> parts = guiMaskWindows;
    // Parts are matched against the given mask, not the mask in force, so those hidden by an
    // earlier, replaced mask are revealed too.
    for (const engine::Handle<GUIMaskBase>& part : parts) {
        if (part) {
            part->UnMaskWindow(mask);
        }
    }
}

void CSGUIMaskManager::UnMaskWindow(const std::vector<GUIWindowType>& types) {
    UnMaskWindow(Combined(types));
}

void CSGUIMaskManager::Reset() {
    currentMaskValue = 0;
    const std::vector<engine::Handle<GUIMaskBase>> parts = guiMaskWindows;
    for (const engine::Handle<GUIMaskBase>& part : parts) {
        if (part) {
            // Each part is unmasked by its own type, whatever masks were set before. A part that
            // is not hidden ignores the call.
            part->ResetWindow();
        }
    }
}

void CSGUIMaskManager::AddMaskBase(engine::Handle<GUIMaskBase> part) {
    // Keeps each part listed once, which RemoveMaskBase relies on, as it erases a single entry.
    if (std::find(guiMaskWindows.begin(), guiMaskWindows.end(), part) == guiMaskWindows.end()) {
        guiMaskWindows.push_back(std::move(part));
    }
}

void CSGUIMaskManager::RemoveMaskBase(const engine::Handle<GUIMaskBase>& part) {
    const auto found = std::find(guiMaskWindows.begin(), guiMaskWindows.end(), part);
    if (found != guiMaskWindows.end()) {
        guiMaskWindows.erase(found);
    }
}

}  // namespace CSGUI
