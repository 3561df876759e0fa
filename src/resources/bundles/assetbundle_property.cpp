/*
 * Reads and writes the table of bundle properties, and keeps two extracts of it in memory: the
 * rows to load at boot and the names of static bundles. The file is a row count followed by the
 * rows, whose fields have no tags, so they are known by their order alone. StartupApplication
 * fills both extracts, and the queries answer from them without touching the file.
 */
#include "resources/bundles/assetbundle_property.h"

#include <algorithm>
#include <iterator>

#include "core/io/data_loader.h"
#include "core/io/game_path.h"
#include "core/io/serializer.h"
#include "engine/io/files.h"

namespace AssetBundleBuilder {
namespace {

// The calls must stay in the same order as those in WriteRow. A field added to one needs the same
// place in the other, and files written before that no longer fit.
AssetbundleProp ReadRow(GameCore::DeSerialzer& file) {
    AssetbundleProp row;
    row.abname = file.ReadString();
    row.assetName = file.ReadString();
    row.bootLoad = file.ReadBool();
    row.isStatic = file.ReadBool();
    row.bootRoot = file.ReadString();
    row.type = static_cast<AssetbundleProp::eType>(file.ReadInt());
    row.isImportent = file.ReadBool();
    return row;
}

void WriteRow(GameCore::Serialzer& file, const AssetbundleProp& row) {
    file.WriteString(row.abname);
    file.WriteString(row.assetName);
    file.WriteBool(row.bootLoad);
    file.WriteBool(row.isStatic);
    file.WriteString(row.bootRoot);
    file.WriteInt(static_cast<int>(row.type));
    file.WriteBool(row.isImportent);
}

}  // namespace

void AssetbundleProperty::StartupApplication() {
    // Reads first and clears afterwards, so a file that raises leaves the boot list as it was. The
    // static names are only added to, which keeps those from MarkAssetBundleStatic.
    const Rows rows = Read(ConfigData::DataLoader::ReadData(GameCore::GamePath::WritablePath(), cDataPath));
    m_boot.clear();
    for (const AssetbundleProp& row : rows) {
        if (row.isStatic) {
            m_static.insert(row.abname);
        }
        if (row.bootLoad) {
            m_boot.push_back(row);
        }
    }
}

AssetbundleProperty::Rows AssetbundleProperty::BootRows(bool important) const {
    Rows rows;
    std::ranges::copy_if(m_boot, std::back_inserter(rows),
                         [important](const AssetbundleProp& row) { return row.isImportent == important; });
    return rows;
}

bool AssetbundleProperty::IsAssetbundleStatic(const std::string& name) {
    return Instance().m_static.contains(name);
}

void AssetbundleProperty::MarkAssetBundleStatic(const std::string& name) {
    Instance().m_static.insert(name);
}

AssetbundleProperty::Rows AssetbundleProperty::Read(engine::Bytes content) {
    if (content.empty()) {
        return {};
    }
    GameCore::DeSerialzer file;
    file.SetData(std::move(content));

    Rows rows;
    std::unordered_set<std::string> names;
    for (int left = file.ReadInt(); left > 0; --left) {
        rows.push_back(ReadRow(file));
        // The insert reports false for a name seen before, so the second row of a bundle raises,
        // even if it equals the first.
        if (!names.insert(rows.back().abname).second) {
            throw engine::KeyError("{0} has two rows for '{1}'", cDataPath, rows.back().abname);
        }
    }
    return rows;
}

void AssetbundleProperty::Write(const Rows& rows, const std::string& path) {
    GameCore::Serialzer file(0);
    file.WriteInt(static_cast<int>(rows.size()));
    for (const AssetbundleProp& row : rows) {
        WriteRow(file, row);
    }
    engine::ReplaceFile(path, file.GetBuffer());
}

}  // namespace AssetBundleBuilder
