#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>

namespace engine {

/// Names one object for as long as it lives, and nothing afterwards.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool IsAlive() const;

    friend auto operator<=>(const ObjectId&, const ObjectId&) = default;
};

/// The base of whatever handles, values, listeners and scripts can refer to: nodes, components, assets,
/// services and plain records. It says nothing about who owns the object. A copy is a new identity.
///
/// An object takes its id when the first handle to it is made. Ids belong to the main thread.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) : std::enable_shared_from_this<Object>() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    /// Inline: handles, listeners and lookups ask for ids all the time, and only the first ask takes one.
    ObjectId Id() const {
        if (m_id.index == 0 && m_id.generation == 0) [[unlikely]] {
            return TakeId();
        }
        return m_id;
    }
    /// A positive number that no other object of this process has had.
    int InstanceId() const;
    /// The run-time class without its namespace.
    std::string ClassName() const;
    /// What the object reads as in a formatted text. The class name unless overridden.
    virtual std::string ToString() const;

    /// The object with this id, or null when it is gone.
    static Object* Find(ObjectId id);

protected:
    /// Kills every handle to the object, present and future, ahead of its destructor.
    void Retire();

private:
    ObjectId TakeId() const;

    mutable ObjectId m_id;
};

/// A C++ class name with dots for "::", such as "GameDLL.UpdateScript".
std::string FullClassName(const std::type_info& type);
std::string BareClassName(const std::type_info& type);

namespace detail {

/// By index. Entry 0 is the empty id's and never matches.
extern constinit const std::uint32_t* g_generations;

[[noreturn]] void ThrowEmptyReference();
[[noreturn]] void ThrowDeadReference();
[[noreturn]] void ThrowMissingPart(const std::string& owner, const std::type_info& part);

}  // namespace detail

inline bool ObjectId::IsAlive() const {
    return detail::g_generations[index] == generation;
}

}  // namespace engine
