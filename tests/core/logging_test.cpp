/*
 * Checks what GameLogger writes to its file and what VisibleLogger keeps for the screen. File
 * tests set the static switch, call Init with a path and level, log, and compare the whole file
 * byte for byte, which works because the fixture fixes clock and time zone. The overlay test feeds
 * engine messages in and reads the resulting texts.
 */
#include <cstdlib>

#include <gmock/gmock.h>

#include "core/logging/game_logger.h"
#include "core/logging/visible_logger.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "support/engine/frames.h"
#include "support/game/game_fixture.h"

namespace GameCore {
namespace {

using testing::ElementsAre;
using testing::Pair;

class Logging : public support::GameFixture {
protected:
    Logging() {
        // POSIX counts the offset westwards, so "UTC-8" lies eight hours east of UTC and time zero
        // prints as 08:00:00.
        setenv("TZ", "UTC-8", 1);
        tzset();
        engine::Time::SetSimulatedWallClock(0);
    }
};

TEST_F(Logging, TheFileBeginsAnewAndKeepsLinesFromItsLevelUp) {
    GameLogger::enableFileLog = true;
    // The file already holds text from "last launch", which Init must discard. The info line falls
    // below the level and is missing from the entry.
    GameLogger::Init(WriteData("logs/game.log", "last launch"), LoggerLevel::WARNNING);
    GameLogger::LogInfo("plain {0}");
    engine::LogWarning("careful");
    const std::string entry = "#LogBegin#\r\n[1970-01-01 08:00:00Z]:careful\r\n\r\n";
    EXPECT_EQ(ReadData("logs/game.log"), entry);
    GameLogger::Fini();
    EXPECT_EQ(ReadData("logs/game.log"), entry + "#LogEnd#\r\n");
}

TEST_F(Logging, AnInfoLineReachesTheFileEvenWhileTheEngineLogIsOff) {
    GameLogger::enableFileLog = true;
    GameLogger::Init(DataPath("game.log"), LoggerLevel::LOG);
    GameLogger::LogInfo("socket {0}");
    // With the engine log off, the line still reaches the file, now marked [#L]. No arguments are
    // given, so "{0}" stays as written.
    engine::SetLogEnabled(false);
    GameLogger::LogInfo("quiet {0}");
    engine::SetLogEnabled(true);
    EXPECT_EQ(
        ReadData("game.log"),
        "#LogBegin#\r\n[1970-01-01 08:00:00Z]:socket {0}\r\n\r\n[1970-01-01 08:00:00Z]:[#L]quiet {0}\r\n");
}

TEST_F(Logging, ADisabledFileLogSaysSoOnce) {
    // The switch is left off here. The file then gets the notice alone, without the begin mark,
    // and the later error is not recorded.
    GameLogger::Init(DataPath("new/game.log"), LoggerLevel::LOG);
    engine::LogError("unheard");
    EXPECT_EQ(
        ReadData("new/game.log"),
        "[1970-01-01 08:00:00Z]:File Log Disabled -> set AppConfig log.enableFileLog:true to enable\r\n");
}

TEST_F(Logging, GoesOnWithoutAFileWhenItsFolderCannotBeMade) {
    // "file" is a regular file, so no folder of that name can be made for the log.
    EXPECT_NO_THROW(GameLogger::Init(WriteData("file", "") / "game.log", LoggerLevel::LOG));
    EXPECT_NO_THROW(GameLogger::Fini());
}

TEST_F(Logging, TheOverlayHoldsFiveLinesAndTheChosenFigures) {
    engine::Node::Create("overlay")->AddComponent<VisibleLogger>();
    // Sent before the overlay is enabled and therefore dropped, which leaves top_right empty at
    // the end.
    VisibleLogger::logTR(0, "while disabled");
    VisibleLogger::enableLog = true;
    VisibleLogger::logEntity = true;
    VisibleLogger::logWWW = true;
    // This figure has a probe but its display is not switched on, so no line appears for it.
    VisibleLogger::GetProbes().effect_count = [] { return 3; };
    VisibleLogger::GetProbes().entity_count = [] { return 4; };
    engine::Logged().Add(&VisibleLogger::OnLogMessageReceived);
    // Six messages for five places: "1" is pushed out.
    for (int i = 1; i <= 6; ++i) {
        engine::Log("{0}", i);
    }
    support::RunFor(0.2);

    const VisibleLogger::Texts& shown = VisibleLogger::Shown();
    EXPECT_THAT(shown.bottom_left, ElementsAre("2", "3", "4", "5", "6"));
    EXPECT_THAT(shown.top_left, ElementsAre(Pair(1, "entity 4")));
    EXPECT_TRUE(shown.top_right.empty());
    // An empty text removes the row instead of leaving a blank one.
    VisibleLogger::logTL(1, "");
    EXPECT_TRUE(shown.top_left.empty());
}

}  // namespace
}  // namespace GameCore
