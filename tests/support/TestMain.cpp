// Test entry point: quiet logs, and user folders under a temporary directory so that no test
// touches a real home.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "host/data/Paths.h"
#include "host/runtime/Log.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    grove::Log::SetQuiet(std::getenv("GROVE_TEST_LOG") == nullptr);
    auto dir = std::filesystem::temp_directory_path() / ("grove-tests-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    grove::Paths::SetUserDir(dir);
    int rc = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return rc;
}
