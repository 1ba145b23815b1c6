#pragma once
// Test support: a small file system of its own (a tmpfs), so that a test can fill the disk or
// make it read-only for real. Mounting needs the right to (root in the test machine); when it
// is refused, Mounted() is false and Why() says why, for the test to skip with.

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "support/HeadlessGame.h"

namespace testsupport {

class SmallDisk {
public:
    explicit SmallDisk(std::size_t kilobytes) {
        if (folder_.Path().empty()) {
            why_ = "no temporary folder for the mount";
            return;
        }
        const std::string options = "size=" + std::to_string(kilobytes) + "k,mode=0755";
        if (::mount("tmpfs", folder_.Path().c_str(), "tmpfs", 0, options.c_str()) != 0) {
            why_ = std::string("cannot mount a small tmpfs here (") + std::strerror(errno) + ")";
            return;
        }
        mounted_ = true;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(folder_.Path().c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Why() const { return why_; }
    const std::filesystem::path& Path() const { return folder_.Path(); }

    // Fills every free byte with a file of its own, "filler".
    void Fill() {
        std::ofstream filler(Path() / "filler", std::ios::binary | std::ios::app);
        const std::vector<char> block(4096, 'F');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) filler.flush();
        filler.close();
        // What a whole block could not take, byte by byte.
        std::ofstream tail(Path() / "filler", std::ios::binary | std::ios::app);
        while (tail.put('F')) tail.flush();
    }
    void Free() {
        std::error_code ec;
        std::filesystem::remove(Path() / "filler", ec);
    }
    // Remounts the file system read-only or writable again; false when refused.
    bool SetReadOnly(bool readOnly) {
        unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        return ::mount("tmpfs", Path().c_str(), "tmpfs", flags, nullptr) == 0;
    }

private:
    TempDir folder_;
    bool mounted_ = false;
    std::string why_;
};

}  // namespace testsupport
