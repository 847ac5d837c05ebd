#include "support/foreign_import_lines.h"

#include "records/code_page.h"

#include <fstream>
#include <iterator>

std::string ForeignEntryLine(const ForeignEntry& entry) {
    std::string line = std::string(CategoryKeyword(entry.category));
    for (const std::u16string& text : entry.texts) {
        line += '|';
        line += ToUtf8(text);
    }
    return line;
}

std::vector<std::string> ForeignEntryLines(const ForeignImport& file) {
    std::vector<std::string> lines;
    for (const ForeignEntry& entry : file.entries) {
        lines.push_back(ForeignEntryLine(entry));
    }
    return lines;
}

std::vector<std::string> ForeignProblemLines(const ForeignImport& file) {
    std::vector<std::string> lines;
    for (const ForeignProblem& problem : file.problems) {
        lines.push_back(std::to_string(problem.line) + ": " + problem.why);
    }
    return lines;
}

std::string TestDataBytes(const std::string& name) {
    std::ifstream in(std::string(GARAGIONA_TEST_DATA) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
