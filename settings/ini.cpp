#include "settings/ini.h"

#include "datafile/atomic_file.h"
#include "datafile/system_error_text.h"
#include "records/code_page.h"
#include "records/field_text.h"
#include "records/garagiona_error.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <vector>

namespace {

constexpr std::size_t kLineCount = 13;
constexpr std::size_t kLinesNeeded = 12;
constexpr std::size_t kMaxLineLength = 299;
// Thirteen accepted lines, each with CR LF, fit well inside this.
constexpr std::size_t kMaxBytesLooked = 4096;

constexpr std::array<std::string_view, kLineCount> kKeys = {
    "m_font_label",     "m_font_size",      "m_font_bold",  "m_font_italic",
    "m_font_underline", "m_font_strikeout", "m_font_color", "m_font_size_clist",
    "m_col_0",          "m_col_1",          "m_col_2",      "m_col_3",
    "m_col_4"};

// The lines a text-mode reader accepts: each must end with LF (a CR just
// before it is dropped) and hold at most 299 bytes; the first line that does
// not stops the reading.
std::vector<std::string_view> AcceptedLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (lines.size() < kLineCount) {
        const std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) {
            break;
        }
        std::string_view line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.size() > kMaxLineLength) {
            break;
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// The text after the first '=' (the key never holds one, a face name may), or
// the whole line when it has none.
std::u16string ValueOf(std::string_view line) {
    const std::size_t eq = line.find('=');
    return DecodeCp1252(eq == std::string_view::npos ? line : line.substr(eq + 1));
}

std::uint8_t LowByte(std::int32_t value) {
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) & 0xFFu);
}

// One byte per character; line ends inside a face name would break the
// thirteen-line shape, so they are written as '?' like any other character
// the file cannot hold.
std::string FaceNameBytes(std::u16string_view name) {
    std::string bytes = EncodeCp1252(name);
    std::replace_if(
        bytes.begin(), bytes.end(), [](char c) { return c == '\r' || c == '\n'; }, '?');
    return bytes;
}

} // namespace

Ini::Ini() {
    SetFontLabel(u"Comic Sans Ms");
}

std::u16string Ini::FontLabel() const {
    const auto end = std::find(m_font_label.begin(), m_font_label.end(), u'\0');
    return std::u16string(m_font_label.begin(), end);
}

void Ini::SetFontLabel(std::u16string_view name) {
    m_font_label.fill(u'\0');
    const std::size_t n = std::min(name.size(), kFontLabelMaxLength);
    std::copy_n(name.begin(), n, m_font_label.begin());
}

std::string Ini::ToBytes() const {
    const std::array<std::int32_t, kLineCount - 1> numbers = {
        m_font_size,       m_font_bold,      m_font_italic,
        m_font_underline,  m_font_strikeout, static_cast<std::int32_t>(m_font_color),
        m_font_size_clist, m_col_0,          m_col_1,
        m_col_2,           m_col_3,          m_col_4};
    std::string bytes;
    bytes.append(kKeys[0]).append("=").append(FaceNameBytes(FontLabel())).append("\r\n");
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        bytes.append(kKeys[i + 1]).append("=").append(std::to_string(numbers[i])).append("\r\n");
    }
    return bytes;
}

bool Ini::FromBytes(std::string_view bytes) {
    const std::vector<std::string_view> lines = AcceptedLines(bytes);
    if (lines.size() < kLinesNeeded) {
        return false;
    }
    std::array<std::u16string, kLineCount> values;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        values[i] = ValueOf(lines[i]);
    }
    SetFontLabel(values[0]);
    m_font_size = TextToInt(values[1]);
    m_font_bold = TextToInt(values[2]);
    m_font_italic = LowByte(TextToInt(values[3]));
    m_font_underline = LowByte(TextToInt(values[4]));
    m_font_strikeout = LowByte(TextToInt(values[5]));
    m_font_color = static_cast<std::uint32_t>(TextToInt(values[6]));
    m_font_size_clist = TextToInt(values[7]);
    m_col_0 = TextToInt(values[8]);
    m_col_1 = TextToInt(values[9]);
    m_col_2 = TextToInt(values[10]);
    m_col_3 = TextToInt(values[11]);
    m_col_4 = TextToInt(values[12]);
    return true;
}

namespace {

bool ReadFailed(const std::filesystem::path& path, int error, std::string* failure) {
    if (failure != nullptr) {
        std::error_code ec;
        const std::filesystem::path full = std::filesystem::absolute(path, ec);
        *failure = "Impossibile leggere il file " + (ec ? path : full).string() + ": " +
                   SystemErrorText(error) + ".";
    }
    return false;
}

bool WriteFailed(const GaragionaError& error, std::string* failure) {
    if (failure != nullptr) {
        *failure = error.what();
    }
    return false;
}

} // namespace

bool Ini::Read(const std::filesystem::path& path, std::string* failure) {
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        return ReadFailed(path, errno, failure);
    }
    std::string bytes(kMaxBytesLooked, '\0');
    errno = 0;
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) {
        // Opened but not readable: a folder, for instance.
        return ReadFailed(path, errno != 0 ? errno : EIO, failure);
    }
    FromBytes(bytes);
    return true;
}

bool Ini::Write(const std::filesystem::path& path, std::string* failure) const {
    try {
        // The settings are the user's own: a new file is theirs alone,
        // whatever the umask; one that is there keeps its mode.
        const std::string bytes = ToBytes();
        WriteFileAtomically(
            path, [&bytes](const BytesSink& put) { put(bytes); },
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        return true;
    } catch (const GaragionaError& error) {
        return WriteFailed(error, failure);
    }
}

bool Ini::Write(const std::filesystem::path& path, const WriteFunction& write,
                std::string* failure) const {
    try {
        WriteFileAtomically(path, ToBytes(), write);
        return true;
    } catch (const GaragionaError& error) {
        return WriteFailed(error, failure);
    }
}

void Ini::SetColumnWidths(const std::array<int, 5>& widths) {
    m_col_0 = widths[0];
    m_col_1 = widths[1];
    m_col_2 = widths[2];
    m_col_3 = widths[3];
    m_col_4 = widths[4];
}
