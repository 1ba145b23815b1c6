#pragma once
// Helpers for the storage tests: a scratch folder of their own, whole-file reads outside the
// code under test, and the temporary files of atomic writes.

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace storage_test {

// A fresh folder for one test, removed with everything in it when the test ends. ctest runs
// tests in parallel processes, so the name carries the process id.
class ScratchDir {
public:
    ScratchDir() {
        static std::atomic<int> counter{0};
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() /
                ("engine_storage_" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + "_" +
                 std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::string ReadRaw(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteRaw(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every entry of a folder, hidden ones and temporaries included.
inline std::vector<std::string> RawListing(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

inline std::size_t CountTempFiles(const std::filesystem::path& dir) {
    std::size_t count = 0;
    for (const std::string& name : RawListing(dir)) {
        if (name.find(".~tmp-") != std::string::npos) ++count;
    }
    return count;
}

}  // namespace storage_test
