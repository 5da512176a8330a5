// Finding layouts in folders: ours (".txt"), KMahjongg's (".desktop" naming
// a ".layout") and GNOME Mahjongg's (".map", several layouts a file).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/layout.h"

enum class LayoutFormat { Ours, KMahjongg, Gnome };

struct LayoutFolder {
    std::filesystem::path path;
    std::string origin;  // shown beside each layout found there
    LayoutFormat format = LayoutFormat::Ours;
};

// One layout found, or one left out with why in error.
struct FoundLayout {
    std::filesystem::path path;
    std::string origin;
    std::string name;  // when it is known
    std::optional<Layout> layout;
    std::string error;
};

// Every layout file in the folders that exist, each folder in name order;
// a folder named twice is read once.
std::vector<FoundLayout> FindLayouts(const std::vector<LayoutFolder>& folders);

// A file's text when it is a regular file of at most LAYOUT_MAX_FILE_BYTES.
std::optional<std::string> ReadLayoutFile(const std::filesystem::path& file, std::string& error);
