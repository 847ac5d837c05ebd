#include "support/saved_file.h"

#include "datafile/archive_writer.h"
#include "datafile/register_file.h"
#include "exchange/exchange_export.h"
#include "records/garagiona_error.h"
#include "settings/ini.h"
#include "support/sample_register.h"

#include <memory>

namespace fs = std::filesystem;

namespace {

// Runs a save that reports failure by GaragionaError.
template <typename Save> SaveOutcome Outcome(Save save) {
    // An outcome counts as saved only if the save returns normally. Exceptions other than
    // GaragionaError pass through to the test.
    SaveOutcome outcome;
    try {
        save();
        outcome.saved = true;
    } catch (const GaragionaError& error) {
        outcome.error = error.what();
    }
    return outcome;
}

SavedFile DataFile(int vehicles, int entries) {
    // The save and memory functions hold this same register, so a change the save made to it would
    // show in the description.
    auto now = std::make_shared<VehicleArray>(SampleRegister(u"B", vehicles, entries));
    SavedFile file;
    file.fileName = "Garagiona.txt";
    // The old state has another mark and its own counts, one vehicle and one entry, so its texts
    // differ from the new state's whatever size is asked for.
    file.oldBytes = WriteArchive(SampleRegister(u"A", 1, 1));
    file.newBytes = WriteArchive(*now);
    file.saveNew = [now](const fs::path& path, const WriteFunction* write) {
        return Outcome([&] {
            // A null pointer means the save runs with its default write function; otherwise the
            // caller's function is passed on, such as one that fails partway.
            if (write != nullptr) {
                SaveDataFile(path, *now, *write);
            } else {
                SaveDataFile(path, *now);
            }
        });
    };
    file.memory = [now] { return DescribeRegister(*now); };
    return file;
}

SavedFile ExchangeFile(int vehicles, int entries) {
    auto now = std::make_shared<VehicleArray>(SampleRegister(u"B", vehicles, entries));
    SavedFile file;
    file.fileName = "Garagiona.csv";
    file.oldBytes = ExportExchangeBytes(SampleRegister(u"A", 1, 1));
    file.newBytes = ExportExchangeBytes(*now);
    file.saveNew = [now](const fs::path& path, const WriteFunction* write) {
        return Outcome([&] {
            if (write != nullptr) {
                WriteExchangeFile(path, *now, *write);
            } else {
                WriteExchangeFile(path, *now);
            }
        });
    };
    file.memory = [now] { return DescribeRegister(*now); };
    return file;
}

SavedFile SettingsFile() {
    auto now = std::make_shared<Ini>();
    now->SetFontLabel(u"DejaVu Sans");
    now->m_font_size = 120;
    now->m_font_bold = 700;
    now->m_font_color = 0x00336699;
    now->m_col_0 = 210;
    now->m_col_4 = 90;
    SavedFile file;
    file.fileName = "Garagiona.ini";
    // The old state is a default Ini; the values set above make the new one differ from it.
    file.oldBytes = Ini().ToBytes();
    file.newBytes = now->ToBytes();
    file.saveNew = [now](const fs::path& path, const WriteFunction* write) {
        SaveOutcome outcome;
        // Write reports failure by its return value, so the outcome's error text stays empty even
        // when the save fails.
        outcome.saved = write != nullptr ? now->Write(path, *write) : now->Write(path);
        return outcome;
    };
    file.memory = [now] { return now->ToBytes(); };
    // ExpectedError reads this flag and then expects an empty message, whatever the cause.
    file.errorNamesFile = false;
    return file;
}

} // namespace

SavedFile MakeSavedFile(SavedFileKind kind, int vehicles, int entries) {
    switch (kind) {
    case SavedFileKind::DataFile:
        return DataFile(vehicles, entries);
    case SavedFileKind::ExchangeFile:
        return ExchangeFile(vehicles, entries);
    case SavedFileKind::SettingsFile:
        // Settings have no vehicles or entries, so both counts are ignored here. Leaving the
        // switch for the final return also gives the function a result after every path.
        break;
    }
    return SettingsFile();
}

std::string ExpectedError(const SavedFile& file, const std::string& cause, const fs::path& path) {
    if (!file.errorNamesFile) {
        return {};
    }
    std::string text = cause;
    // The cause must contain %1, or replace throws std::out_of_range. Only the first %1 is filled
    // in: "%1: errore" with the path /tmp/a.txt gives "/tmp/a.txt: errore".
    text.replace(text.find("%1"), 2, fs::absolute(path).string());
    return text;
}
