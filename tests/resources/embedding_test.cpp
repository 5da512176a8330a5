// The embedding step on a manifest of small fixtures: every kind of type and
// name, in manifest order, with the bytes each kind calls for.
#include "tests/resources/resource_bytes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> ReadFixture(const std::string& name) {
    std::ifstream in(std::string(FIXTURE_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> Copy(const EmbeddedResource& r) { return {r.data, r.data + r.size}; }

struct Expected {
    ResourceRef type;
    ResourceRef name;
    std::string file;
    size_t skip;  // bytes of the file left out at its start
};

TEST(Embedding, KeepsManifestOrderTypesNamesAndBytes) {
    const Expected expected[] = {
        {{2, nullptr}, {7, nullptr}, "tiny.bmp", 14},   // BITMAP: without the file header
        {{14, nullptr}, {42, nullptr}, "blob.bin", 0},  // ICON: the whole file
        {{10, nullptr}, {0, "DATA"}, "blob.bin", 0},
        {{0, "TEXTS"}, {0, "HELLO_1"}, "sub/hello.txt", 0},
    };
    const auto resources = EmbeddedResources();
    ASSERT_EQ(resources.size(), std::size(expected));
    for (size_t i = 0; i < resources.size(); ++i) {
        const EmbeddedResource& r = resources[i];
        const Expected& e = expected[i];
        SCOPED_TRACE(e.file);
        EXPECT_TRUE(Matches(r.typeNumber, r.typeName, e.type)) << Describe({r.typeNumber, r.typeName});
        EXPECT_TRUE(Matches(r.nameNumber, r.name, e.name)) << Describe({r.nameNumber, r.name});
        const std::vector<uint8_t> file = ReadFixture(e.file);
        ASSERT_GT(file.size(), e.skip);
        EXPECT_EQ(Copy(r), std::vector<uint8_t>(file.begin() + long(e.skip), file.end()));
    }
}

TEST(Embedding, BitmapStartsAtItsInfoHeader) {
    const EmbeddedResource* r = FindEmbedded({2, nullptr}, {7, nullptr});
    ASSERT_NE(r, nullptr);
    ASSERT_GE(r->size, 40u);
    EXPECT_EQ(Le32(Bytes(*r), 0), 40u);
    EXPECT_EQ(LeSigned32(Bytes(*r), 4), 2);
}

}  // namespace
