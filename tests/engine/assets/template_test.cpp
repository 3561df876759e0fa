/*
 * Builds templates from JSON and checks the trees they give, the references inside them and the
 * errors for malformed ones. The test classes describe their fields and are registered by name,
 * which is how a "type" in the JSON finds them. Copies made with Clone or Instantiate are what the
 * tests examine, while the dormant scene's roots and the count of live assets show whether
 * anything was left behind.
 */
#include "engine/assets/trees/template.h"

#include <gmock/gmock.h>

#include "engine/assets/built_in.h"
#include "engine/assets/kinds/text_asset.h"
#include "engine/base/error.h"
#include "engine/scene/scene.h"
#include "engine/scene/types/type.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/engine/temp_folder.h"

namespace engine {
namespace {

using support::Instantiate;
using support::MakeBundle;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

struct Link : Component {
    static void Describe(Type<Link>& type) {
        type.Field("number", &Link::number)
            .Field("node", &Link::node)
            .Field("links", &Link::links)
            .Field("text", &Link::text);
    }

    // Stays 7 when the JSON gives no number, which tells an untouched Link from one that was
    // overridden.
    int number = 7;
    Handle<Node> node;
    std::vector<Handle<Link>> links;
    Shared<TextAsset> text;
};

struct WideTransform : Transform {
    static void Describe(Type<WideTransform>& type) { type.Field("width", &WideTransform::width); }

    float width = 0;
};

// In ReadsATree this gives node b a WideTransform it doesn't name, so that "width" is accepted
// there. The Link it requires is covered by those listed after it, so b ends up with two and not
// three.
struct Needy : Component {
    static void Describe(Type<Needy>& type) { type.Requires<Link>().Requires<WideTransform>(); }
};

struct Catalogue : Asset {
    static void Describe(Type<Catalogue>& type) { type.Field("item", &Catalogue::item); }

    Handle<Link> item;
};

REGISTER_CLASS(Link, Component);
REGISTER_CLASS(WideTransform, Transform);
REGISTER_CLASS(Needy, Component);
REGISTER_CLASS(Catalogue, Asset);

TEST(Template, ReadsATree) {
    const Handle<Node> root = Instantiate(R"({
        // Comments are welcome.
        "tag": "Door", "layer": "UI", "position": [1, 2, 3], "scale": 2,
        "children": [
            {"name": "a", "active": false, "rotation": [0, 90, 0], "transform": {"type": "WideTransform", "width": 4}},
            {"name": "b", "layer": 9, "transform": {"width": 5},
             "components": [{"type": "Needy"}, {"type": "Link", "number": 1}, {"type": "Link", "enabled": false}]}
        ]})");
    // The template gives its root no name, so it takes that of its entry.
    EXPECT_EQ(root->Name(), "Test");
    EXPECT_EQ(root->Tag(), "Door");
    EXPECT_EQ(root->GetTransform().LocalPosition(), Vector3(1, 2, 3));
    // A single number scales all three axes.
    EXPECT_EQ(root->GetTransform().LocalScale(), Vector3(2));

    const Handle<Node> a = root->Child(0);
    EXPECT_FALSE(a->ActiveSelf());
    // The child states no layer and takes its parent's, UI, which is 5. Its sibling b overrides
    // that with 9.
    EXPECT_EQ(a->Layer(), 5);
    EXPECT_NEAR(a->GetTransform().LocalEulerAngles().y, 90, 0.01);
    EXPECT_EQ(a->GetComponent<WideTransform>()->width, 4);

    const Handle<Node> b = root->Child(1);
    EXPECT_EQ(b->Layer(), 9);
    EXPECT_EQ(b->GetComponent<WideTransform>()->width, 5);
    const auto links = b->GetComponents<Link>();
    ASSERT_EQ(links.size(), 2);
    EXPECT_EQ(links[0]->number, 1);
    EXPECT_FALSE(links[1]->Enabled());
}

TEST(Template, InnerReferencesLeadIntoTheCopy) {
    const Handle<Node> root = Instantiate(R"({"children": [
        {"name": "a", "components": [{"type": "Link", "node": "/",
            "links": [".", "../b", "/b/c", "#second@Link[1]", "#second/c@Link", null]}]},
        {"name": "b", "id": "second", "components": [{"type": "Link"}, {"type": "Link"}],
         "children": [{"name": "c", "components": [{"type": "Link"}]}]}]})");
    const auto all = root->GetComponentsInChildren<Link>();
    EXPECT_EQ(all[0]->node, root);
    // The components are gathered depth first: all[0] is on a, all[1] and all[2] are on b, and
    // all[3] is on c.
    EXPECT_TRUE(all[0]->links == (std::vector<Handle<Link>>{all[0], all[1], all[3], all[2], all[3], {}}));
}

TEST(Template, InstancesTakeOverrides) {
    const auto bundle = MakeBundle({{"button.template", R"({"children": [
            {"name": "label", "components": [{"type": "Link", "node": ".."}]}]})"},
                                    {"window.template", R"({"children": [
            {"template": "button"},
            {"template": "button", "name": "ok", "children": [{"name": "icon"}],
             "overrides": {"label": {"id": "caption", "components": [{"type": "Link", "number": 1}]}}}],
            "components": [{"type": "Link", "node": "#caption"}]})"}});
    // Renamed before the window is first loaded: its instances must still find the template by its
    // entry name, and the one without a name of its own is called button. Only a direct Clone
    // shows the new name.
    bundle->Load("button")->SetName("renamed");
    const Handle<Node> window = Clone(bundle->Load<Template>("window")->Root());

    EXPECT_EQ(window->FindChild("button/label")->GetComponent<Link>()->number, 7);
    const auto links = window->FindChild("ok/label")->GetComponents<Link>();
    // The override meets the Link that the label already has and changes its number alone. There
    // is still one Link, and its ".." leads to the instance called ok.
    ASSERT_EQ(links.size(), 1);
    EXPECT_EQ(links[0]->number, 1);
    EXPECT_EQ(links[0]->node, window->FindChild("ok"));
    EXPECT_TRUE(window->FindChild("ok/icon"));
    // The id was given by the override, inside the instance, and the outer template can refer to
    // it all the same.
    EXPECT_EQ(window->GetComponent<Link>()->node, window->FindChild("ok/label"));
    EXPECT_EQ(Clone(bundle->Load<Template>("button")->Root())->Name(), "renamed(Clone)");
}

TEST(Template, ACopyKeepsAliveAllThatItRefersTo) {
    const int before = Asset::LiveCount();
    // Has to be open before the gun is loaded, because the references look it up by this path.
    auto other = MakeBundle({{"bullet.template", "{}"}, {"motto.txt", "fire"}}, "shared/other.ab");
    auto own = MakeBundle({{"gun.template", R"({"template": "base", "components": [
            {"type": "Link", "node": "shared/other.ab:bullet", "text": "shared/other.ab:motto"}]})"},
                           {"base.template", "{}"}});
    const Handle<Node> gun = Clone(own->MainAsset<Template>()->Root());
    // With both bundles let go, only the copy leads to the text and to the bullet. It must keep
    // the bullet's template alive although its node field is a mere handle.
    other = own = nullptr;
    support::RunFrames();

    const Handle<Link> link = gun->GetComponent<Link>();
    EXPECT_EQ(link->text->Text(), "fire");
    EXPECT_EQ(Template::Owning(*link->node)->Name(), "bullet");

    Destroy(gun);
    support::RunFrames();
    // Destroying the copy releases everything it held, including the base template it was built
    // from, so the count returns to its start.
    EXPECT_EQ(Asset::LiveCount(), before);
    EXPECT_THAT(Scene::Dormant().Roots(), ElementsAre());
}

TEST(Template, AGapInAnotherBundleIsOnlyAWarning) {
    const support::LogCapture log;
    const auto node = Instantiate(R"({"components": [{"type": "Link", "text": "closed.ab:motto"}]})");
    // A reference into a bundle that isn't open stays empty and the node is still made. A name
    // missing from the template's own bundle is an error instead, as the "gone" case in
    // MistakesNameThePlaceAndLeaveNothingBehind shows.
    EXPECT_FALSE(node->GetComponent<Link>()->text);
    EXPECT_THAT(log.Warnings(), ElementsAre(HasSubstr("closed.ab:motto")));
}

TEST(Template, RefersToBuiltInAssets) {
    const support::TempFolder folder;
    folder.Write("texts/motto.txt", "stored");
    BuiltIn::UseFolder(folder.Root());
    BuiltIn::Register("Made", []() -> Shared<Asset> { return MakeShared<TextAsset>(ToBytes("made")); });
    const auto links = Instantiate(R"({"components": [{"type": "Link", "text": "builtin:texts/motto"},
                                                      {"type": "Link", "text": "builtin:made"}]})")
                           ->GetComponents<Link>();
    EXPECT_EQ(links[0]->text->Text(), "stored");
    // Registered names ignore case, and the factory's asset is shared: this lookup gives the
    // object that the Link already holds, not a second one.
    EXPECT_EQ(links[1]->text, BuiltIn::Load<TextAsset>("MADE"));
}

TEST(Template, MistakesNameThePlaceAndLeaveNothingBehind) {
    // Each text becomes the entry Test.template, so a template named "Test" inside it refers to
    // itself, the shortest circle. The path ".." fails because the root has no parent, and
    // "Link[1]" because the node has only one Link.
    const std::pair<std::string, std::string> cases[] = {
        {"{\n\n]", "line 3"},
        {"[]", "expected a record"},
        {R"({"childs": []})", ".childs: there is no such field"},
        {R"({"layer": "Nowhere"})", ".layer: there is no layer"},
        {R"({"layer": 32})", "from 0 to 31"},
        {R"({"transform": {"type": "Link"}})", "no transform class 'Link'"},
        {R"({"components": [{"type": "Catalogue"}]})", "no component class 'Catalogue'"},
        {R"({"children": [{"components": [{"type": "Link", "number": "1"}]}]})",
         ".children[0].components[0].number: expected a whole number"},
        {R"({"components": [{"type": "Link", "node": ".."}]})", "there is no node '..'"},
        {R"({"components": [{"type": "Link", "node": "#"}]})", "there is no node '#'"},
        {R"({"components": [{"type": "Link", "links": [".@Link[1]"]}]})", "leads to no Link"},
        {R"({"components": [{"type": "Link", "text": "gone"}]})", "there is no TextAsset 'gone'"},
        {R"({"id": "x", "children": [{"id": "x"}]})", "another node has the id"},
        {R"({"overrides": {"gone": {}}})", "no such node"},
        {R"({"template": "closed.ab:x"})", "not to be had"},
        {R"({"template": "Test"})", "circle"},
        {std::string(100'000, '[') + std::string(100'000, ']'), "nested deeper"},
    };
    for (const auto& [json, message] : cases) {
        EXPECT_THAT(
            [&] { support::MakeTemplate(json); },
            ThrowsMessage<FormatError>(AllOf(HasSubstr("template.ab:Test.template"), HasSubstr(message))));
        // Some cases fail after part of the tree has been read, and those nodes must be gone
        // before the error reaches the caller.
        EXPECT_THAT(Scene::Dormant().Roots(), ElementsAre()) << message;
    }
}

TEST(Template, CirclesAcrossBundlesAreErrorsEveryTime) {
    const auto a = MakeBundle({{"a.template", R"({"children": [{"template": "b.ab:b"}]})"}}, "a.ab");
    // The way back to a is a plain reference in a field, not an instance, and it closes the circle
    // just the same.
    const auto b =
        MakeBundle({{"b.template", R"({"components": [{"type": "Link", "node": "a.ab:a"}]})"}}, "b.ab");
    // The second attempt must report the same circle, so the first may leave no half-loaded
    // template and no mark of a load in progress.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_THAT(
            [&] { a->MainAsset(); },
            ThrowsMessage<FormatError>(HasSubstr("a.ab:a.template -> b.ab:b.template -> a.ab:a.template")));
    }
}

TEST(Template, InstancesCannotGrowWithoutBound) {
    // These are format patterns: doubled braces stand for single ones, and {0} becomes the number
    // of the next template. The second pattern puts the next template 4 levels down, so 30 of them
    // reach 120 levels. The third uses it three times, so 30 steps would give 3^30, about 2 *
    // 10^14, instances; the limit has to strike long before they are built.
    const std::pair<std::string, std::string> cases[] = {
        {R"({{"template": "{0}"}})", "chain of more than"},
        {R"({{"children": [{{"children": [{{"children": [{{"children": [{{"template": "{0}"}}]}}]}}]}}]}})",
         "deeper than"},
        {R"({{"children": [{{"template": "{0}"}}, {{"template": "{0}"}}, {{"template": "{0}"}}]}})",
         "has more than"},
    };
    int length = 1000;
    for (const auto& [pattern, message] : cases) {
        support::BundleEntries entries;
        for (int i = 0; i < length; ++i) {
            entries.push_back({Format("{0}.template", i), Format(pattern, i + 1)});
        }
        // Ends the chain with an empty template, so that neither a missing name nor a circle can
        // be the cause of the error.
        entries.push_back({Format("{0}.template", length), "{}"});
        EXPECT_THAT([&] { MakeBundle(entries)->MainAsset(); },
                    ThrowsMessage<FormatError>(HasSubstr(message)));
        // The first case needs 1000 templates to exceed the chain limit. The others must stay
        // below it to reach their own limits.
        length = 30;
    }
}

TEST(DataAsset, IsMadeByClassNameAndKeepsItsTemplates) {
    auto bundle = MakeBundle({{"shop.asset", R"({"type": "Catalogue", "item": "shop"})"},
                              {"shop.template", R"({"components": [{"type": "Link", "number": 3}]})"},
                              {"wrong.asset", R"({"type": "Link"})"}});
    const auto catalogue = bundle->Load<Catalogue>("shop");
    // Link is a registered class, but a component, so it can't be made as an asset.
    EXPECT_THAT([&] { bundle->Load("wrong"); },
                ThrowsMessage<FormatError>(HasSubstr("no asset class 'Link'")));
    // The catalogue alone must now keep the shop template alive, since its item is only a handle
    // to the Link on that template's root.
    bundle = nullptr;
    EXPECT_EQ(catalogue->Name(), "shop");
    EXPECT_EQ(catalogue->item->number, 3);
}

}  // namespace
}  // namespace engine
