#include "datafile/register_file.h"

#include "datafile/archive_reader.h"
#include "datafile/archive_writer.h"
#include "datafile/atomic_file.h"
#include "datafile/data_file_open.h"
#include "datafile/full_file_name.h"
#include "datafile/visitor_failure.h"
#include "records/garagiona_error.h"

#include <cerrno>
#include <cstdint>
#include <exception>
#include <fcntl.h>
#include <new>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kMaxDamagedCopies = 1000;
constexpr std::size_t kReadChunk = 1 << 16;
constexpr const char* kNoCopyLine = "Non è stato possibile salvare una copia del file danneggiato.";

// The next bytes of the file, at most `size`; 0 at its end.
std::size_t ReadSome(const ReadFunction& read, int fd, char* buffer, std::size_t size) {
    for (;;) {
        const long got = read(fd, buffer, size);
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        if (errno != EINTR) {
            throw ReadFailure{errno};
        }
    }
}

// The whole file in one string, read again from its start: the damaged bytes
// for their copy.
std::string ReadAll(const ReadFunction& read, int fd) {
    if (::lseek(fd, 0, SEEK_SET) != 0) {
        throw ReadFailure{errno};
    }
    std::string bytes;
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) {
            bytes.resize(bytes.size() + kReadChunk);
        }
        const std::size_t got = ReadSome(read, fd, bytes.data() + used, bytes.size() - used);
        if (got == 0) {
            break;
        }
        used += got;
    }
    bytes.resize(used);
    return bytes;
}

// Writes a new file with exactly the permission bits `mode`. It is created
// readable by its owner alone and only then given `mode`, so it is never open
// to more people than the file it copies, whatever the umask.
bool WriteNewFile(const fs::path& path, std::string_view bytes, mode_t mode, bool& nameTaken) {
    const Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    nameTaken = fd.Get() < 0 && errno == EEXIST;
    if (fd.Get() < 0) {
        return false;
    }
    // Should this fail the copy stays private to its owner: still a copy.
    ::fchmod(fd.Get(), mode);
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd.Get(), bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            ::unlink(path.c_str());
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    if (::fsync(fd.Get()) != 0) {
        ::unlink(path.c_str());
        return false;
    }
    return true;
}

// Whether the file at `path` holds exactly `bytes`.
bool HoldsBytes(const fs::path& path, std::string_view bytes) {
    const Descriptor fd(OpenRegularFile(path));
    struct stat info {};
    if (fd.Get() < 0 || ::fstat(fd.Get(), &info) != 0 ||
        static_cast<std::uint64_t>(info.st_size) != bytes.size()) {
        return false;
    }
    try {
        return ReadAll([](int file, char* buffer,
                          std::size_t size) -> long { return ::read(file, buffer, size); },
                       fd.Get()) == bytes;
    } catch (const ReadFailure&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// Keeps the damaged bytes beside the data file under a name of their own, with
// the file's permission bits `mode`, and returns the line of the error message
// that says where they are. A start over the same damaged file finds its copy
// already there and makes no other.
std::string KeepDamagedCopy(const fs::path& path, std::string_view bytes, mode_t mode) {
    for (int n = 1; n <= kMaxDamagedCopies; ++n) {
        std::string name = path.stem().string();
        name += ".danneggiato";
        if (n > 1) {
            name += "-" + std::to_string(n);
        }
        name += path.extension().string();
        const fs::path copy = path.parent_path() / name;
        const std::string line =
            "Una copia del file danneggiato è stata salvata in " + FullFileName(copy) + ".";
        bool nameTaken = false;
        if (WriteNewFile(copy, bytes, mode, nameTaken)) {
            return line;
        }
        if (!nameTaken) {
            break;
        }
        if (HoldsBytes(copy, bytes)) {
            return line;
        }
    }
    return kNoCopyLine;
}

// The line of the error message about the copy of the damaged file, whose
// bytes are read again through the descriptor still open: the file that was
// read, even when another has been renamed over its name since.
std::string DamagedCopyLine(const fs::path& path, int fd, const ReadFunction& read) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return kNoCopyLine;
    }
    std::string bytes;
    try {
        bytes = ReadAll(read, fd);
    } catch (const ReadFailure&) {
        return kNoCopyLine;
    } catch (const std::bad_alloc&) {
        return kNoCopyLine;
    }
    return KeepDamagedCopy(path, bytes, info.st_mode & 07777);
}

long PlainRead(int fd, char* buffer, std::size_t size) {
    return ::read(fd, buffer, size);
}

// Whether a reading of the data file checks the whole file before it reads it.
enum class CheckFirst { No, Yes };

// Opens the data file and hands `read` what reads it in pieces through
// `readFile`, its size and its full name; with CheckFirst::Yes, only once the
// file has been read through to its end and found sound (CheckArchive), then
// from its start again. A failed read becomes DataFileReadError, damage
// DamagedDataFileError, with the line of the copy kept beside the file for
// DamagedFileCopy::Keep. No data file at the path: nothing is read.
void ReadDataFileInPieces(
    const fs::path& path, const ReadFunction& readFile, DamagedFileCopy copy,
    const std::function<void(const ArchiveReadFunction&, std::uint64_t, const std::string&)>& read,
    CheckFirst check = CheckFirst::No) {
    const Descriptor fd(OpenRegularFile(path));
    if (fd.Get() < 0) {
        if (const int error = errno; !NoDataFile(error)) {
            throw DataFileReadError(ReadErrorText(path, error));
        }
        return;
    }
    const std::uint64_t sizeHint = OpenFileSize(fd.Get());
    const ArchiveReadFunction readPiece = [&fd, &readFile](char* buffer, std::size_t size) {
        return ReadSome(readFile, fd.Get(), buffer, size);
    };
    try {
        const std::string name = FullFileName(path);
        if (check == CheckFirst::Yes) {
            CheckArchive(readPiece, sizeHint, name);
            if (::lseek(fd.Get(), 0, SEEK_SET) != 0) {
                throw ReadFailure{errno};
            }
        }
        read(readPiece, sizeHint, name);
    } catch (const ReadFailure& failure) {
        throw DataFileReadError(ReadErrorText(path, failure.error));
    } catch (const GaragionaError& error) {
        if (copy == DamagedFileCopy::Skip) {
            throw DamagedDataFileError(error.what(), error.Icon());
        }
        throw DamagedDataFileError(std::string(error.what()) + "\n" +
                                       DamagedCopyLine(path, fd.Get(), readFile),
                                   error.Icon());
    }
}

} // namespace

void LoadDataFile(const fs::path& path, VehicleArray& vehicles, DamagedFileCopy copy) {
    LoadDataFile(path, vehicles, copy, &PlainRead);
}

void LoadDataFile(const fs::path& path, VehicleArray& vehicles, DamagedFileCopy copy,
                  const ReadFunction& read) {
    // The file is read in pieces rather than whole, so that its bytes are
    // never held beside the register they make. The register in memory stays
    // as it is until the file has been read to its end or to its damage: a
    // read that fails leaves it whole, and the vehicles the file holds alike
    // are kept rather than made again (ReadArchive).
    ReadDataFileInPieces(
        path, read ? read : ReadFunction(&PlainRead), copy,
        [&vehicles](const ArchiveReadFunction& readPiece, std::uint64_t size,
                    const std::string& name) { ReadArchive(readPiece, size, name, vehicles); });
    AppendTrailingBlankVehicle(vehicles);
}

namespace {

// The reading of VisitDataFile and VisitDataFileTexts: `visitArchive` reads
// the file's bytes, giving each record to the visitor it is handed, and
// `isBlankVehicle` tells whether a vehicle has no Tipo; `trailingVehicle` is
// the blank vehicle the visits end with unless the last one read is blank.
template <typename Visitor, typename VisitArchiveFunction, typename IsBlankVehicle,
          typename Vehicle>
void VisitFile(const fs::path& path, const Visitor& visit, const VisitArchiveFunction& visitArchive,
               const IsBlankVehicle& isBlankVehicle, const Vehicle& trailingVehicle,
               CheckFirst check = CheckFirst::No) {
    // The register LoadDataFile would build ends with a blank vehicle unless
    // its last one has no Tipo; the visits end the same way.
    bool endsBlank = false;
    const Visitor visitAndTrack{[&](const auto& vehicle) {
                                    endsBlank = isBlankVehicle(vehicle);
                                    GuardedVisit([&] { visit.vehicle(vehicle); });
                                },
                                [&](Category category, const auto& entry) {
                                    GuardedVisit([&] { visit.entry(category, entry); });
                                }};
    try {
        ReadDataFileInPieces(
            path, &PlainRead, DamagedFileCopy::Skip,
            [&](const ArchiveReadFunction& read, std::uint64_t size, const std::string& name) {
                visitArchive(read, size, name, visitAndTrack);
            },
            check);
    } catch (const VisitorFailure& failure) {
        std::rethrow_exception(failure.error);
    }
    if (!endsBlank) {
        visit.vehicle(trailingVehicle);
    }
}

} // namespace

void VisitDataFile(const fs::path& path, const ArchiveVisitor& visit) {
    VisitFile(
        path, visit, &VisitArchive,
        [](const CRecDx& vehicle) { return vehicle.m_text[CRecDx::Tipo].empty(); }, CRecDx());
}

namespace {

void VisitTexts(const fs::path& path, const ArchiveTextVisitor& visit, CheckFirst check) {
    VisitFile(
        path, visit, &VisitArchiveTexts,
        [](const ArchiveTexts& vehicle) { return vehicle[CRecDx::Tipo].empty(); }, ArchiveTexts{},
        check);
}

} // namespace

void VisitDataFileTexts(const fs::path& path, const ArchiveTextVisitor& visit) {
    VisitTexts(path, visit, CheckFirst::No);
}

void VisitCheckedDataFileTexts(const fs::path& path, const ArchiveTextVisitor& visit) {
    VisitTexts(path, visit, CheckFirst::Yes);
}

namespace {

// The register's bytes, made as they are written.
BytesProducer RegisterBytes(const VehicleArray& vehicles) {
    return [&vehicles](const BytesSink& put) {
        try {
            WriteArchive(vehicles, put);
        } catch (const std::bad_alloc&) {
            throw GaragionaError("Memoria insufficiente.", ErrorIcon::Exclamation);
        }
    };
}

} // namespace

void SaveDataFile(const fs::path& path, const VehicleArray& vehicles) {
    WriteFileAtomically(path, RegisterBytes(vehicles));
}

void SaveDataFile(const fs::path& path, const VehicleArray& vehicles, const WriteFunction& write) {
    WriteFileAtomically(path, RegisterBytes(vehicles), write);
}

void EnsureTrailingBlankEntries(VehicleArray& vehicles) {
    for (auto& vehicle : vehicles) {
        for (Category category : kAllCategories) {
            vehicle->EnsureBlankEntry(category);
        }
    }
}

void AppendTrailingBlankVehicle(VehicleArray& vehicles) {
    if (!vehicles.empty() && vehicles.back()->m_text[CRecDx::Tipo].empty()) {
        return;
    }
    try {
        vehicles.push_back(std::make_unique<CRecDx>());
    } catch (const std::bad_alloc&) {
        // The blank row is a convenience; without memory for it the register stays as read.
    }
}
