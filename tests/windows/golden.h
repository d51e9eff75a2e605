// Pictures compared exactly with references in the test's data folder. A reference is replaced
// only by a person who runs the test with KX_UPDATE_GOLDEN=1 and then looks at the new picture;
// a failing comparison leaves <name>_actual.png and <name>_diff.png in the working directory.
#pragma once

#include <kxhost_display.h>

#include <string>

namespace wintest {

void expect_matches_golden(const kxhost::Image& actual, const std::string& name);

} // namespace wintest
