// Pictures compared exactly with references in a test's data folder. A reference is replaced only
// by a person who runs the test with KX_UPDATE_GOLDEN=1 and then looks at the new picture; a
// failing comparison names the first differing pixel and leaves <name>_actual.png and
// <name>_diff.png in the working directory.
#pragma once

#include <kxhost_display.h>

#include <filesystem>
#include <string>

namespace kxtest {

void expect_matches_golden(const kxhost::Image& actual, const std::filesystem::path& folder,
                           const std::string& name);

} // namespace kxtest

#ifdef KX_GOLDEN_DIR
// The comparison against the references of the test's own folder.
inline void expect_matches_golden(const kxhost::Image& actual, const std::string& name) {
    kxtest::expect_matches_golden(actual, KX_GOLDEN_DIR, name);
}
#endif
