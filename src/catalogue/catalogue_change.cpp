#include "catalogue/catalogue_change.h"

#include "data/database.h"
#include "data/dataset.h"
#include "data/tdm4.h"

namespace velta::catalogue {

void RunCatalogueChange(data::TDM4& dm, const std::vector<data::Dataset*>& reread,
                        const std::function<void()>& change) {
    data::Database* db = dm.service();
    const QString savepoint = db ? db->savepoint() : QString();
    try {
        change();
    } catch (...) {
        // The error in flight is the one to report: a rollback or re-read that fails as well (the
        // connection gone) must not replace it.
        try {
            if (!savepoint.isEmpty()) {
                db->rollbackToSavepoint(savepoint);
                db->releaseSavepoint(savepoint);
            }
        } catch (...) {
        }
        for (data::Dataset* d : reread) {
            try {
                d->cancel();
                if (d->isOpen())
                    d->refresh();
            } catch (...) {
            }
        }
        throw;
    }
    if (!savepoint.isEmpty())
        db->releaseSavepoint(savepoint);
    dm.commitService();
}

} // namespace velta::catalogue
