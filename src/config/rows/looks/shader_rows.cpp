/*
 * Reads the shader tables and turns their authored values into the form kept at run time. Once
 * Read has filled a shaderconfig, its DoneRead scales the colours to the range 0 to 1 and swaps
 * property names for ids, emptying the strings and lists it has used up.
 */
#include "config/rows/looks/shader_rows.h"

#include <utility>

#include "config/table/declare_layout.h"
#include "engine/base/error.h"
#include "engine/render/shading/property_block.h"

namespace ConfigData {
namespace {

constexpr float oneOver255 = 1.0f / 255;

}  // namespace

RECORD_LAYOUT(shaderconfig_color, name, value);
RECORD_LAYOUT(shaderconfig_floats, name, value);

TABLE_LAYOUT(shaderconfig, "config/rawdata/shaderconfig", "5e3222b3e6b5981a0b93f1a7f2afae12", id, name,
             postfix, supportAlphaModifier, textures, colors, floats);

TABLE_LAYOUT(uishaderreplayconfig, "config/rawdata/uishaderreplayconfig", "59e638de485d0b72673fa5a70d3139cc",
             id, defaultKey, replayKey);

void shaderconfig::DoneRead() {
    for (shaderconfig_color& entry : colors) {
        const std::vector<float> channels = std::exchange(entry.value, {});
        // Checked while the name is still in the entry, so that the error can quote it.
        if (channels.size() < 3) {
            throw engine::FormatError("shaderconfig {0}: the colour {1} needs three numbers", id, entry.name);
        }
        // Without a fourth number the colour is opaque: 255, 0, 51 becomes 1, 0, 0.2 with alpha 1.
        const float alpha = channels.size() > 3 ? channels[3] * oneOver255 : 1;
        entry.color = {channels[0] * oneOver255, channels[1] * oneOver255, channels[2] * oneOver255, alpha};
        entry.hash = engine::PropertyId(std::exchange(entry.name, {})).Number();
    }
    for (shaderconfig_floats& entry : floats) {
        entry.hash = engine::PropertyId(std::exchange(entry.name, {})).Number();
    }
}

}  // namespace ConfigData
