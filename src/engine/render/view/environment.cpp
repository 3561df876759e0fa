/*
 * Describes the authored fields of environments, fog and lights, and keeps the current environment
 * in step with the components enabled. Enabled components are listed in order, and the last one
 * counts. An environment is copied into the shared current one when its turn comes, while the
 * current light is looked up in the list at each call.
 */
#include "engine/render/view/environment.h"

#include "engine/render/view/enabled_list.h"
#include "engine/scene/types/type.h"

namespace engine {
namespace {

constexpr int kAheadOfTheScene = -10000;

/// Calls `field` with the name and the member of each field that an environment is authored with.
template <class Field>
void ForEachField(const Field& field) {
    // Both environments are described from this list, so a field added here reaches the two under
    // one name.
    field("ambient", &Environment::ambient);
    field("sunColor", &Environment::sun_color);
    field("sunRotation", &Environment::sun_rotation);
    field("fog", &Environment::fog);
    field("lightmaps", &Environment::lightmaps);
    field("sky", &Environment::sky);
}

}  // namespace

REGISTER_CLASS(SceneEnvironment, Component);
REGISTER_CLASS(Light, Component);

void Fog::Describe(Type<Fog>& type) {
    type.Field("enabled", &Fog::enabled)
        .Field("color", &Fog::color)
        .Field("start", &Fog::start)
        .Field("end", &Fog::end)
        .Field("density", &Fog::density);
}

void Environment::Describe(Type<Environment>& type) {
    ForEachField(
        [&type]<class V>(std::string_view name, V Environment::* member) { type.Field(name, member); });
}

Environment& Environment::Current() {
    return Immortal<Environment>();
}

void SceneEnvironment::Describe(Type<SceneEnvironment>& type) {
    const auto field = [&type]<class V>(std::string_view name, V Environment::* member) {
        // The setter changes only the component's own copy; the current environment keeps its
        // values until this one is next copied there.
        type.Property(
            name, [member](SceneEnvironment& self) { return self.m_environment.*member; },
            [member](SceneEnvironment& self, V value) { self.m_environment.*member = std::move(value); });
    };
    type.Order(kAheadOfTheScene);
    ForEachField(field);
}

void SceneEnvironment::DidEnable() {
    EnabledList<SceneEnvironment>().push_back(this);
    Environment::Current() = m_environment;
}

void SceneEnvironment::DidDisable() {
    auto& enabled = EnabledList<SceneEnvironment>();
    // Asked before the erase, which would leave another at the back. With A then B enabled,
    // disabling A changes nothing current; disabling B then brings back the defaults.
    const bool was_current = enabled.back() == this;
    std::erase(enabled, this);
    if (was_current) {
        Environment::Current() = enabled.empty() ? Environment() : enabled.back()->m_environment;
    }
}

void Light::Describe(Type<Light>& type) {
    type.Field("color", &Light::m_color).Field("intensity", &Light::m_intensity);
}

Handle<Light> Light::Current() {
    return EnabledList<Light>().empty() ? nullptr : EnabledList<Light>().back();
}

void Light::DidEnable() {
    EnabledList<Light>().push_back(this);
}

void Light::DidDisable() {
    std::erase(EnabledList<Light>(), this);
}

}  // namespace engine
