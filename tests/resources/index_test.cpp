/*
 * Walks the embedded resource list to check that each entry is well formed and that no pair of
 * type and name occurs twice.
 */
#include "tests/resources/resource_bytes.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

namespace {

bool IsUpperCaseName(const char* text) {
    static const std::regex kName("[A-Z_][A-Z0-9_]*");
    return std::regex_match(text, kName);
}

TEST(EmbeddedIndex, EveryEntryHasOneTypeOneNameAndData) {
    ASSERT_FALSE(EmbeddedResources().empty());
    for (const EmbeddedResource& r : EmbeddedResources()) {
        const ResourceRef type{r.typeNumber, r.typeName}, name{r.nameNumber, r.name};
        SCOPED_TRACE(Describe(type) + " " + Describe(name));
        // Comparing two bools for inequality passes when exactly one is true, so an entry with
        // neither fails as well.
        EXPECT_NE(r.typeName != nullptr, r.typeNumber != 0) << "a type is a number or a name, not both";
        EXPECT_NE(r.name != nullptr, r.nameNumber != 0) << "a name is a number or a text, not both";
        EXPECT_TRUE(!r.typeName || IsUpperCaseName(r.typeName));
        EXPECT_TRUE(!r.name || IsUpperCaseName(r.name));
        EXPECT_NE(r.data, nullptr);
        EXPECT_GT(r.size, 0u);
    }
}

TEST(EmbeddedIndex, NoResourceIsListedTwice) {
    std::set<std::string> seen;
    for (const EmbeddedResource& r : EmbeddedResources()) {
        // A text cannot pass for a number in this key, since the test above rejects names that
        // start with a digit.
        const std::string key = Describe({r.typeNumber, r.typeName}) + "/" + Describe({r.nameNumber, r.name});
        EXPECT_TRUE(seen.insert(key).second) << key;
    }
}

}  // namespace
