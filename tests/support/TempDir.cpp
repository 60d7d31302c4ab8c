/*
 * Makes a uniquely named folder and deletes it with its contents on destruction.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace testing_support {

TempDir::TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "kickchain-test-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    path_ = made ? std::filesystem::path(made) : std::filesystem::temp_directory_path();
}

TempDir::~TempDir() {
    std::error_code ec;
    // With an error code, a failed removal does not throw.
    std::filesystem::remove_all(path_, ec);
}

} // namespace testing_support
