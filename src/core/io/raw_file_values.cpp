#include "core/io/raw_file_values.h"

#include "engine/math/rotation.h"
#include "engine/scene/transform.h"

namespace ConfigData::RawFileReader {

// Braces, because only they evaluate from left to right.

engine::Vector2 ReadVector2(RawFile& file) {
    return {file.ReadFloat(), file.ReadFloat()};
}

engine::Vector3 ReadVector3(RawFile& file) {
    return {file.ReadFloat(), file.ReadFloat(), file.ReadFloat()};
}

engine::Vector4 ReadVector4(RawFile& file) {
    return {file.ReadFloat(), file.ReadFloat(), file.ReadFloat(), file.ReadFloat()};
}

engine::Quaternion ReadQuaternion(RawFile& file) {
    return engine::FromEuler(ReadVector3(file));
}

void ReadTransform(RawFile& file, engine::Transform& transform) {
    const engine::Vector3 position = ReadVector3(file);
    const engine::Quaternion rotation = ReadQuaternion(file);
    const engine::Vector3 scale = ReadVector3(file);
    transform.SetLocalPose(position, rotation, scale);
}

}  // namespace ConfigData::RawFileReader

namespace ConfigData::RawFileWritter {

void Write(RawFile& file, int value) {
    file.WriteInt(value);
}

void Write(RawFile& file, bool value) {
    file.WriteBool(value);
}

void Write(RawFile& file, float value) {
    file.WriteFloat(value);
}

void Write(RawFile& file, std::string_view value) {
    file.WriteString(value);
}

void Write(RawFile& file, const char* value) {
    file.WriteString(value ? value : "");
}

void Write(RawFile& file, engine::Vector2 value) {
    file.WriteFloat(value.x);
    file.WriteFloat(value.y);
}

void Write(RawFile& file, engine::Vector3 value) {
    Write(file, engine::Vector2(value));
    file.WriteFloat(value.z);
}

void Write(RawFile& file, engine::Vector4 value) {
    Write(file, engine::Vector3(value));
    file.WriteFloat(value.w);
}

void Write(RawFile& file, engine::Quaternion value) {
    Write(file, engine::ToEuler(value));
}

void Write(RawFile& file, const engine::Transform& transform) {
    Write(file, transform.LocalPosition());
    Write(file, transform.LocalRotation());
    Write(file, transform.LocalScale());
}

}  // namespace ConfigData::RawFileWritter
