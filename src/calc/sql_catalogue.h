#pragma once
// Fills the in-memory catalogue from the catalogue database with one set
// query per table for all the collections asked for at once (collections,
// sections, parameters, price rows, categories, notes, index coefficients)
// and two for the reference lists: nine queries however many rows, one more
// round of seven only past 500 collections.

#include "calc/catalogue_view.h"

#include <vector>

namespace velta::data {
class SqlExecutor;
}

namespace velta::calc {

void LoadCatalogue(data::SqlExecutor& service, const std::vector<int>& idServices, InMemoryCatalogue& into);

} // namespace velta::calc
