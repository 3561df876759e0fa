#pragma once

#include "config/table/raw_data.h"

namespace ConfigData {

struct sceneconfig : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);

    int minlevel = 0;
    std::string scencename;
    int mapfilename = 0;
    int scenedataname = 0;  ///< the number of its data folder
    bool noSelectLine = false;
    std::vector<int> npc;
    std::vector<int> refreshList;
    int defaultDirection = 0;  ///< 0 keeps the player's facing
    std::vector<int> relive;
    std::vector<int> area;  ///< rows of sceneareaconfig
    std::vector<std::vector<int>> dynMove;
    std::vector<int> teleport;  ///< rows of teleportconfig
    std::vector<int> forbiddenitem;
    std::vector<int> forbiddenskill;
    int lootRange = 0;  ///< cm
    int lootCD = 0;     ///< ms
    int uilayout = 0;
    int music = 0;
    int musicBackup = 0;
    int musicInterval = 0;
    int camera_param_id = 0;  ///< a row of camera_config; scripts may change it
    int ui_type = 0;
    bool effect_switch = false;
    std::vector<int> map_rate;
    std::vector<int> map_offset;
    int map_Rot_offset = 0;
    int map_Rot = 0;
    std::string map_image_name;
    int map_icon_id = 0;
    std::string map_level_area;
    bool isShowMap = false;
    bool pathfindingSpeedup = false;
    bool isPlane = false;
    int relaxSceneId = 0;
    std::vector<int> preloadModelAssets;
    std::vector<int> preloadEffects;
    std::vector<int> cullRule;
    int resourceIndex = 0;
    bool field = false;
    std::string jsonData;
};

/// A region of a scene's region map.
struct sceneareaconfig : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);

    std::vector<int> ranges;
    std::vector<int> attributes;
    std::vector<float> color;  ///< r, g, b, a
    std::string jsonData;
};

struct areaattributeconfig : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);

    int type = 0;
    std::vector<int> paramlist;
    std::string jsonData;
};

struct scenecullrule : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);

    std::string name;
    int entityType = 0;
    int radius = 0;
    int maxCount = 0;
};

struct scenegroupconfig : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);

    int group = 0;
};

struct scenejumpaction : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);

    std::vector<int> jumpActionId;
    float switchTime = 0;
    int isRandom = 0;
    float hSpeed = 0;
    int startEffect = 0;
    int endEffect = 0;
    int playEndAct = 0;
};

/// The sound of footsteps on one kind of ground.
struct scenesoundindexconfig : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);

    std::vector<std::vector<int>> model_sound_map;  ///< pairs of model and sound index
    int default_sound_id = 0;
    std::string jsonData;
};

struct teleportconfig : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);

    int fromSceneid = 0;
    int posx = 0;
    int posy = 0;  ///< the world's z
    std::string name;
    int modelid = 0;
    int toSceneid = 0;
    int toPosx = 0;
    int toPosy = 0;           ///< the world's z
    std::vector<int> areaid;  ///< the point lies in the first
    std::vector<int> connectidNodes;
    int eventid = 0;
    int behaviorid = 0;
    int changebehaviorid = 0;
    int posType = 0;
    int range = 0;
    float clientRange = 0;  ///< compared with the squared distance
    int actionid = 0;
    int nextPortId = 0;
    std::string jsonData;

    /// Scratch space of the route search.
    int _tempcost = 0;
};

/// Which download pack and group a bundle belongs to.
struct resourcegroupconfig : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);

    int packId = 0;
    int groupId = 0;
    std::string bundleName;
};

}  // namespace ConfigData
