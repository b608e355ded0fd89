/*
 * Builds a headless engine around two folders in the test's temporary directory and takes it down
 * again. Paths, headless flag, quit state and log belong to the process, so SetUp sets them afresh
 * before it creates the Runtime.
 */
#include "support/EngineFixture.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"

void EngineFixture::SetUp() {
    dataDir = temp.File("data");
    persistentDir = temp.File("persistent");
    ASSERT_TRUE(Engine::Files::CreateDirectories(dataDir));
    ASSERT_TRUE(Engine::Files::CreateDirectories(persistentDir));
    Engine::App::SetDataPath(dataDir);
    Engine::App::SetPersistentDataPath(persistentDir);
    Engine::App::SetHeadless(true);
    Engine::App::ResetQuit();
    Engine::Log::SetEchoToStderr(false);
    Engine::Log::Clear();
    runtime = std::make_unique<Engine::Runtime>();
}

void EngineFixture::TearDown() {
    runtime.reset();
    Engine::Log::SetEchoToStderr(true);
}

void EngineFixture::WriteData(const std::string& relativePath, const std::string& content) {
    // relativePath may name subfolders; they are created before the write.
    std::string path = Engine::Files::Join(dataDir, relativePath);
    ASSERT_TRUE(Engine::Files::CreateDirectories(Engine::Files::DirectoryOf(path)));
    ASSERT_TRUE(Engine::Files::WriteAtomically(path, content));
}
