#pragma once
// EngineFixture: a fresh engine per test, with its own data and persistent folders under a temporary
// directory that is removed afterwards. Frames are stepped explicitly (Step / Advance).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "support/TempDir.h"

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void Step(int frames = 1) { runtime->Step(frames); }
    void Advance(float seconds) { runtime->Advance(seconds); }
    // Writes a file under the data folder (templates, scenes, texts).
    void WriteData(const std::string& relativePath, const std::string& content);

    TempDir temp;
    std::string dataDir;
    std::string persistentDir;
    std::unique_ptr<Engine::Runtime> runtime;
};
