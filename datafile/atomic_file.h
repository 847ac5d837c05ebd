#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

// Writes `size` bytes from `data` to the open file `fd` the way ::write does:
// returns the number of bytes written, or -1 with errno set.
using WriteFunction = std::function<long(int fd, const char* data, std::size_t size)>;

// Replaces the whole contents of `path` by `bytes` so that a crash, a full disk
// or a device error never leaves a cut or empty file: the bytes go to a
// temporary file in the same folder, which is flushed and synced and then
// renamed over `path` (an existing file keeps its permission bits); the folder
// is synced last. A symbolic link is followed and its target replaced.
//
// On failure the temporary file is removed, the old file is left whole and a
// GaragionaError is thrown whose text names the full path ("Disco pieno durante
// l'accesso a %1.", "Accesso negato a %1." or "Impossibile scrivere il file %1.").
// An existing file without the owner's write bit counts as read-only even for
// root, and so does a folder in which the temporary file cannot be created.
//
// The temporary file is named ".<file name>.tmp-<decimal number>". A save
// killed half-way leaves it behind; the next successful save of the same file
// removes every regular file of that pattern in the folder.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Makes what was written to the open file or folder `fd` durable the way
// ::fsync does: returns 0, or -1 with errno set.
using SyncFunction = std::function<int(int fd)>;

// The same, with every write of the temporary file going through `write`:
// the seam by which tests make a save fail at a chosen byte.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         const WriteFunction& write);

// The same again, with the sync of the temporary file (before the rename) and
// that of the folder (after it) going through `sync`: the seam by which tests
// see that the bytes are made durable before they replace the old file, and
// make that sync fail. A failed sync of the temporary file fails the save as
// a failed write does; a failed sync of the folder is not reported, the file
// having been replaced by then.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         const WriteFunction& write, const SyncFunction& sync);

// The same, the file getting exactly the permission bits `mode` rather than
// those of the file it replaces (a copy made with another file's mode).
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::filesystem::perms mode);

// Takes the next piece of the file's bytes and writes it to the temporary
// file; throws the GaragionaError of a failed write.
using BytesSink = std::function<void(std::string_view piece)>;

// Gives all the bytes of the file, in order, to `put`, in pieces of any size.
// Whatever it throws ends the save as a failed write does (the temporary file
// removed, the old file whole) and passes through unchanged.
using BytesProducer = std::function<void(const BytesSink& put)>;

// The same save, the bytes coming in pieces from `produce` as they are made,
// so that a large file never has to be held whole in memory.
void WriteFileAtomically(const std::filesystem::path& path, const BytesProducer& produce);

// The same, with every write of the temporary file going through `write`.
void WriteFileAtomically(const std::filesystem::path& path, const BytesProducer& produce,
                         const WriteFunction& write);

// The same, a file that is not there yet getting exactly the permission bits
// `newFileMode` when given (a file made from another, say a register's export,
// takes that file's mode whatever the umask); an existing file keeps its own.
void WriteFileAtomically(const std::filesystem::path& path, const BytesProducer& produce,
                         std::optional<std::filesystem::perms> newFileMode);

// What a save does with a symbolic link at the path.
enum class LinkAtPath {
    Follow, // its target is replaced
    // the save is refused with LinkRefusalText (datafile/private_folder.h),
    // nothing written: the files the program keeps in the folder of the
    // user's files, where someone else's link would make it write elsewhere
    Refuse,
};

// The same, with a symbolic link at the path treated as `link` says.
void WriteFileAtomically(const std::filesystem::path& path, const BytesProducer& produce,
                         std::optional<std::filesystem::perms> newFileMode, LinkAtPath link);

// Writes a file that is not there yet, as WriteFileAtomically does (the
// temporary file, the sync, then the name), with exactly the permission bits
// `mode`; it never replaces anything: when there is a file, a folder or a
// symbolic link at the path, even one made while the bytes were written,
// nothing is written and it returns false. Throws the errors of a failed write.
bool WriteNewFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                            std::filesystem::perms mode);

// The permission bits of a file made from the file whose bits are `source`
// (an export, a register rewritten or made from an exchange file): the read
// and write bits the source gives anyone, and always the owner's read and
// write, so that the file can be written again; never an execute bit.
inline std::filesystem::perms ModeMadeFrom(std::filesystem::perms source) {
    using std::filesystem::perms;
    constexpr perms kReadWrite = perms::owner_read | perms::owner_write | perms::group_read |
                                 perms::group_write | perms::others_read | perms::others_write;
    return (source & kReadWrite) | perms::owner_read | perms::owner_write;
}
