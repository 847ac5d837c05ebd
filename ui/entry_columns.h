#pragma once

#include "platform/report_list_row.h"
#include "records/category.h"
#include "records/rec_dx.h"

#include <QString>

#include <array>
#include <string>
#include <vector>

class ReportListView;

// What the entry list shows of a category: its columns and its rows, and the
// labels of the entry form.

// Makes the columns of `category` in `list` (Data, Descrizione, Importo; Km
// for Revisione and Manutenzione; Km and the three fuel figures for
// Carburante), the first ones `widths` wide.
void BuildEntryColumns(ReportListView& list, int category, const std::array<int, 5>& widths);

// The texts of every row, cut to `columns` columns, with the computed fuel
// figures (reports/fuel_figures.h) when `fuel`.
std::vector<ReportListRow> EntryRows(const EntryArray& entries, bool fuel, int columns);

// Labels of the entry form by category; a field without a label stays editable.
std::array<std::u16string, 5> EntryLabels(Category category);
