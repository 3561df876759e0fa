/*
 * Numbers the names of shader properties and keywords for the whole process, and keeps property
 * values and switched-on keywords under those numbers. The typed getters read through the virtual
 * Find, so a derived class can add a fallback, and the setters all end in Set.
 */
#include "engine/render/shading/property_block.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

#include "engine/base/immortal.h"

namespace engine {
namespace {

struct PropertyNames {
    /// By number. A deque, because the map's keys point into it.
    std::deque<std::string> names{""};
    std::unordered_map<std::string_view, int> numbers;
};

template <class T>
T ValueOr(const PropertyValue* value, T otherwise) {
    // std::get_if also takes a null pointer, so a missing value and one of another kind both give
    // `otherwise`: GetVector on a property that holds a texture reads as zero.
    const T* held = std::get_if<T>(value);
    return held ? *held : otherwise;
}

}  // namespace

PropertyId::PropertyId(std::string_view name) {
    auto& [names, numbers] = Immortal<PropertyNames>();
    if (const auto known = numbers.find(name); known != numbers.end()) {
        m_number = known->second;
        return;
    }
    // Taken before the name is added, so it is the index the name will get: with one entry there
    // already, the next is number 1.
    m_number = static_cast<int>(names.size());
    // The key must view the stored string, not `name`, whose characters belong to the caller and
    // may soon be gone.
    numbers.emplace(names.emplace_back(name), m_number);
}

const std::string& PropertyId::Name() const {
    const auto& names = Immortal<PropertyNames>().names;
    return m_number > 0 && m_number < std::ssize(names) ? names[m_number] : names.front();
}

PropertyBlock::PropertyBlock() = default;
PropertyBlock::PropertyBlock(const PropertyBlock& other) = default;
PropertyBlock& PropertyBlock::operator=(const PropertyBlock& other) = default;
PropertyBlock::~PropertyBlock() = default;

Color PropertyBlock::GetColor(PropertyId id) const {
    const Vector4 value = GetVector(id);
    return {value.r, value.g, value.b, value.a};
}

Vector4 PropertyBlock::GetVector(PropertyId id) const {
    return ValueOr(Find(id), Vector4());
}

Shared<Texture> PropertyBlock::GetTexture(PropertyId id) const {
    return ValueOr(Find(id), Shared<Texture>());
}

void PropertyBlock::SetFloat(PropertyId id, float value) {
    // Replaces the whole vector: setting 5 over (1, 2, 3, 4) leaves (5, 0, 0, 0).
    Set(id, Vector4(value, 0, 0, 0));
}

void PropertyBlock::SetColor(PropertyId id, Color value) {
    Set(id, Vector4(value.r, value.g, value.b, value.a));
}

void PropertyBlock::SetVector(PropertyId id, Vector4 value) {
    Set(id, value);
}

void PropertyBlock::SetMatrix(PropertyId id, const Matrix4& value) {
    Set(id, value);
}

void PropertyBlock::SetTexture(PropertyId id, Shared<Texture> value) {
    Set(id, std::move(value));
}

void PropertyBlock::Clear() {
    m_entries.clear();
}

const PropertyValue* PropertyBlock::Find(PropertyId id) const {
    const auto entry = std::ranges::find(m_entries, id, &Entry::id);
    return entry != m_entries.end() ? &entry->value : nullptr;
}

void PropertyBlock::Set(PropertyId id, PropertyValue value) {
    // Keeps to one entry for each id. The new value may be of another kind, and a texture that it
    // replaces loses this holder.
    if (const auto entry = std::ranges::find(m_entries, id, &Entry::id); entry != m_entries.end()) {
        entry->value = std::move(value);
    } else {
        m_entries.push_back({id, std::move(value)});
    }
}

bool KeywordSet::Has(PropertyId keyword) const {
    return std::ranges::find(m_keywords, keyword) != m_keywords.end();
}

void KeywordSet::Set(PropertyId keyword, bool on) {
    // Erasing first keeps a keyword from being listed twice when it is switched on again.
    std::erase(m_keywords, keyword);
    if (on) {
        m_keywords.push_back(keyword);
    }
}

}  // namespace engine
