#pragma once
// The guard of a catalogue command that changes several rows (a paste, a bulk repair of a price
// table, a subsection deleted with its rows): either all of its changes stay, committed at once,
// or none do.

#include <functional>
#include <vector>

namespace velta::data {
class Dataset;
class TDM4;
} // namespace velta::data

namespace velta::catalogue {

// Runs `change` inside a savepoint of the catalogue database and commits the catalogue when it
// completes. When it throws, the database goes back to the savepoint, every dataset in `reread`
// drops its pending row and is read again (their caches held the rows the rollback took away),
// and the exception goes on to the caller.
void RunCatalogueChange(data::TDM4& dm, const std::vector<data::Dataset*>& reread,
                        const std::function<void()>& change);

} // namespace velta::catalogue
