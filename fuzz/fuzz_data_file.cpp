// The data file as the program and the command line read it: LoadDataFile on
// a real file, every read of which hands over a piece of a size the input
// chooses, or is interrupted. The outcome must be the one the whole-buffer
// reader gives for the same bytes over the same old register: the same
// register (with the trailing blank vehicle), or the same error with the same
// vehicles kept, and then a copy beside the file holding exactly those bytes.
// A register read also survives a save and a new load with the same texts.
// The file read record by record gives the same register or the same error,
// and, checked whole before its records are visited (as dump prints it), a
// damaged file has none of them visited.
//
// The input is the file. Its last bytes (up to kScheduleBytes) also choose,
// one read after another and round again, what each read hands over:
//   0             the read is interrupted (EINTR); the call made again then
//                 hands over as many bytes as asked for
//   1 to 191      at most that many bytes
//   192 and more  as many as asked for
// A data file ends right after its last vehicle and the reader ignores what
// follows, so a fuzzer can add bytes after a good file to choose the pieces.
#include "datafile/archive_reader.h"
#include "datafile/archive_writer.h"
#include "datafile/register_file.h"
#include "records/garagiona_error.h"
#include "support/fuzz_check.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kScheduleBytes = 8;
constexpr unsigned char kWholePiece = 192;

// A folder of this process for the data file and its copy, in memory when
// the system offers one; removed when the fuzzer ends.
class FuzzFolder {
public:
    FuzzFolder() {
        const fs::path base =
            fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "garagiona-fuzz-XXXXXX").string();
        FuzzCheck(::mkdtemp(pattern.data()) != nullptr, "a folder for the data file");
        m_path = pattern;
    }
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;
    ~FuzzFolder() {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

const FuzzFolder& Folder() {
    static const FuzzFolder folder;
    return folder;
}

void WriteWholeFile(const fs::path& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    FuzzCheck(fd >= 0, "the data file can be written");
    while (!bytes.empty()) {
        const ssize_t done = ::write(fd, bytes.data(), bytes.size());
        FuzzCheck(done > 0, "the data file can be written");
        bytes.remove_prefix(static_cast<std::size_t>(done));
    }
    ::close(fd);
}

std::string ReadWholeFile(const fs::path& path) {
    std::string bytes;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    FuzzCheck(fd >= 0, "the copy can be read");
    std::array<char, 4096> buffer{};
    for (ssize_t got = 0; (got = ::read(fd, buffer.data(), buffer.size())) > 0;) {
        bytes.append(buffer.data(), static_cast<std::size_t>(got));
    }
    ::close(fd);
    return bytes;
}

// The read function of the schedule at the end of `bytes`.
ReadFunction ScheduledReads(std::string_view bytes) {
    const std::string_view schedule =
        bytes.substr(bytes.size() - std::min(bytes.size(), kScheduleBytes));
    return [schedule, next = std::size_t{0},
            interrupted = false](int fd, char* buffer, std::size_t size) mutable -> long {
        const auto choice = schedule.empty()
                                ? kWholePiece
                                : static_cast<unsigned char>(schedule[next++ % schedule.size()]);
        if (choice == 0 && !interrupted) {
            interrupted = true;
            errno = EINTR;
            return -1;
        }
        const std::size_t piece = choice >= kWholePiece || interrupted ? size : choice;
        interrupted = false;
        return ::read(fd, buffer, std::min(size, piece));
    };
}

bool IsKnownErrorText(std::string_view text, const std::string& fileName) {
    const std::array<std::string, 5> causes = {
        "Tentativo di accedere a un file senza nome oltre la fine.",
        fileName + " conteneva un oggetto imprevisto.",
        fileName + " contiene uno schema non corretto.",
        "Formato di " + fileName + " non valido.",
        "Memoria insufficiente.",
    };
    return std::find(causes.begin(), causes.end(), text) != causes.end();
}

// What the reader promises of every vehicle it keeps, after an error too:
// every category ends with a blank entry.
void CheckVehiclesReadWhole(const VehicleArray& vehicles) {
    for (const auto& vehicle : vehicles) {
        FuzzCheck(vehicle != nullptr, "no null vehicle");
        for (Category category : kAllCategories) {
            const EntryArray& entries = vehicle->Entries(category);
            FuzzCheck(!entries.empty() && entries.back().IsBlank(),
                      "every category of a vehicle read ends with a blank entry");
        }
    }
}

bool SameTexts(const VehicleArray& a, const VehicleArray& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t v = 0; v < a.size(); ++v) {
        if (a[v]->m_text != b[v]->m_text) {
            return false;
        }
        for (Category category : kAllCategories) {
            const EntryArray& x = a[v]->Entries(category);
            const EntryArray& y = b[v]->Entries(category);
            if (x.size() != y.size()) {
                return false;
            }
            for (std::size_t e = 0; e < x.size(); ++e) {
                if (x[e].m_text != y[e].m_text) {
                    return false;
                }
            }
        }
    }
    return true;
}

// The register in memory before the load, whose records the whole-buffer
// reader reuses (LoadDataFile reads beside it and replaces it afterwards).
VehicleArray OldRegister() {
    VehicleArray vehicles;
    for (const char16_t* plate : {u"AB123CD", u"XY987ZW"}) {
        vehicles.push_back(std::make_unique<CRecDx>());
        vehicles.back()->SetText(CRecDx::Targa, plate);
        vehicles.back()->SetText(CRecDx::Tipo, u"Utilitaria");
        vehicles.back()->SetEntryText(Category::Bollo, 0, CRecSx::Importo, u"120,50");
        vehicles.back()->SetEntryText(Category::Carburante, 1, CRecSx::Km, u"120500");
    }
    return vehicles;
}

// A register read whole survives a save and a new load: the trailing blank
// entries are already in memory, so the same register and the same bytes.
void CheckRoundTrip(const VehicleArray& vehicles, const std::string& fileName) {
    const std::string saved = WriteArchive(vehicles);
    VehicleArray again;
    try {
        ReadArchive(saved, fileName, again);
    } catch (const GaragionaError&) {
        FuzzCheck(false, "what the writer writes reads back without error");
    }
    FuzzCheck(SameTexts(vehicles, again),
              "a register read, written and read again keeps its texts");
    FuzzCheck(WriteArchive(again) == saved, "writing the register read back gives the same bytes");
}

// Runs `visit`, which rebuilds into its argument the register it visits,
// and checks that it fails as the whole bytes do, with the same sign, or gives
// the register they give (`whole`).
void CheckVisit(const std::function<void(VehicleArray&)>& visit, const VehicleArray& whole,
                const std::string& wholeError, ErrorIcon wholeIcon) {
    VehicleArray visited;
    std::string visitError;
    try {
        visit(visited);
    } catch (const GaragionaError& error) {
        visitError = error.what();
        FuzzCheck(error.Icon() == wholeIcon, "the same sign as the whole bytes");
    }
    FuzzCheck(visitError == wholeError,
              "a file read in pieces fails, or not, as the whole bytes do");
    if (visitError.empty()) {
        FuzzCheck(SameTexts(whole, visited), "the visits give the register the whole bytes give");
    }
}

// The file read record by record (as export reads it) gives the register the
// whole bytes give, trailing blank vehicle included, or the same error with
// the same sign: as records, and as the texts the file holds, decoded.
void CheckVisits(const fs::path& file, const VehicleArray& whole, const std::string& wholeError,
                 ErrorIcon wholeIcon) {
    CheckVisit(
        [&](VehicleArray& visited) {
            VisitDataFile(file, {[&](const CRecDx& vehicle) {
                                     visited.push_back(std::make_unique<CRecDx>());
                                     visited.back()->m_text = vehicle.m_text;
                                 },
                                 [&](Category category, const CRecSx& entry) {
                                     CRecSx copy;
                                     copy.m_text = entry.m_text;
                                     visited.back()->Entries(category).push_back(std::move(copy));
                                 }});
        },
        whole, wholeError, wholeIcon);
    const auto decoded = [](const ArchiveTexts& from, auto& record) {
        for (std::size_t i = 0; i < from.size(); ++i) {
            record.SetText(static_cast<int>(i), DecodeArchiveText(from[i]));
        }
    };
    CheckVisit(
        [&](VehicleArray& visited) {
            VisitDataFileTexts(file,
                               {[&](const ArchiveTexts& vehicle) {
                                    visited.push_back(std::make_unique<CRecDx>());
                                    decoded(vehicle, *visited.back());
                                },
                                [&](Category category, const ArchiveTexts& entry) {
                                    CRecSx copy;
                                    decoded(entry, copy);
                                    visited.back()->Entries(category).push_back(std::move(copy));
                                }});
        },
        whole, wholeError, wholeIcon);
}

// A record as a line of its own: its kind, then each text's length and units.
template <typename Texts> std::string RecordLine(char kind, const Texts& texts) {
    std::string line(1, kind);
    for (std::size_t i = 0; i < 5; ++i) {
        const std::u16string_view text(texts[i]);
        line += std::to_string(text.size());
        line += ':';
        line.append(reinterpret_cast<const char*>(text.data()), 2 * text.size());
    }
    line += '\n';
    return line;
}

std::string RegisterLines(const VehicleArray& vehicles) {
    std::string lines;
    for (const auto& vehicle : vehicles) {
        lines += RecordLine('V', vehicle->m_text);
        for (const Category category : kAllCategories) {
            for (const CRecSx& entry : vehicle->Entries(category)) {
                lines +=
                    RecordLine(static_cast<char>('0' + static_cast<int>(category)), entry.m_text);
            }
        }
    }
    return lines;
}

// The lines of RegisterLines made from the texts the file holds, decoded.
void AddRecordLine(std::string& lines, char kind, const ArchiveTexts& texts) {
    std::array<std::u16string, 5> decoded;
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        decoded[i] = DecodeArchiveText(texts[i]);
    }
    lines += RecordLine(kind, decoded);
}

// The file checked whole, then visited as dump prints it: the lines of the
// register the whole bytes give, or, for damage, their error with the same
// sign and not a record visited.
void CheckCheckedVisit(const fs::path& file, const VehicleArray& whole,
                       const std::string& wholeError, ErrorIcon wholeIcon) {
    std::string lines;
    std::string error;
    try {
        VisitCheckedDataFileTexts(
            file, {[&](const ArchiveTexts& vehicle) { AddRecordLine(lines, 'V', vehicle); },
                   [&](Category category, const ArchiveTexts& entry) {
                       AddRecordLine(lines, static_cast<char>('0' + static_cast<int>(category)),
                                     entry);
                   }});
    } catch (const GaragionaError& failure) {
        error = failure.what();
        FuzzCheck(failure.Icon() == wholeIcon, "the checked visit's sign is the whole bytes' one");
    }
    FuzzCheck(error == wholeError, "the checked visit fails, or not, as the whole bytes do");
    if (error.empty()) {
        FuzzCheck(lines == RegisterLines(whole),
                  "the checked visit gives the records of the register the whole bytes give");
    } else {
        FuzzCheck(lines.empty(), "a damaged file has no record visited");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const fs::path file = Folder().Path() / "Garagiona.txt";
    const fs::path copy = Folder().Path() / "Garagiona.danneggiato.txt";
    const std::string fileName = file.string();
    WriteWholeFile(file, bytes);

    VehicleArray whole = OldRegister();
    std::string wholeError;
    ErrorIcon wholeIcon = ErrorIcon::Stop;
    try {
        ReadArchive(bytes, fileName, whole);
    } catch (const GaragionaError& error) {
        wholeError = error.what();
        wholeIcon = error.Icon();
        FuzzCheck(IsKnownErrorText(wholeError, fileName), "a read error is one of the causes");
        FuzzCheck((wholeIcon == ErrorIcon::Exclamation) == (wholeError == "Memoria insufficiente."),
                  "only the memory error gets the exclamation sign");
    }
    CheckVehiclesReadWhole(whole);

    VehicleArray pieces = OldRegister();
    std::string piecesError;
    ErrorIcon piecesIcon = ErrorIcon::Stop;
    try {
        LoadDataFile(file, pieces, DamagedFileCopy::Keep, ScheduledReads(bytes));
    } catch (const GaragionaError& error) {
        piecesError = error.what();
        piecesIcon = error.Icon();
        CheckVehiclesReadWhole(pieces);
    }

    if (wholeError.empty()) {
        FuzzCheck(piecesError.empty(), "the file read in pieces reads as the whole bytes do");
        FuzzCheck(!fs::exists(copy), "a good file gets no copy");
        CheckRoundTrip(whole, fileName);
        AppendTrailingBlankVehicle(whole);
    } else {
        FuzzCheck(piecesError == wholeError +
                                     "\nUna copia del file danneggiato è stata salvata in " +
                                     copy.string() + ".",
                  "a damaged file read in pieces fails as the whole bytes do, and is copied");
        FuzzCheck(piecesIcon == wholeIcon, "the same sign as the whole bytes");
        FuzzCheck(ReadWholeFile(copy) == bytes, "the copy holds exactly the bytes of the file");
        fs::remove(copy);
    }
    FuzzCheck(SameTexts(whole, pieces),
              "the file read in pieces gives the register the whole bytes give");
    CheckVisits(file, whole, wholeError, wholeIcon);
    CheckCheckedVisit(file, whole, wholeError, wholeIcon);
    return 0;
}
