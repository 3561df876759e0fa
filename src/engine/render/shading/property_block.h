#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/handle.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {

class Texture;

/// The process-wide number of a shader property's or keyword's name, from 1 up. Making one from a name costs
/// a hash look-up, so code that runs every frame keeps it.
class PropertyId {
public:
    PropertyId(int number = 0) : m_number(number) {}
    PropertyId(std::string_view name);
    PropertyId(const char* name) : PropertyId(std::string_view(name)) {}
    PropertyId(const std::string& name) : PropertyId(std::string_view(name)) {}

    int Number() const { return m_number; }
    /// Empty for a number that no name has.
    const std::string& Name() const;

    friend bool operator==(PropertyId, PropertyId) = default;

private:
    int m_number;
};

/// Floats, colours and vectors are all kept as vectors, a float in x.
using PropertyValue = std::variant<Vector4, Matrix4, Shared<Texture>>;

/// Values for shader properties. A property that has no value of the kind asked for reads as zero or none.
class PropertyBlock {
public:
    PropertyBlock();
    PropertyBlock(const PropertyBlock& other);
    PropertyBlock& operator=(const PropertyBlock& other);
    virtual ~PropertyBlock();

    float GetFloat(PropertyId id) const { return GetVector(id).x; }
    Color GetColor(PropertyId id) const;
    Vector4 GetVector(PropertyId id) const;
    Shared<Texture> GetTexture(PropertyId id) const;

    void SetFloat(PropertyId id, float value);
    void SetColor(PropertyId id, Color value);
    void SetVector(PropertyId id, Vector4 value);
    void SetMatrix(PropertyId id, const Matrix4& value);
    void SetTexture(PropertyId id, Shared<Texture> value);

    bool IsEmpty() const { return m_entries.empty(); }
    void Clear();

    /// Null when the property has no value. Valid until the next change.
    virtual const PropertyValue* Find(PropertyId id) const;

private:
    struct Entry {
        PropertyId id;
        PropertyValue value;
    };

    void Set(PropertyId id, PropertyValue value);

    // A handful of entries: searching them in order beats any map.
    std::vector<Entry> m_entries;
};

/// The keywords that are switched on. Each selects a variant of the shaders that declare it.
class KeywordSet {
public:
    bool Has(PropertyId keyword) const;
    void Set(PropertyId keyword, bool on);

private:
    std::vector<PropertyId> m_keywords;
};

}  // namespace engine
