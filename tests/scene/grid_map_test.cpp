/*
 * Checks how GridMap loads a walking grid from bytes and answers questions about height, area,
 * edges and events. GridFile serialises a node list, initAStar loads it into the one shared
 * GridMap, and the queries then read that state. Each test loads its own grid first, because the
 * instance keeps whatever was loaded before. The last tests cover the JSON dump and
 * SceneGridConfig, which answers walkability for maps by name from data files.
 */
#include "scene/grid/grid_map.h"

#include <gmock/gmock.h>

#include "core/io/raw_file.h"
#include "engine/base/error.h"
#include "engine/io/files.h"
#include "scene/grid/as_node_info.h"
#include "scene/grid/scene_grid_config.h"
#include "support/engine/log_capture.h"
#include "support/engine/temp_folder.h"
#include "support/game/game_fixture.h"

namespace AStarPathFinder {
namespace {

engine::Bytes GridFile(const ASNodeInfoList& list, int extra_bytes = 0) {
    ConfigData::RawFile file;
    file.StartWrite(256);
    list.Write(file);
    for (int i = 0; i < extra_bytes; ++i) {
        file.WriteByte(0);
    }
    // Package hands back a view, so the bytes are copied out before the local file goes away.
    const engine::ByteView written = file.Package();
    return {written.begin(), written.end()};
}

ASNodeInfoList Grid(int columns, int rows, std::vector<ASNodeInfo> nodes, float unit = 1) {
    return {.unitLength = unit,
            .numCol = columns,
            .numRow = rows,
            .walkableNum = 0,
            .nodeArray = std::move(nodes)};
}

class Heights : public testing::Test {
protected:
    void Install(std::vector<ASNodeInfo> nodes) {
        // The grid is 10 by 10 with a unit of 1, so world coordinates and cell numbers coincide in
        // the height tests.
        const engine::Bytes bytes = GridFile(Grid(10, 10, std::move(nodes)));
        grid.initAStar(&bytes);
    }

    float HeightAt(float x, float z) {
        // The -1 matches no expected height, so a failed lookup also shows up in the caller's
        // comparison.
        float y = -1;
        EXPECT_TRUE(grid.DetectGround(x, z, y)) << x << ", " << z;
        return y;
    }

    GridMap& grid = GridMap::Instance();
};

TEST_F(Heights, InterpolateTheFourCornersAndFillTheMissingOnes) {
    Install({{.x = 3, .y = 0, .z = 7},
             {.x = 4, .y = 2, .z = 7},
             {.x = 3, .y = 4, .z = 8},
             {.x = 4, .y = 6, .z = 8}});
    // At x 3.25 the near pair gives 0.5 and the far pair 4.5; halfway between them in z is 2.5.
    EXPECT_FLOAT_EQ(HeightAt(3.25f, 7.5f), 2.5f);
    EXPECT_FLOAT_EQ(HeightAt(3, 7), 0);
    // Beyond the corners the blend is clamped.
    EXPECT_FLOAT_EQ(HeightAt(4, 8), 6);

    Install({{.x = 3, .y = 0, .z = 7}, {.x = 4, .y = 2, .z = 7}, {.x = 3, .y = 4, .z = 8}});
    // The missing corner 4, 8 takes 4 from its neighbour 3, 8. The far pair is then level at 4,
    // the near one gives 0.5, and the middle is 2.25.
    EXPECT_FLOAT_EQ(HeightAt(3.25f, 7.5f), 2.25f);

    Install({{.x = 3, .y = 0, .z = 7}, {.x = 3, .y = 4, .z = 8}});
    // Both right corners are missing and copy the left ones, so x has no influence and only the
    // halfway blend of 0 and 4 remains.
    EXPECT_FLOAT_EQ(HeightAt(3.9f, 7.5f), 2);

    // The far pair takes the height of the last node of the near one.
    Install({{.x = 3, .y = 1, .z = 7}, {.x = 4, .y = 3, .z = 7}});
    // The near pair gives 2 at its middle and the far pair is filled with 3, which makes 2.5.
    EXPECT_FLOAT_EQ(HeightAt(3.5f, 7.5f), 2.5f);
    // And the near pair that of the last node of the far one.
    Install({{.x = 3, .y = 1, .z = 8}, {.x = 4, .y = 3, .z = 8}});
    EXPECT_FLOAT_EQ(HeightAt(3.5f, 7.5f), 2.5f);
}

TEST_F(Heights, AreNoneWithoutACornerAndFloorNegativeCoordinates) {
    Install({{.x = 0, .y = 5, .z = 0}});
    float y = 42;
    EXPECT_FALSE(grid.DetectGround(5, 5, y));
    // A failed lookup leaves the caller's variable as it was.
    EXPECT_EQ(y, 42);
    // Height lookup rounds down: -0.5 falls in column -1, whose right corner is the node at 0. At
    // -1.5 the corners are columns -2 and -1, and no node is left.
    EXPECT_FLOAT_EQ(HeightAt(-0.5f, 0), 5);
    EXPECT_FALSE(grid.DetectGround(-1.5f, 0, y));
    // Neither 1e30 nor NaN fits an int, and C++ leaves such a conversion undefined, so these
    // inputs must end as no ground.
    EXPECT_FALSE(grid.DetectGround(1e30f, -1e30f, y));
    EXPECT_FALSE(grid.DetectGround(NAN, 0, y));
}

TEST(GridQueries, DivideByTheUnitTowardZero) {
    GridMap& grid = GridMap::Instance();
    const engine::Bytes bytes =
        GridFile(Grid(4, 4,
                      {{.x = 0, .y = 0, .z = 0, .prop = 0, .areaID = 7, .eventID = 64},
                       {.x = 1, .y = 0, .z = 1, .prop = ASNodeInfo::Edge, .areaID = 7, .eventID = 32},
                       {.x = 2, .y = 0, .z = 1, .prop = ASNodeInfo::ClientCannotMove, .areaID = 8}},
                      2));
    grid.initAStar(&bytes);
    // With a unit of 2, -0.5 becomes -0.25 and truncates to cell 0, so a strip just outside the
    // grid still counts as its first cell. From -2.5 the result is cell -1, which is outside.
    EXPECT_EQ(grid.GetAstarGridArea({-0.5f, 0, 1.9f}), 7);
    EXPECT_EQ(grid.GetAstarGridArea({2.5f, 0, 2.5f}), 7);
    EXPECT_EQ(grid.GetAstarGridArea({-2.5f, 0, 0}), -1);
    EXPECT_EQ(grid.GetAStarGridArea(2, 1), 8);
    EXPECT_TRUE(grid.CheckSameArea({0, 0, 0}, {3, 0, 3}));
    EXPECT_FALSE(grid.CheckSameArea({0, 0, 0}, {5, 0, 3}));
    EXPECT_TRUE(grid.IsEdgeWithBound({3, 0, 3}));
    EXPECT_FALSE(grid.IsEdgeWithBound({1, 0, 1}));

    // Each type owns five bits of the event number, and the answer is the position of the set bit
    // among them. 64 is bit 6, and type 1 starts at bit 5, which gives 1. The answer 0 can mean
    // the first bit, as for 32, or no bit at all, as for type 0 here.
    EXPECT_EQ(grid.GetAstarGridEventByType({0, 0, 0}, 1), 1);
    EXPECT_EQ(grid.GetAstarGridEventByType({0, 0, 0}, 0), 0);
    EXPECT_EQ(grid.GetAstarGridEventByType({2, 0, 2}, 1), 0);
    // Bit numbers wrap at 32: type 7 starts at bit 35, which is bit 3.
    grid.SetAstarGridEvent(0, 0, 8);
    EXPECT_EQ(grid.GetAstarGridEventByType({0, 0, 0}, 7), 0);
    EXPECT_EQ(grid.GetAstarGridEventByType({0, 0, 0}, 0), 3);

    engine::Vector3 target{5, 1, 5};
    grid.CorrectPositionToGrid(target);
    // The position is divided by the unit without rounding, 5 / 2 = 2.5, and the height is kept.
    // AlignPosition below stays in world units, where 5, 5 is the middle of cell 2, 2, and sets
    // the height to 0.
    EXPECT_EQ(target, engine::Vector3(2.5f, 1, 2.5f));
    EXPECT_EQ(grid.AlignPosition({5, 9, 5}), engine::Vector3(5, 0, 5));

    const AStar& cells = grid.GetAStar();
    // An edge cell can be walked on here, whereas SceneGridConfig refuses it.
    EXPECT_TRUE(cells.canMove(1, 1));
    EXPECT_FALSE(cells.canMove(2, 1));
    EXPECT_FALSE(cells.canMove(-1, 0));
    EXPECT_FALSE(cells.isEdge(100, 0));
}

TEST(GridFile, KeepsNodesInsideTheGridAndReportsOddFiles) {
    support::LogCapture log;
    GridMap& grid = GridMap::Instance();
    const engine::Bytes bytes = GridFile(Grid(2, 2,
                                              {{.x = 1, .y = 3, .z = 1, .areaID = 4},
                                               {.x = 2, .y = 9, .z = 0},
                                               {.x = -1, .y = 9, .z = 0},
                                               {.x = 1, .y = 5, .z = 1, .areaID = 6}}));
    grid.initAStar(&bytes);
    EXPECT_EQ(log.Count("outside 2 x 2"), 2);
    float y = 0;
    // A later record of a cell takes the place of the earlier one.
    EXPECT_TRUE(grid.GetNodeHeight(1, 1, y));
    EXPECT_EQ(y, 5);
    EXPECT_EQ(grid.GetAStarGridArea(1, 1), 6);
    EXPECT_FALSE(grid.GetNodeHeight(2, 0, y));

    const engine::Bytes padded = GridFile(Grid(2, 2, {{.x = 0, .y = 1, .z = 0}}), 3);
    grid.initAStar(&padded);
    // The three surplus bytes cause a single log entry, and the node is kept.
    EXPECT_EQ(log.Count("RawFile error"), 1);
    EXPECT_TRUE(grid.GetNodeHeight(0, 0, y));

    // The count says more nodes than the file holds: nothing changes.
    engine::Bytes short_file = GridFile(Grid(2, 2, {{.x = 0, .y = 1, .z = 0}}));
    // Version, unit, columns, rows and walkable count take 20 bytes, so this is the low byte of
    // the node count, raised from 1 to 2.
    short_file[20] = 2;
    EXPECT_THROW(grid.initAStar(&short_file), engine::IoError);
    EXPECT_TRUE(grid.GetNodeHeight(0, 0, y));
    short_file[20] = 0xff;
    // Together with byte 20 this makes the count 0x7f0000ff, over two thousand million nodes. It
    // must fail as a short file, not by trying to reserve that much memory.
    short_file[23] = 0x7f;
    EXPECT_THROW(grid.initAStar(&short_file), engine::IoError);

    // The file is complete but describes 2^30 cells, so the grid's size has to be checked even
    // when no nodes follow.
    engine::Bytes huge = GridFile(Grid(1 << 15, 1 << 15, {}));
    EXPECT_THROW(grid.initAStar(&huge), engine::FormatError);

    engine::Bytes wrong = GridFile(Grid(2, 2, {{.x = 0, .y = 1, .z = 0}}));
    wrong[0] = 1;
    grid.initAStar(&wrong);
    EXPECT_EQ(log.Count("File version not match 1 0"), 1);
    // A wrong version does not throw, yet the node held at 0, 0 until now is gone, unlike after a
    // short file.
    EXPECT_FALSE(grid.DetectGround(0, 0, y));
}

TEST(GridFile, DumpsItsNodesForPeopleToRead) {
    const support::TempFolder folder;
    Grid(2, 1, {{.x = 1, .y = 0.123456f, .z = 0, .prop = 1, .areaID = 4, .eventID = -2}}, 0.5f)
        .WriteToJson((folder / "grid.json").string());
    EXPECT_EQ(engine::ReadTextFile(folder / "grid.json"),
              R"({"unitLength":0.5,"numCol":2,"numRow":1,"walkableNum":0,"nodeArray":)"
              R"([{"x":1,"y":0.12349999696016312,"z":0,"prop":1,"areaID":4,"eventID":-2}]})");
}

class SceneGrids : public support::GameFixture {};

TEST_F(SceneGrids, CacheWalkableCellsOfOtherMapsWithoutTheirEdges) {
    const engine::Bytes bytes = GridFile(Grid(3, 1,
                                              {{.x = 0, .z = 0},
                                               {.x = 1, .z = 0, .prop = ASNodeInfo::Edge},
                                               {.x = 2, .z = 0, .prop = ASNodeInfo::ClientCannotMove}}));
    WriteData("config/scenegrids/far/far_tile.bytes", engine::AsText(bytes));
    SceneMap::SceneGridConfig& grids = SceneMap::SceneGridConfig::Instance();
    EXPECT_TRUE(grids.CanMove("far", 0, 0));
    EXPECT_FALSE(grids.CanMove("far", 1, 0));
    EXPECT_FALSE(grids.CanMove("far", 2, 0));
    EXPECT_FALSE(grids.CanMove("far", 3, 0));
    EXPECT_FALSE(grids.CanMove("near", 0, 0));

    // This file exists where the relative name below would lead, so the refusal comes from the
    // name and not from a missing file.
    WriteData("config/scenegrids/x_tile.bytes", engine::AsText(bytes));
    EXPECT_FALSE(grids.GetGridData("../scenegrids/x"));
    EXPECT_FALSE(grids.CanMove("../scenegrids", 0, 0));
}

}  // namespace
}  // namespace AStarPathFinder
