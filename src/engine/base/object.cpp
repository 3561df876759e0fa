/*
 * Gives objects ids that can still be checked once the object is gone. A table keeps a slot and a
 * generation for each index, and an id is alive while its generation equals the table's. An object
 * takes a slot when its id is first asked for; retiring it raises the generation, so older ids
 * stop matching before the slot is reused.
 */
#include "engine/base/object.h"

#include <cstdlib>
#include <string_view>
#include <vector>

#include <cxxabi.h>

#include "engine/base/error.h"
#include "engine/base/immortal.h"
#include "engine/base/text/text.h"

namespace engine {
namespace {

constexpr std::uint32_t kFirstGeneration = 1;
/// What an object answers that was retired before anybody asked for its id.
constexpr ObjectId kRetiredId{0, kFirstGeneration + 1};

struct Slot {
    Object* object = nullptr;
    int instance_id = 0;
};

struct SlotTable {
    // Entry 0 stays at generation 1, which neither the empty id {0, 0} nor kRetiredId {0, 2}
    // matches.
    std::vector<std::uint32_t> generations{kFirstGeneration};
    std::vector<Slot> slots{1};
    std::vector<std::uint32_t> vacant;
    int last_instance_id = 0;

    ObjectId Take(Object* object) {
        if (vacant.empty()) {
            vacant.push_back(static_cast<std::uint32_t>(slots.size()));
            slots.emplace_back();
            generations.push_back(kFirstGeneration);
            // push_back may have moved the array that IsAlive reads through this pointer.
            detail::g_generations = generations.data();
        }
        const std::uint32_t index = vacant.back();
        vacant.pop_back();
        slots[index] = {object, ++last_instance_id};
        return {index, generations[index]};
    }

    void Vacate(std::uint32_t index) {
        slots[index] = {};
        ++generations[index];
        vacant.push_back(index);
    }
};

}  // namespace

// Lets IsAlive answer for empty and retired ids before the table exists: until the first Take, ids
// have index 0.
constinit const std::uint32_t* detail::g_generations = &kFirstGeneration;

void detail::ThrowEmptyReference() {
    throw NullError("an object is needed here, but there is none");
}

void detail::ThrowDeadReference() {
    throw NullError("the object has been destroyed");
}

void detail::ThrowMissingPart(const std::string& owner, const std::type_info& part) {
    throw NullError("{0} has no {1}", owner, BareClassName(part));
}

Object::~Object() {
    Retire();
}

ObjectId Object::TakeId() const {
    m_id = Immortal<SlotTable>().Take(const_cast<Object*>(this));
    return m_id;
}

int Object::InstanceId() const {
    return Id().IsAlive() ? Immortal<SlotTable>().slots[m_id.index].instance_id : 0;
}

std::string Object::ClassName() const {
    return BareClassName(typeid(*this));
}

std::string Object::ToString() const {
    return ClassName();
}

Object* Object::Find(ObjectId id) {
    return id.IsAlive() ? Immortal<SlotTable>().slots[id.index].object : nullptr;
}

void Object::Retire() {
    // No slot was taken. The generation of kRetiredId is not 0, so Id will not take one later.
    if (m_id.index == 0) {
        m_id = kRetiredId;
    } else if (m_id.IsAlive()) {
        // Only for a live id: the destructor retires again after an early Retire, and a second
        // Vacate would list the slot as vacant twice.
        Immortal<SlotTable>().Vacate(m_id.index);
    }
}

std::string FullClassName(const std::type_info& type) {
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    const std::string_view name = demangled ? demangled.get() : type.name();
    return ReplaceAll(ReplaceAll(name, "(anonymous namespace)::", ""), "::", ".");
}

std::string BareClassName(const std::type_info& type) {
    const std::string name = FullClassName(type);
    // Searching back from the first '<' skips dots in template arguments:
    // "engine.List<engine.Node>" gives "List<engine.Node>".
    const auto dot = name.rfind('.', name.find('<'));
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

}  // namespace engine
