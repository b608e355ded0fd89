#pragma once
// GameServiceFixture: tests against the real game service, up on loopback in test mode before each
// test (skipped when this build has no service); `dir` holds its database and log, `port` and `admin`
// are its game and operator ports.
#include <gtest/gtest.h>

#include "support/ServiceProcess.h"
#include "support/TempDir.h"

class GameServiceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ServiceProcess::Available()) GTEST_SKIP() << "no game service in this build";
        ASSERT_EQ(service.Start(dir.Path()), "");
        port = service.Port();
        admin = service.AdminPort();
    }

    TempDir dir;
    ServiceProcess service;
    int port = 0;
    int admin = 0;
};
