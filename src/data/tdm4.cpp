/*
 * Implements the data module. The constructor builds every dataset with its SQL, table, key,
 * generator, master link and calculated fields, and records each in three structures kept side by
 * side: the creation order, its database side, and a lower-case name map. start() then connects
 * both databases, binds each dataset to its side, runs the upgrade and the statistics refresh, and
 * opens the datasets group by group with log lines. The calls must follow that order: executors
 * are bound only after both connections exist, and datasets open only after the upgrade. Free SQL
 * runs on the single shared QuerySQL dataset, which each call re-points to the database chosen
 * from the identifiers in the text.
 */
#include "data/tdm4.h"

#include "core/ini_file.h"
#include "core/settings.h"
#include "data/database.h"
#include "data/fb/connection.h"
#include "data/fb/error.h"
#include "data/record_rules.h"
#include "data/schema/schema.h"
#include "data/schema/statistics.h"
#include "data/schema/upgrades.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <stdexcept>

namespace velta::data {

namespace {

// The velta.ini section that DatabaseSettings::load reads its four keys from.
const QString kSetup = QStringLiteral("Установки");

// Only turns a UTF-8 literal into a QString; the SQL text is left as written.
QString sel(const char* sql) {
    return QString::fromUtf8(sql);
}

// The message for a connection that failed: the engine's own text (the
// wrapper already explains a lock folder the user cannot write), except for a
// file held by another process, where it would not tell the user what to do.
QString connectionMessage(const fb::Error& e) {
    // The engine's text is still appended after the explanation, so nothing of the original
    // message is lost.
    if (e.isDatabaseInUse())
        return QStringLiteral("База даних вже відкрита іншою копією програми (або іншою програмою) на цьому "
                              "комп'ютері. Закрийте її і запустіть програму знову.\n\n") +
               e.message();
    return e.message();
}

// The quoted identifiers of an SQL text ("" inside one stands for a quote),
// skipping string literals and both kinds of comment, whose text names nothing.
QStringList quotedIdentifiers(const QString& sql) {
    // Example: for Select "A""B" From "Cost" -- "X" the result is A"B and Cost; the "X" in the
    // comment is skipped. An unterminated quoted name still ends up in the list, holding
    // everything up to the end of the text.
    QStringList names;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    // The end of a quoted run opened at i: the position after its closing quote.
    auto skipQuoted = [&](QChar quote, QString* text) {
        ++i;
        while (i < n) {
            if (sql[i] == quote) {
                if (i + 1 < n && sql[i + 1] == quote) {
                    if (text)
                        *text += quote;
                    i += 2;
                    continue;
                }
                ++i;
                return;
            }
            if (text)
                *text += sql[i];
            ++i;
        }
    };
    while (i < n) {
        const QChar c = sql[i];
        if (c == u'"') {
            QString name;
            skipQuoted(c, &name);
            names << name;
        } else if (c == u'\'') {
            skipQuoted(c, nullptr);
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            // The newline itself is left for the next pass, which treats it as an ordinary
            // character.
            while (i < n && sql[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            // An unterminated block comment swallows the rest of the text.
            i = end < 0 ? n : end + 2;
        } else {
            ++i;
        }
    }
    return names;
}

} // namespace

// Server and folder are trimmed; user and password are taken as written. They fall back to the
// defaults of the struct's initializers.
DatabaseSettings DatabaseSettings::load(const QString& workingFolder) {
    const core::IniFile ini(core::iniPath(workingFolder));
    DatabaseSettings s;
    s.server = ini.readString(kSetup, QStringLiteral("Сервер базы данных")).trimmed();
    s.folder = ini.readString(kSetup, QStringLiteral("Папка базы данных на сервере")).trimmed();
    s.user = ini.readString(kSetup, QStringLiteral("Пользователь базы данных"), s.user);
    s.password = ini.readString(kSetup, QStringLiteral("Пароль базы данных"), s.password);
    return s;
}

// Datasets exist before RecordRules is built over them; their executors stay unbound until
// connect() succeeds.
TDM4::TDM4(Options options, QObject* parent) : QObject(parent), m_options(std::move(options)) {
    setUpDatasets();
    m_rules =
        std::make_unique<RecordRules>(*this, RecordRules::Options{m_options.now, m_options.nextCostNumber});
}

// The dataset members are declared after m_service and m_velta, so they are destroyed first. Here
// every dataset is also detached from its database beforehand.
TDM4::~TDM4() {
    // The datasets go before the databases they run on.
    for (Dataset* d : m_order)
        d->setExecutor(nullptr);
}

void TDM4::writeLog(const QString& line) const {
    if (m_options.log)
        m_options.log(line);
}

// m_order and m_onEstimates grow together, so index i of one describes index i of the other;
// bindExecutors depends on that. On a duplicate name, emplace keeps the first entry in m_byName.
// With an empty table no table or key is set.
Dataset* TDM4::make(std::unique_ptr<Dataset>& slot, const QString& name, bool estimates, const QString& sql,
                    const QString& table, const QString& key, const QString& generator) {
    slot = std::make_unique<Dataset>(name);
    slot->setSelectSql(sql);
    if (!table.isEmpty())
        slot->setTable(table, {key}, generator);
    m_order.push_back(slot.get());
    m_onEstimates.push_back(estimates);
    m_byName.emplace(name.toLower(), slot.get());
    return slot.get();
}

void TDM4::setUpDatasets() {
    const QString idService = QStringLiteral("ID_Service");
    const QString idServiceList = QStringLiteral("ID_ServiceList");
    const QString idCost = QStringLiteral("ID_Cost");
    const QString idCostLnk = QStringLiteral("ID_CostLnk");

    // Catalogue.
    make(m_tbService, "TbService", false, sel(R"(Select * From "Service" Order By "Date")"), "Service",
         idService);
    // One query text shared by TbSrvKof and TsSrvKof; both follow TbService on "ID_Service".
    const QString kof =
        sel(R"(Select * From "ServiceKof" Where "ID_Service" = :ID_Service Order By "ID_Service", "Date")");
    make(m_tbSrvKof, "TbSrvKof", false, kof, "ServiceKof", "ID_ServiceKof")
        ->setMaster(m_tbService.get(), {idService});
    make(m_tsSrvKof, "TsSrvKof", false, kof, "ServiceKof", "ID_ServiceKof")
        ->setMaster(m_tbService.get(), {idService});
    make(m_tbTypeParameter, "TbTypeParameter", false, sel(R"(Select * From "TypeParameter" Order By "Name")"),
         "TypeParameter", "ID_TypeParameter");
    make(m_tbTypeUnit, "TbTypeUnit", false, sel(R"(Select * From "TypeUnit" Order By "Name")"), "TypeUnit",
         "ID_TypeUnit");
    // TbServiceLst shows only the rows without "ID_ServiceLnk", while TsServiceLst below shows
    // every row of the chosen "ID_Service".
    make(m_tbServiceLst, "TbServiceLst", false,
         sel(R"(Select * From "ServiceList" Where "ID_Service" = :ID_Service And "ID_ServiceLnk" Is Null )"
             R"(Order By "ID_Service", "Number")"),
         "ServiceList", idServiceList)
        ->setMaster(m_tbService.get(), {idService});
    make(
        m_tsServiceLst, "TsServiceLst", false,
        sel(R"(Select * From "ServiceList" Where "ID_Service" = :ID_Service Order By "ID_Service", "Number")"),
        "ServiceList", idServiceList)
        ->setMaster(m_tbService.get(), {idService});
    // No master: the rows follow the idServiceList parameter, which starts at 0.
    make(m_tbServiceLnk, "TbServiceLnk", false,
         sel(R"(Select * From "ServiceList" Where "ID_ServiceLnk" = :idServiceList Order By "Number")"),
         "ServiceList", idServiceList);
    m_tbServiceLnk->setParam(QStringLiteral("idServiceList"), 0);

    // One child table served twice: its tb dataset follows TbServiceLnk and its ts dataset follows
    // TsServiceLst.
    struct Child {
        std::unique_ptr<Dataset>* tb;
        std::unique_ptr<Dataset>* ts;
        const char* tbName;
        const char* tsName;
        const char* table;
        const char* key;
    };
    const Child children[] = {
        {&m_tbSrvCat, &m_tsSrvCat, "TbSrvCat", "TsSrvCat", "ServiceCat", "ID_ServiceCat"},
        {&m_tbSrvParam, &m_tsSrvParam, "TbSrvParam", "TsSrvParam", "ServiceParam", "ID_ServiceParam"},
        {&m_tbSrvTable, &m_tsSrvTable, "TbSrvTable", "TsSrvTable", "ServiceTbl", "ID_ServiceTbl"},
        {&m_tbSrvNote, &m_tsSrvNote, "TbSrvNote", "TsSrvNote", "ServiceNote", "ID_ServiceNote"},
    };
    for (const Child& c : children) {
        const QString sql = QStringLiteral(R"(Select * From "%1" Where "ID_ServiceList" = :ID_ServiceList )"
                                           R"(Order By "ID_ServiceList", "Number")")
                                .arg(QLatin1String(c.table));
        make(*c.tb, c.tbName, false, sql, c.table, c.key)->setMaster(m_tbServiceLnk.get(), {idServiceList});
    }
    // Only notes with "ID_TypeCalc" = 4. TlSrvNote follows TbServiceLnk and TiSrvNote follows
    // TsServiceLst.
    const QString notes4 = sel(R"(Select * From "ServiceNote" Where "ID_ServiceList" = :ID_ServiceList And )"
                               R"("ID_TypeCalc" = 4 Order By "ID_ServiceList", "Number")");
    make(m_tlSrvNote, "TlSrvNote", false, notes4, "ServiceNote", "ID_ServiceNote")
        ->setMaster(m_tbServiceLnk.get(), {idServiceList});
    for (const Child& c : children) {
        const QString sql = QStringLiteral(R"(Select * From "%1" Where "ID_ServiceList" = :ID_ServiceList )"
                                           R"(Order By "ID_ServiceList", "Number")")
                                .arg(QLatin1String(c.table));
        make(*c.ts, c.tsName, false, sql, c.table, c.key)->setMaster(m_tsServiceLst.get(), {idServiceList});
    }
    make(m_tiSrvNote, "TiSrvNote", false, notes4, "ServiceNote", "ID_ServiceNote")
        ->setMaster(m_tsServiceLst.get(), {idServiceList});
    // Made without a master here; TbListServiceLnk becomes its master only once that dataset
    // exists, further down.
    make(m_tbServiceList, "TbServiceList", false,
         sel(R"(Select * From "ServiceList" Where "ID_Service" = :ID_Service Order By "Small", "Number")"),
         "ServiceList", idServiceList);
    // Keyed by "Name" and without a generator, so a new row's key is whatever name it is given.
    make(m_tbExport, "TbExport", false, sel(R"(Select * From "Export" Order By "Name")"), "Export", "Name");

    // Estimates.
    make(m_tbCost, "TbCost", true, sel(R"(Select * From "Cost")"), "Cost", idCost, "ID_GEN_COST");
    // The key is "ID_Cost", the same field that links the row to TbCost.
    make(m_tbCostField, "TbCostField", true, sel(R"(Select * From "CostField" Where "ID_Cost" = :ID_Cost)"),
         "CostField", idCost)
        ->setMaster(m_tbCost.get(), {idCost});
    const QString srv =
        sel(R"(Select * From "CostSrv" Where "ID_Cost" = :ID_Cost Order By "ID_Cost", "Number")");
    make(m_tbCostSrv, "TbCostSrv", true, srv, "CostSrv", "ID_CostSrv", "ID_GEN_COSTSRV")
        ->setMaster(m_tbCost.get(), {idCost});
    make(m_tsCostSrv, "TsCostSrv", true, srv, "CostSrv", "ID_CostSrv", "ID_GEN_COSTSRV")
        ->setMaster(m_tbCost.get(), {idCost});
    const QString lnk =
        sel(R"(Select * From "CostLnk" Where "ID_Cost" = :ID_Cost And "ID_Service" = :ID_Service )"
            R"(Order By "ID_Cost", "ID_Service", "Number")");
    // Linked on two fields, so a CostLnk row belongs to one cost and one service at once.
    make(m_tbCostLnk, "TbCostLnk", true, lnk, "CostLnk", idCostLnk, "ID_GEN_COSTLNK")
        ->setMaster(m_tbCostSrv.get(), {idCost, idService});
    make(m_tsCostLnk, "TsCostLnk", true, lnk, "CostLnk", idCostLnk, "ID_GEN_COSTLNK")
        ->setMaster(m_tsCostSrv.get(), {idCost, idService});
    const QString param =
        sel(R"(Select * From "CostParam" Where "ID_CostLnk" = :ID_CostLnk Order By "ID_CostLnk", "Number")");
    const QString value = sel(
        R"(Select * From "CostValue" Where "ID_CostLnk" = :ID_CostLnk Order By "ID_CostLnk", "ID_TypeValue")");
    make(m_tbCostParam, "TbCostParam", true, param, "CostParam", "ID_CostParam", "ID_GEN_COSTPARAM")
        ->setMaster(m_tbCostLnk.get(), {idCostLnk});
    make(m_tbCostValue, "TbCostValue", true, value, "CostValue", "ID_CostValue", "ID_GEN_COSTVALUE")
        ->setMaster(m_tbCostLnk.get(), {idCostLnk});
    make(m_tsCostParam, "TsCostParam", true, param, "CostParam", "ID_CostParam", "ID_GEN_COSTPARAM")
        ->setMaster(m_tsCostLnk.get(), {idCostLnk});
    make(m_tsCostValue, "TsCostValue", true, value, "CostValue", "ID_CostValue", "ID_GEN_COSTVALUE")
        ->setMaster(m_tsCostLnk.get(), {idCostLnk});
    make(m_tbListService, "TbListService", true, sel(R"(Select * From "ListService" Order By "Name")"),
         "ListService", "ID_ListService", "ID_GEN_LISTSERVICE");
    make(m_tbListServiceLnk, "TbListServiceLnk", true,
         sel(R"(Select * From "ListServiceLnk" Where "ID_ListService" = :ID_ListService )"
             R"(Order By "ID_ListService", "Number")"),
         "ListServiceLnk", "ID_ListServiceLnk", "ID_GEN_LISTSERVICELNK")
        ->setMaster(m_tbListService.get(), {QStringLiteral("ID_ListService")});
    // The section picker of the template editor follows a template line,
    // across the two databases.
    m_tbServiceList->setMaster(m_tbListServiceLnk.get(), {idService});
    // All "CostLnk" rows of every estimate, with no master.
    make(m_qbCostLnk, "QbCostLnk", true, sel(R"(SELECT * FROM "CostLnk")"), "CostLnk", idCostLnk,
         "ID_GEN_COSTLNK");
    // Starts without SQL or table on the catalogue side; runQuerySQL and QueryToList rebind it
    // before each use.
    make(m_querySQL, "QuerySQL", false, {}, {}, {});

    // Derived values.
    m_tbCost->addCalculatedField(QStringLiteral("S"));
    // "Sum" is "Sum_Real" when that is positive, else "Sum_Full": Sum_Real 0 or NULL with Sum_Full
    // 1200 gives 1200. "S" is "Area" divided by 10000, for example 25000 gives 2.5, and a NULL
    // area gives NULL.
    m_tbCost->setCalculate([](Dataset& d) {
        const double real = d.value(QStringLiteral("Sum_Real")).toDouble();
        d.setValue(QStringLiteral("Sum"),
                   real > 0 ? d.value(QStringLiteral("Sum_Real")) : d.value(QStringLiteral("Sum_Full")));
        const QVariant area = d.value(QStringLiteral("Area"));
        d.setValue(QStringLiteral("S"), area.isNull() ? QVariant() : QVariant(area.toDouble() / 10000.0));
    });
    for (Dataset* d : {m_tbCostValue.get(), m_tsCostValue.get()}) {
        d->addCalculatedField(QStringLiteral("FullName"));
        // Name "A" with Description "B" gives "A, B". With only Name "A" the text is "A " and
        // trimmed to "A". The result is cut to 250 characters.
        d->setCalculate([](Dataset& ds) {
            const QString name = ds.value(QStringLiteral("Name")).toString();
            const QString description = ds.value(QStringLiteral("Description")).toString();
            const QString joint =
                !name.isEmpty() && !description.isEmpty() ? QStringLiteral(", ") : QStringLiteral(" ");
            ds.setValue(QStringLiteral("FullName"), (name + joint + description).trimmed().left(250));
        });
    }

    // After-open rules: a subsection's grids open with it.
    m_tbServiceLnk->onAfterOpen([this](Dataset&) {
        // TlSrvNote, which follows the same master, is not opened here.
        for (Dataset* d : {m_tbSrvCat.get(), m_tbSrvParam.get(), m_tbSrvTable.get(), m_tbSrvNote.get()})
            d->open();
    });
    // TiSrvNote is likewise left out.
    m_tsServiceLst->onAfterOpen([this](Dataset&) {
        for (Dataset* d : {m_tsSrvCat.get(), m_tsSrvParam.get(), m_tsSrvTable.get(), m_tsSrvNote.get()})
            d->open();
    });
}

int TDM4::nextKey(const QString& table, const QString& keyField) {
    // Goes through runQuerySQL, so the table name decides the database, and the previous contents
    // of QuerySQL are replaced.
    runQuerySQL(QStringLiteral("Select Max( \"%1\") ID From \"%2\"").arg(keyField, table));
    // A query that failed to open also yields 1. For an empty table Max gives NULL, which becomes
    // 0 + 1.
    if (!m_querySQL->isOpen() || m_querySQL->isEmpty())
        return 1;
    return m_querySQL->value(QStringLiteral("ID")).toInt() + 1; // NULL counts as 0
}

// --- start-up ---

bool TDM4::connect() {
    const DatabaseSettings& s = m_options.database;
    // The configured folder counts only together with a server name. With server empty and folder
    // set to D:/db, the working folder is still used.
    const QString folder = s.server.isEmpty() || s.folder.isEmpty() ? m_options.workingFolder : s.folder;
    auto address = [&](const char* file) {
        return fb::Connection::address(s.server, folder, QString::fromLatin1(file));
    };
    // Checks files only for the embedded engine; with a server this is always empty.
    m_connectionError = missingDatabaseFile(folder, s);
    if (!m_connectionError.isEmpty())
        return false;
    try {
        // The catalogue is opened first. If it throws, the estimates database is never tried; if
        // the estimates one throws, the open catalogue is released below.
        m_service = std::make_unique<Database>(address(schema::catalogueFileName), s.user, s.password);
        m_velta = std::make_unique<Database>(address(schema::estimatesFileName), s.user, s.password);
    } catch (const fb::Error& e) {
        m_connectionError = connectionMessage(e);
    } catch (const std::exception& e) {
        m_connectionError = QString::fromStdString(e.what());
    }
    if (m_service && m_velta) {
        try {
            m_service->connection().enableCancel();
            m_velta->connection().enableCancel();
        } catch (const fb::Error&) {
            // Without it a script's statement only cannot be stopped early.
        }
        // Both connections exist now, so every dataset can be given its database.
        bindExecutors();
        return true;
    }
    m_velta.reset();
    m_service.reset();
    return false;
}

// noexcept: an exception escaping cancelRunning would end the program instead of reaching the
// caller. A database that is not connected is skipped.
void TDM4::cancelRunningStatements() noexcept {
    for (Database* database : {m_service.get(), m_velta.get()})
        if (database)
            database->connection().cancelRunning();
}

// Each dataset takes the database recorded beside it in m_onEstimates by make().
void TDM4::bindExecutors() {
    for (size_t i = 0; i < m_order.size(); ++i)
        m_order[i]->setExecutor(m_onEstimates[i] ? m_velta.get() : m_service.get());
}

bool TDM4::start() {
    if (!connect()) {
        writeLog(QStringLiteral("Программа не смогла открыть базу данных"));
        // An empty line separates this start's entries in the log.
        writeLog(QString());
        return false;
    }
    if (m_options.connected)
        m_options.connected();
    writeLog(QStringLiteral("Открытие баз данных:"));
    // upgradeDatabases swallows std::exception and the refresh catches fb::Error, so most upgrade
    // failures still let the datasets open.
    upgradeSchemas();
    try {
        openAll();
    } catch (...) {
        writeLog(QStringLiteral("Запуск программы выполнен с ошибками"));
        writeLog(QString());
        throw;
    }
    writeLog(QStringLiteral("Запуск программы успешно выполнен"));
    writeLog(QString());
    return true;
}

void TDM4::openAll() {
    // Masters come before their details, and each label is logged before its group opens.
    // TlSrvNote, TiSrvNote, TbServiceList, the Ts cost datasets, QbCostLnk and QuerySQL are not
    // opened here.
    const std::pair<const char*, std::vector<Dataset*>> groups[] = {
        {"Service", {m_tbService.get()}},
        {"ServiceLst", {m_tbServiceLst.get(), m_tsServiceLst.get()}},
        {"ServiceLnk", {m_tbServiceLnk.get()}},
        {"ServiceKof", {m_tbSrvKof.get(), m_tsSrvKof.get()}},
        {"ServiceCat", {m_tbSrvCat.get(), m_tsSrvCat.get()}},
        {"ServiceParam", {m_tbSrvParam.get(), m_tsSrvParam.get()}},
        {"ServiceTable", {m_tbSrvTable.get(), m_tsSrvTable.get()}},
        {"ServiceNote", {m_tbSrvNote.get(), m_tsSrvNote.get()}},
        {"ListService", {m_tbListService.get()}},
        {"ListServiceLnk", {m_tbListServiceLnk.get()}},
        {"TypeParameter", {m_tbTypeParameter.get()}},
        {"TypeUnit", {m_tbTypeUnit.get()}},
        {"Cost", {m_tbCost.get()}},
        {"CostField", {m_tbCostField.get()}},
        {"CostSrv", {m_tbCostSrv.get()}},
        {"CostLnk", {m_tbCostLnk.get()}},
        {"CostParam", {m_tbCostParam.get()}},
        {"CostValue", {m_tbCostValue.get()}},
        {"Export", {m_tbExport.get()}},
    };
    for (const auto& [label, list] : groups) {
        writeLog(QString::fromLatin1(label));
        for (Dataset* d : list)
            d->open();
    }
}

void TDM4::commitService() {
    // Does nothing before a successful connect or after a failed one.
    if (m_service)
        m_service->commit();
}

void TDM4::commitVelta() {
    if (m_velta)
        m_velta->commit();
}

void TDM4::commit() {
    // Catalogue first; if its commit throws, the estimates transaction is not committed.
    commitService();
    commitVelta();
}

void TDM4::gridEditPosted() {
    commit();
}

// --- free SQL ---

bool TDM4::goesToEstimates(const QString& text) {
    // Built once on the first call; names are matched exactly, case included.
    static const QSet<QString> estimatesTables = [] {
        const std::vector<QString> names = schema::estimatesTableNames();
        return QSet<QString>(names.begin(), names.end());
    }();
    // One estimates table is enough: a text joining "Cost" with "Service" runs entirely on the
    // estimates database.
    for (const QString& name : quotedIdentifiers(text)) {
        if (estimatesTables.contains(name))
            return true;
    }
    return false;
}

bool TDM4::runQuerySQL(const QString& text) {
    // The filter is cleared too, so one run's filter never narrows the next result.
    m_querySQL->close();
    m_querySQL->setFiltered(false);
    m_querySQL->setFilter(QString());
    m_querySQL->setExecutor(goesToEstimates(text) ? m_velta.get() : m_service.get());
    m_querySQL->setSelectSql(text);
    m_querySQL->open();
    return m_querySQL->isOpen();
}

// Pick lists: only a result of two rows or more is listed, each row by its
// second column where the first two are filled, else by its first.
void TDM4::QueryToList(const QString& text, QStringList& list) {
    m_querySQL->close();
    m_querySQL->setExecutor(goesToEstimates(text) ? m_velta.get() : m_service.get());
    m_querySQL->setSelectSql(text);
    m_querySQL->open();
    list.clear();
    // A one-row result gives an empty list. Rows ("1","Kyiv") and ("2","") give Kyiv and 2, and a
    // row with an empty first column is dropped.
    if (m_querySQL->isOpen() && m_querySQL->recordCount() >= 2) {
        const int columns = m_querySQL->fieldCount();
        for (int row = 0; row < m_querySQL->recordCount(); ++row) {
            const QString first = m_querySQL->valueAt(row, 0).toString();
            const QString second = columns >= 2 ? m_querySQL->valueAt(row, 1).toString() : QString();
            if (columns >= 2 && !first.isEmpty() && !second.isEmpty())
                list << second;
            else if (!first.isEmpty())
                list << first;
        }
    }
    // Closed again, so QuerySQL holds no result after a pick list is filled.
    m_querySQL->close();
}

// --- the start-up upgrade ---

void TDM4::upgradeSchemas() {
    // Dereferences both databases, which start() guarantees by calling this only after connect()
    // succeeded.
    schema::upgradeDatabases(*m_service, *m_velta, m_options.registry, m_options.programVersion);
    // Before any dataset prepares its statement: plans are made at the prepare.
    refreshStaleStatistics();
}

void TDM4::refreshStaleStatistics() {
    const std::tuple<Database*, schema::DatabaseKind, const char*> databases[] = {
        {m_service.get(), schema::DatabaseKind::Catalogue, schema::catalogueFileName},
        {m_velta.get(), schema::DatabaseKind::Estimates, schema::estimatesFileName}};
    for (const auto& [db, kind, file] : databases) {
        // Slow plans are no reason to refuse a start: the failure is logged and the program opens.
        try {
            // Nothing is logged when no refresh was needed. Exceptions other than fb::Error are
            // not caught here.
            const schema::StatisticsRefresh r = schema::refreshStaleStatistics(*db, kind);
            if (r.refreshed)
                writeLog(schema::statisticsLogLine(QString::fromLatin1(file), r));
        } catch (const fb::Error& e) {
            writeLog(QStringLiteral("Не удалось обновить статистику индексов %1: %2")
                         .arg(QString::fromLatin1(file), e.message()));
        }
    }
}

bool TDM4::hasNoEstimates() {
    // First 1 reads at most one row; this needs the estimates database connected.
    return m_velta->run(QStringLiteral(R"(Select First 1 "ID_Cost" From "Cost")"), {}).rows.empty();
}

// --- by name ---

Dataset* TDM4::dataset(const QString& name) const {
    auto it = m_byName.find(name.toLower());
    return it == m_byName.end() ? nullptr : it->second;
}

Dataset* TDM4::findByName(const QString& name) const {
    const QString lower = name.toLower();
    const int dot = lower.indexOf(QLatin1Char('.'));
    // The prefix is compared without regard to case, and only up to the first dot. "DM4.TbCost"
    // finds "tbcost", while "x.dm4.TbCost" gives nullptr.
    if (dot < 0 || lower.left(dot + 1) != QLatin1String("dm4."))
        return nullptr;
    return dataset(lower.mid(dot + 1));
}

QString missingDatabaseFile(const QString& workingFolder, const DatabaseSettings& settings) {
    // With a server the files are on that machine, so nothing is checked here.
    if (!settings.server.isEmpty())
        return {};
    const QDir dir(workingFolder);
    // The catalogue is checked first; the message names only the first file found missing.
    for (const char* file : {schema::catalogueFileName, schema::estimatesFileName}) {
        if (!QFileInfo::exists(dir.filePath(QString::fromLatin1(file))))
            return QStringLiteral("У теці «%1» немає файлу %2, бази даних програми. Обидві бази даних "
                                  "створює команда velta2-cli create-databases ТЕКА.")
                .arg(QDir::toNativeSeparators(workingFolder), QString::fromLatin1(file));
    }
    return {};
}

} // namespace velta::data
