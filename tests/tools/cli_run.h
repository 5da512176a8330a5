// Runs the companion as a separate process and keeps what it printed.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

// environment: "NAME='value' ..." put before the command, or empty.
inline CliRun RunCli(const std::string& args, const std::string& errFile, const std::string& environment = {}) {
    const std::string command =
        environment + (environment.empty() ? "" : " ") + CLI_PATH + " " + args + " 2>'" + errFile + "'";
    CliRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile);
    std::stringstream text;
    text << err.rdbuf();
    run.err = text.str();
    return run;
}
