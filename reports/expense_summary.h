#pragma once

#include "records/rec_dx.h"

#include <ctime>
#include <string>

// The expense summary of one vehicle, as the summary box shows it.
struct ExpenseSummary {
    std::u16string text;
    // UTF-8 message for the user when the start date cannot be read; the text
    // then has no cost-per-day and days lines. Empty when there is none.
    std::string startDateError;
};

// Spending per category and per year over the current year and the 29 before
// it (local calendar at `now`), kilometres, cost per kilometre and per day,
// then the average fuel consumption (reports/fuel_consumption.h) followed by
// an empty line, when some stretch of the fuel list counts towards it.
// Every line ends with CR LF.
ExpenseSummary BuildExpenseSummaryText(const CRecDx& vehicle, std::time_t now);
