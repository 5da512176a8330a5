// How long the program lives on after the player asks it to end (the Exit
// command, as Alt+X and the menu give it, or the close box) while a sound
// plays, against a floor measured in the same run: a trivial Qt program
// whose one window is closed. Whole processes, each timed from the request
// to the moment its parent reaps it.
//   build/bench/exit-bench                 (offscreen unless a display is set)
//   xvfb-run -a build/bench/exit-bench     (the real window system)
#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <fcntl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/commands.h"
#include "core/sound_names.h"
#include "platform/module/program_module.h"
#include "platform/registry/registry.h"
#include "platform/ui/qt/main_window.h"
#include "platform/ui/qt/qt_desktop.h"
#include "platform/ui/qt/run_on_qt_desktop.h"
#include "resources/embedded.h"
#include "shell/program.h"
#include "shell/sounds.h"

namespace {

constexpr int kRuns = 10;

int64_t NowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The child's line that tells its parent when the end was asked for.
void SayAsked() {
    std::printf("asked %lld\n", static_cast<long long>(NowNs()));
    std::fflush(stdout);
}

int TrivialProgram(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(300, 200);
    window.show();
    QTimer::singleShot(300, [&window] {
        SayAsked();
        window.close();  // the last window: Qt's loop ends
    });
    return application.exec();
}

// The program as its main runs it; once the first deal is shown and a sound
// plays, the player asks it to end.
[[noreturn]] void TheProgram(int argc, char** argv, bool closeBox) {
    const ProgramModule program(EmbeddedResources());
    RunOnQtDesktop(argc, argv, program, [&](Desktop& desktop) {
        const auto window = [&desktop] { return static_cast<QtDesktop&>(desktop).mainWindow(); };
        Registry registry(RegistryFoldersFromEnvironment());
        int ticks = 0;
        QTimer script;
        QObject::connect(&script, &QTimer::timeout, [&] {
            MainWindow* main = window();
            if (!main || !main->isVisible() || ++ticks < 20) return;
            if (ticks == 20) {
                Settings withSound;
                withSound.Sound = 1;
                PlayGameSound(desktop, program, withSound, SND_WOW);  // a second long: still playing at the end
                return;
            }
            script.stop();
            SayAsked();
            if (closeBox)
                main->close();
            else
                main->CommandAction(CMD_EXIT)->trigger();
        });
        script.start(10);
        return RunProgram(desktop, registry, program);
    });
}

struct Run {
    double ms = 0;  // from the request to the end
    bool ok = false;
};

// Starts this executable in a mode and times it from its request to its end.
Run TimeChild(const char* mode) {
    int out[2];
    if (pipe(out) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        // Qt's notes on what the offscreen platform cannot do, ten times over.
        if (const int quiet = open("/dev/null", O_WRONLY); quiet >= 0) dup2(quiet, STDERR_FILENO);
        execl("/proc/self/exe", "exit-bench", mode, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string said;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) said.append(buffer, size_t(n));
    int status = 0;
    waitpid(child, &status, 0);
    const int64_t ended = NowNs();
    close(out[0]);
    const size_t at = said.find("asked ");
    if (at == std::string::npos) return {};
    const int64_t asked = std::atoll(said.c_str() + at + 6);
    return {double(ended - asked) / 1e6, WIFEXITED(status) && WEXITSTATUS(status) == 0};
}

bool Holds(const std::filesystem::path& file, const char* text) {
    std::ifstream in(file);
    std::stringstream all;
    all << in.rdbuf();
    return all.str().find(text) != std::string::npos;
}

struct Figures {
    double median = 0, low = 0, high = 0;
};

Figures Measure(const char* mode, const std::filesystem::path& folder, bool& ok) {
    std::vector<double> ms;
    for (int i = 0; i < kRuns; ++i) {
        std::filesystem::remove_all(folder / "user");
        std::filesystem::remove_all(folder / "machine");
        const Run run = TimeChild(mode);
        if (!run.ok) {
            std::fprintf(stderr, "exit-bench: the %s run did not end well\n", mode);
            ok = false;
            return {};
        }
        if (std::strcmp(mode, "floor") != 0 && !Holds(folder / "user/user.reg", "\"Version\"")) {
            std::fprintf(stderr, "exit-bench: the %s run ended without its settings\n", mode);
            ok = false;
        }
        ms.push_back(run.ms);
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.front(), ms.back()};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "floor") == 0) return TrivialProgram(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], "exit") == 0) TheProgram(argc, argv, false);
    if (argc == 2 && std::strcmp(argv[1], "close-box") == 0) TheProgram(argc, argv, true);

    char pattern[] = "/tmp/exit-bench-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const std::filesystem::path folder(pattern);
    setenv("TANZURI_USER_DIR", (folder / "user").c_str(), 1);
    setenv("TANZURI_MACHINE_DIR", (folder / "machine").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);  // not the socket of a copy the developer plays
    if (!getenv("DISPLAY") && !getenv("WAYLAND_DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 0);

    bool ok = true;
    const Figures floor = Measure("floor", folder, ok);
    std::printf("%-10s  median %7.1f ms  (%.1f .. %.1f) over %d runs\n", "floor", floor.median, floor.low, floor.high,
                kRuns);
    for (const char* mode : {"exit", "close-box"}) {
        const Figures f = Measure(mode, folder, ok);
        std::printf("%-10s  median %7.1f ms  (%.1f .. %.1f)  %.2f x floor\n", mode, f.median, f.low, f.high,
                    floor.median > 0 ? f.median / floor.median : 0.0);
    }
    std::filesystem::remove_all(folder);
    return ok ? 0 : 1;
}
