// A later copy of a program: asks the running copy for the window of the
// class and title given, and exits 0 when that copy had it, 1 when not.
#include <QApplication>

#include <optional>

#include "platform/ui/qt/qt_backend.h"
#include "platform/ui/ui.h"

namespace {

class NoResources final : public Module {
public:
    std::optional<uint32_t> ExportValue(const std::string&) const override { return std::nullopt; }
    std::optional<std::string> ExportText(const std::string&) const override { return std::nullopt; }
    std::optional<std::span<const uint8_t>> FindResource(const ResourceKey&, const ResourceKey&) const override {
        return std::nullopt;
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    QApplication app(argc, argv);
    QtBackend backend;
    NoResources program;
    Ui ui(backend, program);
    return ui.ActivateRunningCopy(argv[1], argv[2]) ? 0 : 1;
}
