/*
 * Checks that scene editor data survives a trip through bytes or files, and how its readers
 * respond when the input is altered. A typical test builds an object, turns it into bytes with
 * Written, changes chosen bytes and hands the result to a fresh RawFile from Reader. The response
 * depends on the reader and the damage: an error may be logged with the data kept, false or null
 * may come back, or an exception is thrown. Other tests paint polygons into region grids and look
 * up teleport routes. The area data's FileVersion is static and TeleportModel is a singleton, so
 * what a test leaves in them outlasts it.
 */
#include <chrono>
#include <limits>

#include <gmock/gmock.h>

#include "core/io/raw_file.h"
#include "engine/assets/kinds/text_asset.h"
#include "engine/base/error.h"
#include "engine/io/files.h"
#include "engine/math/rotation.h"
#include "scene/areas/area_region.h"
#include "scene/editor/se_scene_data.h"
#include "scene/editor/se_trigger_rect_data.h"
#include "scene/loading/map_config.h"
#include "scene/routes/path_infomation.h"
#include "scene/routes/teleport_model.h"
#include "scene/streaming/scene_obj_config.h"
#include "support/engine/log_capture.h"
#include "support/engine/temp_folder.h"
#include "support/game/record_bytes.h"

namespace SceneEditor {
namespace {

using support::Written;
using testing::ElementsAre;

// Takes the bytes by value, so a test can pass a named buffer, keep it unchanged and damage it
// again for the next case. Reading moves a RawFile forward, which is why each attempt gets its
// own.
ConfigData::RawFile Reader(engine::Bytes bytes) {
    ConfigData::RawFile file;
    file.ReadFromBytes(std::move(bytes));
    return file;
}

engine::Shared<SETriggerRectData> Rectangle(int id, int tag, std::vector<std::string> names = {}) {
    const auto rectangle = engine::MakeShared<SETriggerRectData>();
    rectangle->id = id;
    rectangle->tag = tag;
    rectangle->right = 2;
    rectangle->top = 3;
    // Without names args stays unset instead of holding an empty list; the round trip test relies
    // on that difference.
    if (!names.empty()) {
        rectangle->args = std::move(names);
    }
    return rectangle;
}

// Keys are added in descending order, 5 before 1 and 9 before 3, so a container that sorted them
// or a writer that reordered them would fail the key checks below.
TEST(SceneData, ReadsBackWhatItWritesInItsOrder) {
    SESceneData data;
    data.sceneID = 12;
    data.sceneName = "field";
    data.wayPoints.Add(
        5, {.id = 5, .edges = {{.type = 1, .nextID = 6, .distance = 7}, {.type = 2, .nextID = 8}}});
    data.wayPoints.Add(1, {.id = 1, .edges = {}});
    data.triggetRects.Add(9, Rectangle(9, 1, {"door", "smoke"}));
    data.triggetRects.Add(3, Rectangle(3, 2));
    const auto effect = engine::MakeShared<SceneMap::SceneObjConfig>();
    effect->name = "smoke";
    effect->assetBundleName = "fx/smoke.ab";
    effect->position = {1, 2, 3};
    effect->rotation = engine::FromEuler({0, 90, 0});
    effect->activeBoundRadius = 9;
    // The mapping is optional, so it has to be created before the next line can index into it.
    effect->lightMapping.emplace();
    (*effect->lightMapping)["mesh"] = {.lightmapIndex = 2, .lightmapScaleOffset = {1, 1, 0.5f, 0}};
    data.SceneEffectList.push_back(effect);
    data.clientTriggerAssetbundleName = "triggers.ab";

    SESceneData copy;
    ConfigData::RawFile file = Reader(Written(data));
    copy.Read(file);
    // Reaching the end shows that reading consumed exactly what writing produced; a field skipped
    // on one side would leave bytes over or run out early.
    EXPECT_TRUE(file.EndOfFile());
    EXPECT_EQ(copy.sceneName, "field");
    EXPECT_THAT(copy.wayPoints.Keys(), ElementsAre(5, 1));
    EXPECT_EQ(copy.wayPoints.At(5).edges.size(), 2u);
    EXPECT_EQ(copy.wayPoints.At(5).edges[1].nextID, 8);
    EXPECT_THAT(copy.triggetRects.Keys(), ElementsAre(9, 3));
    EXPECT_THAT(*copy.triggetRects.At(9)->args, ElementsAre("door", "smoke"));
    // Rectangle 3 was built without names, and its args must come back unset, not as an empty
    // list.
    EXPECT_FALSE(copy.triggetRects.At(3)->args);
    ASSERT_EQ(copy.SceneEffectList.size(), 1u);
    const SceneMap::SceneObjConfig& read = *copy.SceneEffectList[0];
    EXPECT_EQ(read.assetBundleName, "fx/smoke.ab");
    // The angle passes through a rotation and back, which costs some floating point precision,
    // hence the tolerance.
    EXPECT_NEAR(engine::ToEuler(read.rotation).y, 90, 1e-3);
    EXPECT_EQ(read.activeBoundRadius, 9);
    EXPECT_EQ(read.lightMapping->at("mesh").lightmapScaleOffset.z, 0.5f);
    EXPECT_TRUE(copy.SceneChunkList.empty());
    EXPECT_EQ(copy.clientTriggerAssetbundleName, "triggers.ab");
}

// Four kinds of damage with three outcomes: a surplus byte is logged and the data kept, a count
// too large or a repeated key throws, and a foreign version is logged and leaves the object empty.
TEST(SceneData, RefusesDamagedFilesAndKeepsWhatOddOnesHold) {
    support::LogCapture log;
    SESceneData data;
    data.triggetRects.Add(1, Rectangle(1, 1));
    engine::Bytes bytes = Written(data);

    engine::Bytes padded = bytes;
    padded.push_back(0);
    SESceneData read;
    ConfigData::RawFile file = Reader(padded);
    read.Read(file);
    EXPECT_EQ(log.Count("RawFile error"), 1);
    EXPECT_EQ(read.triggetRects.Size(), 1u);

    engine::Bytes counted = bytes;
    // The rectangle count, after the version, id, empty name, unit, next id and way point count.
    counted[4 + 4 + 2 + 4 + 4 + 4] = 0x7f;
    ConfigData::RawFile long_count = Reader(counted);
    EXPECT_THROW(SESceneData().Read(long_count), engine::IoError);

    SESceneData twice;
    twice.triggetRects.Add(1, Rectangle(1, 1));
    // Both rectangles carry id 1 under the different keys 1 and 2, so the data is valid until the
    // key itself is altered below.
    twice.triggetRects.Add(2, Rectangle(1, 1));
    engine::Bytes duplicated = Written(twice);
    // The first entry starts at offset 26, after the count, and takes a 4 byte key and 34 bytes of
    // rectangle. Offset 64 is therefore the low byte of the second key, which changes from 2 to 1
    // and repeats the first. A change to the rectangle's format moves this offset.
    duplicated[4 + 4 + 2 + 4 + 4 + 4 + 4 + 4 + 34] = 1;
    ConfigData::RawFile duplicate_file = Reader(duplicated);
    EXPECT_THROW(SESceneData().Read(duplicate_file), engine::KeyError);

    bytes[0] = 2;
    SESceneData wrong;
    ConfigData::RawFile wrong_file = Reader(bytes);
    // A version mismatch does not throw. The caller gets an object without rectangles, and the log
    // is the sign that something went wrong.
    wrong.Read(wrong_file);
    EXPECT_EQ(log.Count("File version not match 2 0"), 1);
    EXPECT_TRUE(wrong.triggetRects.IsEmpty());
}

// The largest id, 9, is neither first nor last, and it exceeds the stored 5, so saving must look
// through all rectangles and store 9 + 1 = 10.
TEST(SceneData, SavingRaisesTheNextTriggerId) {
    const support::TempFolder folder;
    SESceneData data;
    data.maxTriggerID = 5;
    for (const int id : {3, 9, 4}) {
        data.triggetRects.Add(id, Rectangle(id, 2));
    }
    data.SaveToFile(folder / "scene_data.bytes");
    EXPECT_EQ(SESceneData::LoadFromFile(folder / "scene_data.bytes")->maxTriggerID, 10);

    support::LogCapture log;
    // A missing file yields an empty object, not null, so the result can be used without a check;
    // the failure shows in the log alone.
    EXPECT_TRUE(SESceneData::LoadFromFile(folder / "missing.bytes")->triggetRects.IsEmpty());
    EXPECT_EQ(log.Count("unable to load"), 1);
}

TEST(AreaRegionData, AcceptsAnyVersionAndWritesTheLastOneBack) {
    SEAreaRegionData data;
    data.sceneWidth = 2;
    data.sceneHeight = 2;
    data.regionIdxs = {1, 2, 3, 4};
    engine::Bytes bytes = Written(data);
    bytes[0] = 7;
    SEAreaRegionData read;
    ConfigData::RawFile file = Reader(bytes);
    read.Read(file);
    EXPECT_THAT(read.regionIdxs, ElementsAre(1, 2, 3, 4));
    // Reading stored version 7 in the static FileVersion, so even a newly made object writes 7 in
    // its first byte.
    EXPECT_EQ(Written(SEAreaRegionData())[0], 7);
    // Puts the static back, since otherwise later writes in this process would also carry version
    // 7.
    SEAreaRegionData::FileVersion = 0;

    bytes[4 + 4 + 2] = 0xff;
    ConfigData::RawFile huge = Reader(bytes);
    EXPECT_THROW(SEAreaRegionData().Read(huge), engine::IoError);
}

// The square runs from 0 to 4 on both axes, and Fill paints cells 0 to 3. Cell 4, 4 stays 0
// although IsPointInPolygon counts the point 4, 4 as inside.
TEST(AreaRegion, FillsPolygonsShortOfTheirLargestCorner) {
    SceneMap::AreaRegion region(8, 8);
    const engine::Vector2 square[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    EXPECT_TRUE(region.Fill(square, 5));
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            EXPECT_EQ(region.GetRegionIdx(x, y), x < 4 && y < 4 ? 5 : 0) << x << ", " << y;
        }
    }
    // Outside the grid the answer is -1, which keeps it apart from 0, the value of a cell that was
    // not painted.
    EXPECT_EQ(region.GetRegionIdx(-1, 0), -1);
    EXPECT_EQ(region.GetRegionIdx(8, 0), -1);
    // Two points enclose no area, so Fill reports false.
    EXPECT_FALSE(region.Fill(std::span(square).first(2), 1));
    EXPECT_TRUE(SceneMap::AreaRegion::IsPointInPolygon(square, {4, 4}, 1));
    EXPECT_TRUE(SceneMap::AreaRegion::IsPointInPolygon(square, {2, 0}, 1));
    EXPECT_FALSE(SceneMap::AreaRegion::IsPointInPolygon(square, {6, 2}, 1));
    EXPECT_THROW(SceneMap::AreaRegion(-1, 4), engine::ArithmeticError);

    // The editor's own data paints the same cells, and refuses indices short of its size.
    SEAreaRegionData data;
    data.sceneWidth = 8;
    data.sceneHeight = 8;
    data.regionIdxs.assign(64, 0);
    EXPECT_TRUE(data.Fill(square, 5));
    // Cells are stored row by row at x + y * width: index 27 is cell 3, 3, the last one painted,
    // and index 28 is its unpainted neighbour 4, 3.
    EXPECT_EQ(data.regionIdxs[3 + 3 * 8], 5);
    EXPECT_EQ(data.regionIdxs[4 + 3 * 8], 0);
    // Ten indices cover row 0 and two cells of row 1, while the square reaches index 27, so
    // painting has to raise instead of writing past the end.
    data.regionIdxs.resize(10);
    EXPECT_THROW(data.Fill(square, 5), engine::IndexError);
}

TEST(AreaRegion, AGridOfNoRowsIsPaintedAtOnceHoweverWide) {
    // As a map's region data may give it: about two thousand million columns of nothing.
    constexpr int kColumns = std::numeric_limits<int>::max();
    SceneMap::AreaRegion region(kColumns, 0);
    const engine::Vector2 square[] = {{0, 0}, {kColumns, 0}, {kColumns, 4}, {0, 4}};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(region.Fill(square, 5));
    // With no rows there is nothing to paint, but a loop over the columns alone would take
    // 2147483647 steps. The generous limit catches that without depending on the machine's exact
    // speed.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(region.GetRegionIdx(0, 0), -1);
}

TEST(TriggerRect, IntersectsOnlyWhileActive) {
    const auto rectangle = Rectangle(1, 1);
    // The point lies short of the rectangle's right edge at 2 and its top at 3, and still there is
    // no hit before Initialize.
    EXPECT_FALSE(rectangle->Intersect(1, 1));
    rectangle->Initialize();
    // The rectangle has no args, so even after Initialize there is no list of objects.
    EXPECT_FALSE(rectangle->SceneObjConfigList());
}

TEST(MapConfig, ReadsItsTwelveFieldsAndRefusesAnotherVersion) {
    support::LogCapture log;
    const SceneMap::MapConfig config{
        .id = "1", .name = "field", .assetBundleName = "scenemap/field/field.ab"};
    engine::Bytes bytes = Written(config);
    SceneMap::MapConfig read;
    ConfigData::RawFile file = Reader(bytes);
    EXPECT_TRUE(read.Read(file));
    EXPECT_EQ(read.assetBundleName, "scenemap/field/field.ab");
    EXPECT_EQ(log.Count("RawFile error"), 0);

    bytes.push_back(0);
    ConfigData::RawFile padded = Reader(bytes);
    // A surplus byte is logged but Read still returns true; the wrong version below makes it
    // return false.
    EXPECT_TRUE(SceneMap::MapConfig().Read(padded));
    EXPECT_EQ(log.Count("RawFile error"), 1);
    bytes[0] = 1;
    ConfigData::RawFile wrong = Reader(bytes);
    EXPECT_FALSE(SceneMap::MapConfig().Read(wrong));
}

TEST(ObjectPaths, ReadPathsByKeyAndRefuseOddFiles) {
    const support::TempFolder folder;
    const auto path = engine::MakeShared<SceneMap::PathInfomation>();
    path->id = 4;
    path->name = "loop";
    path->points = {SceneMap::PathPoint({1, 9, 2}, 0.5f)};
    const auto empty = engine::MakeShared<SceneMap::PathInfomation>();
    // The map keys 40 and 41 are what the reader must restore; the first path's own id, 4, differs
    // from its key on purpose of telling the two apart.
    SceneMap::PathInfomation::SaveToFile(folder / "objpath.bytes", {{40, path}, {41, empty}});

    ConfigData::RawFile file;
    ASSERT_TRUE(file.ReadFileOnly(folder / "objpath.bytes"));
    const auto paths = SceneMap::PathInfomation::ReadPaths(file);
    ASSERT_TRUE(paths);
    EXPECT_EQ(paths->at(40)->name, "loop");
    // The point was built from 1, 9, 2 and keeps x and z; the height 9 is dropped.
    EXPECT_EQ(paths->at(40)->points[0].position, engine::Vector2(1, 2));
    EXPECT_TRUE(paths->at(41)->points.empty());

    engine::Bytes bytes = engine::ReadFile(folder / "objpath.bytes");
    bytes.push_back(1);
    ConfigData::RawFile padded = Reader(bytes);
    // Unlike the scene data, a path file with a surplus byte is refused outright, and no paths are
    // returned.
    EXPECT_FALSE(SceneMap::PathInfomation::ReadPaths(padded));
}

TEST(TeleportRoutes, WriteAsBytesAndAsText) {
    const support::TempFolder folder;
    const std::vector<SceneMap::AutoSearchPathData> rows{
        {1, 2, 0, 0, {7, 9}}, {1, 2, 0, 0, {}}, {3, 3, 1, 2, {5}}};
    // The last argument picks the format: false writes one line of text for each row, with a comma
    // after every path id, and true writes the binary form that ReadRows takes.
    SceneMap::TeleportModel::WriteAllPath(folder / "routes.txt", rows, false);
    EXPECT_EQ(engine::ReadTextFile(folder / "routes.txt"), "1,2,0,0,[7,9,]\n1,2,0,0,[]\n3,3,1,2,[5,]\n");

    SceneMap::TeleportModel::WriteAllPath(folder / "routes.bytes", rows, true);
    ConfigData::RawFile file;
    ASSERT_TRUE(file.ReadFileOnly(folder / "routes.bytes"));
    std::vector<SceneMap::AutoSearchPathData> read;
    SceneMap::TeleportModel::ReadRows(file, read);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_THAT(read[0].Paths, ElementsAre(7, 9));
    EXPECT_EQ(read[2].dstAreaID, 2);

    const engine::Bytes whole = engine::ReadFile(folder / "routes.bytes");
    ConfigData::RawFile short_file;
    // Removing the last four bytes damages the third row only.
    short_file.ReadFromBytes(engine::Bytes(whole.begin(), whole.end() - 4));
    std::vector<SceneMap::AutoSearchPathData> partial;
    EXPECT_THROW(SceneMap::TeleportModel::ReadRows(short_file, partial), engine::Error);
    // Rows go into the caller's vector as they are read, so the two complete ones remain there
    // after the exception.
    EXPECT_EQ(partial.size(), 2u);

    SceneMap::TeleportModel& model = SceneMap::TeleportModel::Instance();
    model.SetPathData(read);
    // Two rows share the key 1, 2, 0, 0, and the lookup gives the first one's 7, 9, not the later
    // empty list. Routes have a direction: asking from 2 to 1 finds nothing.
    EXPECT_THAT(*model.FindTeleport_Impl(1, 2, 0, 0), ElementsAre(7, 9));
    EXPECT_FALSE(model.FindTeleport_Impl(2, 1, 0, 0));
}

}  // namespace
}  // namespace SceneEditor
