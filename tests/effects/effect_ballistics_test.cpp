/*
 * Takes curve sets from their bytes to their use: reading and refusing data, placing a path along
 * a flight, spreading a volley, and loading sets by name from a bundle. The reading tests feed
 * built bytes straight to a config. The bundle tests add a bundle, call Init on the shared
 * manager, let the loading settle and then ask for sets by name. That order matters, because Init
 * looks for the bundle and the results are there only after settling.
 */
#include <gmock/gmock.h>

#include "ballistics_builder.h"
#include "effects/movement/effect_ballistics_config.h"
#include "effects/movement/effect_ballistics_manager.h"
#include "effects/movement/effect_ballistics_utils.h"
#include "engine/base/error.h"
#include "engine/scene/node.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/log_capture.h"
#include "support/game/resource_fixture.h"

namespace GameEffects::testing {
namespace {

using ::testing::ElementsAre;

// Compares component by component with a tolerance of 0.0001, so it serves vectors of two and of
// three components.
MATCHER_P(Near, expected, "") {
    return glm::all(glm::lessThan(glm::abs(arg - expected), expected_type(1e-4f)));
}

EffectBallisticsConfig Read(const std::string& bytes) {
    EffectBallisticsConfig config;
    config.Load(engine::ToBytes(bytes));
    return config;
}

TEST(Ballistics, ASetReadsBackWhatWasWrittenAndIgnoresTrailingBytes) {
    const EffectBallisticsPath arc = ArcPath();
    const std::string bytes = CurveSetBytes({arc, EffectBallisticsPath{}});
    ASSERT_EQ(bytes.size(), EffectBallisticsConfig::kFixedSize + arc.SavedSize() + 33);

    const EffectBallisticsConfig config = Read(bytes + "trailing");
    EXPECT_EQ(config.CurveCount, 2);
    // Despite their names, these two fields are no upper and lower bound. They hold the first two
    // floats of the set, the smoothing time and then the threshold or turning speed, so 0.3 beside
    // 90 is valid.
    EXPECT_EQ(config.ZMaxLength, 0.3f);
    EXPECT_EQ(config.ZMinLength, 90);
    EXPECT_EQ(config.TraceT, 0.6f);
    EXPECT_EQ(config.PathType, ePathType::Attach);
    ASSERT_EQ(config.Paths.size(), 2u);
    const EffectBallisticsPath& path = config.Paths[0];
    EXPECT_THAT(path.Points, ElementsAre(engine::Vector3(0), engine::Vector3(1, 2, 0), engine::Vector3(0)));
    EXPECT_THAT(path.Weights, ElementsAre(0, 0.5f, 1));
    EXPECT_EQ(path.PathType, 1);
    EXPECT_EQ(path.EaseFunc, 6);
    EXPECT_EQ(path.TraceT, 0.25f);
    EXPECT_TRUE(path.IsRotated);
    EXPECT_EQ(path.AnimationID, 7);
    EXPECT_TRUE(config.Paths[1].Points.empty());
}

TEST(Ballistics, AnEmptySetIsThirtyThreeBytesAndAnyNonZeroByteIsTrue) {
    EXPECT_TRUE(Read(CurveSetBytes({})).Paths.empty());

    // The path has no points, so its flag has a fixed place. The set's own count takes 4 bytes,
    // and 16 bytes of the path come before the flag, which puts it at index 20.
    std::string bytes = CurveSetBytes({EffectBallisticsPath{}});
    // The path's flag follows its count, its two integers and its fraction.
    bytes[4 + 4 + 4 + 4 + 4] = 2;
    EXPECT_TRUE(Read(bytes).Paths[0].IsRotated);
}

TEST(Ballistics, AFileThatIsCutShortOrPromisesMoreThanItHoldsIsRefused) {
    const std::string whole = CurveSetBytes({ArcPath()});
    std::string more_points = whole;
    // Index 4 is the low byte of the first path's point count, right behind the set's count. It
    // changes 3 points to 100 without adding any data.
    more_points[4] = 100;
    std::string negative_points = whole;
    // Index 7 is the high byte of the same count, and setting its top bit makes the number
    // negative.
    negative_points[4 + 3] = static_cast<char>(0x80);
    // Each case breaks one length or count. The cut in a point keeps 18 bytes: 8 for the two
    // counts and 10 of the 12 that the first point needs.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"cut in the last field", whole.substr(0, whole.size() - 1)},
        {"cut in a point", whole.substr(0, 4 + 4 + 10)},
        {"empty", ""},
        {"a billion paths", CurveSetBytes({}, ePathType::Scale, 1'000'000'000)},
        {"one path more", CurveSetBytes({ArcPath()}, ePathType::Scale, 2)},
        {"a hundred points", more_points},
        {"a negative point count", negative_points},
    };
    for (const auto& [what, bytes] : cases) {
        EffectBallisticsConfig config;
        EXPECT_THROW(config.Load(engine::ToBytes(bytes)), engine::IoError) << what;
        // Two is the largest believable count among the cases, from the set that promises one path
        // more. A count of a billion must be refused before the list is sized by it.
        EXPECT_LE(config.Paths.size(), 2u) << what << ": nothing is made bigger than the data holds";
    }
}

TEST(Ballistics, APathIsPlacedAlongTheFlightWithItsOffsetsTurnedSideways) {
    const EffectBallisticsPath arc = ArcPath();
    std::vector<engine::Vector3> points;
    engine::Vector3 forward;
    // The middle point has weight 0.5, so its anchor is (5, 0, 0). Its offset adds 2 upwards and 1
    // to the right, which is -z when flying along +x, giving (5, 2, -1).
    PlaceBallisticsPath(arc, {0, 0, 0}, {10, 0, 0}, points, forward);
    EXPECT_THAT(points, ElementsAre(Near(engine::Vector3(0, 0, 0)), Near(engine::Vector3(5, 2, -1)),
                                    Near(engine::Vector3(10, 0, 0))));
    EXPECT_THAT(forward, Near(engine::Vector3(1, 0, 0)));

    // A sloping flight keeps its offsets level and its length: only the anchors slide.
    const engine::Vector3* storage = points.data();
    // The middle anchor is (0, 5, 5). The rise of 2 stays vertical and right is now +x, giving (1,
    // 7, 5). The forward direction is level too, without the slope.
    PlaceBallisticsPath(arc, {0, 0, 0}, {0, 10, 10}, points, forward);
    EXPECT_EQ(points.data(), storage) << "the same count keeps the storage";
    EXPECT_THAT(points[1], Near(engine::Vector3(1, 7, 5)));
    EXPECT_THAT(forward, Near(engine::Vector3(0, 0, 1)));

    // A weight of 0 would put the point at the start, but a path of one point is placed from the
    // end: (4, 0, 0) plus its offset (0, 1, 0).
    EffectBallisticsPath single;
    single.Points = {{0, 1, 0}};
    single.Weights = {0};
    PlaceBallisticsPath(single, {0, 0, 0}, {4, 0, 0}, points, forward);
    EXPECT_THAT(points, ElementsAre(Near(engine::Vector3(4, 1, 0)))) << "placed by the end point";
}

// In a volley of three, shot 0 lies 3 to the side without any rise, and shot 1 lies in the middle
// with the full rise of 3. The plane decides which axis takes the rise, z for XZ, and an unknown
// plane gives no offset.
TEST(Ballistics, AVolleySpreadsAcrossAndRaisesItsMiddle) {
    const engine::Vector2 spread{2, 3};
    EXPECT_THAT(EffectBallisticsUtils::ApplySin(ePathPlane::XY, spread, 0, 0, 3),
                Near(engine::Vector3(-3, 0, 0)));
    EXPECT_THAT(EffectBallisticsUtils::ApplySin(ePathPlane::XZ, spread, 1, 0, 3),
                Near(engine::Vector3(0, 0, 3)));
    EXPECT_THAT(EffectBallisticsUtils::ApplySin(static_cast<ePathPlane>(5), spread, 1, 0, 3),
                Near(engine::Vector3(0)));
    EXPECT_THAT(EffectBallisticsUtils::ApplySin(ePathPlane::XY, spread, 0, 0, 1), Near(engine::Vector3(0)))
        << "a volley of one has no spread, and no NaN";
    // The angle is in degrees, counted from the x axis: 90 with length 2 points along y. The
    // cosine of 90 degrees is not exactly zero in floats, which the tolerance absorbs.
    EXPECT_THAT(EffectBallisticsUtils::Angle2PosV2(90, 2), Near(engine::Vector2(0, 2)));
}

class BallisticsBundle : public support::ResourceFixture {
protected:
    // Builds an entry whose set is later found by its bare name: the entry for "arrow" is stored
    // as "ballistics/arrow.bytes".
    static engine::BundleEntry Entry(const std::string& name, std::string bytes) {
        return {"ballistics/" + name + ".bytes", std::move(bytes)};
    }
};

TEST_F(BallisticsBundle, StartUpReadsEverySetByName) {
    AddBundle(
        EffectBallisticsManager::kBundleName,
        {Entry("arrow", CurveSetBytes({ArcPath()}, ePathType::Scale)), Entry("ring", CurveSetBytes({}))});
    EffectBallisticsManager& manager = EffectBallisticsManager::Instance();
    manager.Init();
    Settle();
    EXPECT_TRUE(EffectBallisticsManager::IsLoadedFinish());
    ASSERT_NE(manager.Find("arrow"), nullptr);
    EXPECT_EQ(manager.Find("arrow")->Paths.size(), 1u);
    // A set without paths is still a set, so it is found, while an unknown name gives null.
    EXPECT_NE(manager.Find("ring"), nullptr);
    EXPECT_EQ(manager.Find("bolt"), nullptr);
}

// With no entry to read, the load must still report that it has finished, or anything waiting for
// it would wait forever.
TEST_F(BallisticsBundle, AnEmptyBundleFinishesQuietly) {
    support::LogCapture log;
    AddBundle(EffectBallisticsManager::kBundleName, {});
    EffectBallisticsManager::Instance().Init();
    Settle();
    EXPECT_TRUE(EffectBallisticsManager::IsLoadedFinish());
    EXPECT_THAT(log.Errors(), ::testing::IsEmpty());
}

// The damaged entry stands between two good ones. What was read before it stays available, what
// follows is not read, and the load never counts as finished. Three bytes are too few even for the
// set's count.
TEST_F(BallisticsBundle, ADamagedSetEndsTheLoadAndLeavesOutTheRest) {
    support::LogCapture log;
    AddBundle(EffectBallisticsManager::kBundleName,
              {Entry("arrow", CurveSetBytes({ArcPath()})), Entry("broken", "abc"),
               Entry("ring", CurveSetBytes({}))});
    EffectBallisticsManager& manager = EffectBallisticsManager::Instance();
    manager.Init();
    Settle();
    EXPECT_FALSE(EffectBallisticsManager::IsLoadedFinish());
    EXPECT_NE(manager.Find("arrow"), nullptr);
    EXPECT_EQ(manager.Find("broken"), nullptr);
    EXPECT_EQ(manager.Find("ring"), nullptr);
    EXPECT_EQ(log.Count("the ballistics broken cannot be read"), 1);
}

// The folder is not part of a set's name, so "more/arrow.bytes" collides with the first arrow. The
// second one has no paths, so a path count of one proves that the first was not replaced.
TEST_F(BallisticsBundle, ASetNamedTwiceEndsTheLoadAtItsSecondComing) {
    support::LogCapture log;
    AddBundle(EffectBallisticsManager::kBundleName, {Entry("arrow", CurveSetBytes({ArcPath()})),
                                                     {"more/arrow.bytes", CurveSetBytes({})},
                                                     Entry("ring", CurveSetBytes({}))});
    EffectBallisticsManager& manager = EffectBallisticsManager::Instance();
    manager.Init();
    Settle();
    EXPECT_FALSE(EffectBallisticsManager::IsLoadedFinish());
    ASSERT_NE(manager.Find("arrow"), nullptr);
    EXPECT_EQ(manager.Find("arrow")->Paths.size(), 1u) << "the first keeps its name";
    EXPECT_EQ(manager.Find("ring"), nullptr);
    EXPECT_EQ(log.Count("the ballistics arrow comes twice"), 1);
}

// The component only has to be known by its type name, so that content carrying it can be
// instantiated.
TEST_F(BallisticsBundle, ContentThatMarksPointsForDrawingUpCurvesLoads) {
    const auto node =
        support::Instantiate(R"({"name": "Mark", "components": [{"type": "EffectBallisticsDrawPoint"}]})");
    ASSERT_TRUE(node);
    EXPECT_TRUE(node->GetComponent<EffectBallisticsDrawPoint>());
}

}  // namespace
}  // namespace GameEffects::testing
