#include "exchange/spreadsheet_export.h"

#include "datafile/full_file_name.h"
#include "datafile/scratch_folder.h"
#include "datafile/whole_file.h"
#include "records/code_page.h"
#include "records/garagiona_error.h"
#include "reports/calendar_day.h"
#include "reports/report_text.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <locale.h>
#include <memory>

namespace fs = std::filesystem;

namespace {

using std::chrono::sys_days;

// The spreadsheet counts days from 30 December 1899 (day 0), which gives the
// calendar's count from 1 March 1900 on.
constexpr sys_days kSpreadsheetDayZero = std::chrono::year(1899) / 12 / 30;
constexpr sys_days kFirstSpreadsheetDay = std::chrono::year(1900) / 3 / 1;

// What a cell holds at most, in characters.
constexpr std::size_t kCellCharacters = 32767;

// Column widths, in characters: what the widest cell needs, within bounds.
constexpr std::size_t kNarrowestColumn = 6;
constexpr std::size_t kWidestColumn = 60;

[[noreturn]] void ThrowCannotWrite(const fs::path& file) {
    throw GaragionaError("Impossibile scrivere il file " + FullFileName(file) + ".");
}

bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The number of characters of `text`, a surrogate pair counting as one.
std::size_t Characters(std::u16string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char16_t c) { return !IsLowSurrogate(c); }));
}

// `text` as UTF-8, cut to what a cell holds.
std::string CellText(std::u16string_view text) {
    if (text.size() > kCellCharacters) {
        std::size_t characters = 0;
        std::size_t end = 0;
        while (end < text.size() && characters < kCellCharacters) {
            ++end;
            if (end < text.size() && IsLowSurrogate(text[end])) {
                ++end;
            }
            ++characters;
        }
        text = text.substr(0, end);
    }
    return ToUtf8(text);
}

// The width a number takes as its form shows it, in characters.
std::size_t NumberWidth(double value, NumberForm form) {
    switch (form) {
    case NumberForm::Euro:
        return AmountText(value).size() + 2; // " €"
    case NumberForm::Km:
        return KmText(static_cast<std::int64_t>(std::llround(value))).size();
    case NumberForm::Price:
        return AmountText(value).size() + 1;
    case NumberForm::Decimals:
        return AmountText(value).size();
    case NumberForm::Year:
        return CountText(static_cast<std::int64_t>(std::llround(value))).size();
    case NumberForm::Plain:
        break;
    }
    char buffer[32];
    return static_cast<std::size_t>(std::snprintf(buffer, sizeof buffer, "%g", value));
}

std::size_t CellWidth(const SheetCell& cell) {
    switch (cell.kind) {
    case SheetCell::Kind::Text:
        return Characters(cell.text);
    case SheetCell::Kind::Number:
        return NumberWidth(cell.number, cell.form);
    case SheetCell::Kind::Date:
        return 11; // dd/mm/yyyy, whose digits are wider than the width's unit
    case SheetCell::Kind::Empty:
        break;
    }
    return 0;
}

// While it lives, this thread writes numbers as the "C" conventions do,
// whatever the process's locale: libxlsxwriter formats the numbers of the
// file with the C library's printf, and the window runs in the desktop's
// locale, whose decimal mark may be a comma (182,4), which no reader of the
// file would take for a number.
class CNumbers {
public:
    CNumbers() : m_c(::newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr))) {
        if (m_c != static_cast<locale_t>(nullptr)) {
            m_old = ::uselocale(m_c);
        }
    }
    CNumbers(const CNumbers&) = delete;
    CNumbers& operator=(const CNumbers&) = delete;
    ~CNumbers() {
        if (m_c != static_cast<locale_t>(nullptr)) {
            ::uselocale(m_old);
            ::freelocale(m_c);
        }
    }

    bool Active() const { return m_c != static_cast<locale_t>(nullptr); }

private:
    locale_t m_c;
    locale_t m_old = static_cast<locale_t>(nullptr);
};

// The workbook being written, closed (which writes its file) by Close or,
// when something failed before, when the object goes.
class Workbook {
public:
    Workbook(const fs::path& file, const fs::path& scratch) : m_tmpdir(scratch.string()) {
        lxw_workbook_options options{};
        options.tmpdir = m_tmpdir.data();
        m_workbook = workbook_new_opt(file.c_str(), &options);
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;
    ~Workbook() {
        if (m_workbook != nullptr) {
            workbook_close(m_workbook);
        }
    }

    lxw_workbook* Get() const { return m_workbook; }

    lxw_error Close() {
        lxw_workbook* workbook = m_workbook;
        m_workbook = nullptr;
        return workbook_close(workbook); // frees the workbook, whatever it returns
    }

private:
    std::string m_tmpdir;
    lxw_workbook* m_workbook = nullptr;
};

// The formats of the cells: the headings, the dates and one per number form.
struct Formats {
    lxw_format* heading = nullptr;
    lxw_format* date = nullptr;
    std::array<lxw_format*, 6> numbers{};

    explicit Formats(lxw_workbook* workbook) {
        heading = workbook_add_format(workbook);
        format_set_bold(heading);
        date = workbook_add_format(workbook);
        format_set_num_format(date, "dd/mm/yyyy");
        const std::array<std::pair<NumberForm, const char*>, 5> codes = {{
            {NumberForm::Euro, "#,##0.00 \"\xe2\x82\xac\""}, // the euro sign in UTF-8
            {NumberForm::Km, "#,##0"},
            {NumberForm::Price, "0.000"},
            {NumberForm::Decimals, "0.00"},
            {NumberForm::Year, "0"},
        }};
        for (const auto& [form, code] : codes) {
            lxw_format* format = workbook_add_format(workbook);
            format_set_num_format(format, code);
            numbers[static_cast<std::size_t>(form)] = format;
        }
    }

    lxw_format* Number(NumberForm form) const { return numbers[static_cast<std::size_t>(form)]; }
};

lxw_error WriteCell(lxw_worksheet* worksheet, lxw_row_t row, lxw_col_t col, const SheetCell& cell,
                    const Formats& formats) {
    switch (cell.kind) {
    case SheetCell::Kind::Text:
        return worksheet_write_string(worksheet, row, col, CellText(cell.text).c_str(), nullptr);
    case SheetCell::Kind::Number:
        return worksheet_write_number(worksheet, row, col, cell.number, formats.Number(cell.form));
    case SheetCell::Kind::Date:
        if (cell.day < kFirstSpreadsheetDay) {
            return worksheet_write_string(worksheet, row, col, ToUtf8(DayText(cell.day)).c_str(),
                                          nullptr);
        }
        return worksheet_write_number(worksheet, row, col,
                                      static_cast<double>((cell.day - kSpreadsheetDayZero).count()),
                                      formats.date);
    case SheetCell::Kind::Empty:
        break;
    }
    return LXW_NO_ERROR;
}

// Writes one sheet; false when libxlsxwriter refused any of it.
bool WriteSheet(lxw_workbook* workbook, const Sheet& sheet, const Formats& formats) {
    lxw_worksheet* worksheet = workbook_add_worksheet(workbook, ToUtf8(sheet.name).c_str());
    if (worksheet == nullptr) {
        return false;
    }
    bool written = true;
    const auto columns = static_cast<lxw_col_t>(sheet.headings.size());
    std::vector<std::size_t> widths(sheet.headings.size());
    for (lxw_col_t col = 0; col < columns; ++col) {
        const std::u16string& heading = sheet.headings[col];
        written &= worksheet_write_string(worksheet, 0, col, CellText(heading).c_str(),
                                          formats.heading) == LXW_NO_ERROR;
        widths[col] = Characters(heading) + 3; // bold, and the filter's button beside it
    }
    lxw_row_t row = 1;
    for (const std::vector<SheetCell>& cells : sheet.rows) {
        for (lxw_col_t col = 0; col < columns && col < cells.size(); ++col) {
            written &= WriteCell(worksheet, row, col, cells[col], formats) == LXW_NO_ERROR;
            widths[col] = std::max(widths[col], CellWidth(cells[col]));
        }
        ++row;
    }
    for (lxw_col_t col = 0; col < columns; ++col) {
        const std::size_t width = std::clamp(widths[col] + 2, kNarrowestColumn, kWidestColumn);
        written &= worksheet_set_column(worksheet, col, col, static_cast<double>(width), nullptr) ==
                   LXW_NO_ERROR;
    }
    worksheet_freeze_panes(worksheet, 1, 0);
    // Printed, a sheet is as wide as an A4 page across, with its grid and its
    // heading row on every page.
    worksheet_set_landscape(worksheet);
    worksheet_set_paper(worksheet, 9); // A4
    worksheet_fit_to_pages(worksheet, 1, 0);
    worksheet_gridlines(worksheet, LXW_SHOW_ALL_GRIDLINES);
    written &= worksheet_repeat_rows(worksheet, 0, 0) == LXW_NO_ERROR;
    if (columns > 0) {
        written &= worksheet_autofilter(worksheet, 0, 0, row - 1, columns - 1) == LXW_NO_ERROR;
    }
    return written;
}

} // namespace

bool IsSpreadsheetPath(const fs::path& path) {
    std::string ending = path.extension().string();
    std::transform(ending.begin(), ending.end(), ending.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return ending == ".xlsx";
}

std::string ProposedSpreadsheetName(std::time_t now) {
    std::string name = "GARAGIONA";
    if (const auto today = LocalDay(now)) {
        const std::chrono::year_month_day day{*today};
        char date[16];
        std::snprintf(date, sizeof date, " %04d-%02u-%02u", static_cast<int>(day.year()),
                      static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
        name += date;
    }
    return name + ".xlsx";
}

std::string SpreadsheetBytes(const std::vector<Sheet>& sheets, std::time_t now,
                             const fs::path& forFile) {
    const CNumbers numbers;
    if (!numbers.Active()) {
        ThrowCannotWrite(forFile);
    }
    const ScratchFolder scratch(forFile);
    const fs::path file = scratch.Path() / "GARAGIONA.xlsx";
    Workbook workbook(file, scratch.Path());
    if (workbook.Get() == nullptr) {
        ThrowCannotWrite(forFile);
    }
    // The time of the export is the file's own, so that the same register
    // exported at the same moment gives the same bytes.
    std::string title = "GARAGIONA";
    lxw_doc_properties properties{};
    properties.title = title.data();
    properties.created = now;
    bool written = workbook_set_properties(workbook.Get(), &properties) == LXW_NO_ERROR;
    const Formats formats(workbook.Get());
    for (const Sheet& sheet : sheets) {
        written &= WriteSheet(workbook.Get(), sheet, formats);
    }
    if (workbook.Close() != LXW_NO_ERROR || !written) {
        ThrowCannotWrite(forFile);
    }
    try {
        return ReadWholeFile(file);
    } catch (const GaragionaError&) {
        ThrowCannotWrite(forFile);
    }
}

void WriteSpreadsheetFile(const fs::path& path, const VehicleArray& vehicles, std::time_t now,
                          std::optional<fs::perms> newFileMode) {
    const std::string bytes = SpreadsheetBytes(SpreadsheetSheets(vehicles, now), now, path);
    WriteFileAtomically(
        path, [&bytes](const BytesSink& put) { put(bytes); }, newFileMode);
}

void WriteSpreadsheetFile(const fs::path& path, const VehicleArray& vehicles, std::time_t now,
                          const WriteFunction& write) {
    const std::string bytes = SpreadsheetBytes(SpreadsheetSheets(vehicles, now), now, path);
    WriteFileAtomically(path, bytes, write);
}
