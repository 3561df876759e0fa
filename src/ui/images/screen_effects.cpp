/*
 * Implements two full-screen effects that work through a material or a render texture. The guide
 * mask turns a target's corners into screen pixels, writes them to its image's material and then
 * lowers a scale step by step until it reaches 0. The blur canvas points its cameras at a shared
 * texture for one frame, switches them off and gives them back when it is disabled. Both set up
 * what they need in DidEnable.
 */
#include "ui/images/screen_effects.h"

#include "engine/base/numbers.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/raw_image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/shading/material.h"
#include "engine/render/shading/render_texture.h"
#include "engine/render/view/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace CSGUI {

REGISTER_CLASS(NewBieGuideMask, engine::Component);
REGISTER_CLASS(CSGUBlurCanvas, engine::Component);

namespace {

constexpr const char* kDialogCanvas = "GUI_ROOT/DialogUIContain/Canvas_DialogLayer";
// Taken off once per fixed step, so running from 1 to 0 takes about 50 steps.
constexpr float kScaleStep = 0.02f;
constexpr int kDepthBits = 24;

}  // namespace

void NewBieGuideMask::Describe(engine::Type<NewBieGuideMask>& type) {
    type.Field("mCanvas", &NewBieGuideMask::mCanvas, engine::Scripted())
        .Field("Target", &NewBieGuideMask::Target, engine::Scripted());
}

void NewBieGuideMask::DidEnable() {
    if (const engine::Handle<engine::Node> root = engine::Node::Find(kDialogCanvas)) {
        mCanvas = root->GetComponent<engine::Canvas>();
    }
    // The material comes from the image on this node, and the methods that write to it rely on
    // that image being there when the component is enabled.
    if (const engine::Handle<engine::Image> image = GetComponent<engine::Image>()) {
        mMaterial = image->GetMaterial();
    }
}

void NewBieGuideMask::Write(const char* property, float value) const {
    mMaterial->SetFloat(property, value);
}

void NewBieGuideMask::SetRect(float lef, float top, float right, float bottom) {
    clipRect = {lef, top, right, bottom};
    mMaterial->SetVector("_MaskRect", clipRect);
    Write("_ShowMask", 1);
    Write("_Scale", scale);
}

void NewBieGuideMask::GetTargetArea(engine::Handle<engine::RectTransform> target, engine::Vector4 offset) {
    if (!target) {
        return;
    }
    // Corners 0 and 2 are opposite ones, and they span the rectangle only while its sides are
    // parallel to the axes. The rotation is therefore cleared for the measurement and put back at
    // once.
    const engine::Quaternion rotation = target->Rotation();
    target->SetRotation(engine::Quaternion(1, 0, 0, 0));
    const auto corners = target->WorldCorners();
    target->SetRotation(rotation);
    const engine::Handle<engine::Camera> camera = mCanvas ? mCanvas->WorldCamera() : nullptr;
    const engine::Vector2 low = engine::RectTransform::WorldToScreenPoint(corners[0], camera);
    const engine::Vector2 high = engine::RectTransform::WorldToScreenPoint(corners[2], camera);
    // A target from (100, 200) to (300, 260) with the offset (-10, -10, 10, 10) gives the
    // rectangle (90, 190, 310, 270).
    SetRect(low.x + offset.x, low.y + offset.y, high.x + offset.z, high.y + offset.w);
}

void NewBieGuideMask::MaskTweenkitStartFromTarget(engine::Handle<engine::RectTransform> target, float lef,
                                                  float top, float right, float bottom) {
    start = true;
    Target = target;
    // Set before GetTargetArea, because SetRect writes the current scale to the material again.
    // With a null target the rectangle written earlier stays.
    scale = 1;
    Write("_Scale", 1);
    GetTargetArea(target, {lef, top, right, bottom});
}

void NewBieGuideMask::MaskTweenkitStart(float lef, float top, float right, float bottom) {
    start = true;
    scale = 1;
    Write("_Scale", 1);
    // GetTargetArea returns early without a target, so the mask is switched on here as well; it
    // then shows the last rectangle.
    Write("_ShowMask", 1);
    GetTargetArea(Target, {lef, top, right, bottom});
}

void NewBieGuideMask::MaskTweenkitEnd() {
    start = false;
    Write("_Scale", 0);
    scale = 0;
}

void NewBieGuideMask::FixedStep() {
    if (!start) {
        return;
    }
    // Repeated subtraction can end a rounding error away from 0. The step after that writes an
    // exact 0 and clears start, so the end comes one step after the scale stops being positive.
    if (scale > 0) {
        scale -= kScaleStep;
    } else {
        scale = 0;
        start = false;
    }
    Write("_Scale", scale);
}

void CSGUBlurCanvas::Describe(engine::Type<CSGUBlurCanvas>& type) {
    type.Field("m_TargetCameras", &CSGUBlurCanvas::m_TargetCameras)
        .Field("m_RawImage", &CSGUBlurCanvas::m_RawImage)
        .Field("m_ParentCanvas", &CSGUBlurCanvas::m_ParentCanvas)
        .Field("m_Size", &CSGUBlurCanvas::m_Size);
}

void CSGUBlurCanvas::DidEnable() {
    // Made on the first enabling and kept, so later changes of the rectangle or of m_Size do not
    // resize it. A rectangle of 1920 by 1080 with m_Size (0.5, 0.5) gives 960 by 540.
    if (!m_BlurTexture) {
        const engine::Vector2 size = GetComponent<engine::RectTransform>()->Size() * m_Size;
        m_BlurTexture = engine::MakeShared<engine::RenderTexture>(engine::Truncate<int>(size.x),
                                                                  engine::Truncate<int>(size.y), kDepthBits);
        m_RawImage->SetTexture(m_BlurTexture);
    }
    for (const engine::Handle<engine::Camera>& camera : m_TargetCameras) {
        // Repeated on each enabling, because DidDisable takes the target away.
        camera->SetTarget(m_BlurTexture);
    }
    StartRoutine(Freeze());
}

engine::Routine CSGUBlurCanvas::Freeze() {
    m_RawImage->SetEnabled(true);
    // The cameras need the rest of this frame to draw into the texture; switched off sooner, they
    // would leave it without the new picture.
    co_await engine::EndOfFrame();
    for (const engine::Handle<engine::Camera>& camera : m_TargetCameras) {
        camera->SetEnabled(false);
    }
}

void CSGUBlurCanvas::DidDisable() {
    m_RawImage->SetEnabled(false);
    // If the component is disabled before the frame ends, Freeze is still waiting. It must not go
    // on afterwards and switch off the cameras that are enabled below.
    StopAllRoutines();
    for (const engine::Handle<engine::Camera>& camera : m_TargetCameras) {
        camera->SetTarget(nullptr);
        camera->SetEnabled(true);
    }
}

}  // namespace CSGUI
