#pragma once

#include "exchange/foreign_merge.h"
#include "records/category.h"
#include "records/rec_dx.h"

#include <array>
#include <string>
#include <vector>

// What a merge of another program's file must leave of the register: every
// entry there before still there, text for text, in its order. For the
// property test of the merge and its fuzz target; needs no test framework.

// The register's texts as they were, owned, so that the register may change.
struct RegisterCopy {
    using Texts = std::array<std::u16string, 5>;
    struct Vehicle {
        Texts texts;
        std::array<std::vector<Texts>, kCategoryCount> entries;
    };
    std::vector<Vehicle> vehicles;
};

RegisterCopy CopyOfRegister(const VehicleArray& vehicles);

// Empty when `after` is `before` with only what `merge` says it added: the
// vehicles in their order (a new vehicle, when the merge made one, besides);
// in the vehicle merged into, each category's entries as they were and in
// their order, with the entries added among them, where only a last entry
// with all five texts empty may have made room for them; every other vehicle
// as it was. Otherwise the first difference,
// to show.
std::string WhatTheMergeLost(const RegisterCopy& before, const VehicleArray& after,
                             const ForeignMerge& merge);
