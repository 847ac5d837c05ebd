#include "exchange/zip_entry.h"

#include "exchange/visible_text.h"

#include <zip.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace {

// The smallest zip archive: the end of central directory record alone.
constexpr std::size_t kSmallestZip = 22;
// Deflate never gives more than 1032 bytes for one byte read (a length of
// 258 in two bits): a larger uncompressed size is a lie.
constexpr std::uint64_t kMaxDeflateRatio = 1032;

const char* const kUnreadableIndex =
    "L'archivio zip è danneggiato: l'indice dei file non è leggibile.";

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using ArchiveFile = std::unique_ptr<zip_file_t, FileCloser>;

// Builds a fresh entry, so bytes already read or partly inflated never leave with a failure. The
// name stays empty when the archive as a whole is refused.
ZipEntry Failure(std::string why, std::string name = {}) {
    ZipEntry entry;
    entry.name = std::move(name);
    entry.why = std::move(why);
    return entry;
}

// The chosen file as a reason names it; its name, the archive's bytes, made
// visible.
std::string About(const std::string& name) {
    return "Il file \"" + VisibleText(std::string_view(name)) + "\" nell'archivio zip";
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) {
            return false;
        }
    }
    return true;
}

// The archive libzip reads out of the bytes (never copied: the source only
// points at them), or why it refuses them, in the words the reasons have
// always had.
struct Opened {
    Archive archive;
    std::string why;
};

Opened Open(std::string_view bytes) {
    Opened opened;
    // libzip takes no bytes at all for an empty archive; nor does a person.
    if (bytes.size() < kSmallestZip) {
        opened.why = "Il file non è un archivio zip.";
        return opened;
    }
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source == nullptr) {
        zip_error_fini(&error);
        opened.why = kUnreadableIndex;
        return opened;
    }
    opened.archive.reset(zip_open_from_source(source, ZIP_RDONLY, &error));
    if (!opened.archive) {
        zip_source_free(source); // not taken over by an archive that failed to open
        switch (zip_error_code_zip(&error)) {
        case ZIP_ER_NOZIP:
            opened.why = LooksLikeZip(bytes)
                             ? "L'archivio zip è incompleto: manca l'indice finale dei file."
                             : "Il file non è un archivio zip.";
            break;
        case ZIP_ER_MULTIDISK:
            opened.why = "L'archivio zip è diviso in più volumi, che non sono supportati.";
            break;
        default:
            opened.why = kUnreadableIndex;
            break;
        }
    }
    zip_error_fini(&error);
    return opened;
}

// The bytes of the file at `index`, read whole and checked: its size and
// CRC-32 against the central directory, the bounds before a byte is read.
ZipEntry ReadChosen(zip_t* archive, zip_uint64_t index, std::string name, std::size_t archiveSize) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, ZIP_FL_ENC_RAW, &stat) != 0) {
        return Failure(About(name) + " è danneggiato.", name);
    }
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && stat.encryption_method != ZIP_EM_NONE) {
        return Failure(About(name) + " è cifrato e non può essere letto.", name);
    }
    // Stored and deflated are what phones write; libzip might read others,
    // but a file that comes that way is no backup of theirs.
    if (stat.comp_method != ZIP_CM_STORE && stat.comp_method != ZIP_CM_DEFLATE) {
        return Failure(About(name) + " è compresso con un metodo non supportato (" +
                           std::to_string(stat.comp_method) + ").",
                       name);
    }
    if (stat.size > kZipEntryMaxBytes) {
        return Failure(About(name) + " è più grande di 64 MiB e non viene letto.", name);
    }
    if (stat.comp_size > archiveSize) {
        return Failure(About(name) + " è troncato: l'archivio è incompleto o danneggiato.", name);
    }
    const std::string damaged = About(name) + " è danneggiato.";
    if ((stat.comp_method == ZIP_CM_STORE && stat.comp_size != stat.size) ||
        (stat.comp_method == ZIP_CM_DEFLATE && stat.size > stat.comp_size * kMaxDeflateRatio)) {
        return Failure(damaged, name);
    }
    ArchiveFile file(zip_fopen_index(archive, index, 0));
    if (!file) {
        return Failure(damaged, name);
    }
    // One byte more than the directory says, so that data giving more shows
    // itself; libzip checks the CRC-32 when the end of the data is reached.
    ZipEntry entry;
    entry.name = name;
    entry.bytes.assign(static_cast<std::size_t>(stat.size) + 1, '\0');
    std::size_t read = 0;
    while (read < entry.bytes.size()) {
        const zip_int64_t got =
            zip_fread(file.get(), entry.bytes.data() + read, entry.bytes.size() - read);
        if (got < 0) {
            if (zip_error_code_zip(zip_file_get_error(file.get())) == ZIP_ER_CRC) {
                return Failure(About(name) + " è danneggiato: il controllo CRC non corrisponde.",
                               name);
            }
            return Failure(damaged, name);
        }
        if (got == 0) {
            break;
        }
        read += static_cast<std::size_t>(got);
    }
    if (read != stat.size) {
        return Failure(damaged, name);
    }
    entry.bytes.resize(read);
    entry.found = true;
    return entry;
}

template <typename Chooses>
ZipEntry ReadFirst(std::string_view bytes, Chooses&& chooses, std::string nothingChosen) {
    Opened opened = Open(bytes);
    if (!opened.archive) {
        return Failure(std::move(opened.why));
    }
    zip_t* archive = opened.archive.get();
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* raw = zip_get_name(archive, index, ZIP_FL_ENC_RAW);
        if (raw == nullptr) {
            return Failure(kUnreadableIndex);
        }
        const std::string_view name(raw);
        if (!name.empty() && name.back() != '/' && chooses(name)) {
            return ReadChosen(archive, index, std::string(name), bytes.size());
        }
    }
    return Failure(std::move(nothingChosen));
}

} // namespace

// Tests for a local file header at the very start, so an archive without entries gives false.
// ReadZipEntry uses it only to choose between two messages.
bool LooksLikeZip(std::string_view bytes) {
    return bytes.size() >= 4 && bytes.substr(0, 4) == std::string_view("PK\x03\x04", 4);
}

ZipEntry ReadZipEntry(std::string_view bytes, std::string_view suffix) {
    return ReadFirst(
        bytes, [&](std::string_view name) { return EndsWith(name, suffix); },
        suffix.empty() ? "L'archivio zip non contiene file."
                       : "L'archivio zip non contiene un file il cui nome finisce in \"" +
                             std::string(suffix) + "\".");
}

ZipEntry ReadZipEntryNamed(std::string_view bytes, std::string_view fileName) {
    return ReadFirst(
        bytes,
        [&](std::string_view name) {
            const std::size_t slash = name.rfind('/');
            return SameName(slash == std::string_view::npos ? name : name.substr(slash + 1),
                            fileName);
        },
        "L'archivio zip non contiene il file \"" + std::string(fileName) + "\".");
}
