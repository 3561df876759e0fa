/*
 * Looks up the appearance of a mount by the mount's id, in a table that the model itself owns.
 */
#pragma once

#include "config/rows/looks/mount_rows.h"
#include "config/table/raw_data_dictionary.h"
#include "core/lifetime/singleton.h"

namespace ConfigData {

class MountModel : public GameCore::Singleton<MountModel> {
public:
    mountappearanceconf* GetMountConfig(int mount_id) const { return m_appearances.Get(mount_id); }

private:
    RawDataIntDictionary<mountappearanceconf> m_appearances;
};

}  // namespace ConfigData
