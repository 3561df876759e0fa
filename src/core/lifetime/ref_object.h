#pragma once

#include "engine/base/handle.h"

namespace GameCore {

/// Something that its users count by hand. Derive from it virtually.
class IRef {
public:
    virtual ~IRef() = default;
    virtual void Retain() = 0;
    virtual void Release() = 0;
};

/// A counted object, made with MakeShared. The count is behaviour, not ownership: it starts at 0, may go
/// negative, and the step from 1 to 0 calls DeleteSelf, which frees no memory.
class RefObject : public engine::Object, public virtual IRef {
public:
    RefObject() = default;
    RefObject(const RefObject&) = delete;
    RefObject& operator=(const RefObject&) = delete;

    void Retain() override { ++m_referenced_count; }
    void Release() override;
    /// Hands one count to the memory manager, which releases it a tenth of a second later at the earliest.
    void AutoRelease();
    int ReferencedCount() const { return m_referenced_count; }

    /// Gives back what the object stands for. It may drop the object's last owner.
    virtual void DeleteSelf() = 0;

private:
    int m_referenced_count = 0;
};

}  // namespace GameCore
