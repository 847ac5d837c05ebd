/*
 * Builds vehicle registers of a chosen size for the benchmarks, filled with plausible Italian
 * texts, dates and amounts. One random generator, started from the seed, is passed by reference
 * through all the helpers, so the same arguments give the same register, and adding, removing or
 * moving a draw changes everything drawn after it. Each category ends with a blank entry and the
 * register with a blank vehicle. A deadline is an entry with a date but no amount; some come with
 * the generated register, and more can be made afterwards by clearing amounts.
 */
#include "bench/support/register_generator.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

using Random = std::mt19937;

// The size is spelled out here and in the arrays below: removing a text without lowering it leaves
// an empty one at the end, which Pick can return.
constexpr std::array<std::u16string_view, 12> kTypes = {
    u"Fiat Panda 1.2",      u"Fiat Punto 1.3 Multijet", u"Volkswagen Golf 1.6 TDI",
    u"Lancia Ypsilon",      u"Renault Clio 1.5 dCi",    u"Alfa Romeo Giulietta",
    u"Toyota Yaris Hybrid", u"Ford Fiesta 1.0",         u"Piaggio Vespa 125",
    u"Iveco Daily 35C14",   u"Opel Corsa 1.2",          u"Citroën C3 PureTech"};

constexpr std::array<std::u16string_view, 12> kOwners = {
    u"Mario Rossi",   u"Giulia Bianchi", u"Luca Ferrari",  u"Francesca Romano",
    u"Marco Colombo", u"Chiara Ricci",   u"Andrea Marino", u"Elena Greco",
    u"Niccolò Bruno", u"Sara Gallo",     u"Davide Conti",  u"Autotrasporti Lucà S.r.l."};

constexpr std::array<std::u16string_view, 8> kRepairs = {
    u"Tagliando completo",           u"Cambio olio e filtri",
    u"Sostituzione pastiglie freni", u"Cambio gomme invernali",
    u"Sostituzione batteria",        u"Riparazione frizione",
    u"Ricarica climatizzatore",      u"Sostituzione cinghia di distribuzione"};

constexpr std::array<std::u16string_view, 5> kInsurers = {
    u"Polizza RCA Generali", u"Polizza RCA UnipolSai", u"Polizza RCA Allianz",
    u"Polizza RCA e furto Reale Mutua", u"Polizza RCA Cattolica"};

constexpr std::array<std::u16string_view, 4> kFuel = {u"Rifornimento", u"Pieno", u"Pieno gasolio",
                                                      u"Rifornimento autostrada"};

// Widens char by char, so it is right for ASCII only; texts with accents have to be u"" literals.
std::u16string Ascii(const std::string& text) {
    return {text.begin(), text.end()};
}

// Both ends are included, hence the N - 1 in Pick.
int Uniform(Random& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

template <std::size_t N>
std::u16string Pick(Random& random, const std::array<std::u16string_view, N>& texts) {
    return std::u16string(texts[static_cast<std::size_t>(Uniform(random, 0, int{N} - 1))]);
}

// dd/mm/yyyy of the day `days` after 1 January 2016.
std::u16string DateText(int days) {
    using namespace std::chrono;
    // Negative days work too: the registration dates start from -3650, which is 03/01/2006.
    const year_month_day date{sys_days{2016y / January / 1} + std::chrono::days{days}};
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02u/%02u/%04d", static_cast<unsigned>(date.day()),
                  static_cast<unsigned>(date.month()), static_cast<int>(date.year()));
    return Ascii(buffer);
}

int YearOf(std::u16string_view date) {
    int year = 0;
    // Reads the last four characters, so the text must end in a four-digit year, as DateText
    // writes it.
    for (char16_t c : date.substr(date.size() - 4)) {
        year = year * 10 + (c - u'0');
    }
    return year;
}

// 123450 cents -> "1.234,50".
std::u16string AmountText(long long cents) {
    std::string digits = std::to_string(cents / 100);
    // Puts in the dots from right to left, so that the positions still to come do not shift:
    // 1234567 becomes 1234.567, then 1.234.567. The position is signed because it falls to zero or
    // below at the end, and stopping there keeps 123 from becoming .123. Cents must not be
    // negative.
    for (auto at = static_cast<long long>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), 1, '.');
    }
    char decimals[8];
    std::snprintf(decimals, sizeof decimals, ",%02lld", cents % 100);
    return Ascii(digits + decimals);
}

std::u16string PlateText(Random& random) {
    constexpr std::string_view letters = "ABCDEFGHJKLMNPRSTVWXYZ";
    // The alphabet has 22 letters, without I, O, Q and U, so the last index is 21; a plate looks
    // like AB123CD.
    auto letter = [&] { return letters[static_cast<std::size_t>(Uniform(random, 0, 21))]; };
    std::string plate{letter(), letter()};
    plate += std::to_string(Uniform(random, 100, 999));
    plate += letter();
    plate += letter();
    return Ascii(plate);
}

std::u16string Description(Random& random, Category category, int year) {
    switch (category) {
    case Category::Bollo:
        return u"Bollo " + Ascii(std::to_string(year));
    case Category::Revisione:
        return u"Revisione periodica";
    case Category::Assicurazione:
        return Pick(random, kInsurers);
    case Category::Manutenzione:
        return Pick(random, kRepairs);
    case Category::Carburante:
        return Pick(random, kFuel);
    }
    return {};
}

void FillCategory(Random& random, CRecDx& vehicle, Category category, int count, bool deadline) {
    constexpr int kTenYears = 3652;
    // The days are drawn first and sorted, so that entries run from oldest to newest and the
    // odometer, which only grows, agrees with the dates.
    std::vector<int> days(static_cast<std::size_t>(count));
    for (int& day : days) {
        day = Uniform(random, 0, kTenYears - 1);
    }
    std::sort(days.begin(), days.end());
    int km = Uniform(random, 5000, 80000);
    EntryArray& entries = vehicle.Entries(category);
    entries.reserve(static_cast<std::size_t>(count) + 1);
    for (int i = 0; i < count; ++i) {
        CRecSx entry;
        const std::u16string date = DateText(days[static_cast<std::size_t>(i)]);
        const int year = YearOf(date);
        entry.SetText(CRecSx::Data, date);
        entry.SetText(CRecSx::Descrizione, Description(random, category, year));
        entry.SetText(CRecSx::Importo, AmountText(Uniform(random, 2000, 150000)));
        // Fuel replaces the general amount with one between 30,00 and 95,00, and is the one
        // category to get an odometer reading and a price per litre, from 1,350 to 1,999.
        if (category == Category::Carburante) {
            km += Uniform(random, 300, 900);
            entry.SetText(CRecSx::Importo, AmountText(Uniform(random, 3000, 9500)));
            entry.SetText(CRecSx::Km, Ascii(std::to_string(km)));
            entry.SetText(CRecSx::EuroLitro,
                          Ascii("1," + std::to_string(Uniform(random, 350, 999))));
        }
        // The last entry becomes the deadline. Its new date lies 3,652 to 4,016 days after the
        // start, past the 3,651 that the others can reach, so the order by date holds. With a
        // count of 0 there is no deadline.
        if (deadline && i == count - 1) {
            entry.SetText(CRecSx::Data, DateText(kTenYears + Uniform(random, 0, 364)));
            entry.SetText(CRecSx::Importo, u"");
        }
        entries.push_back(std::move(entry));
    }
    // The blank entry comes on top of `count`, so code that counts real entries has to skip those
    // without a date.
    entries.emplace_back();
}

} // namespace

VehicleArray GenerateRegister(int vehicles, int entriesPerCategory, unsigned seed) {
    Random random(seed);
    VehicleArray result;
    result.reserve(static_cast<std::size_t>(vehicles) + 1);
    for (int v = 0; v < vehicles; ++v) {
        auto vehicle = std::make_unique<CRecDx>();
        vehicle->SetText(CRecDx::Targa, PlateText(random));
        vehicle->SetText(CRecDx::Tipo, Pick(random, kTypes));
        vehicle->SetText(CRecDx::Immatricolazione, DateText(Uniform(random, -3650, 3000)));
        vehicle->SetText(CRecDx::Intestatario, Pick(random, kOwners));
        vehicle->SetText(CRecDx::KW, Ascii(std::to_string(Uniform(random, 8, 140))));
        // About one vehicle in ten has deadlines, one in each category up to Assicurazione; the
        // comparison depends on the order of the enumerators.
        const bool deadline = Uniform(random, 0, 9) == 0;
        for (Category category : kAllCategories) {
            const bool due = deadline && category <= Category::Assicurazione;
            FillCategory(random, *vehicle, category, entriesPerCategory, due);
        }
        result.push_back(std::move(vehicle));
    }
    result.push_back(std::make_unique<CRecDx>());
    return result;
}

void MakeDeadlines(VehicleArray& vehicles, std::int64_t count) {
    // The pointers stay valid because nothing is added to or removed from the entry arrays while
    // they are in use.
    std::vector<CRecSx*> filled;
    for (auto& vehicle : vehicles) {
        for (Category category : kAllCategories) {
            for (CRecSx& entry : vehicle->Entries(category)) {
                if (!entry.m_text[CRecSx::Data].empty()) {
                    filled.push_back(&entry);
                }
            }
        }
    }
    const auto total = static_cast<std::int64_t>(filled.size());
    const std::int64_t made = std::min(count, total);
    // Spreads the choice evenly over the register: 3 out of 10 takes entries 0, 3 and 6. As `made`
    // is never above `total`, no entry is chosen twice, and when it is 0 the loop does not run, so
    // nothing is divided by zero.
    for (std::int64_t i = 0; i < made; ++i) {
        filled[static_cast<std::size_t>(i * total / made)]->SetText(CRecSx::Importo, u"");
    }
}
