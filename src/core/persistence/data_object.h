#pragma once

#include <string>

#include "engine/base/handle.h"

namespace ConfigData {
class RawFile;
}

namespace LocalPersistences {

/// A typed record of the persistence store. Its body carries no length: Read must take all that Write gave.
class DataObject : public engine::Object {
public:
    explicit DataObject(std::string type = "DataObject") : m_type(std::move(type)) {}

    /// The name under which its factory is registered.
    const std::string& DBType() const { return m_type; }

    virtual void Read(ConfigData::RawFile& /*file*/) {}
    virtual void Write(ConfigData::RawFile& /*file*/) const {}

private:
    std::string m_type;
};

}  // namespace LocalPersistences
