#pragma once
// DataFolder: the player's persistent data folder, reached only through relative names.
//
// Every name is relative to Root(): '/'-separated plain components such as "save.json" or
// "Ads/3/photo_0.png". Resolve refuses (logs under "DataFolder", returns nullopt) an empty
// name, an absolute one, a "." or ".." component, an empty component ("a//b", "a/"), a NUL
// or a backslash, and a name whose existing part leads out of the folder through a symbolic
// link. Every operation resolves its name first, so none of them touches anything outside.
//
// Whole-file writes are atomic: the bytes go to a temporary file in the same folder (a
// hidden name of its own, ".<name>.~tmp-<pid>-<n>"), which is flushed to disk, renamed over
// the target, and the folder is flushed too. A reader sees the old content or the new one,
// never a mix, even when the process is killed mid-write; on failure the temporary file is
// removed and the old file is left as it was. Temporaries left by a killed writer are removed
// by the next write of the same file, and ListDirectory never shows them. Missing parent
// folders of a written file (the root included) are created. A write whose rename succeeded
// but whose folder could not be flushed afterwards has its new content in place (it survives
// a kill, maybe not a power loss); WriteReport tells it from a write that left the old file.
//
// Errors other than "it is not there" are logged with the OS's reason. Reads of a missing
// file return nullopt quietly: a first start has no files yet.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// How a whole-file write ended, with the reason in plain words for the player ("the disk is
// full") when it did not end cleanly.
struct WriteReport {
    enum class Outcome {
        Written,           // in place and flushed
        WrittenUnflushed,  // in place; only the folder's flush after the rename failed
        NotWritten,        // the previous file (if any) is unchanged
    };
    Outcome outcome = Outcome::NotWritten;
    std::string reason;  // empty when Written

    bool InPlace() const { return outcome != Outcome::NotWritten; }
};

class DataFolder {
public:
    // Tests: a step of a write ("write", "flush", "rename", "flush folder") and the file's
    // relative name; a non-zero errno makes that step fail as if the system had said so.
    using FaultHook = std::function<int(std::string_view step, std::string_view name)>;

    // An empty root means the current folder (".").
    explicit DataFolder(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root_; }

    // $XDG_DATA_HOME/appName when that variable is an absolute path, else
    // $HOME/.local/share/appName, else <current folder>/data.
    static std::filesystem::path DefaultRoot(std::string_view appName);

    // The full path of a relative name, or nullopt (logged) when the name is refused.
    std::optional<std::filesystem::path> Resolve(std::string_view relativeName) const;

    bool FileExists(std::string_view name) const;       // a regular file (or a link to one)
    bool DirectoryExists(std::string_view name) const;  // a folder (or a link to one)

    std::optional<std::string> ReadText(std::string_view name) const;
    std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view name) const;

    // Atomic whole-file writes; true when the new content is in place (the folder's flush may
    // still have failed: see *report), false (logged) when the old file is unchanged.
    bool WriteText(std::string_view name, std::string_view text, WriteReport* report = nullptr) const;
    bool WriteBytes(std::string_view name, std::span<const std::uint8_t> bytes,
                    WriteReport* report = nullptr) const;

    // Why nothing can be written into the folder now, in plain words ("the data folder is
    // read-only", "the disk is full"); empty when writes may work.
    std::string WriteProblem() const;
    // Whether the folder lies on a read-only file system (or refuses writes as one).
    bool ReadOnly() const;
    // An OS error as the player is told it ("the disk is full", "no permission to write").
    static std::string PlainReason(int err);

    // Tests only: every following write of every DataFolder asks `hook` first; empty to stop.
    static void SetFaultHookForTests(FaultHook hook);

    // Creates the folder and its missing parents; true when it exists as a folder afterwards.
    bool CreateDirectory(std::string_view name) const;
    // Removes a folder and all it holds. True when a folder was removed; false when there was
    // none (quietly), when the name is a file, or on failure (both logged).
    bool DeleteDirectory(std::string_view name) const;
    // Removes a file. True when a file was removed; false when there was none (quietly), when
    // the name is a folder, or on failure (both logged).
    bool DeleteFile(std::string_view name) const;

    // Renames a damaged file to "<name>.corrupt-N", N the first free number from 1, and
    // returns the new relative name; nullopt (logged) when it is missing or cannot be moved.
    std::optional<std::string> MoveAside(std::string_view name) const;

    // The names of the entries of a folder, sorted; empty when it is missing or unreadable.
    // Temporary files of writes in progress are left out. The empty name lists the root (the
    // one operation that takes it: it only reads).
    std::vector<std::string> ListDirectory(std::string_view name) const;

    // Removes everything inside the root but not the root itself; true when it is empty.
    bool DeleteAllContents() const;

private:
    WriteReport WriteAtomic(std::string_view name, const void* data, std::size_t size) const;
    // Resolve, with the reason of a refusal in plain words.
    std::optional<std::filesystem::path> ResolveFor(std::string_view relativeName, std::string* plain) const;

    std::filesystem::path root_;
};

// Renames `file` to "<file>.corrupt-N" with N the first free number from 1 (never replacing
// an existing file) and returns the new path; nullopt with *error set when that fails. After a
// move whose folder could not be flushed, *error holds that warning. Shared by
// DataFolder::MoveAside and SqlitePreferences; it logs nothing itself.
std::optional<std::filesystem::path> MoveFileAside(const std::filesystem::path& file, std::string* error);

}  // namespace engine
