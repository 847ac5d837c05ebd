#pragma once

#include "datafile/atomic_file.h"

#include <filesystem>
#include <functional>
#include <string>

// What one save through a program entry point reported.
struct SaveOutcome {
    bool saved = false;
    std::string error; // the error text; empty when the entry point gives none
};

// The three files the program saves.
enum class SavedFileKind { DataFile, ExchangeFile, SettingsFile };

// One of those files with its save entry point, and two contents: the old one,
// which a test puts on disk first, and the new one, held in memory, which the
// test then tries to save.
struct SavedFile {
    std::string fileName; // "Garagiona.txt", "Garagiona.csv", "Garagiona.ini"
    std::string oldBytes; // the old contents, as the program's writer writes them
    std::string newBytes; // what a whole save of the new contents writes
    // Saves the new contents with the program's entry point (SaveDataFile,
    // WriteExchangeFile, Ini::Write), its writes going through `write` when
    // that is given.
    std::function<SaveOutcome(const std::filesystem::path&, const WriteFunction* write)> saveNew;
    // The new contents as they stand in memory (register or settings), so a
    // test shows that a failed save left them as they were.
    std::function<std::string()> memory;
    // Whether the entry point's error text names the file. The settings file
    // only says that it failed: the window then shows its fixed text.
    bool errorNamesFile = true;
};

// The file of `kind`; the new register has `vehicles` vehicles with `entries`
// entries per category (the settings file has one size).
SavedFile MakeSavedFile(SavedFileKind kind, int vehicles = 2, int entries = 2);

// The error text of a failed save of `path` whose cause reads `cause` with %1
// standing for the full path, or "" for an entry point that gives no text.
std::string ExpectedError(const SavedFile& file, const std::string& cause,
                          const std::filesystem::path& path);
