#pragma once

#include "config/table/raw_data.h"
#include "engine/math/color.h"

namespace ConfigData {

/// Once the row is loaded, only `hash` and `color` hold anything.
struct shaderconfig_color {
    static const Columns& Fields();
    void Read(RawFile& file);

    std::string name;
    /// r, g, b and perhaps a, from 0 to 255.
    std::vector<float> value;

    /// The shader property's id.
    int hash = 0;
    engine::Color color;
};

/// Once the row is loaded, `hash` stands for the name.
struct shaderconfig_floats {
    static const Columns& Fields();
    void Read(RawFile& file);

    std::string name;
    float value = 0;

    /// The shader property's id.
    int hash = 0;
};

/// A shader with its settings, under the name that bodies, parts and monsters ask for.
struct shaderconfig : RawData<std::string> {
    static const TableLayout& Layout();
    void Read(RawFile& file);
    void DoneRead();

    std::string name;
    std::string postfix;
    bool supportAlphaModifier = false;
    std::vector<std::string> textures;
    std::vector<shaderconfig_color> colors;
    std::vector<shaderconfig_floats> floats;
};

/// A shader that is swapped for another when a model is shown in the UI.
struct uishaderreplayconfig : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);

    std::string defaultKey;
    std::string replayKey;
};

}  // namespace ConfigData
