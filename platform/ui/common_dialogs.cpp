/*
 * Completes a typed path: "a.b/game" with "tzs" becomes "a.b/game.tzs", since only dots after the
 * last slash count.
 */
#include "platform/ui/common_dialogs.h"

std::string WithDefaultExtension(const std::string& path, const std::string& extension) {
    if (extension.empty() || path.empty()) return path;
    const auto slash = path.find_last_of('/');
    const auto name = slash == std::string::npos ? 0 : slash + 1;
    if (path.find('.', name) != std::string::npos) return path;
    return path + "." + extension;
}
