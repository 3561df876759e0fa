/*
 * Registers both loader components directly under engine::Component, leaving out the template they
 * derive from.
 */
#include "resources/holders/asset_ref_loader.h"

#include "engine/scene/types/type.h"

namespace Loaders {

REGISTER_CLASS(AssetRefGameObjectLoaderMono, engine::Component);
REGISTER_CLASS(AssetRefMaterialLoaderMono, engine::Component);

}  // namespace Loaders
