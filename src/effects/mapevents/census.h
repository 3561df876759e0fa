#pragma once

namespace GameEffects {

/// Counts the objects of one class from construction to destruction, destroyed or not yet freed: while it
/// reads 0, no search of the scene can find one, and a caller may skip the search.
template <class T>
class Census {
public:
    static int Count() { return s_count; }

protected:
    Census() { ++s_count; }
    Census(const Census&) { ++s_count; }
    Census& operator=(const Census&) = default;
    ~Census() { --s_count; }

private:
    static inline int s_count = 0;
};

}  // namespace GameEffects
