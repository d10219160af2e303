// The version resource: 1.0.0.1 in numbers and in its text fields.
#include "tests/support/script_fixture.h"

#include <string>

namespace {

// Taking the array by reference keeps its length of four in the type, so an array of another size
// does not compile. The words 1, 0, 0, 1 become "1, 0, 0, 1"; the text fields are compared with
// this exactly, spaces included.
std::string VersionText(const WORD (&v)[4]) {
    return std::to_string(v[0]) + ", " + std::to_string(v[1]) + ", " + std::to_string(v[2]) + ", " +
           std::to_string(v[3]);
}

// Compares names by content and returns the first match, or nullptr when no entry has the name, so
// callers check for null before they use the value.
const char* Field(const CVersionResource& version, const std::string& name) {
    for (const CVersionString& s : version.strings)
        if (name == s.name)
            return s.value;
    return nullptr;
}

TEST(VersionTest, IsOnePointZeroPointZeroPointOneEverywhere) {
    const CVersionResource& version = VelmarResources().version;
    EXPECT_EQ(VersionText(version.fileVersion), "1, 0, 0, 1");
    EXPECT_EQ(VersionText(version.productVersion), "1, 0, 0, 1");
    EXPECT_STREQ(version.block, "040904b0");
    // The text fields must say what the numbers say.
    ASSERT_NE(Field(version, "FileVersion"), nullptr);
    ASSERT_NE(Field(version, "ProductVersion"), nullptr);
    // The null checks have to come first: comparing a null char pointer with a std::string is
    // undefined behaviour.
    EXPECT_EQ(Field(version, "FileVersion"), VersionText(version.fileVersion));
    EXPECT_EQ(Field(version, "ProductVersion"), VersionText(version.productVersion));
}

TEST(VersionTest, DescriptiveFieldsAreFilledIn) {
    const CVersionResource& version = VelmarResources().version;
    for (const char* name : {"CompanyName", "FileDescription", "InternalName", "LegalCopyright",
                             "OriginalFilename", "ProductName"}) {
        const char* value = Field(version, name);
        // EXPECT_STRNE counts a null pointer as different from "", so without this check a missing
        // field would pass as filled in.
        ASSERT_NE(value, nullptr) << name;
        EXPECT_STRNE(value, "") << name;
    }
    EXPECT_STREQ(Field(version, "ProductName"), "Velmar");
}

} // namespace
