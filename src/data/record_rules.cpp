/*
 * Installs event handlers on the data module's datasets when a RecordRules is built. New-row
 * handlers fill keys, owner keys, numbers and dates, and before-insert handlers capture state that
 * the new-row handler then reads. Before-post handlers stamp the edit time, and before-delete
 * handlers empty detail datasets. A value computed before the insert reaches the new-row handler
 * through a shared_ptr captured by both lambdas. The handlers read m_dm's current rows and
 * m_options only when they fire.
 */
#include "data/record_rules.h"

#include "core/cost_number.h"
#include "data/database.h"
#include "data/tdm4.h"

#include <memory>

namespace velta::data {

namespace {

QString sel(const char* sql) {
    return QString::fromUtf8(sql);
}

// Empties a detail row by row; each delete runs the detail's own cascade.
// The filter is lifted meanwhile so that no child is left behind unseen.
void emptyDetail(Dataset& d) {
    if (!d.isOpen())
        d.open();
    const bool filtered = d.filtered();
    d.setFiltered(false);
    // Always removing the first row until none remain does not depend on where the cursor lands
    // after each delete.
    while (!d.isEmpty()) {
        d.first();
        d.remove();
    }
    d.setFiltered(filtered);
}

QString textBefore(const QString& text, QChar c) {
    // When c is absent, indexOf gives -1 and left(-1) returns the whole text; the callers here
    // check contains first.
    return text.left(text.indexOf(c));
}

// The number a new row takes: worked out before the insert, while the dataset still shows its
// rows, and given to the row when it is made.
using NextNumber = std::shared_ptr<QVariant>;

// Before an insert: the number after the last row's, 1 in an empty dataset (the dataset moves to
// its last row).
Dataset::Handler numberAfterLastRow(const NextNumber& next) {
    return [next](Dataset& ds) {
        if (ds.isEmpty()) {
            *next = 1;
        } else {
            // The number comes from the last row, so a last Number of 7 gives 8.
            ds.last();
            *next = ds.value(QStringLiteral("Number")).toInt() + 1;
        }
    };
}

} // namespace

RecordRules::RecordRules(TDM4& dm, Options options) : m_dm(dm), m_options(std::move(options)) {
    installDefaults();
    installCascades();
}

QDateTime RecordRules::now() const {
    // An injected clock replaces the system time for every stamp and new-row date.
    return m_options.now ? m_options.now() : QDateTime::currentDateTime();
}

QString RecordRules::nextCostNumber() {
    const QueryResult r = m_dm.velta()->run(
        sel(R"(Select * From "Cost" Where "ID_Cost" = (Select Max( "ID_Cost") ID From "Cost"))"), {});
    // With no estimates the first number is "1", and the nextCostNumber option is not consulted.
    if (r.rows.empty())
        return QStringLiteral("1");
    int column = -1;
    for (size_t i = 0; i < r.columns.size(); ++i) {
        if (r.columns[i].name == QLatin1String("Cost_Number"))
            column = int(i);
    }
    // A missing Cost_Number column gives an empty previous number rather than a failure.
    const QString previous = column >= 0 ? r.rows.front()[column].toString() : QString();
    return m_options.nextCostNumber ? m_options.nextCostNumber(previous)
                                    : core::NextCostNumber(previous, now().date());
}

void RecordRules::installDefaults() {
    // keyed gives a new row the data module's next key for the table and key column. serviceKey
    // and stamp read the current service and the clock when a handler fires, not when it is
    // installed.
    auto keyed = [this](Dataset* d, const QString& table, const QString& key) {
        d->onNewRecord([this, table, key](Dataset& ds) { ds.setValue(key, m_dm.nextKey(table, key)); });
    };
    auto serviceKey = [this]() { return m_dm.TbService().value(QStringLiteral("ID_Service")); };
    auto stamp = [this](Dataset* d) {
        d->onBeforePost([this](Dataset& ds) { ds.setValue(QStringLiteral("Edited"), now()); });
    };

    // Catalogue: keys are the largest plus one.
    keyed(&m_dm.TbService(), "Service", "ID_Service");
    for (Dataset* d : {&m_dm.TbServiceLst(), &m_dm.TsServiceLst()}) {
        d->onNewRecord(
            [serviceKey](Dataset& ds) { ds.setValue(QStringLiteral("ID_Service"), serviceKey()); });
        keyed(d, "ServiceList", "ID_ServiceList");
    }
    m_dm.TbServiceLnk().onNewRecord([serviceKey](Dataset& ds) {
        // A nonzero idServiceList parameter becomes ID_ServiceLnk, and ID_ServiceType always
        // starts at 0.
        const QVariant parent = ds.param(QStringLiteral("idServiceList"));
        if (parent.toInt() != 0)
            ds.setValue(QStringLiteral("ID_ServiceLnk"), parent);
        ds.setValue(QStringLiteral("ID_Service"), serviceKey());
        ds.setValue(QStringLiteral("ID_ServiceType"), 0);
    });
    keyed(&m_dm.TbServiceLnk(), "ServiceList", "ID_ServiceList");
    m_dm.TbSrvKof().onNewRecord([this, serviceKey](Dataset& ds) {
        ds.setValue(QStringLiteral("Created"), now());
        ds.setValue(QStringLiteral("ID_Service"), serviceKey());
    });
    keyed(&m_dm.TbSrvKof(), "ServiceKof", "ID_ServiceKof");
    stamp(&m_dm.TbSrvKof());
    m_dm.TsSrvKof().onNewRecord(
        [serviceKey](Dataset& ds) { ds.setValue(QStringLiteral("ID_Service"), serviceKey()); });

    const QString idServiceList = QStringLiteral("ID_ServiceList");
    // Binds each detail dataset to its owner: Tb details to TbServiceLnk and Ts details to
    // TsServiceLst. Each new detail row gets the owner's current ID_ServiceList plus its own next
    // key.
    struct Owned {
        Dataset* d;
        Dataset* owner;
        const char* table;
        const char* key;
    };
    const Owned owned[] = {
        {&m_dm.TbSrvCat(), &m_dm.TbServiceLnk(), "ServiceCat", "ID_ServiceCat"},
        {&m_dm.TbSrvParam(), &m_dm.TbServiceLnk(), "ServiceParam", "ID_ServiceParam"},
        {&m_dm.TsSrvCat(), &m_dm.TsServiceLst(), "ServiceCat", "ID_ServiceCat"},
        {&m_dm.TsSrvParam(), &m_dm.TsServiceLst(), "ServiceParam", "ID_ServiceParam"},
        {&m_dm.TbSrvTable(), &m_dm.TbServiceLnk(), "ServiceTbl", "ID_ServiceTbl"},
        {&m_dm.TsSrvTable(), &m_dm.TsServiceLst(), "ServiceTbl", "ID_ServiceTbl"},
        {&m_dm.TbSrvNote(), &m_dm.TbServiceLnk(), "ServiceNote", "ID_ServiceNote"},
        {&m_dm.TsSrvNote(), &m_dm.TsServiceLst(), "ServiceNote", "ID_ServiceNote"},
    };
    for (const Owned& o : owned) {
        const QString table = QLatin1String(o.table);
        if (table == QLatin1String("ServiceTbl")) {
            // A price row is numbered after the row current when it was asked for.
            const NextNumber next = std::make_shared<QVariant>();
            o.d->onBeforeInsert([next](Dataset& ds) {
                *next = ds.isEmpty() ? 1 : ds.value(QStringLiteral("Number")).toInt() + 1;
            });
            o.d->onNewRecord([next](Dataset& ds) { ds.setValue(QStringLiteral("Number"), *next); });
        }
        if (table == QLatin1String("ServiceNote")) {
            o.d->onNewRecord([](Dataset& ds) {
                ds.setValue(QStringLiteral("ID_TypeCalc"), 0);
                ds.setValue(QStringLiteral("ID_TypeValue"), 0);
            });
        }
        Dataset* owner = o.owner;
        o.d->onNewRecord(
            [owner, idServiceList](Dataset& ds) { ds.setValue(idServiceList, owner->value(idServiceList)); });
        keyed(o.d, table, QLatin1String(o.key));
    }
    keyed(&m_dm.TbTypeParameter(), "TypeParameter", "ID_TypeParameter");
    keyed(&m_dm.TbTypeUnit(), "TypeUnit", "ID_TypeUnit");

    // A new text field starts from the one current when it was asked for.
    struct ExportTemplate {
        QString name;
        QVariant database;
        QString note;
    };
    // One template is shared by TbExport's two handlers and reset on each insert, so an empty
    // dataset leaves the new row untouched.
    const auto from = std::make_shared<ExportTemplate>();
    m_dm.TbExport().onBeforeInsert([from](Dataset& ds) {
        *from = {};
        if (!ds.isEmpty()) {
            from->name = ds.value(QStringLiteral("Name")).toString();
            from->database = ds.value(QStringLiteral("DataBase"));
            from->note = ds.value(QStringLiteral("Note")).toString();
        }
    });
    m_dm.TbExport().onNewRecord([from](Dataset& ds) {
        const QString& name = from->name;
        if (name.isEmpty())
            return;
        // A name "Sales_2" gives "Sales", and a name without '_' is not copied, though DataBase
        // still is. A note "Totals-old" gives "Totals".
        if (name.contains(QLatin1Char('_')))
            ds.setValue(QStringLiteral("Name"), textBefore(name, QLatin1Char('_')));
        ds.setValue(QStringLiteral("DataBase"), from->database);
        const QString& note = from->note;
        if (note.contains(QLatin1Char('-')))
            ds.setValue(QStringLiteral("Note"), textBefore(note, QLatin1Char('-')));
    });

    // Estimates: keys come from the generators at post.
    const QString idCost = QStringLiteral("ID_Cost");
    auto costKey = [this, idCost]() { return m_dm.TbCost().value(idCost); };
    // Each new estimate is dated by the clock and numbered from the estimate with the largest key,
    // through nextCostNumber.
    m_dm.TbCost().onNewRecord([this](Dataset& ds) {
        ds.setValue(QStringLiteral("Cost_Date"), now().date());
        ds.setValue(QStringLiteral("Cost_Number"), nextCostNumber());
    });
    m_dm.TbCostField().onNewRecord([costKey, idCost](Dataset& ds) { ds.setValue(idCost, costKey()); });
    const NextNumber nextCollection = std::make_shared<QVariant>();
    // A new TbCostSrv row takes the number after the last row's and carries the current estimate's
    // key.
    m_dm.TbCostSrv().onBeforeInsert(numberAfterLastRow(nextCollection));
    m_dm.TbCostSrv().onNewRecord([nextCollection, costKey, idCost](Dataset& ds) {
        ds.setValue(idCost, costKey());
        ds.setValue(QStringLiteral("Number"), *nextCollection);
    });
    m_dm.TsCostSrv().onNewRecord([costKey, idCost](Dataset& ds) { ds.setValue(idCost, costKey()); });
    const NextNumber nextSection = std::make_shared<QVariant>();
    // TbCostLnk and TsCostLnk keep separate counters, so an insert in one does not change the
    // number the other hands out.
    const NextNumber nextSectionCopy = std::make_shared<QVariant>();
    m_dm.TbCostLnk().onBeforeInsert(numberAfterLastRow(nextSection));
    m_dm.TsCostLnk().onBeforeInsert(numberAfterLastRow(nextSectionCopy));
    m_dm.TbCostLnk().onNewRecord([this, nextSection, costKey, idCost](Dataset& ds) {
        ds.setValue(idCost, costKey());
        // Numbered after the largest number of the collection's sections of
        // kind 0; the values go in as parameters.
        const QueryResult r = m_dm.velta()->run(
            sel(R"(Select Max( "Number") ID From "CostLnk" Where "ID_Cost" = :ID_Cost And "ID_Service" = )"
                R"(:ID_Service And ("ID_ServiceType" is Null Or "ID_ServiceType" = 0))"),
            {{idCost, m_dm.TbCostSrv().value(idCost)},
             {"ID_Service", m_dm.TbCostSrv().value(QStringLiteral("ID_Service"))}});
        // The before-insert number is used only when the query returns no row. Otherwise the first
        // value of its first row plus one is used, so a maximum of 5 gives 6.
        if (r.rows.empty())
            ds.setValue(QStringLiteral("Number"), *nextSection);
        else
            ds.setValue(QStringLiteral("Number"), r.rows.front().front().toInt() + 1);
    });
    m_dm.TsCostLnk().onNewRecord([nextSectionCopy, costKey, idCost](Dataset& ds) {
        ds.setValue(idCost, costKey());
        ds.setValue(QStringLiteral("Number"), *nextSectionCopy);
    });
    const QString idCostLnk = QStringLiteral("ID_CostLnk");
    // Parameters and values of a section take the key of the current section in the matching Tb or
    // Ts link dataset.
    for (Dataset* d : {&m_dm.TbCostParam(), &m_dm.TbCostValue()})
        d->onNewRecord(
            [this, idCostLnk](Dataset& ds) { ds.setValue(idCostLnk, m_dm.TbCostLnk().value(idCostLnk)); });
    for (Dataset* d : {&m_dm.TsCostParam(), &m_dm.TsCostValue()})
        d->onNewRecord(
            [this, idCostLnk](Dataset& ds) { ds.setValue(idCostLnk, m_dm.TsCostLnk().value(idCostLnk)); });
    m_dm.TbListService().onNewRecord([this](Dataset& ds) { ds.setValue(QStringLiteral("Created"), now()); });
    m_dm.TbListServiceLnk().onNewRecord([this](Dataset& ds) {
        // A new list link always starts with ID_Service 1 and belongs to the current TbListService
        // row.
        ds.setValue(QStringLiteral("ID_Service"), 1);
        ds.setValue(QStringLiteral("ID_ListService"),
                    m_dm.TbListService().value(QStringLiteral("ID_ListService")));
        ds.setValue(QStringLiteral("Created"), now());
    });
    stamp(&m_dm.TbListService());
    stamp(&m_dm.TbListServiceLnk());
}

void RecordRules::installCascades() {
    // Deleting an estimate empties its collections. Each of those deletes fires TbCostSrv's own
    // handler, which empties its sections, and their deletes in turn empty their parameters and
    // values.
    m_dm.TbCost().onBeforeDelete([this](Dataset&) { emptyDetail(m_dm.TbCostSrv()); });
    m_dm.TbCostSrv().onBeforeDelete([this](Dataset&) { emptyDetail(m_dm.TbCostLnk()); });
    m_dm.TbCostLnk().onBeforeDelete([this](Dataset&) {
        emptyDetail(m_dm.TbCostParam());
        emptyDetail(m_dm.TbCostValue());
    });
    m_dm.TbListService().onBeforeDelete([this](Dataset&) { emptyDetail(m_dm.TbListServiceLnk()); });
    // A catalogue link row takes its categories, parameters, price rows and notes with it; no
    // cascade is installed on the Ts datasets.
    m_dm.TbServiceLnk().onBeforeDelete([this](Dataset&) {
        for (Dataset* d : {&m_dm.TbSrvCat(), &m_dm.TbSrvParam(), &m_dm.TbSrvTable(), &m_dm.TbSrvNote()})
            emptyDetail(*d);
    });
}

} // namespace velta::data
