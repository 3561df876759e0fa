#include "resources/holders/asset_ref_loader.h"

#include "engine/scene/type.h"

namespace Loaders {

REGISTER_CLASS(AssetRefGameObjectLoaderMono, engine::Component);
REGISTER_CLASS(AssetRefMaterialLoaderMono, engine::Component);

}  // namespace Loaders
