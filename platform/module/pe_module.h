// A DLL read as data, never run: its named data exports and its resources.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/module/module.h"
#include "platform/module/pe_exports.h"
#include "platform/module/pe_image.h"

class PeModule final : public Module {
public:
    // Larger files are not modules; the whole file is read into memory.
    static constexpr uint64_t kMaxFileSize = 64 * 1024 * 1024;
    // Longer "texts" are not texts.
    static constexpr size_t kMaxTextLength = 64 * 1024;

    // Null when the file cannot be read, is not a regular file, is too
    // large, or is not a readable PE file.
    static std::unique_ptr<PeModule> Open(const std::string& path);
    // Null when the bytes are not a readable PE file.
    static std::unique_ptr<PeModule> FromBytes(std::vector<uint8_t> bytes);

    PeModule(const PeModule&) = delete;
    PeModule& operator=(const PeModule&) = delete;

    bool IsExported(const std::string& name) const override { return exports_.Names(name); }
    // Values and texts are read as the loader maps them: past a section's
    // file data, to the end of the section, its bytes are zeros.
    std::optional<uint32_t> ExportValue(const std::string& name) const override;
    std::optional<std::string> ExportText(const std::string& name) const override;
    std::optional<std::span<const uint8_t>> FindResource(const ResourceKey& type,
                                                         const ResourceKey& name) const override;

private:
    explicit PeModule(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

    // image_ and exports_ point into bytes_.
    std::vector<uint8_t> bytes_;
    PeImage image_;
    PeExports exports_;
};
