#pragma once
// ServiceProcess: the real game service (build/corvane-server, or the program named by CORVANE_SERVER)
// in test mode on free loopback ports, its database and log in a test's folder, stopped with SIGTERM
// when this goes.
#include <sys/types.h>

#include <string>

class ServiceProcess {
public:
    ServiceProcess() = default;
    ~ServiceProcess();
    ServiceProcess(const ServiceProcess&) = delete;
    ServiceProcess& operator=(const ServiceProcess&) = delete;

    static std::string Executable();
    // Whether this build has the service at all (tests skip themselves without it).
    static bool Available();

    // Starts the service with `folder`/service.db and `folder`/service.log and waits up to ten seconds
    // for its health check; "" once it answers, else what went wrong.
    std::string Start(const std::string& folder);
    int Port() const { return port_; }
    int AdminPort() const { return admin_; }
    // The --db value the service and its operator commands use.
    const std::string& Database() const { return database_; }

private:
    pid_t pid_ = -1;
    int port_ = 0;
    int admin_ = 0;
    std::string database_;
};
