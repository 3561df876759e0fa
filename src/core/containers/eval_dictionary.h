#pragma once

#include "engine/base/delegate.h"
#include "engine/base/ordered_map.h"

namespace GameCore {

/// A map that works out the values it lacks, once each.
template <class Key, class T>
class EvalDictionary : public engine::OrderedMap<Key, T> {
public:
    using EvalDelegate = engine::Delegate<T(const Key&)>;

    explicit EvalDictionary(EvalDelegate evaluate = {}) : m_evaluate(std::move(evaluate)) {}

    /// Without a callback, a missing key gives T's zero and is not stored.
    T Eval(const Key& key) {
        if (const T* known = this->Find(key)) {
            return *known;
        }
        return m_evaluate ? this->Set(key, m_evaluate(key)) : T{};
    }

    /// For a map from keys to keys that is optional: without one, a key stands for itself.
    static Key Eval(EvalDictionary* dictionary, const Key& key) {
        return dictionary ? dictionary->Eval(key) : key;
    }

private:
    EvalDelegate m_evaluate;
};

}  // namespace GameCore
