#pragma once

#include "engine/scene/component.h"
#include "update/zip/uncompress_manager.h"

namespace UpdateSystem {

/// Owns the process's unzip worker: delivers its results every frame, and joins it at the shutdown.
class CDNManager : public engine::Component {
public:
    /// Added to the manager root on first use. Raises when there is none.
    static CDNManager& getInstance();

    UncompressManager& UncompressMgr() { return m_uncompress; }

private:
    void FrameStep() override { m_uncompress.OnUpdate(); }
    void WillDestroy() override { m_uncompress.End(); }

    UncompressManager m_uncompress;
};

}  // namespace UpdateSystem
