// Runs the import with one allocation failing, for every allocation it makes
// in turn: whichever fails, the register is left exactly as it was and the
// message says the import was not done.
#include "exchange/exchange_import.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

namespace {

// Allocations still to go before the one that fails; negative: none fails.
std::atomic<long> g_allocationsBeforeFailure{-1};
std::atomic<long> g_allocationCount{0};

} // namespace

void* operator new(std::size_t size) {
    g_allocationCount.fetch_add(1);
    const long left = g_allocationsBeforeFailure.load();
    if (left == 0) {
        g_allocationsBeforeFailure.store(-1);
        throw std::bad_alloc();
    }
    if (left > 0) {
        g_allocationsBeforeFailure.store(left - 1);
    }
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

namespace {

const std::string kFile = "AB123CD;Utilitaria di famiglia;01/02/2010;Proprietario;44;"
                          "BOLLO;15/03/2012;Tassa automobilistica;183,50;;;\r\n"
                          "AB123CD;Utilitaria di famiglia;01/02/2010;Proprietario;44;"
                          "BOLLO;;;;;;\r\n"
                          "AB123CD;Utilitaria di famiglia;01/02/2010;Proprietario;44;"
                          "CARBURANTE;01/06/2012;\"Pieno; 40 litri di benzina\";60,00;1200;1,5;\r\n"
                          "XY987ZW;Furgone per le consegne;;;;BOLLO;;;;;;\r\n"
                          "XY987ZW;Furgone per le consegne;;;;REVISIONE;10/10/2022;"
                          "Revisione periodica completa;85,00;40000;;\r\n"
                          "XY987ZW;Furgone per le consegne;;;;REVISIONE;;;;;;\r\n";

int EntryCount(const VehicleArray& vehicles) {
    int count = 0;
    for (const auto& vehicle : vehicles) {
        for (const Category category : kAllCategories) {
            count += static_cast<int>(vehicle->Entries(category).size());
        }
    }
    return count;
}

// A register that is there before the import, as the import appends.
VehicleArray RegisterBefore() {
    VehicleArray vehicles;
    vehicles.push_back(std::make_unique<CRecDx>());
    vehicles[0]->SetText(0, u"ZZ000ZZ");
    return vehicles;
}

TEST(ExchangeImportMemory, RunningOutOfMemoryAnywhereImportsNothing) {
    VehicleArray full = RegisterBefore();
    g_allocationCount.store(0);
    ASSERT_TRUE(ImportExchangeBytes(kFile, full).imported);
    const long allocations = g_allocationCount.load();
    ASSERT_GE(allocations, 9); // at least one for each of 3 vehicles and 6 entries
    ASSERT_EQ(full.size(), 3u);
    ASSERT_EQ(EntryCount(full), 6);

    for (long failing = 0; failing < allocations; ++failing) {
        VehicleArray vehicles = RegisterBefore();
        g_allocationsBeforeFailure.store(failing);
        const ImportResult result = ImportExchangeBytes(kFile, vehicles);
        g_allocationsBeforeFailure.store(-1);

        SCOPED_TRACE("allocation " + std::to_string(failing));
        EXPECT_FALSE(result.imported);
        EXPECT_EQ(
            result.messages,
            std::vector<std::string>{"Memoria Piena: importazione di Garagiona.csv non eseguita."});
        ASSERT_EQ(vehicles.size(), 1u);
        EXPECT_EQ(vehicles[0]->m_text[0], u"ZZ000ZZ");
        EXPECT_EQ(EntryCount(vehicles), 0);
    }
}

} // namespace
