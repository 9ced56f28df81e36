// The report scripts' function library through the script dispatcher, with a
// small data module in memory standing in for the real one.

#include "documents/main_report_script.h"
#include "documents/orvik_library.h"
#include "script/standard_library.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QMap>

using namespace velta;
using namespace velta::documents;

namespace {

// Datasets by name with a cursor, matched as the data module does: the prefix
// "dm4." is required and case does not matter.
class MemoryData : public ScriptDataAccess {
public:
    struct Table {
        QList<QMap<QString, QVariant>> rows;
        int current = 0;
        bool eof = false;
        bool bof = true;
    };

    // Gives the table only for a name with the case-insensitive prefix "dm4.", looking up the rest
    // in lower case, so "DM4.TbCost" finds "tbcost" while a bare "TbCost" gets nullptr.
    Table* find(const QString& name) {
        if (!name.startsWith(QLatin1String("dm4."), Qt::CaseInsensitive))
            return nullptr;
        auto it = tables.find(name.mid(4).toLower());
        return it == tables.end() ? nullptr : &*it;
    }

    // Moves the cursor to the first row whose field equals the value. A row without that field
    // yields an empty QVariant from value(), which matches no ordinary value. An unknown name or
    // no match leaves the cursor where it was.
    bool LocateData(const QString& name, const QString& field, const QVariant& value) override {
        Table* t = find(name);
        if (!t)
            return false;
        for (int i = 0; i < t->rows.size(); ++i)
            if (t->rows[i].value(field) == value) {
                t->current = i;
                return true;
            }
        return false;
    }
    bool FilterData(const QString&, const QString&) override { return false; }
    // Keeps the text for the test to check and does not parse it. It stores a one-row result under
    // "querysql", reachable as "DM4.QuerySQL", with COUNT set to the size of tbcost. With the
    // three rows from SetUp, COUNT is 3, and each call replaces the previous result.
    bool QuerySQL(const QString& text) override {
        lastSql = text;
        Table result;
        result.rows.append(
            {{QStringLiteral("COUNT"), QVariant(tables.value(QStringLiteral("tbcost")).rows.size())}});
        tables.insert(QStringLiteral("querysql"), result);
        return true;
    }
    int RecordCount(const QString& name) override {
        Table* t = find(name);
        return t ? static_cast<int>(t->rows.size()) : 0;
    }
    // Serves the six navigation calls through one code. Only codes 3 and 4 answer with a flag; the
    // moves always return false.
    bool move(const QString& name, int code) {
        Table* t = find(name);
        if (!t)
            return false;
        const int last = static_cast<int>(t->rows.size()) - 1;
        switch (code) {
        case 1:
            // The cursor never passes the last row; eof is set by the attempt to step beyond it.
            // With three rows, last is 2, so a step from row 2 sets eof and the cursor stays at 2.
            t->eof = t->current >= last;
            // For an empty table last is -1, and max keeps the cursor at 0 rather than going
            // negative.
            t->current = std::min(t->current + 1, std::max(last, 0));
            t->bof = false;
            return false;
        case 2:
            // Mirrors the forward step: a step back from row 0 sets bof and leaves the cursor at
            // 0.
            t->bof = t->current <= 0;
            t->current = std::max(t->current - 1, 0);
            t->eof = false;
            return false;
        case 3:
            return t->eof;
        case 4:
            return t->bof;
        case 5:
            t->current = 0;
            t->bof = true;
            t->eof = t->rows.isEmpty();
            return false;
        default:
            // Code 6, and any code not listed, goes to the last row. An empty table is at both
            // ends at once.
            t->current = std::max(last, 0);
            t->eof = t->rows.isEmpty();
            t->bof = t->rows.isEmpty();
            return false;
        }
    }
    bool DataNext(const QString& n) override { return move(n, 1); }
    bool DataPrior(const QString& n) override { return move(n, 2); }
    bool DataEof(const QString& n) override { return move(n, 3); }
    bool DataBof(const QString& n) override { return move(n, 4); }
    bool DataFirst(const QString& n) override { return move(n, 5); }
    bool DataLast(const QString& n) override { return move(n, 6); }
    // Gives false for an unknown dataset, an empty table or a missing field. This is why a lookup
    // of NoSuchField prints "False".
    QVariant GetValue(const QString& name, const QString& field) override {
        Table* t = find(name);
        if (!t || t->rows.isEmpty())
            return QVariant(false);
        const auto& row = t->rows[t->current];
        auto it = row.find(field);
        if (it == row.end())
            return QVariant(false);
        return *it;
    }
    // Only overwrites a field the current row already has; it never adds one.
    void SetValue(const QString& name, const QString& field, const QVariant& value) override {
        Table* t = find(name);
        if (t && !t->rows.isEmpty() && t->rows[t->current].contains(field))
            t->rows[t->current][field] = value;
    }

    // Keys are lower-case dataset names without the "dm4." prefix.
    QHash<QString, Table> tables;
    QString lastSql;
};

class OrvikLibraryTest : public ::testing::Test {
protected:
    // The standard library is registered before this one, and the data module is handed to the
    // library by address.
    void SetUp() override {
        MemoryData::Table cost;
        cost.rows = {{{QStringLiteral("Cost_Number"), QVariant(QStringLiteral("1"))}},
                     {{QStringLiteral("Cost_Number"), QVariant(QStringLiteral("2"))}},
                     {{QStringLiteral("Cost_Number"), QVariant(QStringLiteral("3"))}}};
        data.tables.insert(QStringLiteral("tbcost"), cost);
        script::registerStandardLibrary(script);
        registerOrvikLibrary(script, &data);
    }
    QString eval(const QString& expression) { return script.evaluate(expression).toString(); }

    // It is declared before script, so as a member it is destroyed after it and outlives the
    // script that was given its address.
    MemoryData data;
    script::Script script;
};

// The lower-case "sumwrite" finds SumWrite, so lookup by name ignores case. SetValue is declared
// as a procedure, not a function.
TEST_F(OrvikLibraryTest, RegistersNineteenFunctionsWithTheirDeclarations) {
    const QStringList names = script.functionNames(orvikCategory());
    ASSERT_EQ(names.size(), 19);
    EXPECT_EQ(names.first(), QStringLiteral("DateWrite"));
    EXPECT_EQ(names.last(), QStringLiteral("Evaluate"));
    const script::HostFunction* f = script.function(QStringLiteral("sumwrite"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->declaration.help, QStringLiteral("Возвращает сумму прописью"));
    ASSERT_EQ(f->declaration.parameters.size(), 2u);
    EXPECT_EQ(f->declaration.parameters[1].name, QStringLiteral("ShowCent"));
    EXPECT_EQ(f->declaration.parameters[1].type, QStringLiteral("Boolean"));
    EXPECT_EQ(f->declaration.resultType, QStringLiteral("String"));
    EXPECT_FALSE(script.function(QStringLiteral("SetValue"))->declaration.isFunction);
    EXPECT_EQ(script.function(QStringLiteral("LocateData"))->declaration.parameters.size(), 3u);
}

// Amounts in words end with a space. True adds the kopecks "56 копійок", while False drops them.
// TxtToFloat falls back to its second argument for text that is not a number. '12,6' reads with a
// comma and comes out as 13.
TEST_F(OrvikLibraryTest, TextFunctionsThroughTheDispatcher) {
    EXPECT_EQ(eval(QStringLiteral("SumWrite(1234.56, True)")),
              QStringLiteral("Одна тисяча двісті тридцять чотири гривні 56 копійок "));
    EXPECT_EQ(eval(QStringLiteral("SumWrite(1234.56, False)")),
              QStringLiteral("Одна тисяча двісті тридцять чотири гривні "));
    EXPECT_EQ(eval(QStringLiteral("TxtToFloat('abc', 7)")), QStringLiteral("7"));
    EXPECT_EQ(eval(QStringLiteral("TxtToInt('12,6')")), QStringLiteral("13"));
}

TEST_F(OrvikLibraryTest, DataFunctionsByName) {
    // Without the "dm4." prefix the dataset is unknown, so the count is 0.
    EXPECT_EQ(eval(QStringLiteral("RecordCount('TbCost')")), QStringLiteral("0"));
    EXPECT_EQ(eval(QStringLiteral("RecordCount('dm4.tbcost')")), QStringLiteral("3"));
    EXPECT_EQ(eval(QStringLiteral("QuerySQL('SELECT COUNT(*) FROM \"Cost\"')")), QStringLiteral("True"));
    EXPECT_EQ(data.lastSql, QStringLiteral("SELECT COUNT(*) FROM \"Cost\""));
    EXPECT_EQ(eval(QStringLiteral("GetValue('DM4.QuerySQL', 'COUNT')")), QStringLiteral("3"));
    EXPECT_EQ(eval(QStringLiteral("GetValue('DM4.TbCost', 'NoSuchField')")), QStringLiteral("False"));

    // Trace on three rows: DataLast puts the cursor at 2, DataNext from 2 sets eof, DataFirst
    // returns to row 0, and SetValue then changes row 0.
    script.load(QStringLiteral(R"(
var AtEnd: Boolean;
begin
  DataLast('DM4.TbCost');
  DataNext('DM4.TbCost');
  AtEnd := DataEof('DM4.TbCost');
  DataFirst('DM4.TbCost');
  SetValue('DM4.TbCost', 'Cost_Number', 'A-1');
end.
)"));
    script.run();
    EXPECT_TRUE(script.variable(QStringLiteral("AtEnd")).toBool());
    EXPECT_EQ(data.tables[QStringLiteral("tbcost")].rows[0].value(QStringLiteral("Cost_Number")).toString(),
              QStringLiteral("A-1"));
}

// Evaluate runs its text in the script installed as the main report script, not in the caller's. A
// text that fails to parse comes back as its message rather than an error.
TEST_F(OrvikLibraryTest, EvaluateUsesTheMainReportScript) {
    script::Script main;
    script::registerStandardLibrary(main);
    main.setVariable(QStringLiteral("PercentNDS"), script::Value(20));
    setMainReportScript(&main);
    EXPECT_EQ(eval(QStringLiteral("Evaluate('PercentNDS * 2')")), QStringLiteral("40"));
    EXPECT_TRUE(eval(QStringLiteral("Evaluate('1 +')")).contains(QStringLiteral("Очікується вираз")));

    // A text that evaluates itself ends with the recursion bound, not a stack overflow.
    registerOrvikLibrary(main, nullptr);
    // The main script gets the library too, so Evaluate inside it calls itself. With S holding
    // "Evaluate(S)", each level evaluates the same text again.
    main.setVariable(QStringLiteral("S"), script::Value(QStringLiteral("Evaluate(S)")));
    try {
        eval(QStringLiteral("Evaluate('Evaluate(S)')"));
        ADD_FAILURE() << "no error";
    } catch (const script::ScriptError& e) {
        EXPECT_EQ(e.kind(), script::ScriptError::Kind::Limit);
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Надто глибока рекурсія")))
            << e.message().toStdString();
    }
    EXPECT_EQ(eval(QStringLiteral("Evaluate('2 + 2')")), QStringLiteral("4")); // the bound resets
    // Uninstalls the local script before it goes out of scope, so later tests do not reach it.
    setMainReportScript(nullptr);
}

// Each message carries the line and the position of the fault within the evaluated text.
TEST_F(OrvikLibraryTest, EvaluateGivesTheCompilerMessageOfATextThatDoesNotCompile) {
    script::Script main;
    script::registerStandardLibrary(main);
    main.load(QStringLiteral("procedure Mark(A, B: Integer); begin end; begin end."));
    setMainReportScript(&main);
    // Names are those of the main report's script: the caller's variable is unknown there.
    script.setVariable(QStringLiteral("OnlyHere"), script::Value(1));
    const struct {
        const char* expression;
        const char* value;
    } cases[] = {
        {"Evaluate('1 +')", "Очікується вираз (рядок 1, позиція 4)"},
        {"Evaluate('Foo+1')", "Невідомий ідентифікатор «Foo» (рядок 1, позиція 1)"},
        {"Evaluate('2 * NoSuch(1)')", "Невідома функція «NoSuch» (рядок 1, позиція 5)"},
        {"Evaluate('IntToStr(1, 2)')", "Забагато параметрів у виклику «IntToStr» (рядок 1, позиція 1)"},
        {"Evaluate('Mark(1)')", "Замало параметрів у виклику «Mark» (рядок 1, позиція 1)"},
        {"Evaluate('OnlyHere')", "Невідомий ідентифікатор «OnlyHere» (рядок 1, позиція 1)"},
    };
    // Streaming the expression names the failing case in the test output.
    for (const auto& c : cases)
        EXPECT_EQ(eval(QString::fromUtf8(c.expression)), QString::fromUtf8(c.value)) << c.expression;
    // A name the main script learns later is known from then on.
    main.setVariable(QStringLiteral("OnlyHere"), script::Value(5));
    // Once the main script holds OnlyHere as 5, the text computes 5 * 2 = 10.
    EXPECT_EQ(eval(QStringLiteral("Evaluate('OnlyHere * 2')")), QStringLiteral("10"));

    // A fault while a compiled text runs is an error, as anywhere else.
    try {
        // OnlyHere - 5 is 0 here, so the division fails while running. That is thrown as a Runtime
        // error, unlike a compile failure, which comes back as text.
        eval(QStringLiteral("Evaluate('1 div (OnlyHere - 5)')"));
        ADD_FAILURE() << "no error";
    } catch (const script::ScriptError& e) {
        EXPECT_EQ(e.kind(), script::ScriptError::Kind::Runtime);
        EXPECT_EQ(e.detail(), QStringLiteral("Ділення на нуль"));
    }
    setMainReportScript(nullptr);
}

// Creating a MainReportScript installs its script, and destroying it uninstalls it. With no main
// script, Evaluate yields a null value.
TEST(MainReportScript, IsTheScriptEvaluateUsesWhileItLives) {
    script::Script caller;
    registerOrvikLibrary(caller, nullptr);
    EXPECT_TRUE(caller.evaluate(QStringLiteral("Evaluate('1')")).isNull());
    {
        MainReportScript report;
        EXPECT_EQ(mainReportScript(), &report.script());
        // Both libraries are there: the standard functions and the nineteen.
        EXPECT_EQ(report.script().functionNames(orvikCategory()).size(), 19);
        report.script().setVariable(QStringLiteral("FirmName"), script::Value(QStringLiteral("ТОВ «Межа»")));
        // The main script holds FirmName, so the text combines its upper-case form with "Дві
        // гривні " for 2 without kopecks.
        EXPECT_EQ(caller.evaluate(QStringLiteral("Evaluate('UpperCase(FirmName) + SumWrite(2, False)')"))
                      .toString(),
                  QStringLiteral("ТОВ «МЕЖА»Дві гривні "));
        // Without a data module the data functions answer as for an unknown dataset.
        EXPECT_EQ(report.script().evaluate(QStringLiteral("RecordCount('DM4.TbCost')")).toInt(), 0);
    }
    EXPECT_EQ(mainReportScript(), nullptr);
    // The newest is the main one; an older one going first leaves it installed.
    auto older = std::make_unique<MainReportScript>();
    auto newer = std::make_unique<MainReportScript>();
    EXPECT_EQ(mainReportScript(), &newer->script());
    older.reset();
    EXPECT_EQ(mainReportScript(), &newer->script());
    newer.reset();
    EXPECT_EQ(mainReportScript(), nullptr);
    EXPECT_TRUE(caller.evaluate(QStringLiteral("Evaluate('1')")).isNull());
}

} // namespace
