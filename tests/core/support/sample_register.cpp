/*
 * Makes registers whose texts follow from a mark and two counts, and turns a register into text
 * for comparison. The same arguments give the same texts, so a test can build the expected
 * register again instead of keeping a copy.
 */
#include "support/sample_register.h"

#include "records/code_page.h"

VehicleArray SampleRegister(std::u16string_view mark, int vehicles, int entries) {
    VehicleArray result;
    for (int v = 0; v < vehicles; ++v) {
        auto vehicle = std::make_unique<CRecDx>();
        const std::u16string number = FromUtf8(std::to_string(v + 1));
        vehicle->SetText(CRecDx::Targa, std::u16string(mark) + u"-" + number);
        vehicle->SetText(CRecDx::Tipo, u"Auto " + std::u16string(mark));
        // The accented letter here and the euro sign in the descriptions put characters outside
        // ASCII into the register.
        vehicle->SetText(CRecDx::Intestatario, u"Citt\u00e0 di " + std::u16string(mark));
        for (Category category : kAllCategories) {
            for (int e = 0; e < entries; ++e) {
                // The day runs from 1 to 28 and starts over: entry 0 gives 1/03/2012, entry 27
                // gives 28/03/2012 and entry 28 gives 1/03/2012 again.
                const std::u16string day = FromUtf8(std::to_string(e % 28 + 1));
                vehicle->SetEntryText(category, e, CRecSx::Data, day + u"/03/2012");
                vehicle->SetEntryText(category, e, CRecSx::Descrizione,
                                      std::u16string(mark) + u" spesa; " + number + u" \u20ac");
                vehicle->SetEntryText(category, e, CRecSx::Importo, u"1.234,50");
            }
            // This runs even with no filled entries, so a category made with entries 0 still gets
            // its blank one.
            vehicle->EnsureBlankEntry(category);
        }
        result.push_back(std::move(vehicle));
    }
    return result;
}

std::string DescribeRegister(const VehicleArray& vehicles) {
    std::string text;
    // Each text is followed by a bar, so an empty text still shows and a shift between fields
    // changes the line.
    auto line = [&text](const auto& texts) {
        for (const std::u16string_view field : texts) {
            text += ToUtf8(field);
            text += '|';
        }
        text += '\n';
    };
    for (const auto& vehicle : vehicles) {
        text += "vehicle: ";
        line(vehicle->m_text);
        for (Category category : kAllCategories) {
            // Blank entries are described too, as lines of bare separators, so registers that
            // differ only in them compare as different.
            for (const auto& entry : vehicle->Entries(category)) {
                text += "  ";
                text += CategoryKeyword(category);
                text += ": ";
                line(entry.m_text);
            }
        }
    }
    return text;
}
