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

// What the calculation of one estimate can use: the reference lists and its collections with all
// their sections and index coefficients, but parameters, price rows, categories and notes only of
// the sections the estimate names (with their stored values), of the general provisions it may
// add, and of the parents of these, whose notes reach down. An estimate of five sections reads
// five sections' price tables, not every table of its collections.
void LoadCatalogueFor(data::SqlExecutor& service, const Estimate& estimate, InMemoryCatalogue& into);

} // namespace velta::calc
