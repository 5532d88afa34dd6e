#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace loam::playtest {

// An empty folder that goes with this object.
struct TemporaryFolder {
    TemporaryFolder() {
        if (!::mkdtemp(path.data())) throw std::runtime_error("cannot make " + path);
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }

    std::string path = std::filesystem::temp_directory_path() / "loamtassel-playtest-XXXXXX";
};

}  // namespace loam::playtest
