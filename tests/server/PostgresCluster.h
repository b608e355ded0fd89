#pragma once
// PostgresCluster: a throwaway PostgreSQL server for tests, made with initdb under a temporary folder
// and started with pg_ctl on a free loopback port; stopped and removed at the end. When the server
// programs are not installed, Available() is false and the tests that need it skip. As root the
// programs run as the "postgres" user, which initdb requires.
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "server/LoopbackPort.h"
#include "store/PostgresConnection.h"
#include "support/TempDir.h"

class PostgresCluster {
public:
    static std::string BinDir() {
        if (const char* dir = std::getenv("TORVI_PG_BIN")) return dir;
        for (const char* version : {"17", "16", "15", "14", "13"}) {
            std::string dir = std::string("/usr/lib/postgresql/") + version + "/bin";
            if (std::filesystem::exists(dir + "/initdb")) return dir;
        }
        return {};
    }

    PostgresCluster() {
        bin_ = BinDir();
        if (bin_.empty()) return;
        port_ = FreeLoopbackPort();
        std::string data = temp_.File("data");
        if (geteuid() == 0) {
            std::filesystem::permissions(temp_.Path(), std::filesystem::perms::all);
            as_ = "runuser -u postgres -- ";
        }
        std::string log = temp_.File("server.log");
        if (Run(as_ + bin_ + "/initdb -D " + data + " -U corvane --auth=trust -E UTF8 >/dev/null 2>&1") != 0)
            return;
        std::string options = "-c listen_addresses=127.0.0.1 -k " + temp_.Path() + " -p " +
                              std::to_string(port_) + " -c fsync=off";
        if (Run(as_ + bin_ + "/pg_ctl -D " + data + " -l " + log + " -w -o '" + options +
                "' start >/dev/null 2>&1") != 0)
            return;
        started_ = true;
    }

    ~PostgresCluster() {
        if (started_)
            Run(as_ + bin_ + "/pg_ctl -D " + temp_.File("data") + " -m immediate -w stop >/dev/null 2>&1");
    }

    bool Available() const { return started_; }

    // A fresh, empty database on the cluster; its connection address.
    std::string NewDatabase() {
        std::string name = "t" + std::to_string(++databases_);
        auto admin = Corvane::PostgresConnection::Open(Url("postgres"));
        if (!admin || !(*admin)->Exec("CREATE DATABASE " + name)) return {};
        return Url(name);
    }

    std::string Url(const std::string& database) const {
        return "postgresql://corvane@127.0.0.1:" + std::to_string(port_) + "/" + database;
    }

private:
    static int Run(const std::string& command) { return std::system(command.c_str()); }

    TempDir temp_;
    std::string bin_, as_;
    int port_ = 0;
    bool started_ = false;
    std::atomic<int> databases_{0};
};
