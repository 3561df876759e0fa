#pragma once

namespace EntityModule {

/// A creature's small module that is told when the creature goes back to its pool. The creature lists the
/// modules that implement it in the order it makes them, and tells them in that order.
class IEntityModule {
public:
    virtual ~IEntityModule() = default;

    virtual void OnRecycle() = 0;
};

}  // namespace EntityModule
