#pragma once

#include <vector>

#include "scene/loading/map_manager.h"
#include "scene/loading/map_res_info.h"

namespace GameEffects {

/// A reference to one ground list of the current map, which the map owns: it reads as none once that map's
/// resource node is gone, and dropping it leaves the map's list as it is.
template <class Row>
class GroundRows {
public:
    using Member = SceneMap::GroundList<Row> SceneMap::MapResInfo::*;

    explicit GroundRows(Member member) : m_member(member) {}

    /// The current map's list, when there is a map.
    void Take() {
        const auto maps = SceneMap::MapManager::Instance();
        m_map = maps ? maps->GetMapResInfo() : nullptr;
    }
    void Drop() { m_map = nullptr; }
    /// None without a map, without the list, or once the map's node is gone.
    const std::vector<Row>* Rows() const {
        if (!m_map) {
            return nullptr;
        }
        const SceneMap::GroundList<Row>& list = (*m_map).*m_member;
        return list ? &*list : nullptr;
    }
    /// The row, or none for an index outside the list.
    const Row* At(int index) const {
        const std::vector<Row>* rows = Rows();
        return rows && index >= 0 && static_cast<std::size_t>(index) < rows->size()
                   ? &(*rows)[static_cast<std::size_t>(index)]
                   : nullptr;
    }

private:
    Member m_member;
    engine::Handle<SceneMap::MapResInfo> m_map;
};

}  // namespace GameEffects
