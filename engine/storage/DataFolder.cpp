/*
 * Reads, writes, lists and deletes files below one root folder, addressed by relative names.
 * ResolveFor first checks a name's spelling and then where its links lead, and the methods work on
 * the path it returns. Writes go to a temporary file beside the target, which is flushed and
 * renamed over it, so a reader sees the old content or the new, not a mixture. Failures come back
 * as return values and log lines rather than exceptions from file system calls. The temporary-name
 * counter and the test fault hook are shared by the whole process; a folder object itself holds
 * just its root.
 */
#include "engine/storage/DataFolder.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kLabel = "DataFolder";
// Marks the temporary files of atomic writes: ".<name>.~tmp-<pid>-<n>".
constexpr std::string_view kTempMarker = ".~tmp-";
// Keeps a temporary name within the usual 255-byte limit however long the target's name is.
constexpr std::size_t kTempBaseMax = 120;

// Shared by all folders of the process, so two threads writing the same target at once get
// different temporary names.
std::atomic<std::uint64_t> g_tempSequence{0};

// Guards g_faultHook, which a test may swap while another thread is writing.
std::mutex g_faultMutex;
DataFolder::FaultHook g_faultHook;

// The errno a test's fault hook wants `step` of writing `name` to fail with, or 0.
int InjectedFault(std::string_view step, std::string_view name) {
    // The lock is held while the hook runs, so a hook must not write through a DataFolder or call
    // SetFaultHookForTests: either would lock this mutex a second time on the same thread.
    std::lock_guard lock(g_faultMutex);
    return g_faultHook ? g_faultHook(step, name) : 0;
}

void Report(std::string_view detail) { Log::Write(kLabel, detail); }

std::string ErrnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

// A name as it can be shown in a log line: control bytes as \xNN, long names shortened.
std::string Printable(std::string_view name) {
    // Counts bytes of the name, not of the output: 200 control bytes still print as 800
    // characters.
    constexpr std::size_t kMax = 200;
    std::string out = "\"";
    for (std::size_t i = 0; i < name.size() && i < kMax; ++i) {
        // Without the unsigned cast, bytes from 0x80 up could be negative, compare below 0x20 and
        // be escaped; as it is, UTF-8 text passes through unchanged.
        auto c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7f) {
            // Four characters such as \x1f, plus the terminating NUL.
            char buf[5];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (name.size() > kMax) out += "...";
    out += '"';
    return out;
}

// Why a relative name is refused, or nullptr when it is made of plain components.
const char* NameProblem(std::string_view name) {
    if (name.empty()) return "empty name";
    if (name.front() == '/') return "absolute path";
    // The system calls take C strings and would stop at the NUL, so the name used would be shorter
    // than the name checked.
    if (name.find('\0') != std::string_view::npos) return "contains a NUL byte";
    if (name.find('\\') != std::string_view::npos) return "contains a backslash";
    std::size_t start = 0;
    while (true) {
        std::size_t slash = name.find('/', start);
        std::string_view part =
            name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // Catches doubled and trailing slashes: "saves//a" splits into "saves", "" and "a", and
        // "saves/" ends in an empty part.
        if (part.empty()) return "empty component";
        if (part == "..") return "'..' component";
        if (part == ".") return "'.' component";
        if (slash == std::string_view::npos) return nullptr;
        start = slash + 1;
    }
}

// "a/b/" -> "a/b", so that paths compare component for component.
fs::path WithoutTrailingSeparator(fs::path p) {
    // The root "/" has no file name either, but it has no relative part, so it stays as it is.
    if (p.has_relative_path() && !p.has_filename()) p = p.parent_path();
    return p;
}

// True when `inner` lies strictly below `outer` (both normalised, absolute).
bool IsStrictlyInside(const fs::path& outer, const fs::path& inner) {
    // Compares whole components, not characters: /d/ab is not inside /d/a, because "ab" differs
    // from "a". A trailing separator on `outer` would add an empty last component and spoil the
    // match, which is why callers strip it first.
    auto o = outer.begin();
    auto i = inner.begin();
    for (; o != outer.end(); ++o, ++i) {
        if (i == inner.end() || *o != *i) return false;
    }
    // Something must be left over in `inner`; equal paths give false, so a name that leads back to
    // the root itself is refused.
    return i != inner.end();
}

int OpenDirectory(const fs::path& dir) { return ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }

// Flushes a folder's entries (a rename, a creation, a removal) to disk; errno on failure.
int SyncDirectory(const fs::path& dir) {
    // fsync works on a descriptor, so the folder has to be opened even though nothing is read from
    // it.
    int fd = OpenDirectory(dir);
    if (fd < 0) return errno;
    int err = 0;
    if (::fsync(fd) != 0 && errno != EINVAL) err = errno;  // EINVAL: folders cannot be synced here
    ::close(fd);
    return err;
}

// Loops because write may accept fewer bytes than asked. On false, errno still holds the cause,
// and WriteAtomic's `step` reads it from there. A size of 0 succeeds without a call, which leaves
// an empty file.
bool WriteAll(int fd, const void* data, std::size_t size) {
    const auto* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Creates `dir` and its missing parents, flushing each parent that gained an entry.
bool MakeDirectories(const fs::path& dir, std::string_view forName) {
    struct stat st {};
    if (::stat(dir.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return true;
        Report("cannot create folder for " + Printable(forName) + ": " + Printable(dir.string()) +
               " exists and is not a folder");
        return false;
    }
    fs::path parent = dir.parent_path();
    // A relative path such as "data" has an empty parent, and the parent of "/" is "/" itself;
    // both end the recursion.
    if (!parent.empty() && parent != dir && !MakeDirectories(parent, forName)) return false;
    if (::mkdir(dir.c_str(), 0777) != 0) {
        int err = errno;
        // Another thread or process may have made the folder since the stat above; that counts as
        // success as long as it really is a folder.
        if (err == EEXIST && ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
        Report("cannot create folder " + Printable(dir.string()) + " for " + Printable(forName) + ": " +
               ErrnoText(err));
        return false;
    }
    if (int err = SyncDirectory(parent.empty() ? fs::path(".") : parent); err != 0) {
        Report("cannot flush folder " + Printable(parent.string()) + ": " + ErrnoText(err));
        return false;
    }
    return true;
}

// For "save.json" this gives ".save.json.~tmp-"; WriteAtomic adds the process id and a number, as
// in ".save.json.~tmp-4211-0". RemoveStaleTemps parses that same layout, so the two must change
// together.
std::string TempPrefix(const std::string& base) {
    std::string prefix = ".";
    prefix.append(base, 0, kTempBaseMax);
    prefix.append(kTempMarker);
    return prefix;
}

// Looks for the marker whatever the target or process, so ListDirectory also hides temporaries
// that another process is still writing.
bool IsTempName(std::string_view name) {
    return !name.empty() && name.front() == '.' && name.find(kTempMarker) != std::string_view::npos;
}

// Removes the temporaries of `base` left in `dir` by writers that are no longer running.
void RemoveStaleTemps(const fs::path& dir, const std::string& base) {
    const std::string prefix = TempPrefix(base);
    const pid_t self = ::getpid();
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        long pid = 0;
        const char* first = name.data() + prefix.size();
        const char* last = name.data() + name.size();
        auto [ptr, parseErr] = std::from_chars(first, last, pid);
        // The process id must be a positive number followed by '-': in "4211-7" the parse stops at
        // the '-' and yields 4211. Names in another form are left alone. Zero and negative ids
        // must not reach kill, where they stand for groups of processes.
        if (parseErr != std::errc() || ptr == first || ptr == last || *ptr != '-' || pid <= 0) continue;
        if (static_cast<pid_t>(pid) == self) continue;  // ours: a write in progress on another thread
        // Signal 0 delivers nothing and just tests for the process. A failure other than ESRCH,
        // such as EPERM for another user's process, means it may exist, so its file stays.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;  // still running
        if (::unlink(it->path().c_str()) != 0 && errno != ENOENT) {
            int err = errno;
            Report("cannot remove stale temporary file " + Printable(name) + ": " + ErrnoText(err));
        }
    }
}

// Container is std::string or a byte vector. An empty file gives an empty container, while nullopt
// means the file is missing or could not be read.
template <typename Container>
std::optional<Container> ReadWholeFile(const fs::path& path, std::string_view name) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        int err = errno;
        // A missing file is an ordinary answer and is not logged; other failures are.
        if (err != ENOENT) Report("cannot open " + Printable(name) + ": " + ErrnoText(err));
        return std::nullopt;
    }
    struct stat st {};
    // Opening a folder read-only succeeds, so the kind of file has to be checked after the open.
    // Asking the descriptor rather than the path describes the very file that will be read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        Report("cannot read " + Printable(name) + ": not a regular file");
        ::close(fd);
        return std::nullopt;
    }
    Container out;
    // The size is just a hint that saves reallocations; the loop reads until end of file, so a
    // file that changes length meanwhile is still read to its end.
    out.reserve(static_cast<std::size_t>(st.st_size));
    char buf[64 * 1024];
    while (true) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            int err = errno;
            if (err == EINTR) continue;
            Report("cannot read " + Printable(name) + ": " + ErrnoText(err));
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        out.insert(out.end(), buf, buf + n);
    }
    ::close(fd);
    return out;
}

// std::rename with no replacing of an existing target; errno on failure (EEXIST when taken).
int RenameNoReplace(const fs::path& from, const fs::path& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // Other errors, EEXIST among them, are final. These two mean that the flag or the call itself
    // is not supported, and lead to the fallback below.
    if (errno != EINVAL && errno != ENOSYS) return errno;
        // The file system cannot do it atomically: check, then rename.
#endif
    struct stat st {};
    // lstat, so that a link whose target is missing still counts as a taken name.
    if (::lstat(to.c_str(), &st) == 0) return EEXIST;
    if (::rename(from.c_str(), to.c_str()) == 0) return 0;
    return errno;
}

}  // namespace

// Renames "save.json" to "save.json.corrupt-1", or to the first higher number that is free, so
// earlier set-aside files are kept. `error` may be filled in on success too, when the folder could
// not be flushed; callers must judge by the returned path.
std::optional<fs::path> MoveFileAside(const fs::path& file, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<fs::path> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    struct stat st {};
    // Looks at the link itself, not its target, since the rename moves the link.
    if (::lstat(file.c_str(), &st) != 0) {
        int err = errno;
        return fail("cannot move " + file.string() + " aside: " + ErrnoText(err));
    }
    constexpr int kMaxTries = 100000;
    for (int n = 1; n <= kMaxTries; ++n) {
        fs::path candidate = file;
        // += appends to the file name, whereas /= would start a new component.
        candidate += ".corrupt-" + std::to_string(n);
        int err = RenameNoReplace(file, candidate);
        if (err == EEXIST) continue;
        if (err != 0) return fail("cannot move " + file.string() + " aside: " + ErrnoText(err));
        fs::path parent = file.parent_path();
        if (int syncErr = SyncDirectory(parent.empty() ? fs::path(".") : parent); syncErr != 0) {
            // The rename happened; only its durability is in doubt.
            if (error) *error = "moved aside, but cannot flush its folder: " + ErrnoText(syncErr);
        }
        return candidate;
    }
    return fail("cannot move " + file.string() + " aside: every .corrupt-N name is taken");
}

// An empty root means the current directory, which keeps later path joins and system calls from
// seeing an empty path.
DataFolder::DataFolder(fs::path root)
    : root_(root.empty() ? fs::path(".") : WithoutTrailingSeparator(std::move(root))) {}

// Tries XDG_DATA_HOME, then HOME, then the working directory. With HOME=/home/u and the name "x"
// the result is /home/u/.local/share/x. A relative XDG_DATA_HOME is passed over, as it would
// change meaning with the working directory. The last fallback does not include the application's
// name.
fs::path DataFolder::DefaultRoot(std::string_view appName) {
    const fs::path app{std::string(appName)};
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) {
        return fs::path(xdg) / app;
    }
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / app;
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    return ec ? fs::path("data") : cwd / "data";
}

std::optional<fs::path> DataFolder::Resolve(std::string_view relativeName) const {
    return ResolveFor(relativeName, nullptr);
}

// Returns root_ joined with the name, not the link-free path, which serves the comparison alone.
// `plain`, when given, is set on refusal only, with wording that leaves out the technical detail
// sent to the log.
std::optional<fs::path> DataFolder::ResolveFor(std::string_view relativeName, std::string* plain) const {
    auto refuse = [&](const std::string& why, const char* inPlainWords) -> std::optional<fs::path> {
        Report("refused name " + Printable(relativeName) + ": " + why);
        if (plain) *plain = inPlainWords;
        return std::nullopt;
    };
    if (const char* problem = NameProblem(relativeName))
        return refuse(problem, "the file's name is not allowed");
    fs::path full = root_ / fs::path(std::string(relativeName));

    // The name is plain, but a symbolic link on the way could still lead out of the folder.
    std::error_code ec;
    fs::path absRoot = fs::absolute(root_, ec);
    fs::path realRoot = ec ? fs::path() : WithoutTrailingSeparator(fs::weakly_canonical(absRoot, ec));
    // weakly_canonical follows the links in the part that exists and keeps the rest as written, so
    // names of files not yet created can be checked too. If root is /d/data and its entry "a"
    // links to /tmp, "a/b.txt" becomes /tmp/b.txt and is refused. A link to another place inside
    // the folder passes.
    fs::path realFull =
        ec ? fs::path() : fs::weakly_canonical(absRoot / fs::path(std::string(relativeName)), ec);
    if (ec) return refuse("cannot follow its path: " + ec.message(), "the data folder cannot be reached");
    if (!IsStrictlyInside(realRoot, realFull))
        return refuse("a link leads it out of the data folder", "a link leads out of the data folder");
    return full;
}

// Follows links. A refused name or an unreachable path also gives false, so false does not prove
// that the name is free.
bool DataFolder::FileExists(std::string_view name) const {
    auto path = Resolve(name);
    std::error_code ec;
    return path && fs::is_regular_file(*path, ec);
}

bool DataFolder::DirectoryExists(std::string_view name) const {
    auto path = Resolve(name);
    std::error_code ec;
    return path && fs::is_directory(*path, ec);
}

std::optional<std::string> DataFolder::ReadText(std::string_view name) const {
    auto path = Resolve(name);
    if (!path) return std::nullopt;
    return ReadWholeFile<std::string>(*path, name);
}

std::optional<std::vector<std::uint8_t>> DataFolder::ReadBytes(std::string_view name) const {
    auto path = Resolve(name);
    if (!path) return std::nullopt;
    return ReadWholeFile<std::vector<std::uint8_t>>(*path, name);
}

bool DataFolder::WriteText(std::string_view name, std::string_view text, WriteReport* report) const {
    WriteReport result = WriteAtomic(name, text.data(), text.size());
    if (report) *report = result;
    return result.InPlace();
}

bool DataFolder::WriteBytes(std::string_view name, std::span<const std::uint8_t> bytes,
                            WriteReport* report) const {
    WriteReport result = WriteAtomic(name, bytes.data(), bytes.size());
    if (report) *report = result;
    return result.InPlace();
}

// Turns an errno into a short phrase for WriteReport::reason; codes without a phrase of their own
// get the system's text.
std::string DataFolder::PlainReason(int err) {
    switch (err) {
        case ENOSPC:
        case EDQUOT:
            return "the disk is full";
        case EROFS:
            return "the data folder is read-only";
        case EACCES:
        case EPERM:
            return "the game has no permission to write in the data folder";
        case EISDIR:
            return "a folder is in the way of the file";
        case ENOTDIR:
            return "a file is in the way of a folder";
        case EIO:
            return "the disk reported an error";
        case ENAMETOOLONG:
            return "the file's name is too long";
        default:
            return ErrnoText(err);
    }
}

// Examines the folder afresh, for failures whose errno is no longer at hand, such as
// MakeDirectories returning false. An empty string means no cause was found.
std::string DataFolder::WriteProblem() const {
    struct statvfs fs {};
    if (::statvfs(root_.c_str(), &fs) == 0) {
        if ((fs.f_flag & ST_RDONLY) != 0) return PlainReason(EROFS);
        // f_bavail counts the blocks open to ordinary users, so a disk with nothing but reserved
        // blocks left is reported as full.
        if (fs.f_bavail == 0) return PlainReason(ENOSPC);
    }
    // A root that does not exist yet is no problem in itself, since the first write creates it.
    if (::access(root_.c_str(), W_OK) != 0 && errno != ENOENT) return PlainReason(errno);
    return {};
}

// True for a read-only file system alone; a folder that merely denies permission gives false.
// access is the second source, for when statvfs fails or does not show the flag.
bool DataFolder::ReadOnly() const {
    struct statvfs fs {};
    if (::statvfs(root_.c_str(), &fs) == 0 && (fs.f_flag & ST_RDONLY) != 0) return true;
    return ::access(root_.c_str(), W_OK) != 0 && errno == EROFS;
}

// An empty hook turns fault injection off. The call waits for a hook that is running on another
// thread.
void DataFolder::SetFaultHookForTests(FaultHook hook) {
    std::lock_guard lock(g_faultMutex);
    g_faultHook = std::move(hook);
}

// Order matters: write, flush, close, rename, flush the folder. Were the rename to come before the
// data is flushed, a power loss could leave the target's name on incomplete content. Up to the
// rename the old file is untouched, and `fail` removes the temporary; after it the new content
// stands, whatever the folder flush says.
WriteReport DataFolder::WriteAtomic(std::string_view name, const void* data, std::size_t size) const {
    WriteReport result;
    auto target = ResolveFor(name, &result.reason);
    if (!target) return result;
    const fs::path dir = target->parent_path();
    const std::string base = target->filename().string();

    struct stat st {};
    const bool replacing = ::stat(target->c_str(), &st) == 0;
    if (replacing && S_ISDIR(st.st_mode)) {
        Report("cannot write " + Printable(name) + ": it is a folder");
        result.reason = "a folder is in the way of " + base;
        return result;
    }
    if (!MakeDirectories(dir, name)) {
        result.reason = WriteProblem();
        if (result.reason.empty()) result.reason = "its folder cannot be made";
        return result;
    }
    RemoveStaleTemps(dir, base);

    const std::string prefix = TempPrefix(base) + std::to_string(::getpid()) + "-";
    fs::path temp;
    int fd = -1;
    int openError = 0;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        // The temporary lies in the target's own folder because rename cannot cross file systems.
        temp = dir / (prefix + std::to_string(g_tempSequence.fetch_add(1)));
        // O_EXCL refuses an existing name instead of overwriting it. A taken name is retried with
        // the next number, up to 100 times; other errors end the loop at once.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        openError = fd < 0 ? errno : 0;
        if (fd < 0 && openError != EEXIST) break;
    }
    if (fd < 0) {
        Report("cannot write " + Printable(name) +
               ": cannot create a temporary file: " + ErrnoText(openError));
        result.reason = PlainReason(openError);
        return result;
    }

    // `err` is passed by value, so it was read before close and unlink could overwrite errno.
    auto fail = [&](const char* step, int err) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        Report("cannot write " + Printable(name) + ": " + step + ": " + ErrnoText(err) +
               " (the old file is unchanged)");
        result.reason = PlainReason(err);
        return result;
    };
    // A step as the system did it, or as a test's fault hook makes it fail: 0 or an errno.
    auto step = [&](const char* what, auto&& run) -> int {
        // An injected fault replaces the real step, which then does not run. `run` must leave
        // errno as its failing call set it.
        if (int injected = InjectedFault(what, name); injected != 0) return injected;
        return run() ? 0 : errno;
    };
    // The new file keeps the permissions of the one it replaces.
    if (replacing && ::fchmod(fd, st.st_mode & 07777) != 0) return fail("set permissions", errno);
    if (int err = step("write", [&] { return WriteAll(fd, data, size); }); err != 0)
        return fail("write", err);
    if (int err = step("flush", [&] { return ::fsync(fd) == 0; }); err != 0) return fail("flush", err);
    int closeResult = ::close(fd);
    // Keeps `fail` from closing the descriptor a second time, when its number might already belong
    // to a file opened by another thread.
    fd = -1;
    if (closeResult != 0) return fail("close", errno);
    if (int err = step("rename", [&] { return ::rename(temp.c_str(), target->c_str()) == 0; }); err != 0)
        return fail("rename", err);

    int syncError = InjectedFault("flush folder", name);
    if (syncError == 0) syncError = SyncDirectory(dir);
    if (syncError != 0) {
        Report("wrote " + Printable(name) + " but cannot flush its folder: " + ErrnoText(syncError) +
               " (the new content is in place but may not survive a power loss)");
        // Not a plain failure: the rename has replaced the old content, so the caller must not
        // assume the old file is still there.
        result.outcome = WriteReport::Outcome::WrittenUnflushed;
        result.reason = PlainReason(syncError);
        return result;
    }
    result.outcome = WriteReport::Outcome::Written;
    return result;
}

// Makes missing parents as well; a folder that already exists counts as success.
bool DataFolder::CreateDirectory(std::string_view name) const {
    auto path = Resolve(name);
    return path && MakeDirectories(*path, name);
}

bool DataFolder::DeleteDirectory(std::string_view name) const {
    auto path = Resolve(name);
    if (!path) return false;
    std::error_code ec;
    fs::file_status status = fs::status(*path, ec);
    // A missing folder gives false without a log line. The root cannot be deleted this way, since
    // Resolve refuses an empty name and links that lead back to the root.
    if (!fs::exists(status)) return false;
    if (!fs::is_directory(status)) {
        Report("cannot delete folder " + Printable(name) + ": it is not a folder");
        return false;
    }
    fs::remove_all(*path, ec);  // a link to a folder loses only the link
    if (ec) {
        Report("cannot delete folder " + Printable(name) + ": " + ec.message());
        return false;
    }
    if (int err = SyncDirectory(path->parent_path()); err != 0) {
        // The folder is gone by now, so a failed flush is logged and the result stays true.
        Report("deleted folder " + Printable(name) + " but cannot flush its parent: " + ErrnoText(err));
    }
    return true;
}

bool DataFolder::DeleteFile(std::string_view name) const {
    auto path = Resolve(name);
    if (!path) return false;
    struct stat st {};
    // lstat judges the link rather than its target, so a link to a folder gets past the folder
    // check and is unlinked like a file.
    if (::lstat(path->c_str(), &st) != 0) {
        int err = errno;
        if (err != ENOENT) Report("cannot delete " + Printable(name) + ": " + ErrnoText(err));
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        Report("cannot delete " + Printable(name) + ": it is a folder");
        return false;
    }
    if (::unlink(path->c_str()) != 0) {
        int err = errno;
        // ENOENT here means that something else removed the file after the lstat; the result is
        // false, but nothing is logged.
        if (err != ENOENT) Report("cannot delete " + Printable(name) + ": " + ErrnoText(err));
        return false;
    }
    if (int err = SyncDirectory(path->parent_path()); err != 0) {
        Report("deleted " + Printable(name) + " but cannot flush its folder: " + ErrnoText(err));
    }
    return true;
}

std::optional<std::string> DataFolder::MoveAside(std::string_view name) const {
    auto path = Resolve(name);
    if (!path) return std::nullopt;
    std::string error;
    auto moved = MoveFileAside(*path, &error);
    if (!moved) {
        Report(error.empty() ? "cannot move " + Printable(name) + " aside" : error);
        return std::nullopt;
    }
    // Carries the new suffix over to the relative name: for "saves/a.json" the moved file is
    // "a.json.corrupt-1", cutting its first 6 characters leaves ".corrupt-1", and the result is
    // "saves/a.json.corrupt-1".
    std::string newName =
        std::string(name) + moved->filename().string().substr(path->filename().string().size());
    Report("moved " + Printable(name) + " aside to " + Printable(newName) +
           (error.empty() ? "" : ": " + error));
    return newName;
}

// Gives bare entry names, subfolders included, without the path in front.
std::vector<std::string> DataFolder::ListDirectory(std::string_view name) const {
    std::vector<std::string> names;
    // An empty name means the root here; Resolve would refuse it.
    auto path = name.empty() ? std::optional<fs::path>(root_) : Resolve(name);
    if (!path) return names;
    std::error_code ec;
    fs::directory_iterator it(*path, ec);
    if (ec) {
        if (ec != std::errc::no_such_file_or_directory) {
            Report("cannot list " + Printable(name) + ": " + ec.message());
        }
        return names;
    }
    for (fs::directory_iterator end; it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (!IsTempName(entry)) names.push_back(std::move(entry));
    }
    // An error midway ends the loop, and the names gathered so far are still returned.
    if (ec) Report("listing " + Printable(name) + " stopped: " + ec.message());
    // The system lists entries in no fixed order. The sort compares characters, so "a10" comes
    // before "a2".
    std::sort(names.begin(), names.end());
    return names;
}

// Empties the root but keeps the folder itself. A root that does not exist counts as success.
bool DataFolder::DeleteAllContents() const {
    std::error_code ec;
    if (!fs::exists(root_, ec)) return !ec;
    bool ok = true;
    // Entries are collected before any is removed, because deleting during a directory walk may or
    // may not affect what the walk still finds.
    std::vector<fs::path> entries;
    fs::directory_iterator it(root_, ec);
    for (fs::directory_iterator end; !ec && it != end; it.increment(ec)) entries.push_back(it->path());
    if (ec) {
        Report("cannot list the data folder " + Printable(root_.string()) + ": " + ec.message());
        ok = false;
    }
    for (const fs::path& entry : entries) {
        std::error_code removeError;
        fs::remove_all(entry, removeError);  // links are removed, never followed
        if (removeError) {
            Report("cannot delete " + Printable(entry.filename().string()) + ": " + removeError.message());
            // Carries on with the remaining entries, so one that cannot be deleted does not keep
            // the others; the result is false all the same.
            ok = false;
        }
    }
    if (int err = SyncDirectory(root_); err != 0) {
        Report("cannot flush the data folder: " + ErrnoText(err));
    }
    return ok;
}

}  // namespace engine
