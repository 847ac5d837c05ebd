#pragma once

#include <array>
#include <string_view>

// The five expense categories, in the fixed order of the radio buttons, of a
// vehicle's entry arrays, of the data file and of the exchange file.
enum class Category : int {
    Bollo = 0,
    Revisione = 1,
    Assicurazione = 2,
    Manutenzione = 3,
    Carburante = 4
};

inline constexpr int kCategoryCount = 5;

inline constexpr std::array<Category, kCategoryCount> kAllCategories = {
    Category::Bollo, Category::Revisione, Category::Assicurazione, Category::Manutenzione,
    Category::Carburante};

// Label of the radio button of a category ("Bollo" ... "Carburante").
inline constexpr std::u16string_view CategoryLabel(Category c) {
    constexpr std::array<std::u16string_view, kCategoryCount> labels = {
        u"Bollo", u"Revisione", u"Assicurazione", u"Manutenzione", u"Carburante"};
    return labels[static_cast<int>(c)];
}

// Whether the list of a category shows a Km column (Revisione, Manutenzione,
// Carburante): only these entries hold odometer readings; the unlabelled
// fields of a Bollo or Assicurazione form may hold anything.
inline constexpr bool CategoryHasKm(Category c) {
    return c == Category::Revisione || c == Category::Manutenzione || c == Category::Carburante;
}

// Keyword of a category in the exchange file and in garagiona-cli output.
inline constexpr std::string_view CategoryKeyword(Category c) {
    constexpr std::array<std::string_view, kCategoryCount> keywords = {
        "BOLLO", "REVISIONE", "ASSICURAZIONE", "MANUTENZIONE", "CARBURANTE"};
    return keywords[static_cast<int>(c)];
}
