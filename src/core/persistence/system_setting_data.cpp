/*
 * Carries the settings to and from a RawFile by walking ForEachField, with one ReadField and one
 * WriteField overload for each type of field. Both directions share that walk, so they cannot fall
 * out of step.
 */
#include "core/persistence/system_setting_data.h"

#include "core/io/raw_file.h"

namespace LocalPersistences {
namespace {

using ConfigData::RawFile;

void ReadField(RawFile& file, bool& field) {
    field = file.ReadBool();
}

void ReadField(RawFile& file, std::uint8_t& field) {
    field = file.ReadByte();
}

void ReadField(RawFile& file, std::int16_t& field) {
    field = file.ReadShort();
}

void WriteField(RawFile& file, bool field) {
    file.WriteBool(field);
}

void WriteField(RawFile& file, std::uint8_t field) {
    file.WriteByte(field);
}

void WriteField(RawFile& file, std::int16_t field) {
    file.WriteShort(field);
}

}  // namespace

void SystemSettingData::Read(RawFile& file) {
    // The name is ignored: a field is known by its position alone.
    ForEachField([&](std::string_view, auto member) { ReadField(file, this->*member); });
}

void SystemSettingData::Write(RawFile& file) const {
    ForEachField([&](std::string_view, auto member) { WriteField(file, this->*member); });
}

}  // namespace LocalPersistences
