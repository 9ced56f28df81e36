#pragma once
// The check of a price catalogue: what it holds (reference lists, collections and their sections
// by level, price rows, notes by effect, index coefficients, templates) and every link that points
// nowhere. A catalogue is edited by hand and replaced by newer files; a price row of a deleted
// subsection or a note on a deleted parameter kind prices silently wrong, so this is the check to
// run after either.

#include <QString>
#include <QStringList>

namespace velta::data::fb {
class Connection;
}

namespace velta::calc {

struct CatalogueFindings {
    QString report;       // what the catalogue holds, a line for each thing counted
    QStringList problems; // each dangling link, in words
};

// Reads the catalogue database at cataloguePath, and the templates of the estimates database at
// estimatesPath unless that is empty, changing neither. Throws data::fb::Error when a database
// cannot be read.
CatalogueFindings CheckCatalogue(const QString& cataloguePath, const QString& estimatesPath);
// The same over connections already open (the data module's), each read in a transaction of its own
// that is rolled back; `estimates` may be null.
CatalogueFindings CheckCatalogue(data::fb::Connection& catalogue, data::fb::Connection* estimates);

} // namespace velta::calc
