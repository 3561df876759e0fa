/*
 * Moves a grid between its binary file, memory and JSON. Read and Write go through the same fields
 * in the same order, with no names or tags in the data, so a change to one needs the same change
 * in the other and in kNodeSize. WriteToJson is a one-way export with rounded heights.
 */
#include "scene/grid/as_node_info.h"

#include <cmath>

#include "core/io/raw_file.h"
#include "engine/assets/json.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/io/files.h"

namespace AStarPathFinder {

// Header fields go straight into the members, while nodes are gathered apart. An IoError can
// therefore leave a new header beside the earlier nodeArray, so a caller should drop the list
// after a throw.
void ASNodeInfoList::Read(ConfigData::RawFile& file) {
    const std::int32_t version = file.ReadInt();
    if (version != FileVersion) {
        engine::LogError("File version not match {0} {1} {2}", version, FileVersion, file.FileName());
        return;
    }
    unitLength = file.ReadFloat();
    numCol = file.ReadInt();
    numRow = file.ReadInt();
    walkableNum = file.ReadInt();
    const std::int32_t count = file.ReadInt();
    if (count < 1) {
        return;
    }
    // The count comes from the file, so it is checked before memory is reserved for it. With 100
    // bytes left, 100 / 24 allows 4 nodes, and a count of 5 throws.
    if (count > file.BytesLeft() / kNodeSize) {
        throw engine::IoError("read excess sys={0} nodes={1} where={2}", file.FileName(), count, file.Tell());
    }
    std::vector<ASNodeInfo> nodes(static_cast<std::size_t>(count));
    for (ASNodeInfo& node : nodes) {
        node.x = file.ReadInt();
        node.y = file.ReadFloat();
        node.z = file.ReadInt();
        node.prop = file.ReadInt();
        node.areaID = file.ReadInt();
        node.eventID = file.ReadInt();
    }
    nodeArray = std::move(nodes);
    // Bytes left after the last node are only logged; the nodes already read stay in use.
    if (!file.EndOfFile()) {
        engine::LogError("RawFile error {0}", file.FileName());
    }
}

void ASNodeInfoList::Write(ConfigData::RawFile& file) const {
    file.WriteInt(FileVersion);
    file.WriteFloat(unitLength);
    file.WriteInt(numCol);
    file.WriteInt(numRow);
    file.WriteInt(walkableNum);
    file.WriteInt(static_cast<std::int32_t>(nodeArray.size()));
    for (const ASNodeInfo& node : nodeArray) {
        file.WriteInt(node.x);
        file.WriteFloat(node.y);
        file.WriteInt(node.z);
        file.WriteInt(node.prop);
        file.WriteInt(node.areaID);
        file.WriteInt(node.eventID);
    }
}

float ASNodeInfoList::ConvertToDecimal(float value) {
    return static_cast<float>(std::round(static_cast<double>(value) * 10000) / 10000);
}

void ASNodeInfoList::WriteToJson(const std::string& file_name) const {
    engine::JsonValue nodes = engine::JsonValue::List();
    for (const ASNodeInfo& node : nodeArray) {
        nodes.Add(engine::JsonValue::Record()
                      .Set("x", node.x)
                      .Set("y", ConvertToDecimal(node.y))
                      .Set("z", node.z)
                      .Set("prop", node.prop)
                      .Set("areaID", node.areaID)
                      .Set("eventID", node.eventID));
    }
    engine::JsonValue list = engine::JsonValue::Record();
    list.Set("unitLength", unitLength)
        .Set("numCol", numCol)
        .Set("numRow", numRow)
        .Set("walkableNum", walkableNum)
        .Set("nodeArray", std::move(nodes));
    engine::ReplaceFile(file_name, engine::AsBytes(list.Dump()));
}

}  // namespace AStarPathFinder
