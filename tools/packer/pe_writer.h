// Writes DLLs that hold data only, laid out as a linker and a resource
// compiler would: data exports in ".rdata", a resource tree in ".rsrc", in
// PE32 or PE32+. The tile-set packer writes its modules with it; tests that
// need a broken file build a good one and patch it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/module/resource_key.h"

// File offsets of the structures a test may want to break.
struct PeLandmarks {
    size_t peSignature = 0;
    size_t optionalHeader = 0;
    size_t dataDirectories = 0;  // 8 bytes each: exports first, resources third
    size_t sectionTable = 0;     // 40 bytes each: ".rdata", then ".rsrc"
    size_t exportDirectory = 0;  // the export directory table
    size_t exportFunctions = 0;  // one RVA per export, in name order
    size_t exportNames = 0;      // one name RVA per export
    size_t exportOrdinals = 0;   // one 16-bit ordinal per export
    size_t resourceTree = 0;     // the root resource directory; offsets in the tree count from here
};

constexpr uint16_t kLanguageRussian = 0x0419;
constexpr uint16_t kLanguageEnglishUs = 0x0409;

class PeBuilder {
public:
    PeBuilder& AddExportValue(std::string name, uint32_t value);
    // Stored with its zero byte.
    PeBuilder& AddExportText(std::string name, std::string text);
    // Names are UTF-8 and stored as UTF-16. Adding the same type and name
    // again adds another language, listed after the first.
    PeBuilder& AddResource(ResourceKey type, ResourceKey name, std::vector<uint8_t> bytes,
                           uint16_t language = kLanguageRussian);

    std::vector<uint8_t> Build(bool pe32plus) const;
    std::vector<uint8_t> Build(bool pe32plus, PeLandmarks& landmarks) const;

    struct Export {
        std::string name;
        std::vector<uint8_t> data;
    };
    struct Resource {
        ResourceKey type;
        ResourceKey name;
        uint16_t language;
        std::vector<uint8_t> bytes;
    };

private:
    std::vector<Export> exports_;
    std::vector<Resource> resources_;
};
