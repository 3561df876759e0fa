#pragma once

#include "config/table/raw_data.h"

namespace ConfigData {

struct strIntData {
    static const Columns& Fields();
    void Read(RawFile& file);

    std::string sval;
    int ival = 0;
};

/// A body model. The model builder reads it as a charModelInfo.
struct charactermodelconfig : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);

    std::string AssetbundleName;
    std::string SkinAB;
    std::string Material;
    std::vector<int> Components;
    std::string ShaderConfigName;
    std::vector<strIntData> Effects;  ///< hard point and effect id
    std::vector<float> Position;
    std::vector<float> Rotation;
    std::vector<float> Scale;
    std::string UIAssetbundleName;
    std::vector<float> Bounds;  ///< capsule: x, y, z, radius, height and perhaps axis
    float ShadowScale = 0;      ///< 0 or less means 1
    float HitRadius = 0;        ///< 0 means the capsule's
    float HitHeight = 0;        ///< 0 means half the capsule's
    float ModelNomalize = 0;
    float UIBodyOffset = 0;
    int SelectionType = 0;
    std::vector<std::string> DropNodesOnLoad;
    int ChangeBodyAction = 0;
    std::vector<int> scenePlaceHolder;
    std::vector<int> guiPlaceHolder;
    std::string jsonData;
};

/// A part that is attached to a body. The model builder reads it as an attachmentInfo.
struct attachmentConfig : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);

    std::string AssetbundleName;
    std::string SkinAB;
    std::string Material;
    std::string ShaderConfigName;
    std::string HPName;
    std::string HideOther;
    int icon = 0;
    std::vector<strIntData> Effects;  ///< hard point and effect id
    std::string jsonData;
};

struct attachmentcommonconfig : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);

    std::string AssetbundleName;
    std::string Material;
    std::string ShaderConfigName;
    std::vector<int> RelationCom;
    std::string HideOther;
    int icon = 0;
    std::vector<strIntData> Effects;
};

/// The columns that the five tables below share.
struct AttachmentPartRow : RawData<int> {
    std::string AssetbundleName;
    std::string Material;
    std::string ShaderConfigName;
    std::string HPName;
    std::string HideOther;
    int icon = 0;
    std::vector<strIntData> Effects;
};

struct attachmentfaceconfig : AttachmentPartRow {
    static const TableLayout& Layout();
    void Read(RawFile& file);
};

struct attachmenthairconfig : AttachmentPartRow {
    static const TableLayout& Layout();
    void Read(RawFile& file);
};

struct attachmenthatconfig : AttachmentPartRow {
    static const TableLayout& Layout();
    void Read(RawFile& file);
};

struct attachmentweaponconfig : AttachmentPartRow {
    static const TableLayout& Layout();
    void Read(RawFile& file);
};

struct attachmentwingconfig : AttachmentPartRow {
    static const TableLayout& Layout();
    void Read(RawFile& file);
};

/// A treasure that revolves around its owner.
struct zhibaomodelconfig : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);

    std::vector<float> RevolvePos;
    int RevolveVel = 0;
    int RotateVel = 0;
    std::vector<float> ModelRotate;
    std::vector<float> ModelScale;
    int ModelNum = 0;
    std::vector<int> ShowTime;
    std::string jsonData;
};

struct wingshowconfig : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);

    std::vector<int> ShowTime;  ///< ms; the first is the time to appear
    bool isNeedFade = false;
    std::string jsonData;
};

struct haloconfig : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);

    std::vector<int> appearance;
    std::string jsonData;
};

struct runeconfig : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);

    std::vector<int> appearance;
    std::string jsonData;
};

struct characterinuidisplayconfig : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);

    std::string jsonData;
};

/// A stage on which the UI shows models.
struct innershow_config : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);

    std::string assetbundle;
    bool enableMirror = false;
    bool enableBloom = false;
    bool enableTouch = false;
    int rotationSpeed = 0;
    bool reverseRotation = false;
    bool autoRotation = false;
    std::string jsonData;
};

}  // namespace ConfigData
