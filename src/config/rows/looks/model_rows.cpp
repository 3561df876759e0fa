/*
 * Ties the tables for bodies, attached parts and display effects to their row types. The column
 * lists here and the fields in the header have to agree by name, since each list refers to members
 * of the type. None of the types declares a DoneRead, so their jsonData remains unparsed text.
 */
#include "config/rows/looks/model_rows.h"

#include "config/table/declare_layout.h"

namespace ConfigData {

// A record inside other rows, with neither id nor path of its own. The Effects columns are lists
// of it, so its layout affects each table that has one.
RECORD_LAYOUT(strIntData, sval, ival);

// Body rows carry placement, bounds and hit sizes, which the part tables below do not have.
// charModelInfo inherits these fields and exposes some of them to the model code.
TABLE_LAYOUT(charactermodelconfig, "config/rawdata/charactermodelconfig", "d9def53566dd7a71e4c61f0c583b4ba7",
             id, AssetbundleName, SkinAB, Material, Components, ShaderConfigName, Effects, Position, Rotation,
             Scale, UIAssetbundleName, Bounds, ShadowScale, HitRadius, HitHeight, ModelNomalize, UIBodyOffset,
             SelectionType, DropNodesOnLoad, ChangeBodyAction, scenePlaceHolder, guiPlaceHolder, jsonData);

// The part table with a SkinAB column, which AttachmentRow needs for GetSkinName.
TABLE_LAYOUT(attachmentConfig, "config/rawdata/attachmentConfig", "1d2362dc34a2caf3cc34fc2ac07d550f", id,
             AssetbundleName, SkinAB, Material, ShaderConfigName, HPName, HideOther, icon, Effects, jsonData);

// Has RelationCom where the five tables after it have HPName, which is why it does not derive from
// AttachmentPartRow.
TABLE_LAYOUT(attachmentcommonconfig, "config/rawdata/attachmentcommonconfig",
             "0fd118b9b5430d140565a398c05ff2e4", id, AssetbundleName, Material, ShaderConfigName, RelationCom,
             HideOther, icon, Effects);

// This and the next four tables have identical columns and the same third argument. Their fields
// sit in AttachmentPartRow, but each type declares its own Layout and Read, so a new shared column
// has to be added to all five lists.
TABLE_LAYOUT(attachmentfaceconfig, "config/rawdata/attachmentfaceconfig", "4a47dad43d14913033918b6e412ff554",
             id, AssetbundleName, Material, ShaderConfigName, HPName, HideOther, icon, Effects);

TABLE_LAYOUT(attachmenthairconfig, "config/rawdata/attachmenthairconfig", "4a47dad43d14913033918b6e412ff554",
             id, AssetbundleName, Material, ShaderConfigName, HPName, HideOther, icon, Effects);

TABLE_LAYOUT(attachmenthatconfig, "config/rawdata/attachmenthatconfig", "4a47dad43d14913033918b6e412ff554",
             id, AssetbundleName, Material, ShaderConfigName, HPName, HideOther, icon, Effects);

TABLE_LAYOUT(attachmentweaponconfig, "config/rawdata/attachmentweaponconfig",
             "4a47dad43d14913033918b6e412ff554", id, AssetbundleName, Material, ShaderConfigName, HPName,
             HideOther, icon, Effects);

TABLE_LAYOUT(attachmentwingconfig, "config/rawdata/attachmentwingconfig", "4a47dad43d14913033918b6e412ff554",
             id, AssetbundleName, Material, ShaderConfigName, HPName, HideOther, icon, Effects);

TABLE_LAYOUT(zhibaomodelconfig, "config/rawdata/zhibaomodelconfig", "400fd533cad52267ed82f216ff9e7472", id,
             RevolvePos, RevolveVel, RotateVel, ModelRotate, ModelScale, ModelNum, ShowTime, jsonData);

TABLE_LAYOUT(wingshowconfig, "config/rawdata/wingshowconfig", "0c5807ba13cee1604ce943d8bf449dab", id,
             ShowTime, isNeedFade, jsonData);

TABLE_LAYOUT(haloconfig, "config/rawdata/haloconfig", "9d150e3defa9e9b7f127e7d8fba9174c", id, appearance,
             jsonData);

// Same columns as haloconfig but a separate type and path, so a halo and a rune may have the same
// id without clashing.
TABLE_LAYOUT(runeconfig, "config/rawdata/runeconfig", "9d150e3defa9e9b7f127e7d8fba9174c", id, appearance,
             jsonData);

TABLE_LAYOUT(characterinuidisplayconfig, "config/rawdata/characterinuidisplayconfig",
             "2efd7f99b47070f6f9e9b8fa3bf31a08", id, jsonData);

TABLE_LAYOUT(innershow_config, "config/rawdata/innershow_config", "5517787246be9ac53a0329c52a142668", id,
             assetbundle, enableMirror, enableBloom, enableTouch, rotationSpeed, reverseRotation,
             autoRotation, jsonData);

}  // namespace ConfigData
