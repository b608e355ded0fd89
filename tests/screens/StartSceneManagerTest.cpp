/*
 * Checks two calculations of the start screen, progress to percent text and stage to the first
 * stage of its block, against tables of cases.
 */
#include <gtest/gtest.h>

#include "screens/StartSceneManager.h"

using TorviGame::StartSceneManager;

TEST(StartSceneManagerTest, ProgressShowsWholePercentsWithHalvesToEven) {
    struct Case {
        float progress;
        const char* label;
    };
    // 0.125, 0.375 and 0.625 are exact in binary, so 12.5, 37.5 and 62.5 are true ties.
    for (Case c : {Case{0.0f, "0%"}, Case{0.45f, "45%"}, Case{0.9f, "90%"}, Case{1.0f, "100%"},
                   Case{0.125f, "12%"}, Case{0.375f, "38%"}, Case{0.625f, "62%"}})
        EXPECT_EQ(StartSceneManager::ProgressLabel(c.progress), c.label) << c.progress;
}

TEST(StartSceneManagerTest, StageResetGoesBackToTheStartOfTheBlockOfFour) {
    struct Case {
        int stage, expected;
    };
    for (Case c : {Case{0, 0}, Case{3, 0}, Case{4, 4}, Case{7, 4}, Case{8, 8}, Case{11, 8}, Case{999, 996}})
        EXPECT_EQ(StartSceneManager::BlockStart(c.stage), c.expected) << c.stage;
}
