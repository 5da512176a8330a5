/*
 * Builds a two-section PE DLL in memory. The Add calls only collect entries; Build lays out the
 * exports first, because their size decides where the resources go, and writes the headers once
 * both sizes are known. LayOutExports reserves its tables and patches them when the positions are
 * settled, while LayOutResources works out positions first and then appends in that same order.
 * The two kinds of address must not be mixed: the export tables and resource data entries hold
 * RVAs, PeLandmarks holds file offsets.
 */
#include "tools/packer/pe_writer.h"

#include <algorithm>
#include <string_view>
#include <tuple>

#include "platform/bytes/little_endian.h"
#include "platform/text/utf16.h"

namespace {

constexpr uint32_t SECTION_ALIGNMENT = 0x1000;
constexpr uint32_t FILE_ALIGNMENT = 0x200;
constexpr uint32_t FIRST_SECTION_RVA = 0x1000;
constexpr size_t DOS_HEADER_SIZE = 64;
constexpr uint32_t DIRECTORY_COUNT = 16;
constexpr uint32_t SECTION_COUNT = 2;
// Both flags are the top bit, but of different fields in a resource directory entry: this one
// marks an offset that leads to another directory instead of a data entry, NAME_FLAG marks an
// identifier that is the offset of a string instead of a number.
constexpr uint32_t SUBDIRECTORY_FLAG = 0x80000000;
constexpr uint32_t NAME_FLAG = 0x80000000;

// Rounds up to a multiple: with alignment 512, 513 gives 1024, while 512 and 0 stay as they are.
size_t AlignUp(size_t value, size_t alignment) { return (value + alignment - 1) / alignment * alignment; }

class Blob {
public:
    std::vector<uint8_t> bytes;

    size_t Size() const { return bytes.size(); }
    void U8(uint8_t value) { bytes.push_back(value); }
    void U16(uint16_t value) { AppendLe16(bytes, value); }
    void U32(uint32_t value) { AppendLe32(bytes, value); }
    void U64(uint64_t value) {
        U32(uint32_t(value));
        U32(uint32_t(value >> 32));
    }
    void Append(const std::vector<uint8_t>& more) { bytes.insert(bytes.end(), more.begin(), more.end()); }
    void Text(const std::string& text) {
        bytes.insert(bytes.end(), text.begin(), text.end());
        U8(0);
    }
    // Never shrinks: when the blob is already past the given size, nothing changes and no bytes
    // are lost.
    void PadTo(size_t size) { bytes.resize(std::max(bytes.size(), size), 0); }
    void Align(size_t alignment) { PadTo(AlignUp(Size(), alignment)); }
};

// Positions are counted from the start of the blob, which Build places at the section's start.
// They stay zero when there are no exports.
struct ExportSection {
    Blob blob;
    size_t directorySize = 0;
    size_t functions = 0;
    size_t names = 0;
    size_t ordinals = 0;
};

ExportSection LayOutExports(std::vector<PeBuilder::Export> exports, uint32_t rva) {
    ExportSection section;
    if (exports.empty()) return section;
    // The loader searches names by bisection, so they are kept sorted.
    std::stable_sort(exports.begin(), exports.end(),
                     [](const PeBuilder::Export& a, const PeBuilder::Export& b) { return a.name < b.name; });
    const size_t count = exports.size();
    Blob& blob = section.blob;
    // The directory table takes 40 bytes and the three arrays follow it. With 3 exports the
    // functions start at 40, the names at 52 and the ordinals at 64; those end at 70, so the
    // module name goes to 72.
    section.functions = 40;
    section.names = section.functions + 4 * count;
    section.ordinals = section.names + 4 * count;
    blob.PadTo(section.ordinals + 2 * count);
    blob.Align(4);
    const size_t moduleName = blob.Size();
    blob.Text("tileset.tzt");
    std::vector<size_t> nameAt;
    for (const PeBuilder::Export& e : exports) {
        nameAt.push_back(blob.Size());
        blob.Text(e.name);
    }
    // Taken before the data is appended on purpose. The loader reads an export whose RVA lies
    // inside the directory's range as a forwarder string, so the data has to lie beyond this size.
    section.directorySize = blob.Size();
    std::vector<size_t> dataAt;
    for (const PeBuilder::Export& e : exports) {
        blob.Align(4);
        dataAt.push_back(blob.Size());
        blob.Append(e.data);
    }

    std::vector<uint8_t>& b = blob.bytes;
    // The fields before this one, among them the time stamp, keep the zeros that PadTo left.
    WriteLe32(b, 12, uint32_t(rva + moduleName));
    WriteLe32(b, 16, 1);  // ordinal base
    WriteLe32(b, 20, uint32_t(count));
    WriteLe32(b, 24, uint32_t(count));
    WriteLe32(b, 28, uint32_t(rva + section.functions));
    WriteLe32(b, 32, uint32_t(rva + section.names));
    WriteLe32(b, 36, uint32_t(rva + section.ordinals));
    for (size_t i = 0; i < count; ++i) {
        WriteLe32(b, section.functions + 4 * i, uint32_t(rva + dataAt[i]));
        WriteLe32(b, section.names + 4 * i, uint32_t(rva + nameAt[i]));
        // Entries here are indexes into the function table, without the ordinal base. Functions
        // and names share one order, so entry i is simply i.
        WriteLe16(b, section.ordinals + 2 * i, uint16_t(i));
    }
    return section;
}

// Named entries come first, ordered by their text, then numbered ones.
auto SortKey(const ResourceKey& key) {
    // False sorts before true, which puts named keys first. The part that does not apply gets a
    // constant, so Number() and Name() are each called only on a key of their own kind.
    return std::make_tuple(key.IsNumber(), key.IsNumber() ? key.Number() : 0,
                           key.IsNumber() ? std::u16string() : Utf8ToUtf16(key.Name()));
}

bool SameKey(const ResourceKey& a, const ResourceKey& b) { return SortKey(a) == SortKey(b); }

struct NameNode {
    ResourceKey key;
    // Points into the builder's own list, so that list must not change while a layout is in use.
    std::vector<const PeBuilder::Resource*> languages;
};
struct TypeNode {
    ResourceKey key;
    std::vector<NameNode> names;
};

std::vector<TypeNode> GroupResources(const std::vector<PeBuilder::Resource>& resources) {
    std::vector<TypeNode> types;
    for (const PeBuilder::Resource& r : resources) {
        auto type = std::find_if(types.begin(), types.end(), [&](const TypeNode& t) { return SameKey(t.key, r.type); });
        // insert may move the whole vector, so the iterator it returns replaces the old one.
        if (type == types.end()) type = types.insert(types.end(), TypeNode{r.type, {}});
        auto name = std::find_if(type->names.begin(), type->names.end(),
                                 [&](const NameNode& n) { return SameKey(n.key, r.name); });
        if (name == type->names.end()) name = type->names.insert(type->names.end(), NameNode{r.name, {}});
        name->languages.push_back(&r);
    }
    auto byKey = [](const auto& a, const auto& b) { return SortKey(a.key) < SortKey(b.key); };
    std::sort(types.begin(), types.end(), byKey);
    // Types and names are sorted, languages are not: they keep the order in which they were added.
    for (TypeNode& t : types) std::sort(t.names.begin(), t.names.end(), byKey);
    return types;
}

// Directories first, breadth first, then data entries, name strings and data.
Blob LayOutResources(const std::vector<PeBuilder::Resource>& resources, uint32_t rva) {
    Blob blob;
    if (resources.empty()) return blob;
    const std::vector<TypeNode> types = GroupResources(resources);
    auto directorySize = [](size_t entries) { return 16 + 8 * entries; };

    // "next" is the first free offset throughout. One type with two names of one language each
    // puts the root at 0, the type's directory at 24, the language directories at 56 and 80, the
    // data entries at 104 and the first name string at 136.
    size_t next = directorySize(types.size());
    std::vector<size_t> typeAt, languagesAt;
    for (const TypeNode& t : types) {
        typeAt.push_back(next);
        next += directorySize(t.names.size());
    }
    for (const TypeNode& t : types)
        for (const NameNode& n : t.names) {
            languagesAt.push_back(next);
            next += directorySize(n.languages.size());
        }
    const size_t dataEntries = next;
    next += 16 * resources.size();

    std::vector<std::u16string> strings;
    std::vector<size_t> stringAt;
    // Has a side effect: a named key reserves room at "next" for a 16-bit length and its UTF-16
    // units. It must run once per entry written, and before the data positions are taken from
    // "next".
    auto idFor = [&](const ResourceKey& key) -> uint32_t {
        if (key.IsNumber()) return key.Number();
        strings.push_back(Utf8ToUtf16(key.Name()));
        stringAt.push_back(next);
        next += 2 + 2 * strings.back().size();
        return NAME_FLAG | uint32_t(stringAt.back());
    };
    auto writeDirectory = [&](const auto& nodes, auto targetOf) {
        const size_t named =
            size_t(std::count_if(nodes.begin(), nodes.end(), [](const auto& n) { return !n.key.IsNumber(); }));
        // Skips 12 zero bytes of the directory header. The two counts after it tell a reader where
        // named entries end and numbered ones begin, so the nodes must already be in SortKey
        // order.
        blob.PadTo(blob.Size() + 12);
        blob.U16(uint16_t(named));
        blob.U16(uint16_t(nodes.size() - named));
        for (size_t i = 0; i < nodes.size(); ++i) {
            blob.U32(idFor(nodes[i].key));
            blob.U32(targetOf(i));
        }
    };

    writeDirectory(types, [&](size_t i) { return SUBDIRECTORY_FLAG | uint32_t(typeAt[i]); });
    size_t nameIndex = 0;
    for (const TypeNode& t : types) {
        // languagesAt runs on across all types, so each type needs the index at which its own
        // names begin.
        const size_t first = nameIndex;
        writeDirectory(t.names, [&](size_t i) { return SUBDIRECTORY_FLAG | uint32_t(languagesAt[first + i]); });
        nameIndex += t.names.size();
    }
    std::vector<const PeBuilder::Resource*> order;
    for (const TypeNode& t : types)
        for (const NameNode& n : t.names) {
            blob.PadTo(blob.Size() + 12);
            blob.U16(0);
            blob.U16(uint16_t(n.languages.size()));
            for (const PeBuilder::Resource* r : n.languages) {
                blob.U32(r->language);
                // Without the subdirectory flag the offset leads to a data entry. An entry's place
                // follows from the order of this walk: the third resource gets dataEntries + 32.
                // The loops below must therefore go through "order" unchanged.
                blob.U32(uint32_t(dataEntries + 16 * order.size()));
                order.push_back(r);
            }
        }

    // The directories are written by now, so every name string has its room and "next" stands
    // behind the last one.
    next = AlignUp(next, 8);
    std::vector<size_t> dataAt;
    for (const PeBuilder::Resource* r : order) {
        dataAt.push_back(next);
        next = AlignUp(next + r->bytes.size(), 8);
    }
    for (size_t i = 0; i < order.size(); ++i) {
        // Data entries take an RVA, unlike the rest of the tree, whose offsets count from the
        // start of the section.
        blob.U32(uint32_t(rva + dataAt[i]));
        blob.U32(uint32_t(order[i]->bytes.size()));
        blob.U32(0);  // code page
        blob.U32(0);
    }
    for (size_t i = 0; i < strings.size(); ++i) {
        blob.PadTo(stringAt[i]);
        blob.U16(uint16_t(strings[i].size()));
        for (char16_t unit : strings[i]) blob.U16(unit);
    }
    for (size_t i = 0; i < order.size(); ++i) {
        blob.PadTo(dataAt[i]);
        blob.Append(order[i]->bytes);
    }
    return blob;
}

// virtualSize is the true length of the contents; rawSize is that length rounded up to the file
// alignment.
struct SectionPlan {
    const char* name;
    uint32_t rva;
    uint32_t virtualSize;
    uint32_t fileOffset;
    uint32_t rawSize;
};

void WriteSectionHeader(Blob& out, const SectionPlan& s) {
    const size_t start = out.Size();
    // Text adds a zero byte, so a name may have at most seven characters to fit the eight-byte
    // field; ".rdata" takes seven bytes with its zero.
    out.Text(s.name);
    out.PadTo(start + 8);
    out.U32(s.virtualSize);
    out.U32(s.rva);
    out.U32(s.rawSize);
    out.U32(s.rawSize ? s.fileOffset : 0);
    out.U32(0);  // relocations
    out.U32(0);  // line numbers
    out.U16(0);
    out.U16(0);
    out.U32(0x40000040);  // initialised data, readable
}

}  // namespace

PeBuilder& PeBuilder::AddExportValue(std::string name, uint32_t value) {
    Export entry{std::move(name), {}};
    AppendLe32(entry.data, value);
    exports_.push_back(std::move(entry));
    return *this;
}

PeBuilder& PeBuilder::AddExportText(std::string name, std::string text) {
    std::vector<uint8_t> data(text.begin(), text.end());
    data.push_back(0);
    exports_.push_back(Export{std::move(name), std::move(data)});
    return *this;
}

PeBuilder& PeBuilder::AddResource(ResourceKey type, ResourceKey name, std::vector<uint8_t> bytes, uint16_t language) {
    resources_.push_back(Resource{std::move(type), std::move(name), language, std::move(bytes)});
    return *this;
}

std::vector<uint8_t> PeBuilder::Build(bool pe32plus) const {
    PeLandmarks ignored;
    return Build(pe32plus, ignored);
}

std::vector<uint8_t> PeBuilder::Build(bool pe32plus, PeLandmarks& at) const {
    // Sixteen directories of 8 bytes follow 96 bytes of fields in PE32 and 112 in PE32+, which
    // makes 224 and 240.
    const size_t optionalSize = pe32plus ? 240 : 224;
    at.peSignature = DOS_HEADER_SIZE;
    at.optionalHeader = at.peSignature + 4 + 20;
    at.dataDirectories = at.optionalHeader + (pe32plus ? 112 : 96);
    at.sectionTable = at.optionalHeader + optionalSize;
    // The headers end at 392 in PE32 and at 408 in PE32+, so both round up to 512.
    const size_t headersSize = AlignUp(at.sectionTable + 40 * SECTION_COUNT, FILE_ALIGNMENT);

    const ExportSection exports = LayOutExports(exports_, FIRST_SECTION_RVA);
    SectionPlan rdata{".rdata", FIRST_SECTION_RVA, uint32_t(exports.blob.Size()), uint32_t(headersSize),
                      uint32_t(AlignUp(exports.blob.Size(), FILE_ALIGNMENT))};
    // Counting at least one byte gives even an empty export section a page of its own, so the two
    // sections never share an RVA; ".rsrc" then starts at 0x2000.
    const uint32_t rsrcRva =
        uint32_t(FIRST_SECTION_RVA + AlignUp(std::max<size_t>(rdata.virtualSize, 1), SECTION_ALIGNMENT));
    const Blob resources = LayOutResources(resources_, rsrcRva);
    SectionPlan rsrc{".rsrc", rsrcRva, uint32_t(resources.Size()), rdata.fileOffset + rdata.rawSize,
                     uint32_t(AlignUp(resources.Size(), FILE_ALIGNMENT))};
    const uint32_t imageSize = uint32_t(AlignUp(rsrcRva + std::max<size_t>(rsrc.virtualSize, 1), SECTION_ALIGNMENT));
    at.exportDirectory = exports_.empty() ? 0 : rdata.fileOffset;
    at.exportFunctions = exports_.empty() ? 0 : rdata.fileOffset + exports.functions;
    at.exportNames = exports_.empty() ? 0 : rdata.fileOffset + exports.names;
    at.exportOrdinals = exports_.empty() ? 0 : rdata.fileOffset + exports.ordinals;
    at.resourceTree = resources_.empty() ? 0 : rsrc.fileOffset;

    Blob out;
    out.U16(0x5A4D);  // "MZ"
    out.PadTo(0x3C);
    out.U32(uint32_t(at.peSignature));
    out.PadTo(at.peSignature);
    out.U32(0x00004550);  // "PE\0\0"
    out.U16(pe32plus ? 0x8664 : 0x014C);
    out.U16(SECTION_COUNT);
    out.U32(0);  // time stamp
    out.U32(0);  // symbol table
    out.U32(0);
    out.U16(uint16_t(optionalSize));
    out.U16(pe32plus ? 0x2022 : 0x2102);  // DLL, executable; large-address-aware or 32-bit

    out.U16(pe32plus ? 0x20B : 0x10B);
    out.U8(14);  // linker version
    out.U8(0);
    out.U32(0);  // code
    out.U32(rdata.rawSize + rsrc.rawSize);
    out.U32(0);  // uninitialised data
    out.U32(0);  // entry point: none
    out.U32(FIRST_SECTION_RVA);
    // PE32+ has no base-of-data field and widens the image base to 64 bits, so both branches write
    // eight bytes.
    if (pe32plus) {
        out.U64(0x180000000);
    } else {
        out.U32(FIRST_SECTION_RVA);
        out.U32(0x10000000);
    }
    out.U32(SECTION_ALIGNMENT);
    out.U32(FILE_ALIGNMENT);
    out.U16(6);  // operating system 6.0
    out.U16(0);
    out.U32(0);  // image version
    out.U16(6);  // subsystem 6.0
    out.U16(0);
    out.U32(0);
    out.U32(imageSize);
    out.U32(uint32_t(headersSize));
    out.U32(0);  // checksum
    out.U16(2);  // Windows GUI
    // Both allow relocation at load and mark the image as compatible with no-execute memory; PE32+
    // adds high-entropy addresses.
    out.U16(pe32plus ? 0x0160 : 0x0140);
    // Reserve and commit for the stack, then the same for the heap.
    for (uint32_t size : {0x100000u, 0x1000u, 0x100000u, 0x1000u}) {  // stack and heap
        if (pe32plus)
            out.U64(size);
        else
            out.U32(size);
    }
    out.U32(0);  // loader flags
    out.U32(DIRECTORY_COUNT);
    // Slot 0 is the exports and slot 2 the resources. The export size leaves out the exported
    // data, whereas the resource size covers the whole section.
    for (uint32_t i = 0; i < DIRECTORY_COUNT; ++i) {
        if (i == 0 && !exports_.empty()) {
            out.U32(rdata.rva);
            out.U32(uint32_t(exports.directorySize));
        } else if (i == 2 && !resources_.empty()) {
            out.U32(rsrc.rva);
            out.U32(rsrc.virtualSize);
        } else {
            out.U64(0);
        }
    }
    WriteSectionHeader(out, rdata);
    WriteSectionHeader(out, rsrc);

    out.PadTo(rdata.fileOffset);
    out.Append(exports.blob.bytes);
    out.PadTo(rsrc.fileOffset);
    out.Append(resources.bytes);
    // Fills the last section up to its raw size, so the file really holds all the bytes the
    // section header promises.
    out.PadTo(rsrc.fileOffset + rsrc.rawSize);
    return out.bytes;
}
