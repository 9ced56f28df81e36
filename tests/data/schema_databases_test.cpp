// Both schemas as the engine sees them, and create-databases with its seed.

#include "common/db_fixture.h"
#include "core/cp1251.h"
#include "data/fb/connection.h"
#include "data/fb/error.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/schema/database_files.h"
#include "data/schema/schema.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace fb = velta::data::fb;
namespace schema = velta::data::schema;

namespace {

// Runs the query in the caller's transaction and collects the first column of every row, trimmed,
// because the name columns of the system tables come back padded with spaces; most checks below
// compare these lists against plain literals.
QStringList column(fb::Connection& db, fb::Transaction& tr, const QString& sql) {
    fb::Statement st(db, tr, sql);
    fb::ResultSet rs = st.openCursor();
    QStringList out;
    while (rs.next())
        out << rs.string(0).trimmed();
    return out;
}

// Creates the parent folders first, so seed and template paths several levels deep can be written
// into an empty temporary directory; the ASSERT_TRUE only returns from this helper, not from the
// calling test.
void writeFile(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

} // namespace

// The tests on this fixture attach to the catalogue and estimates files whose paths folder()
// gives.
class Schema : public velta::test::DbFixture {};

// Both database files are checked the same way: SQL dialect 3, 8192-byte pages, default character
// set NONE, no foreign-key constraints and no user-defined triggers.
TEST_F(Schema, DatabasesHaveDialect3CharsetNoneAndNoLinksOrTriggers) {
    for (const QString& path : {folder().cataloguePath(), folder().estimatesPath()}) {
        fb::Connection db = fb::Connection::attach(path);
        fb::Transaction tr(db);
        tr.start();
        // MON$DATABASE and RDB$DATABASE each hold a single row, so this cross join yields one row,
        // and its three values are read by position.
        fb::Statement info(db, tr,
                           "Select M.MON$SQL_DIALECT, M.MON$PAGE_SIZE, D.RDB$CHARACTER_SET_NAME "
                           "From MON$DATABASE M, RDB$DATABASE D");
        info.execute();
        EXPECT_EQ(info.returned().at(0).toInt(), 3);
        EXPECT_EQ(info.returned().at(1).toInt(), 8192);
        // The character set name is a fixed-width name column padded with spaces, so it is trimmed
        // before it is compared with NONE.
        EXPECT_EQ(info.returned().at(2).toString().trimmed(), "NONE");
        EXPECT_TRUE(column(db, tr,
                           "Select RDB$CONSTRAINT_NAME From RDB$RELATION_CONSTRAINTS "
                           "Where RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'")
                        .isEmpty());
        // Coalesce counts a null system flag as 0, so only triggers that belong to the schema
        // itself are counted, never the engine's own.
        EXPECT_TRUE(
            column(db, tr, "Select RDB$TRIGGER_NAME From RDB$TRIGGERS Where Coalesce(RDB$SYSTEM_FLAG, 0) = 0")
                .isEmpty());
    }
}

// Each Expect row gives a user table, its exact number of columns and its single primary-key
// column; the check lambda compares one database against its list.
TEST_F(Schema, TablesKeysAndGeneratorsAreAsTheProgramNamesThem) {
    struct Expect {
        const char* table;
        int columns;
        const char* key; // nullptr: no primary key
    };
    // The catalogue has eleven tables and the estimates nine, with IndexStatistics in both;
    // CostField is the only table expected to have no primary key.
    const Expect catalogue[] = {{"Service", 5, "ID_Service"},
                                {"ServiceKof", 10, "ID_ServiceKof"},
                                {"TypeParameter", 4, "ID_TypeParameter"},
                                {"TypeUnit", 2, "ID_TypeUnit"},
                                {"ServiceList", 15, "ID_ServiceList"},
                                {"ServiceCat", 6, "ID_ServiceCat"},
                                {"ServiceParam", 12, "ID_ServiceParam"},
                                {"ServiceTbl", 17, "ID_ServiceTbl"},
                                {"ServiceNote", 41, "ID_ServiceNote"},
                                {"Export", 5, "Name"},
                                {"IndexStatistics", 4, "Table_Name"}};
    const Expect estimates[] = {{"Cost", 42, "ID_Cost"},
                                {"CostField", 22, nullptr},
                                {"CostSrv", 9, "ID_CostSrv"},
                                {"CostLnk", 21, "ID_CostLnk"},
                                {"CostParam", 10, "ID_CostParam"},
                                {"CostValue", 20, "ID_CostValue"},
                                {"ListService", 6, "ID_ListService"},
                                {"ListServiceLnk", 10, "ID_ListServiceLnk"},
                                {"IndexStatistics", 4, "Table_Name"}};
    // A generic lambda, so one body takes both arrays: std::size gives 11 for the catalogue and 9
    // for the estimates, and the table count must equal it exactly, so an extra table fails too.
    auto check = [&](const QString& path, const auto& expected) {
        fb::Connection db = fb::Connection::attach(path);
        fb::Transaction tr(db);
        tr.start();
        const QStringList tables =
            column(db, tr, "Select RDB$RELATION_NAME From RDB$RELATIONS Where RDB$SYSTEM_FLAG = 0");
        EXPECT_EQ(tables.size(), qsizetype(std::size(expected)));
        for (const Expect& e : expected) {
            // Counting RDB$RELATION_FIELDS rows for :T gives the column count; e.table is bound
            // exactly as written, so its case must match the stored mixed-case name.
            fb::Statement cols(db, tr,
                               "Select Count(*) From RDB$RELATION_FIELDS Where RDB$RELATION_NAME = :T");
            cols.set("T", e.table);
            cols.execute();
            EXPECT_EQ(cols.returned().at(0).toInt(), e.columns) << e.table;
            // Joins the primary-key constraint to its index segments, giving one row per key
            // column; a two-column key would give a second row and fail the
            // EXPECT_FALSE(rs.next()) below.
            fb::Statement key(db, tr,
                              "Select S.RDB$FIELD_NAME From RDB$RELATION_CONSTRAINTS C, RDB$INDEX_SEGMENTS S "
                              "Where C.RDB$RELATION_NAME = :T And C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                              "And S.RDB$INDEX_NAME = C.RDB$INDEX_NAME");
            key.set("T", e.table);
            fb::ResultSet rs = key.openCursor();
            if (e.key) {
                // ASSERT here ends only this lambda call, so when a key is missing, the rest of
                // that database's tables go unchecked.
                ASSERT_TRUE(rs.next()) << e.table;
                EXPECT_EQ(rs.string(0).trimmed(), e.key);
                EXPECT_FALSE(rs.next()) << e.table;
            } else {
                EXPECT_FALSE(rs.next()) << e.table;
            }
        }
    };
    check(folder().cataloguePath(), catalogue);
    check(folder().estimatesPath(), estimates);

    // Only the estimates database is checked for user generators; the expected list has one for
    // each estimates table that has a generated key.
    fb::Connection db = fb::Connection::attach(folder().estimatesPath());
    fb::Transaction tr(db);
    tr.start();
    QStringList generators = column(
        db, tr, "Select RDB$GENERATOR_NAME From RDB$GENERATORS Where Coalesce(RDB$SYSTEM_FLAG, 0) = 0");
    // Sorted first, so the result does not depend on the order in which the system table returns
    // the names.
    generators.sort();
    EXPECT_EQ(generators, (QStringList{"ID_GEN_COST", "ID_GEN_COSTLNK", "ID_GEN_COSTPARAM", "ID_GEN_COSTSRV",
                                       "ID_GEN_COSTVALUE", "ID_GEN_LISTSERVICE", "ID_GEN_LISTSERVICELNK"}));
    // Payment_Sum has exactly the type the start-up upgrade gives older databases.
    fb::Statement paid(db, tr, R"(Select "Payment_Sum", "Payment_Date" From "Cost")");
    // The statement is prepared but never executed; its column descriptions are enough, and a
    // scale of -6 means six digits after the decimal point.
    EXPECT_EQ(paid.columns()[0].type, fb::ColumnType::Numeric);
    EXPECT_EQ(paid.columns()[0].scale, -6);
    EXPECT_EQ(paid.columns()[1].type, fb::ColumnType::Date);
}

// The estimates database must hold an index on CostLnk whose segments, in order, are ID_Cost,
// ID_Service and Number.
TEST_F(Schema, ReadingOrdersHaveIndexes) {
    fb::Connection db = fb::Connection::attach(folder().estimatesPath());
    fb::Transaction tr(db);
    tr.start();
    // Group By gives one row per index, and List() joins that index's segment names with commas.
    fb::Statement plan(db, tr,
                       "Select List(S.RDB$FIELD_NAME, ',') From RDB$INDICES I, RDB$INDEX_SEGMENTS S "
                       "Where I.RDB$RELATION_NAME = :T And S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
                       "Group By I.RDB$INDEX_NAME");
    plan.set("T", "CostLnk");
    const QStringList lnk = [&] {
        fb::ResultSet rs = plan.openCursor();
        QStringList out;
        while (rs.next())
            out << rs.string(0).remove(' ');
        return out;
    }();
    EXPECT_TRUE(lnk.contains("ID_Cost,ID_Service,Number")) << lnk.join(';').toStdString();
}

// Text is written through the library connection, then read back by the separate isql-fb tool with
// charset NONE, which passes bytes through unconverted; the test is skipped when that tool cannot
// be found.
TEST_F(Schema, CyrillicTextReadsBackByteForByteThroughIsql) {
    const QString isql = QStandardPaths::findExecutable("isql-fb");
    if (isql.isEmpty())
        GTEST_SKIP() << "isql-fb is not installed";
    // Besides the Ukrainian letters, the text holds guillemets, an em dash and the numero sign,
    // each of which also has a single-byte cp1251 form.
    const QString name = QString::fromUtf8("Київська обл., с. Ґудзівка — «Їжак» №5 єЄіІїЇґҐ");
    {
        fb::Connection db = fb::Connection::attach(folder().estimatesPath());
        fb::Transaction tr(db);
        tr.start();
        fb::Statement st(db, tr, R"(Insert Into "Cost" ("ID_Cost", "Cust_Name") Values (1, :Name))");
        st.set("Name", name);
        st.execute();
        tr.commit();
    } // detached: the embedded engine lets one process hold the file
    const QString script = folder().filePath("read.sql");
    // With Set List On, isql prints each column as a name followed by its value, so the value's
    // bytes appear as they are in standard output.
    writeFile(script, "Set List On;\nSelect \"Cust_Name\" From \"Cost\";\n");
    QProcess p;
    // The user name is passed but no password; -q suppresses the banner and -i runs the script
    // file.
    p.start(isql, {"-q", "-ch", "NONE", "-user", "SYSDBA", "-i", script, folder().estimatesPath()});
    // After a timeout of one minute, waitForFinished returns false and the test stops here, before
    // reading any output.
    ASSERT_TRUE(p.waitForFinished(60000));
    const QByteArray out = p.readAllStandardOutput();
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    // The output must contain exactly toCp1251 of the inserted text; on failure the hex dump shows
    // which bytes came back.
    EXPECT_TRUE(out.contains(velta::core::toCp1251(name))) << out.toHex().constData();
}

// An existing velta.fdb must make createDatabases throw an error that names it, and leave that
// file's content as it was.
TEST(CreateDatabases, RefusesWhenEitherFileExistsAndTouchesNothing) {
    QTemporaryDir dir;
    writeFile(dir.filePath("velta.fdb"), "not a database");
    try {
        schema::createDatabases(dir.path(), {});
        FAIL() << "created over an existing file";
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.message().contains("velta.fdb")) << e.message().toStdString();
    }
    // service.fdb is absent, so the refusal came before either database was made.
    EXPECT_FALSE(QFile::exists(dir.filePath("service.fdb")));
    QFile f(dir.filePath("velta.fdb"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "not a database");
}

// Seed files run in name order: 01_units.sql must run before 02_units.sql, although it is written
// second, because the Update in 02 needs row 1 to exist already.
TEST(CreateDatabases, LoadsSeedFilesInNameOrderAsWindows1251) {
    QTemporaryDir share;
    writeFile(
        share.filePath("catalogue/service/02_units.sql"),
        "-- units of measure\nInsert Into \"TypeUnit\" (\"ID_TypeUnit\", \"Name\")\n  Values (2, 'га');\n"
        "Update \"TypeUnit\" Set \"Name\" = \"Name\" || ';' Where \"ID_TypeUnit\" = 1;\n");
    writeFile(share.filePath("catalogue/service/01_units.sql"),
              "Insert Into \"TypeUnit\" (\"ID_TypeUnit\", \"Name\") Values (1, 'кв.м');\n");
    QTemporaryDir dir;
    // The first option is the empty-catalogue switch (true in a later test skips the seed folder);
    // false here, so the seed under share is loaded into service.fdb.
    schema::createDatabases(dir.path(), {false, share.path()});

    fb::Connection db = fb::Connection::attach(dir.filePath("service.fdb"));
    fb::Transaction tr(db);
    tr.start();
    // Row 1 reads "кв.м;" because 02's Update appended the ';' after 01 inserted it; the ';'
    // inside the quotes is not followed by a line end, so it does not end the statement.
    EXPECT_EQ(column(db, tr, R"(Select "Name" From "TypeUnit" Order By "ID_TypeUnit")"),
              (QStringList{QString::fromUtf8("кв.м;"), QString::fromUtf8("га")}));
    // Casting to Octets returns the stored bytes with no character-set conversion, so the
    // comparison checks the encoding that was written for "га".
    fb::Statement raw(db, tr, R"(Select Cast("Name" As Varchar(50) Character Set Octets) From "TypeUnit"
                                 Where "ID_TypeUnit" = 2)");
    raw.execute();
    EXPECT_EQ(raw.returned().at(0).toByteArray(), QByteArray("\xE3\xE0"));
}

TEST(CreateDatabases, FailingSeedStatementNamesFileAndLineAndLeavesNoFiles) {
    QTemporaryDir share;
    writeFile(share.filePath("catalogue/velta/01.sql"),
              "Insert Into \"ListService\" (\"ID_ListService\") Values (1);\n\n"
              "Insert Into \"NoSuchTable\" Values (1);\n");
    QTemporaryDir dir;
    try {
        schema::createDatabases(dir.path(), {false, share.path()});
        FAIL() << "a broken seed was accepted";
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.message().contains("01.sql, рядок 3")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("NoSuchTable")) << e.message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("service.fdb")));
    EXPECT_FALSE(QFile::exists(dir.filePath("velta.fdb")));

    // With --empty-catalogue the same seed folder is not read at all.
    schema::createDatabases(dir.path(), {true, share.path()});
    // The same folder, reused right after the failure, now yields velta.fdb, because the broken
    // seed file is not read at all.
    EXPECT_TRUE(QFile::exists(dir.filePath("velta.fdb")));
}

// Lines: 1 is a header comment, 2 is the first Insert, 3 is blank, 4 to 6 are the second Insert
// with a comment line inside, and 7 is "Select 1" with no semicolon; CR characters go, comment
// lines are dropped, the quoted ';' stays, and the final statement is still returned.
TEST(CreateDatabases, SplitsSeedStatementsAtSemicolonsEndingALine) {
    const auto s = schema::splitSeed(QString::fromUtf8("-- header\r\nInsert Into T Values ('a;b');\r\n"
                                                       "\nInsert Into T\n-- inside\nValues (2);\nSelect 1"));
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].sql, "Insert Into T Values ('a;b')");
    EXPECT_EQ(s[0].line, 2);
    EXPECT_EQ(s[1].sql, "Insert Into T\nValues (2)");
    EXPECT_EQ(s[1].line, 4);
    EXPECT_EQ(s[2].sql, "Select 1");
}

// What a killed run leaves behind: half-made temporary files are removed and
// the databases made anew; two complete ones caught between their renames are
// moved into place, after which the folder holds databases and nothing is
// created over them.
TEST_F(Schema, TheNextRunCleansUpAfterAKilledOne) {
    const QString catalogue = folder().cataloguePath();
    const QString estimates = folder().estimatesPath();
    // This marker, together with a .creating file, reproduces a run that completed both databases
    // but was killed before renaming them.
    const QString marker = folder().filePath("databases.creating-done");
    // Attaches, counts the user tables and lets the connection end with the lambda, so the next
    // createDatabases call is free to open the files.
    auto tableCount = [](const QString& path) {
        fb::Connection db = fb::Connection::attach(path);
        fb::Transaction tr(db);
        tr.start();
        return column(db, tr, "Select RDB$RELATION_NAME From RDB$RELATIONS Where RDB$SYSTEM_FLAG = 0").size();
    };
    const qsizetype estimateTables = tableCount(estimates);

    // Killed between the renames: the catalogue is in place, the estimates
    // are complete under their temporary name.
    ASSERT_TRUE(QFile::rename(estimates, estimates + ".creating"));
    writeFile(marker, {});
    // The run moves velta.fdb.creating into place and removes the marker, then finds both
    // databases present and refuses to create over them, so it throws.
    EXPECT_THROW(schema::createDatabases(folder().path(), {true, {}}), fb::Error);
    // The estimates file is back under its real name with all of its tables.
    EXPECT_EQ(tableCount(estimates), estimateTables);
    EXPECT_FALSE(QFile::exists(estimates + ".creating"));
    EXPECT_FALSE(QFile::exists(marker));

    // Killed while making them: whatever the temporary files hold goes.
    QTemporaryDir dir;
    // No marker is written here, so both .creating files count as half made: the text file and
    // even a full copy of the estimates are discarded.
    writeFile(dir.filePath("service.fdb.creating"), "half a database");
    QFile::copy(estimates, dir.filePath("velta.fdb.creating"));
    schema::createDatabases(dir.path(), {true, {}});
    // Hidden files are listed too, so a leftover marker or temporary file would show up; only the
    // two final database files may remain.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{"service.fdb", "velta.fdb"}));
    EXPECT_EQ(tableCount(dir.filePath("velta.fdb")), estimateTables);
}

namespace {

// A new working folder gets the shipped templates; a template the user already has there is kept.
TEST(CreateDatabases, ShippedTemplatesAreCopiedAndTheUsersOwnAreKept) {
    QTemporaryDir share;
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(share.path()).mkpath("templates"));
    writeFile(share.filePath("templates/Смета.fr3"), "shipped estimate");
    writeFile(share.filePath("templates/Счёт.fr3"), "shipped invoice");
    // Only .fr3 files count as templates; readme.txt must not be copied.
    writeFile(share.filePath("templates/readme.txt"), "not a template");
    // The user already has Счёт.fr3 in the working folder, so the shipped copy must neither
    // overwrite it nor appear in the returned list.
    writeFile(folder.filePath("Счёт.fr3"), "the user's invoice");

    // The return value lists only the files that were actually copied, here the one template the
    // user lacked.
    EXPECT_EQ(schema::copyShippedTemplates(share.path(), folder.path()), QStringList({"Смета.fr3"}));
    const auto content = [&](const char* name) {
        QFile f(folder.filePath(QString::fromUtf8(name)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    EXPECT_EQ(content("Смета.fr3"), "shipped estimate");
    EXPECT_EQ(content("Счёт.fr3"), "the user's invoice");
    EXPECT_FALSE(QFile::exists(folder.filePath("readme.txt")));
    // Copies go through a temporary .copying name, and none may be left once copying has finished.
    EXPECT_TRUE(QDir(folder.path()).entryList({"*.copying"}, QDir::Files).isEmpty());
    // No share folder, or one without templates: nothing to copy, nothing fails.
    EXPECT_TRUE(schema::copyShippedTemplates(QString(), folder.path()).isEmpty());
    // The working folder has no templates subfolder, so using it as the share copies nothing.
    EXPECT_TRUE(schema::copyShippedTemplates(folder.path(), folder.path()).isEmpty());
}

} // namespace
