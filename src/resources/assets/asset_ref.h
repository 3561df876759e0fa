#pragma once

#include <string>

#include "core/lifetime/ref_object.h"

namespace Loaders {

/// The counted handle of the assets taken from one bundle. Whoever keeps an asset that a load delivered
/// retains its handle inside the callback, usually by giving it to a holder.
class IAssetRef : public virtual GameCore::IRef {
public:
    virtual int ReferencedCount() const = 0;
    /// The bundle's name.
    virtual const std::string& name() const = 0;
    /// Callers clear it when an asset has arrived for a user that is still alive. The asset cache's
    /// handles read false and ignore it: their counts alone decide.
    virtual bool unloadFlag() const { return false; }
    virtual void SetUnloadFlag(bool /*flag*/) {}
};

using AssetRef = engine::Shared<IAssetRef>;

}  // namespace Loaders
