/*
 * Gives widgets their common operations: finding listed or named children, changing text, sprites
 * and button handlers, and ordering siblings and canvases. Children are reached by position in
 * ChildTransformArray or by path from the widget's node, and the two families differ in whether a
 * miss raises, logs or returns an empty handle. The sprite setters all end in one of two
 * full-option methods, which load through a sprite loader made on first use. That loader belongs
 * to the widget and is disposed when the widget is destroyed.
 */
#include "ui/core/widget_base.h"

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/scene/types/type.h"
#include "engine/tween/tweens.h"
#include "resources/holders/asset_multi_sprite_ref_loader.h"

namespace CSGUI {

REGISTER_CLASS(CSGUIResourceLoader, engine::Component);
REGISTER_CLASS(CSGUIWidgetBase, CSGUIResourceLoader);

// The constructor and destructor are defined here because the header only forward-declares the
// loader, and the unique_ptr needs the complete type to delete it.
CSGUIResourceLoader::CSGUIResourceLoader() = default;
CSGUIResourceLoader::~CSGUIResourceLoader() = default;

void CSGUIResourceLoader::Describe(engine::Type<CSGUIResourceLoader>& /*type*/) {}

Loaders::AssetMultiSpriteRefLoader& CSGUIResourceLoader::spriteLoader() {
    if (!m_spriteLoader) {
        m_spriteLoader = std::make_unique<Loaders::AssetMultiSpriteRefLoader>();
    }
    return *m_spriteLoader;
}

// Tests the pointer directly, since spriteLoader() would create a loader just to dispose it. The
// object itself stays until the destructor, so a later spriteLoader() call returns the same one.
void CSGUIResourceLoader::DisposeSpriteLoader() {
    if (m_spriteLoader) {
        m_spriteLoader->Dispose();
    }
}

void CSGUIWidgetBase::Describe(engine::Type<CSGUIWidgetBase>& type) {
    type.Field("ChildTransformArray", &CSGUIWidgetBase::ChildTransformArray);
}

// Replaces the base version without calling it, so it has to set the active flag itself.
void CSGUIWidgetBase::DidWake() {
    m_thisRectTransform = engine::RectTransform::Of(GetNode());
    m_hasThisRectTransform = static_cast<bool>(m_thisRectTransform);
    isLoaderActiveAndEnabled = true;
}

// Does the base class's work by calling DisposeSpriteLoader directly. An override in a derived
// class has to call this one, or the sprites stay held.
void CSGUIWidgetBase::WillDestroy() {
    ChildTransformArray.clear();
    DisposeSpriteLoader();
}

// Walks the node and its descendants depth first and finds the tweens that have one of their
// components as target.
void CSGUIWidgetBase::LogTween(const engine::Node& node) {
    for (const std::unique_ptr<engine::Component>& component : node.Components()) {
        const engine::Handle<engine::Object> target(component.get());
        for (const engine::Tween& tween : engine::Tweens::Select({.target = target})) {
            if (tween.IsPlaying()) {
                engine::LogWarning("Tweening error {0} {1}", component->Description().Name(),
                                   component->ToString());
                // One warning per component is enough: three playing tweens on the same image give
                // a single line.
                break;
            }
        }
    }
    for (const engine::Handle<engine::Node>& child : node.Children()) {
        if (child) {
            LogTween(*child);
        }
    }
}

engine::Handle<engine::Transform> CSGUIWidgetBase::GetChildTransform(int index) const {
    if (index < 0) {
        return &GetTransform();
    }
    return engine::At(ChildTransformArray, index);
}

engine::Handle<engine::Transform> CSGUIWidgetBase::ListedChild(int index) const {
    return engine::At(ChildTransformArray, index);
}

// With three entries, index 2 gives the last one, 3 gives an empty handle and -1 raises.
engine::Handle<engine::Transform> CSGUIWidgetBase::TryListedChild(int index) const {
    if (index < 0) {
        engine::ThrowBadIndex(index, ChildTransformArray.size());
    }
    // The cast relies on the check above: a negative index would turn into a huge unsigned number
    // and pass as one beyond the end, returning empty instead of raising.
    if (static_cast<std::size_t>(index) >= ChildTransformArray.size()) {
        return nullptr;
    }
    return ChildTransformArray[static_cast<std::size_t>(index)];
}

engine::Node& CSGUIWidgetBase::NamedChild(std::string_view path) const {
    if (path.empty()) {
        return GetNode();
    }
    const engine::Handle<engine::Node> found = GetNode().FindChild(path);
    if (!found) {
        throw engine::NullError("{0} has no child {1}", GetNode().Name(), path);
    }
    return *found;
}

engine::Handle<engine::Component> CSGUIWidgetBase::GetCommonComponent(int index,
                                                                      std::string_view class_name) const {
    // Checked before the class name, so a negative index raises even when the name is empty.
    if (index < 0) {
        engine::ThrowBadIndex(index, ChildTransformArray.size());
    }
    if (class_name.empty()) {
        return nullptr;
    }
    const engine::Handle<engine::Transform> child = TryListedChild(index);
    return child ? child->GetNode().GetComponent(class_name) : nullptr;
}

// Looks the rect transform up afresh instead of using m_thisRectTransform, so it also works before
// DidWake has filled that in.
engine::RectTransform& CSGUIWidgetBase::GetRectTransform() const {
    engine::RectTransform* rect = engine::RectTransform::Of(GetNode());
    if (rect == nullptr) {
        throw engine::NullError("{0} has no rect transform", GetNode().Name());
    }
    return *rect;
}

engine::Vector3 CSGUIWidgetBase::GetWorldPosCC() const {
    const engine::RectTransform::Corners corners = GetRectTransform().WorldCorners();
    const engine::Vector3 bottom_left = corners[0];
    const engine::Vector3 top_right = corners[2];
    // Adding the full extent to the bottom left corner gives the top right one: corners (2, 3) and
    // (10, 7) give x = 2 + 8 = 10 and y = 3 + 4 = 7.
    return {bottom_left.x + (top_right.x - bottom_left.x), bottom_left.y + (top_right.y - bottom_left.y), 0};
}

engine::Vector3 CSGUIWidgetBase::GetWorldPosLB() const {
    return GetRectTransform().WorldCorners()[0];
}

// Raises when the path or the text component is missing, whereas GetText raises only for the path
// and returns an empty handle for the component.
void CSGUIWidgetBase::SetText(std::string_view path, std::string text) {
    engine::Node& target = NamedChild(path);
    engine::Require(target.GetComponent<engine::Text>(), target).SetText(std::move(text));
}

engine::Handle<engine::Image> CSGUIWidgetBase::GetImage(std::string_view path) const {
    return NamedChild(path).GetComponent<engine::Image>();
}

engine::Handle<engine::Text> CSGUIWidgetBase::GetText(std::string_view path) const {
    return NamedChild(path).GetComponent<engine::Text>();
}

engine::Handle<engine::Button> CSGUIWidgetBase::GetButton(std::string_view path) const {
    return NamedChild(path).GetComponent<engine::Button>();
}

// Both lookups come before the listeners are cleared, so a call that raises leaves the old ones in
// place. Without the clearing, repeated calls would pile up listeners and one click would run them
// all.
void CSGUIWidgetBase::SetButtonClick(std::string_view path, engine::Action action) {
    engine::Node& target = NamedChild(path);
    engine::Button& button = engine::Require(target.GetComponent<engine::Button>(), target);
    button.Clicked().Clear();
    button.Clicked().Add(std::move(action));
}

// Unlike NamedChild, a failed search is logged and returned as an empty handle, so a wrong sprite
// path does not interrupt the caller.
engine::Handle<engine::Node> CSGUIWidgetBase::FindSpriteTarget(std::string_view path) const {
    const engine::Handle<engine::Node> found =
        path.empty() ? engine::Handle(&GetNode()) : GetNode().FindChild(path);
    if (!found) {
        engine::LogError("SetSpriteWithName unable to find {0} from {1}", path, GetNode().Name());
    }
    return found;
}

void CSGUIWidgetBase::SetSpriteWithName(std::string_view path, std::string bundle_name,
                                        std::string sprite_name, bool native_size) {
    // A failed search must stop here. SetSpriteFullOptions takes an empty node to mean the
    // widget's own, so passing it on would change the wrong image.
    if (const engine::Handle<engine::Node> target = FindSpriteTarget(path)) {
        SetSpriteFullOptions({}, target, std::move(bundle_name), std::move(sprite_name), native_size, false,
                             false, false);
    }
}

void CSGUIWidgetBase::SetSprite(engine::Handle<engine::Node> node, std::string bundle_name,
                                std::string sprite_name, bool native_size) {
    SetSpriteFullOptions({}, node ? node : engine::Handle(&GetNode()), std::move(bundle_name),
                         std::move(sprite_name), native_size, false, false, false);
}

void CSGUIWidgetBase::SetSpriteAtlasWithName(std::string_view path, std::string icon, bool native_size) {
    if (const engine::Handle<engine::Node> target = FindSpriteTarget(path)) {
        SetSpriteAtlasFullOptions({}, target, std::move(icon), native_size, false, false, false);
    }
}

void CSGUIWidgetBase::SetSpriteAtlas(engine::Handle<engine::Node> node, std::string icon, bool native_size) {
    SetSpriteAtlasFullOptions({}, node ? node : engine::Handle(&GetNode()), std::move(icon), native_size,
                              false, false, false);
}

// Common end of the bundle sprite setters; a target without an image raises before a loader is
// made.
void CSGUIWidgetBase::SetSpriteFullOptions(const std::string& /*key*/, engine::Handle<engine::Node> node,
                                           std::string bundle_name, std::string sprite_name, bool native_size,
                                           bool /*sync_load*/, bool /*cache*/, bool /*reserved*/) {
    engine::Node& target = node ? *node : GetNode();
    engine::Image& image = engine::Require(target.GetComponent<engine::Image>(), target);
    // The last argument asks for a synchronous load and is fixed at true, whatever the caller
    // passed as sync_load.
    spriteLoader().LoadSpriteAsset(image, std::move(bundle_name), std::move(sprite_name), native_size, true);
}

// The counterpart for icons, which are named without a bundle; node, image and synchronous loading
// are handled as in SetSpriteFullOptions.
void CSGUIWidgetBase::SetSpriteAtlasFullOptions(const std::string& /*key*/, engine::Handle<engine::Node> node,
                                                std::string icon, bool native_size, bool /*sync_load*/,
                                                bool /*cache*/, bool /*reserved*/) {
    engine::Node& target = node ? *node : GetNode();
    engine::Image& image = engine::Require(target.GetComponent<engine::Image>(), target);
    spriteLoader().LoadIconAsset(image, std::move(icon), native_size, true);
}

// A negative index addresses the widget's own canvas here, while in SetSibling and
// SetAsLastSibling it raises.
void CSGUIWidgetBase::SetCanvasLayerOrder(int index, int order) {
    engine::Node& child = GetChildTransform(index)->GetNode();
    engine::Require(child.GetComponent<engine::Canvas>(), child).SetSortingOrder(order);
}

void CSGUIWidgetBase::SetSibling(int index, int sibling) {
    const engine::Handle<engine::Transform> child = ListedChild(index);
    if (!child) {
        throw engine::NullError("{0}: child {1} is empty", GetNode().Name(), index);
    }
    child->GetNode().SetSiblingIndex(sibling);
}

void CSGUIWidgetBase::SetAsLastSibling(int index) {
    const engine::Handle<engine::Transform> child = ListedChild(index);
    if (!child) {
        throw engine::NullError("{0}: child {1} is empty", GetNode().Name(), index);
    }
    engine::Node& node = child->GetNode();
    // The node is already among its parent's children, so the last position is the count less one:
    // 3 under a parent with four children. A node without a parent gets 0.
    node.SetSiblingIndex(node.Parent() ? node.Parent()->ChildCount() - 1 : 0);
}

}  // namespace CSGUI
