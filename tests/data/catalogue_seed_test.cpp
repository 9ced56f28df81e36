// The shipped catalogue and templates: loaded by create-databases, linked
// together, covering every code the calculation knows, and leaving the
// start-up upgrade nothing to change.

#include "common/db_fixture.h"
#include "data/fb/connection.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <functional>

namespace {

namespace fb = velta::data::fb;

// Fixture for checks on the shipped catalogue. It asks DbFixture for the shipped catalogue, then
// opens one connection to the catalogue database and one started transaction. Every helper below
// reads through that transaction.
class CatalogueSeedTest : public velta::test::DbFixture {
protected:
    // Choosing Catalogue::Shipped makes the fixture's folder hold the catalogue as shipped, so
    // every query in these tests reads the delivered data rather than a test-built one.
    velta::test::Catalogue catalogue() const override { return velta::test::Catalogue::Shipped; }

    // The base SetUp must run first, because folder() and its catalogue path come from it. The
    // transaction is started here so that rows(), count() and ints() can prepare statements
    // against it straight away.
    void SetUp() override {
        DbFixture::SetUp();
        m_db = fb::Connection::attach(folder().cataloguePath());
        m_tr = std::make_unique<fb::Transaction>(m_db);
        m_tr->start();
    }
    // The reverse of SetUp's order: the transaction object is destroyed while its connection is
    // still attached, then the connection detaches, and the base fixture is torn down last.
    void TearDown() override {
        m_tr.reset();
        m_db.detach();
        DbFixture::TearDown();
    }

    // Prepares sql on the test's connection and transaction, opens a cursor and calls fn once per
    // fetched row. fn reads the current row through the ResultSet. A query with no rows never
    // calls fn.
    void rows(const QString& sql, const std::function<void(const fb::ResultSet&)>& fn) {
        fb::Statement st(m_db, *m_tr, sql);
        fb::ResultSet r = st.openCursor();
        while (r.next())
            fn(r);
    }
    // Meant for single-row queries such as Select Count(*): it keeps the first column of the last
    // row. If the query yields no row, -1 is returned, so an expectation of 0 fails instead of
    // passing by default.
    int count(const QString& sql) {
        int n = -1;
        rows(sql, [&](const fb::ResultSet& r) { n = r.integer(0); });
        return n;
    }
    // Collects the first column of every row into a set, so duplicates collapse and order is lost.
    // A NULL is stored as 0, so a NULL and a stored 0 cannot be told apart by the callers.
    QSet<int> ints(const QString& sql) {
        QSet<int> out;
        rows(sql, [&](const fb::ResultSet& r) { out.insert(r.isNull(0) ? 0 : r.integer(0)); });
        return out;
    }

    // Attached in SetUp and detached in TearDown; all statements of the fixture's helpers run on
    // it.
    fb::Connection m_db;
    // Held by pointer so TearDown can destroy the transaction before the connection detaches.
    std::unique_ptr<fb::Transaction> m_tr;
};

TEST_F(CatalogueSeedTest, EveryChildRowPointsAtAnExistingParent) {
    // Each query counts the rows whose parent is missing.
    const char* orphans[] = {
        R"(Select Count(*) From "ServiceList" L Where Not Exists (Select 1 From "Service" S Where S."ID_Service" = L."ID_Service"))",
        R"(Select Count(*) From "ServiceList" L Where L."ID_ServiceLnk" Is Not Null And Not Exists
           (Select 1 From "ServiceList" P Where P."ID_ServiceList" = L."ID_ServiceLnk" And P."ID_Service" = L."ID_Service"))",
        R"(Select Count(*) From "ServiceTbl" T Where Not Exists (Select 1 From "ServiceList" L Where L."ID_ServiceList" = T."ID_ServiceList"))",
        R"(Select Count(*) From "ServiceParam" T Where Not Exists (Select 1 From "ServiceList" L Where L."ID_ServiceList" = T."ID_ServiceList"))",
        R"(Select Count(*) From "ServiceCat" T Where Not Exists (Select 1 From "ServiceList" L Where L."ID_ServiceList" = T."ID_ServiceList"))",
        R"(Select Count(*) From "ServiceNote" T Where Not Exists (Select 1 From "ServiceList" L Where L."ID_ServiceList" = T."ID_ServiceList"))",
        R"(Select Count(*) From "ServiceKof" K Where Not Exists (Select 1 From "Service" S Where S."ID_Service" = K."ID_Service"))",
        R"(Select Count(*) From "ServiceParam" P Where Not Exists (Select 1 From "TypeParameter" K Where K."ID_TypeParameter" = P."ID_TypeParameter"))",
        R"(Select Count(*) From "TypeParameter" K Where K."ID_TypeUnit" Is Not Null And Not Exists (Select 1 From "TypeUnit" U Where U."ID_TypeUnit" = K."ID_TypeUnit"))",
        // a note's kinds, as many as CountParameters says it tests
        R"(Select Count(*) From "ServiceNote" N Where Not Exists (Select 1 From "TypeParameter" K Where K."ID_TypeParameter" = N."ID_TypeParameter")
           Or (N."CountParameters" >= 1 And Not Exists (Select 1 From "TypeParameter" K Where K."ID_TypeParameter" = N."ID_TypeParameter2"))
           Or (N."CountParameters" >= 2 And Not Exists (Select 1 From "TypeParameter" K Where K."ID_TypeParameter" = N."ID_TypeParameter3"))
           Or (N."CountParameters" >= 3 And Not Exists (Select 1 From "TypeParameter" K Where K."ID_TypeParameter" = N."ID_TypeParameter4")))",
        // price rows name categories of their own section; categories of a priced section are all used
        R"(Select Count(*) From "ServiceTbl" T Where T."ID_Category" > 0 And Not Exists
           (Select 1 From "ServiceCat" C Where C."ID_ServiceList" = T."ID_ServiceList" And C."Number" = T."ID_Category"))",
        R"(Select Count(*) From "ServiceCat" C Where Not Exists
           (Select 1 From "ServiceTbl" T Where T."ID_ServiceList" = C."ID_ServiceList" And T."ID_Category" = C."Number"))",
        // a remark modifies a note of its own section
        R"(Select Count(*) From "ServiceNote" R Where R."ID_TypeCalc" = 4 And Not Exists
           (Select 1 From "ServiceNote" N Where N."ID_ServiceList" = R."ID_ServiceList" And N."Number" = R."ID_Number" And N."ID_TypeCalc" <> 4))",
    };
    // Every orphan count must be zero. The SQL text is streamed with the failure so the broken
    // relation is named.
    for (const char* sql : orphans)
        EXPECT_EQ(count(QString::fromUtf8(sql)), 0) << sql;

    // Templates live in the other database; their rows must exist in this one, in the named collection.
    QSet<QPair<int, int>> catalogueRows;
    // Collects (ID_Service, ID_ServiceList) pairs, so a template link must match both the section
    // and the collection it names, not just a section id.
    rows(QStringLiteral(R"(Select "ID_Service", "ID_ServiceList" From "ServiceList")"),
         [&](const fb::ResultSet& r) {
             catalogueRows.insert({r.integer(0), r.integer(1)});
         });
    // A second connection with its own transaction, to the estimates database where templates are
    // kept; the fixture's catalogue transaction stays open alongside it.
    fb::Connection velta = fb::Connection::attach(folder().estimatesPath());
    fb::Transaction vt(velta);
    vt.start();
    int templates = 0;
    {
        // Scoped so the statement and its cursor are gone before the next statement on the same
        // transaction is prepared.
        fb::Statement st(velta, vt, QStringLiteral(R"(Select Count(*) From "ListService")"));
        fb::ResultSet r = st.openCursor();
        ASSERT_TRUE(r.next());
        templates = r.integer(0);
    }
    EXPECT_GE(templates, 5);
    int sections = 0;
    {
        // For each link row, the subquery counts templates with the link's ID_ListService. Exactly
        // 1 means the link points at an existing template whose key is not duplicated.
        fb::Statement st(velta, vt,
                         QStringLiteral(R"(Select L."ID_Service", L."ID_ServiceList", L."ID_ListService",
            (Select Count(*) From "ListService" T Where T."ID_ListService" = L."ID_ListService") From "ListServiceLnk" L)"));
        fb::ResultSet r = st.openCursor();
        while (r.next()) {
            ++sections;
            // The (collection, section) pair of the link must exist in the catalogue read above;
            // the section id is printed on failure.
            EXPECT_TRUE(catalogueRows.contains({r.integer(0), r.integer(1)})) << "row " << r.integer(1);
            EXPECT_EQ(r.integer(3), 1) << "template " << r.integer(2);
        }
    }
    // This only bounds the total number of link rows against the number of templates; the
    // per-template link is not checked row by row here.
    EXPECT_GE(sections, templates);
    // New templates must not collide with the shipped keys.
    EXPECT_GE(velta.currentValue(vt, QStringLiteral("ID_GEN_LISTSERVICE")), qint64(templates));
    // The estimates database is only read, so its transaction is rolled back.
    vt.rollback();
}

// Checks that the catalogue uses every value of each code the calculation distinguishes, and that
// each collection carries the rows the calculation needs.
TEST_F(CatalogueSeedTest, CoversEveryCodeTheCalculationKnows) {
    const QSet<int> allFormats{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    // Set equality: a format missing from the catalogue fails, and so does any value outside 0 to
    // 19.
    EXPECT_EQ(ints(QStringLiteral(R"(Select Distinct "ID_TypeValue" From "TypeParameter")")), allFormats);
    EXPECT_GE(count(QStringLiteral(R"(Select Count(*) From "TypeParameter")")), 60);
    EXPECT_GE(count(QStringLiteral(R"(Select Count(*) From "TypeUnit")")), 10);

    const QSet<int> zeroToEight{0, 1, 2, 3, 4, 5, 6, 7, 8};
    // Every calculation kind 0 to 8 occurs among the notes, and no other value does.
    EXPECT_EQ(ints(QStringLiteral(R"(Select Distinct "ID_TypeCalc" From "ServiceNote")")), zeroToEight);
    // Starts from the first condition's value type. Because ints() stores NULL as 0, a NULL here
    // would be counted as type 0.
    QSet<int> comparisons = ints(QStringLiteral(R"(Select Distinct "ID_TypeValue" From "ServiceNote")"));
    // Adds the value types of the second to fourth conditions only where the note has that
    // condition. With i = 3, for example, the column is ID_TypeValue3 and the filter is
    // CountParameters >= 2, so unused columns of shorter notes add nothing.
    for (int i = 2; i <= 4; ++i)
        comparisons +=
            ints(QStringLiteral(
                     R"(Select Distinct "ID_TypeValue%1" From "ServiceNote" Where "CountParameters" >= %2)")
                     .arg(i)
                     .arg(i - 1));
    EXPECT_EQ(comparisons, zeroToEight);
    // CountParameters counts the conditions after the first, as the orphan checks use it, so 0 to
    // 3 covers notes with one to four conditions.
    EXPECT_EQ(ints(QStringLiteral(R"(Select Distinct "CountParameters" From "ServiceNote")")),
              (QSet<int>{0, 1, 2, 3}));
    // Only notes that have a second condition are read; both joining values 0 and 1 must occur.
    // The shapes test below treats 1 as or.
    EXPECT_EQ(ints(QStringLiteral(
                  R"(Select Distinct "Operator2" From "ServiceNote" Where "CountParameters" >= 1)")),
              (QSet<int>{0, 1}));
    EXPECT_GT(count(QStringLiteral(R"(Select Count(*) From "ServiceNote" Where "ID_TypeKof" = 1)")), 0);

    // Per collection: a general-provisions section and dated coefficients in both states.
    QSet<int> services = ints(QStringLiteral(R"(Select "ID_Service" From "Service")"));
    // The loop below then checks each of these collections on its own, at least three of them.
    EXPECT_GE(services.size(), 3);
    // Each collection needs at least one section of type 1, the general provisions named above,
    // and coefficient rows with fPassive both 'T' and 'F'.
    for (int s : services) {
        EXPECT_GE(
            count(
                QStringLiteral(
                    R"(Select Count(*) From "ServiceList" Where "ID_Service" = %1 And "ID_ServiceType" = 1)")
                    .arg(s)),
            1)
            << "collection " << s;
        EXPECT_GT(
            count(QStringLiteral(
                      R"(Select Count(*) From "ServiceKof" Where "ID_Service" = %1 And "fPassive" = 'T')")
                      .arg(s)),
            0);
        EXPECT_GT(
            count(QStringLiteral(
                      R"(Select Count(*) From "ServiceKof" Where "ID_Service" = %1 And "fPassive" = 'F')")
                      .arg(s)),
            0);
    }
    // The coefficient with key 10 must exist, and exactly once.
    EXPECT_EQ(count(QStringLiteral(R"(Select Count(*) From "ServiceKof" Where "ID_ServiceKof" = 10)")), 1);

    // Every type-0 row prices: it has a price table.
    EXPECT_EQ(count(QStringLiteral(
                  R"(Select Count(*) From "ServiceList" L Where L."ID_ServiceType" = 0 And Not Exists
                    (Select 1 From "ServiceTbl" T Where T."ID_ServiceList" = L."ID_ServiceList"))")),
              0);
    // At least 40 type-0 sections, each of which the previous check requires to have a price
    // table.
    EXPECT_GE(count(QStringLiteral(R"(Select Count(*) From "ServiceList" Where "ID_ServiceType" = 0)")), 40);
}

// Checks that texts were loaded with their encoding and their CRLF line breaks intact.
TEST_F(CatalogueSeedTest, TextsKeepTheirCyrillicAndLineBreaks) {
    int multiLine = 0;
    rows(QStringLiteral(R"(Select "Name" From "ServiceCat")"), [&](const fb::ResultSet& r) {
        // Counted so the test proves that at least one category name actually spans several lines.
        if (r.string(0).contains(QStringLiteral("\r\n")))
            ++multiLine;
        // Lines are separated the way the editors store them, never by a bare line feed.
        EXPECT_EQ(r.string(0).count(QLatin1Char('\n')), r.string(0).count(QStringLiteral("\r\n")));
    });
    EXPECT_GT(multiLine, 0);
    int html = 0;
    bool workContent = false;
    int plain = 0;
    rows(QStringLiteral(R"(Select "Note" From "ServiceList" Where "Note" Is Not Null)"),
         [&](const fb::ResultSet& r) {
             // Only the first line, lower-cased, decides the kind of the note. A note that
             // mentions <html> further down counts as plain text.
             const QString first = r.string(0).section(QStringLiteral("\r\n"), 0, 0).toLower();
             if (first.contains(QStringLiteral("<html>"))) {
                 ++html;
                 // Finding this Cyrillic phrase in an HTML note shows the text survived loading
                 // without its characters being replaced.
                 workContent = workContent || r.string(0).contains(QStringLiteral("Комплекс робіт включає"));
             } else {
                 ++plain;
             }
         });
    EXPECT_GT(html, 0);
    EXPECT_TRUE(workContent);
    EXPECT_GT(plain, 0);
    int lists = 0;
    rows(QStringLiteral(R"(Select "ListParam" From "ServiceParam" Where "ListParam" Is Not Null)"),
         [&](const fb::ResultSet& r) {
             // Each stored list is split on CRLF, and every line, once trimmed, must start with
             // digits and a space. For example, "2 glue" passes and "glue 2" fails. A trailing
             // CRLF would leave an empty last line, which fails.
             ++lists;
             // The editor matches the stored value against the number each line starts with.
             for (const QString& line : r.string(0).split(QStringLiteral("\r\n")))
                 EXPECT_TRUE(line.trimmed().contains(QRegularExpression(QStringLiteral("^[0-9]+ "))))
                     << line.toStdString();
         });
    EXPECT_GT(lists, 0);
}

TEST_F(CatalogueSeedTest, TheStartUpUpgradeFindsNothingToChange) {
    // The upgrade adds kind 1064 only when it is missing, and corrects these rows only when section
    // 983 is not yet of kind 0: the shipped catalogue needs neither.
    rows(
        QStringLiteral(
            R"(Select "Name", "ID_TypeValue", "ID_TypeUnit" From "TypeParameter" Where "ID_TypeParameter" = 1064)"),
        [&](const fb::ResultSet& r) {
            // The kind's name must match exactly, Cyrillic included; value type 2 and no unit are
            // checked with it.
            EXPECT_EQ(r.string(0), QStringLiteral("виконання робіт для новостворених господарств, що мають "
                                                  "правовстановлювальні документи на землю"));
            EXPECT_EQ(r.integer(1), 2);
            EXPECT_TRUE(r.isNull(2));
        });
    // The callback above runs zero times if kind 1064 is absent, so its existence is checked here
    // by count.
    EXPECT_EQ(
        count(QStringLiteral(R"(Select Count(*) From "TypeParameter" Where "ID_TypeParameter" = 1064)")), 1);
    // Note 317 must already name kind 1064 and carry that kind's current name, so nothing is left
    // for the upgrade to rewrite.
    EXPECT_EQ(count(QStringLiteral(R"(Select Count(*) From "ServiceNote" N Where N."ID_ServiceNote" = 317 And
              (N."ID_TypeParameter" <> 1064 Or N."NameParameter" <> (Select K."Name" From "TypeParameter" K Where K."ID_TypeParameter" = 1064)))")),
              0);
    // None of these section ids may exist in the shipped catalogue.
    EXPECT_EQ(count(QStringLiteral(
                  R"(Select Count(*) From "ServiceList" Where "ID_ServiceList" In (983, 984, 985, 986))")),
              0);
    // Nor may any price row in this key range.
    EXPECT_EQ(count(QStringLiteral(
                  R"(Select Count(*) From "ServiceTbl" Where "ID_ServiceTbl" Between 27174 And 27184)")),
              0);
}

// The shapes of tables and notes an estimator meets in a real collection, each
// present somewhere in the shipped data. (That every formula evaluates once its
// letters are filled is shown with the calculation's own substitution, in the
// calculation's tests of the shipped catalogue.)
TEST_F(CatalogueSeedTest, PriceTablesAndNotesTakeEveryShape) {
    // A description printed on failure, and a query counting the rows that show the shape.
    struct Shape {
        const char* what;
        const char* sql; // counts the rows that have the shape
    };
    // For the exact-value row, (Parameter1 Is Null) <> (Parameter2 Is Null) holds when exactly one
    // bound is set. Parameter1 = 5 with Parameter2 NULL counts; both set or both NULL does not.
    const Shape shapes[] = {
        {"table with categories", R"(Select Count(*) From "ServiceTbl" Where "ID_Category" > 0)"},
        {"one-parameter range",
         R"(Select Count(*) From "ServiceTbl" Where "Parameter1" Is Not Null And "Parameter2" Is Not Null
            And "Parameter3" Is Null And "Parameter4" Is Null)"},
        {"two-parameter range",
         R"(Select Count(*) From "ServiceTbl" Where ("Parameter1" Is Not Null Or "Parameter2" Is Not Null)
            And ("Parameter3" Is Not Null Or "Parameter4" Is Not Null) And "Parameter5" Is Null And "Parameter6" Is Null)"},
        {"three-parameter range",
         R"(Select Count(*) From "ServiceTbl" Where "Parameter5" Is Not Null Or "Parameter6" Is Not Null)"},
        // A row with one bound of a pair is an exact value (a scale, a class); an open range has a
        // very large upper bound instead.
        {"exact-value row",
         R"(Select Count(*) From "ServiceTbl" Where ("Parameter1" Is Null) <> ("Parameter2" Is Null))"},
        {"open-ended range", R"(Select Count(*) From "ServiceTbl" Where "Parameter2" >= 1000000
            Or "Parameter4" >= 1000000 Or "Parameter6" >= 1000000)"},
        {"per-unit row", R"(Select Count(*) From "ServiceTbl" Where "ID_Unit" > 0)"},
        {"single-row table", R"(Select Count(*) From "ServiceList" L Where
            (Select Count(*) From "ServiceTbl" T Where T."ID_ServiceList" = L."ID_ServiceList") = 1)"},
        {"parameter with a divisor", R"(Select Count(*) From "ServiceParam" Where "Divisor" > 1)"},
        {"field and office shares",
         R"(Select Count(*) From "ServiceList" Where "Per_Field" > 0 Or "Per_Field2" > 0)"},
        {"three or four conditions, a later one joined by or",
         R"(Select Count(*) From "ServiceNote" Where ("CountParameters" >= 2 And "Operator3" = 1) Or ("CountParameters" = 3 And "Operator4" = 1))"},
        {"formula in n, m, p and o", R"(Select Count(*) From "ServiceNote" Where "CountParameters" = 3
            And "Formula" Containing 'n' And "Formula" Containing 'm' And "Formula" Containing 'p' And "Formula" Containing 'o')"},
        {"formula with a two-argument function",
         R"(Select Count(*) From "ServiceNote" Where "Formula" Containing 'Max(')"},
        {"remark on a constant note",
         R"(Select Count(*) From "ServiceNote" R Where R."ID_TypeCalc" = 4 And Exists
            (Select 1 From "ServiceNote" N Where N."ID_ServiceList" = R."ID_ServiceList" And N."Number" = R."ID_Number" And N."Formula" Is Null))"},
        {"remark on a formula note",
         R"(Select Count(*) From "ServiceNote" R Where R."ID_TypeCalc" = 4 And Exists
            (Select 1 From "ServiceNote" N Where N."ID_ServiceList" = R."ID_ServiceList" And N."Number" = R."ID_Number" And N."Formula" Is Not Null))"},
        {"type-2 parent whose notes reach its subsections",
         R"(Select Count(*) From "ServiceList" P Where P."ID_ServiceType" = 2
            And Exists (Select 1 From "ServiceNote" N Where N."ID_ServiceList" = P."ID_ServiceList")
            And Exists (Select 1 From "ServiceList" C Where C."ID_ServiceLnk" = P."ID_ServiceList"))"},
        {"section comment in plain text",
         R"(Select Count(*) From "ServiceList" Where "Note" Is Not Null And Not "Note" Containing '<html>')"},
    };
    // Each shape must occur at least once, and a missing one is named by its description.
    for (const Shape& s : shapes)
        EXPECT_GT(count(QString::fromUtf8(s.sql)), 0) << s.what;

    // Each collection's general provisions: field and office percentages, man-day charges and
    // the three sum formats.
    for (int service : ints(QStringLiteral(R"(Select "ID_Service" From "Service")"))) {
        // Adds the collection id to every failure reported in this pass of the loop.
        SCOPED_TRACE(testing::Message() << "collection " << service);
        // Kept as subquery text and placed inside In (...), so the notes of all type-1 sections of
        // the collection are pooled together.
        const QString general =
            QStringLiteral(
                R"(Select "ID_ServiceList" From "ServiceList" Where "ID_ServiceType" = 1 And "ID_Service" = %1)")
                .arg(service);
        const QSet<int> effects =
            ints(QStringLiteral(
                     R"(Select Distinct "ID_TypeCalc" From "ServiceNote" Where "ID_ServiceList" In (%1))")
                     .arg(general));
        EXPECT_TRUE(effects.contains(5)) << "field percentage";
        // These two checks overlap: a collection whose notes have kinds 5 and 8 only passes both,
        // since kind 8 satisfies each alternative.
        EXPECT_TRUE(effects.contains(6) || effects.contains(8)) << "office percentage or man-day charge";
        EXPECT_TRUE(effects.contains(7) || effects.contains(8)) << "man-day charge";
    }
    // The value types 17, 18 and 19 must each be used by a note or a parameter of some type-1
    // section, and no other type of 17 or above may be.
    EXPECT_EQ(ints(QStringLiteral(
                  R"(Select Distinct K."ID_TypeValue" From "TypeParameter" K Where K."ID_TypeValue" >= 17 And
              (Exists (Select 1 From "ServiceNote" N Join "ServiceList" L On L."ID_ServiceList" = N."ID_ServiceList"
                       Where L."ID_ServiceType" = 1 And N."ID_TypeParameter" = K."ID_TypeParameter")
            Or Exists (Select 1 From "ServiceParam" P Join "ServiceList" L On L."ID_ServiceList" = P."ID_ServiceList"
                       Where L."ID_ServiceType" = 1 And P."ID_TypeParameter" = K."ID_TypeParameter")))")),
              (QSet<int>{17, 18, 19}));
}

} // namespace
