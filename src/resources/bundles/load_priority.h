#pragma once

namespace AssetBundleBuilder {

/// How urgent a bundle load is. Waiting loads start in this order, and equal ones in the order asked for.
enum class eABLoadPriority {
    /// Opened inside the call, when the bundle is on the device and no other load is fetching it.
    eSync = 1,
    /// Starts at once, however many loads are running.
    eImportant,
    eHigh,
    eMid,
    eLow,
    eLowest,
    _eDownload,
};

}  // namespace AssetBundleBuilder
