#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/base/handle.h"

namespace engine {

/// Content that is loaded once and shared. Always owned through Shared; it outlives the bundle it came from.
///
/// A data asset is a subclass with REGISTER_CLASS(Class, engine::Asset) and described fields, which an
/// ".asset" entry names by its "type".
class Asset : public Object {
public:
    Asset();
    explicit Asset(std::string name);
    Asset(const Asset& other);
    Asset& operator=(const Asset&) = default;
    ~Asset() override;

    /// How many assets exist in the process.
    static int LiveCount();
    /// Calls `visit` for every asset in the process. `visit` must make and free no asset.
    static void ForEachLive(const std::function<void(const Asset&)>& visit);

    /// What it holds in memory, itself included, in bytes: an estimate from what it keeps on the CPU side.
    virtual std::size_t RuntimeMemorySize() const;

    const std::string& Name() const { return m_name; }
    /// The bundle goes on finding the asset by the name it had there.
    virtual void SetName(std::string name) { m_name = std::move(name); }
    std::string ToString() const override;

    /// Gives up the content although owners are left: they keep an empty shell, and handles and script
    /// references to it die.
    void Discard();
    bool IsDiscarded() const { return m_discarded; }

    /// Keeps these alive for as long as this asset lives, for fields that only hold a handle into them.
    void KeepAlive(std::span<const Shared<Asset>> assets);

protected:
    /// Frees what is worth freeing. The object must stay safe to use.
    virtual void WillDiscard() {}

private:
    std::string m_name;
    std::vector<Shared<Asset>> m_kept;
    bool m_discarded = false;
};

using Assets = std::vector<Shared<Asset>>;

}  // namespace engine
