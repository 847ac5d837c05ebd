#pragma once

#include "datafile/register_file.h"

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

// What a session knows of its data file as it last read or wrote it, so
// that before it writes again it can tell whether another program has
// changed the file in between (a sync tool, a copy put back from a backup, a
// program that ignores the lock): the file's device and inode, its size, its
// modification and status change times to the nanosecond, and a checksum
// (CRC-32) of its bytes.
//
// The times decide alone only when they can. A file changed in place within
// the same tick of the clock that stamps files keeps its times (a file system
// that keeps whole seconds, such as FAT, keeps them for longer), so a state
// taken within a tick of the file's last change is not sure: the bytes
// themselves are then read and their checksum compared.
class KnownContents {
public:
    // What a check found at the path.
    struct Finding {
        bool changed = false; // the file holds something else than what is known
        bool read = false;    // `bytes` are the file's bytes, as the check read them
        std::string bytes;
    };

    // Nothing is known: every check finds the file as it is known.
    void Forget();
    // Begins taking note of a read of the data file: the function returned
    // reads as `read` does (the system's read when empty) and notes the file
    // read (its state at the first read) and the checksum of its bytes read
    // in order from the start.
    ReadFunction Reading(const ReadFunction& read);
    // The read begun by Reading is over, however it ended: what is known is
    // then the file it read (its checksum only when it was read to its end),
    // or that there is no file at `path`, or nothing.
    void ReadOver(const std::filesystem::path& path);
    // The file at `path` holds exactly `bytes` (just written, or found and kept).
    void Holds(const std::filesystem::path& path, std::string_view bytes);

    // Compares the file at `path` with what is known, reading its bytes when
    // the times cannot tell, and whenever `wantBytes`. Nothing there, a link
    // or anything but a regular file is no change (the write that follows
    // deals with it); a file where none was known is one. A file found as it
    // is known makes its state now the known one. Throws GaragionaError
    // naming the file when its state says it changed and it cannot be read.
    Finding Check(const std::filesystem::path& path, bool wantBytes);

private:
    struct Stamp {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified{};
        timespec changed{};
    };
    struct ReadNotes; // what Reading notes, shared with the function it returns
    enum class What { Nothing, NoFile, File };

    static Stamp StampOf(const struct stat& info);
    static bool Same(const Stamp& a, const Stamp& b);
    static bool Sure(const Stamp& stamp, const timespec& takenAt);

    What m_what = What::Nothing;
    Stamp m_stamp;
    bool m_sure = false;                // the times alone tell any later change
    std::optional<std::uint32_t> m_crc; // of the bytes, when they are known whole
    std::shared_ptr<ReadNotes> m_reading;
};
