// The language itself: expressions, statements, routines, host objects,
// errors with their place and the safety bounds.

#include "script/evaluate.h"
#include "script/script.h"
#include "script/standard_library.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace velta::script;

namespace {

// Pairs an expression with the exact text its value prints as. The expected texts use a comma as
// the decimal mark ("3,5", "0,3") and a space between thousands ("1 234,57"), so every comparison
// depends on that way of printing numbers.
struct Case {
    const char* expression;
    const char* expected; // the value's text
};

// Google Test builds a new fixture for each TEST_F, so each test starts from an empty Script.
// SetUp registers the standard library first, which is why names like IntToStr, Copy and
// FormatFloat resolve in every test below.
class ScriptTest : public ::testing::Test {
protected:
    void SetUp() override { registerStandardLibrary(script); }
    // Evaluates one expression against whatever program, globals and host objects the script holds
    // at that moment, and returns the value's printed form. A ScriptError passes straight through
    // to the test.
    QString text(const QString& expression) { return script.evaluate(expression).toString(); }
    Script script;
};

TEST_F(ScriptTest, ExpressionsFollowPascalPrecedenceAndKinds) {
    // Worked cases: "10-4-3" is (10-4)-3 = 3, not 9. "-7 div 2" is -3 and "-7 mod 3" is -1, so the
    // remainder keeps the dividend's sign. "1 < 2 = True" reads as (1<2)=True. "'5' + 3" adds as
    // numbers, while a non-numeric string concatenates. The last date case is DayOf = 29 plus
    // MonthOf(IncMonth of Jan 31) = 2, giving 31.
    const Case cases[] = {
        {"1+2*3", "7"},
        {"(1+2)*3", "9"},
        {"10-4-3", "3"},   // left associative
        {"100/10/5", "2"}, // left associative, a float
        {"7/2", "3,5"},    // "/" is always a float
        {"7 div 2", "3"},
        {"-7 div 2", "-3"}, // truncates toward zero
        {"7 mod 3", "1"},
        {"-7 mod 3", "-1"},
        {"2*-3", "-6"},
        {"not True or True", "True"}, // not binds tighter than or
        {"1 < 2 = True", "True"},     // relations are the lowest level
        {"1 + 2 = 3", "True"},
        {"3 and 5", "1"}, // bitwise on integers
        {"True xor True", "False"},
        {"1 shl 4", "16"},
        {"$FF", "255"},
        {"$00E7CEFF", "15191807"},
        {"'a' + 'b'", "ab"},
        {"'It''s'", "It's"},
        {"'a'#13#10'b' = 'a' + Chr(13) + Chr(10) + 'b'", "True"},
        {"'Сума: ' + 5", "Сума: 5"},
        {"'5' + 3", "8"},
        {"2 in [1, 2, 3]", "True"},
        {"5 in [1..4]", "False"},
        {"'б' < 'в'", "True"},
        {"0.1 + 0.2", "0,3"},
        {"1e3", "1000"},
        {"FloatToStr(0.00001) + ' ' + FloatToStr(1.5e-6) + ' ' + FloatToStr(1/3)",
         "0,00001 1,5E-6 0,333333333333333"},
        {"9223372036854775807 + 1", "9,22337203685478E18"}, // overflow goes to a float
        {"Null = Null", "True"},
        {"IIF(1 > 0, 'так', 1 div 0)", "так"},  // IIF evaluates only the chosen branch
        {"(1 = 0) and (1 div 0 = 1)", "False"}, // boolean and stops early
        {"FormatFloat('#,##0.00', 1234.565)", "1 234,57"},
        {"FormatFloat('0.00', 2.345)", "2,35"},
        {"UpperCase('київ') + LowerCase('ЗЕМЛЯ')", "КИЇВземля"},
        {"Copy('Кошторис', 2, 3) + IntToStr(Pos('ор', 'Кошторис')) + IntToStr(Length('ґанок'))", "ошт55"},
        {"Trim('  а б  ') + '|' + NameCase('іван петренко')", "а б|Іван Петренко"},
        {"Format('%d шт. по %.2f', [3, 2.5])", "3 шт. по 2,50"},
        {"DateToStr(EncodeDate(2010, 3, 5)) + ' ' + FormatDateTime('yyyy-mm-dd', EncodeDate(2010, 3, 5))",
         "05.03.2010 2010-03-05"},
        {"DayOf(EncodeDate(2024, 2, 29)) + MonthOf(IncMonth(EncodeDate(2024, 1, 31)))", "31"},
        {"DaysInMonth(2023, 2)", "28"},
    };
    // The streamed expression names the failing case, so one mismatch does not hide which row of
    // the table broke.
    for (const Case& c : cases)
        EXPECT_EQ(text(QString::fromUtf8(c.expression)), QString::fromUtf8(c.expected)) << c.expression;
}

// div and * on two integers stay integers. "/" yields a float even when the division is exact
// (6/3). Any float operand makes "*" a float.
TEST_F(ScriptTest, IntegerAndFloatKindsAreKept) {
    EXPECT_TRUE(script.evaluate(QStringLiteral("6 div 3")).isInteger());
    EXPECT_TRUE(script.evaluate(QStringLiteral("6 / 3")).isFloat());
    EXPECT_TRUE(script.evaluate(QStringLiteral("2 * 3")).isInteger());
    EXPECT_TRUE(script.evaluate(QStringLiteral("2 * 3.0")).isFloat());
}

// Evaluate returns a double directly. Example: Int(25/10) is Int(2.5) = 2, and 2*0.05+1 = 1.1.
// Round(2.5) is 2 under round-half-to-even, plus Abs(-1) gives 3. Spaces around the formula and
// redundant parentheses are accepted.
TEST(Evaluate, CatalogueFormulas) {
    EXPECT_DOUBLE_EQ(Evaluate(QStringLiteral("1+0.2*0.5")), 1.1);
    EXPECT_DOUBLE_EQ(Evaluate(QStringLiteral("Int(25/10)*0.05+1")), 1.1);
    EXPECT_DOUBLE_EQ(Evaluate(QStringLiteral(" ( 2.5 ) ")), 2.5);
    EXPECT_DOUBLE_EQ(Evaluate(QStringLiteral("Round(2.5)+Abs(-1)")), 3.0); // Round halves to even
    EXPECT_DOUBLE_EQ(Evaluate(QStringLiteral("Sqrt(16)*Power(2, 3)")), 32.0);
}

// Every fault raises ScriptError whose message holds both the specific detail and the whole
// formula in «». Positions are 1-based characters: in "1+*2" position 3 is the "*" that cannot
// start an operand, and in "2,5" position 2 is the comma.
TEST(Evaluate, FaultsNameTheFormulaAndThePosition) {
    struct Bad {
        const char* formula;
        const char* fragment;
    };
    const Bad cases[] = {
        {"1+*2", "позиція 3"},
        {"1/0", "Ділення на нуль"},
        {"1 div (2-2)", "Ділення на нуль"},
        {"(1+2", "Очікується «)»"},
        {"", "Порожній вираз"},
        {"2,5", "позиція 2"}, // a comma is no decimal mark in a formula
        {"'abc'", "не є числом"},
        {"Foo(1)", "Невідома функція «Foo»"},
        {"x+1", "Невідомий ідентифікатор «x»"},
        {"Sqrt(-1)", "Корінь"},
        {"1e308*10", "Переповнення"},
    };
    for (const Bad& c : cases) {
        try {
            Evaluate(QString::fromUtf8(c.formula));
            // ADD_FAILURE records the miss but lets the loop go on to the remaining formulas; FAIL
            // would return from the test.
            ADD_FAILURE() << "no error for " << c.formula;
        } catch (const ScriptError& e) {
            // Each message is checked twice: for the fragment that names the fault, and for the
            // formula quoted back in «».
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.fragment))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("«%1»").arg(QString::fromUtf8(c.formula))))
                << e.message().toStdString();
        }
    }
}

// A message is composed in one pass: user text holding "%1" comes out as
// written, and the place that follows it is filled in, not the user's marks.
TEST_F(ScriptTest, PercentSignsInUserTextAreNoPlaceholders) {
    try {
        script.evaluate(QStringLiteral("StrToInt('%1')"));
        ADD_FAILURE() << "no error";
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("«%1» не є правильним цілим числом (рядок 1, позиція 1)"))
            << e.message().toStdString();
    }
    script.load(QStringLiteral("begin\n  RaiseException('%2 %1%3');\nend."));
    try {
        script.run();
        ADD_FAILURE() << "no error";
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("%2 %1%3 (рядок 2, позиція 3)")) << e.message().toStdString();
    }
    struct Bad {
        const char* formula;
        const char* message;
    };
    // Evaluate's layout is the quoted formula, then the position, then the detail. In "'%3%2' + 1
    // div 0", counting from 1, the closing quote is character 6 and "div" starts at 12. In "n*%1"
    // the bad character is reported, not the unknown name n.
    const Bad formulas[] = {
        {"StrToInt('%1')",
         "Помилка у формулі «StrToInt('%1')», позиція 1: «%1» не є правильним цілим числом"},
        {"n*%1", "Помилка у формулі «n*%1», позиція 3: Недопустимий символ «%»"},
        {"'%3%2' + 1 div 0", "Помилка у формулі «'%3%2' + 1 div 0», позиція 12: Ділення на нуль"},
    };
    for (const Bad& c : formulas) {
        try {
            Evaluate(QString::fromUtf8(c.formula));
            ADD_FAILURE() << "no error for " << c.formula;
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message)) << e.message().toStdString();
        }
    }
}

TEST_F(ScriptTest, StatementsAndRoutines) {
    // One program exercises typed globals with initializers, a constant, var parameters,
    // recursion, case with lists, ranges and else, every loop form, Break/Continue and a caught
    // error.
    script.load(QStringLiteral(R"(
var
  Total: Integer = 0;
  Log: String;
  A: array of Integer;
const
  Limit = 5;

procedure Swap(var X, Y: Integer);
var T: Integer;
begin
  T := X; X := Y; Y := T;
end;

function Fact(N: Integer): Integer;
begin
  if N <= 1 then Result := 1 else Result := N * Fact(N - 1);
end;

function Classify(N: Integer): String;
begin
  case N of
    0: Result := 'нуль';
    1, 2: Result := 'мало';
    3..9: Result := 'кілька';
  else
    Result := 'багато';
  end;
end;

procedure Fill;
var I, P, Q: Integer;
begin
  SetLength(A, Limit);
  for I := 0 to Length(A) - 1 do A[I] := I * I;
  I := 10;
  while True do begin
    Dec(I);
    if I mod 2 = 0 then Continue;
    if I < 3 then Break;
    Inc(Total, I);
  end;
  repeat Inc(Total) until Total >= 20;
  for I := 3 downto 1 do Log := Log + IntToStr(I);
  P := 1; Q := 2; Swap(P, Q);
  Log := Log + ':' + IntToStr(P) + IntToStr(Q);
  try
    Total := Total div 0;
  except
    Log := Log + ':' + ExceptionMessage;
  end;
end;

begin
  Fill;
end.
)"));
    // run executes the main block, which calls Fill. Globals and routines stay in the script
    // afterwards, so later evaluate calls can read A and call Fact.
    script.run();
    // 9 + 7 + 5 + 3 from the while loop, then one turn of repeat (it runs at least once).
    EXPECT_EQ(script.variable(QStringLiteral("TOTAL")).toInt(), 25);
    // "321" comes from the downto loop. "21" comes from Swap, which exchanges P=1 and Q=2 through
    // its var parameters. The last part is ExceptionMessage read inside the except block.
    EXPECT_EQ(script.variable(QStringLiteral("log")).toString(), QStringLiteral("321:21:Ділення на нуль"));
    EXPECT_EQ(text(QStringLiteral("Fact(10)")), QStringLiteral("3628800"));
    // A[4] is 4*4 = 16 from Fill's loop, and the constant Limit adds 5, giving 21.
    EXPECT_EQ(text(QStringLiteral("A[4] + Limit")), QStringLiteral("21"));
    // Each call takes a different branch: 0 matches a single label, 2 matches the list "1, 2", 7
    // matches the range 3..9, and 70 falls to else.
    EXPECT_EQ(text(QStringLiteral("Classify(0) + Classify(2) + Classify(7) + Classify(70)")),
              QStringLiteral("нульмалокількабагато"));
}

TEST_F(ScriptTest, ExceptionHandlersByClass) {
    // The handlers in Handle are tried top to bottom and the first matching class wins. That is
    // why 1 div 0 logs "D:" and not "M;", while Round(1.5/0) raises an EMathError of a class that
    // reaches only the third handler.
    script.load(QStringLiteral(R"(
var
  Log: String;
  On: Integer;

procedure Fail(Code: Integer);
var N: Integer;
begin
  case Code of
    1: N := 1 div 0;
    2: N := StrToInt('дванадцять');
    3: raise Exception.Create('власна помилка');
    4: N := Round(1.5 / 0);
    5: RaiseException('з бібліотеки');
  end;
end;

procedure Handle(Code: Integer);
begin
  try
    Fail(Code);
  except
    on E: EDivByZero do Log := Log + 'D:' + E.Message + ';';
    on E: EConvertError do Log := Log + 'C:' + E.ClassName + ';';
    on EMathError do Log := Log + 'M;';
    on E: Exception do Log := Log + 'X:' + E.Message + ';';
  end;
end;

procedure Nested;
begin
  try
    try
      Fail(1);
    except
      on EConvertError do Log := Log + 'wrong;'; // not this class: passed on
    end;
  except
    on E: Exception do Log := Log + 'outer:' + E.ClassName + ';';
  end;
  try
    Fail(2);
  except
    on EMathError do Log := Log + 'wrong;';
  else
    Log := Log + 'else;';
  end;
  try
    try
      Fail(3);
    except
      on E: Exception do begin Log := Log + 're:'; raise; end;
    end;
  except
    Log := Log + ExceptionMessage + ';';
  end;
  try
    Fail(1);
  except
    On := 7; // "on" that opens no handler is a name like any other
  end;
end;

begin
  Handle(1); Handle(2); Handle(3); Handle(4); Handle(5);
  Nested;
end.
)"));
    // Nested shows three cases: an unmatched on list passes the error to the enclosing try, else
    // catches what no on clause took, and a bare "raise" rethrows the same exception, so the outer
    // ExceptionMessage is the original text.
    script.run();
    EXPECT_EQ(script.variable(QStringLiteral("Log")).toString(),
              QStringLiteral("D:Ділення на нуль;C:EConvertError;X:власна помилка;M;X:з бібліотеки;"
                             "outer:EDivByZero;else;re:власна помилка;"));
    // "On := 7" parses as an assignment, so "on" only opens a handler where one can start.
    EXPECT_EQ(script.variable(QStringLiteral("On")).toInt(), 7);

    // An error no handler takes leaves the script with its class and place.
    script.load(QStringLiteral("begin\n  try\n    raise EConvertError.Create('x');\n  except\n    on "
                               "EMathError do ;\n  end;\nend."));
    try {
        // The only handler is for EMathError, so the EConvertError leaves run as a ScriptError
        // that keeps its class name and the line of the raise.
        script.run();
        ADD_FAILURE() << "no error";
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.className(), QStringLiteral("EConvertError"));
        EXPECT_EQ(e.line(), 3);
    }

    // The safety bound is no exception a handler may take.
    script.limits().maxSteps = 10000;
    script.load(QStringLiteral(
        "begin repeat try while True do ; except on E: Exception do ; end; until False; end."));
    try {
        script.run();
        ADD_FAILURE() << "no error";
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.kind(), ScriptError::Kind::Limit) << e.message().toStdString();
    }
}

// A report object as the report engine will give it.
class Memo : public ScriptObject {
public:
    // Matches the type name registered with addType in the test below, where a script casts Sender
    // to TfrxMemoView.
    QString className() const override { return QStringLiteral("TfrxMemoView"); }
    // Property names are compared without case, as script names are. Returning false tells the
    // caller that this object has no such property; result is left untouched then.
    bool getProperty(const QString& name, Value& result) override {
        if (name.compare(QLatin1String("Text"), Qt::CaseInsensitive) == 0) {
            result = Value(text);
            return true;
        }
        if (name.compare(QLatin1String("Visible"), Qt::CaseInsensitive) == 0) {
            result = Value(visible);
            return true;
        }
        return false;
    }
    // Incoming values are converted with toString and toBool, so any Value kind can be assigned.
    // An unknown name returns false and changes nothing.
    bool setProperty(const QString& name, const Value& value) override {
        if (name.compare(QLatin1String("Text"), Qt::CaseInsensitive) == 0) {
            text = value.toString();
            return true;
        }
        if (name.compare(QLatin1String("Visible"), Qt::CaseInsensitive) == 0) {
            visible = value.toBool();
            return true;
        }
        return false;
    }
    // Only a Clear call with no arguments is accepted. Any other name, or Clear with arguments,
    // returns false. result is set to an empty Value because Clear produces nothing.
    bool callMethod(const QString& name, std::vector<Value>& args, Value& result) override {
        if (name.compare(QLatin1String("Clear"), Qt::CaseInsensitive) == 0 && args.empty()) {
            text.clear();
            result = Value();
            return true;
        }
        return false;
    }
    // Public so tests can set and inspect the state directly, bypassing the script. visible starts
    // true so a test can see a script turn it off.
    QString text;
    bool visible = true;
};

TEST_F(ScriptTest, EventHandlersObjectsAndFieldReferences) {
    // The memo is shared: the script holds one reference through addObject, and the test keeps
    // another to inspect.
    auto memo = std::make_shared<Memo>();
    script.addObject(QStringLiteral("Memo1"), memo);
    // Registers the class name so TfrxMemoView(Sender) in the handler parses as a cast.
    script.addType(QStringLiteral("TfrxMemoView"), TypeKind::Class);
    // The resolver answers only frxCost."Sum" with 1234.5. Returning false for any other dataset
    // or field leaves the reference unresolved by this callback.
    script.setFieldResolver([](const QString& dataset, const QString& field, Value& result) {
        if (dataset == QLatin1String("frxCost") && field == QLatin1String("Sum")) {
            result = Value(1234.5);
            return true;
        }
        return false;
    });
    script.setVariable(QStringLiteral("Organization"), Value(QStringLiteral("ТОВ «Земля»")));
    // The host variable gets the type String from the Value it was set with. The lookup works with
    // a lower-case name.
    EXPECT_EQ(script.variableType(QStringLiteral("organization")), QStringLiteral("String"));
    script.load(QStringLiteral(R"(
var Count: Integer;
procedure Memo1OnBeforePrint(Sender: TfrxComponent);
begin
  with TfrxMemoView(Sender) do
  begin
    Clear;
    Text := <Organization> + ': ' + FloatToStr(<frxCost."Sum">);
  end;
  if <frxCost."Sum"> > 1000 then Memo1.Visible := False;
  Count := Count + 1;
end;
begin end.
)"));
    // The main block is empty, so run only prepares the program. The handler does nothing until
    // the host calls it.
    script.run();
    // The handler's Clear and the later Text assignment both overwrite this preset, so the final
    // text shows the script's result alone.
    memo->text = QStringLiteral("old");
    script.call(QStringLiteral("MEMO1ONBEFOREPRINT"), {Value(std::static_pointer_cast<ScriptObject>(memo))});
    // The same routine is reached under two spellings of its name, so Count reaches 2. Sum is
    // 1234.5 > 1000, so the first call already hides the memo.
    script.call(QStringLiteral("memo1onbeforeprint"), {Value(std::static_pointer_cast<ScriptObject>(memo))});
    EXPECT_EQ(memo->text, QStringLiteral("ТОВ «Земля»: 1234,5"));
    EXPECT_FALSE(memo->visible);
    EXPECT_EQ(script.variable(QStringLiteral("Count")).toInt(), 2);
    // 1234.5 * 2 = 2469.0, a float whose fraction is zero, prints as "2469".
    EXPECT_EQ(text(QStringLiteral("<frxCost.\"Sum\"> * 2")), QStringLiteral("2469"));

    // call receives the vector itself. A var parameter writes back into it (A = 1+2 = 3), while
    // the assignment to value parameter B stays local and args[1] keeps 2. Loading this text
    // replaces the program with Memo1OnBeforePrint.
    std::vector<Value> args{Value(1), Value(2)};
    script.load(
        QStringLiteral("procedure P(var A: Integer; B: Integer); begin A := A + B; B := 0; end; begin end."));
    script.call(QStringLiteral("P"), args);
    EXPECT_EQ(args[0].toInt(), 3);
    EXPECT_EQ(args[1].toInt(), 2);
}

// The parts of statements the text may leave out or bend: else of nested
// ifs, loops at the ends of the integer range or that never run, jumps out
// of nested loops, case without a match, the objects of a with, an except
// part with nothing in it.
TEST_F(ScriptTest, StatementsAtTheirEdges) {
    // Two memos let the with case show which object answers a name that both objects have.
    auto first = std::make_shared<Memo>();
    auto second = std::make_shared<Memo>();
    script.addObject(QStringLiteral("Memo1"), first);
    script.addObject(QStringLiteral("Memo2"), second);
    // Examples: the int64 loops end exactly at the type's ends ("67", then -7 and -8 for the
    // minimum), so the end value must not wrap. After Break at i=3 the loop variable keeps 3.
    // Find(4) stops both loops at a=2, b=2 via Exit and returns 22. A duplicate case label runs
    // only its first match. In "with Memo1, Memo2", Text is looked up on Memo2 first.
    const Case cases[] = {
        // "else" belongs to the nearest "if".
        {"if False then if True then Log := 'a' else Log := 'b';", ""},
        {"if True then if False then Log := 'a' else Log := 'b';", "b"},
        {"for i := 9223372036854775806 to 9223372036854775807 do Log := Log + IntToStr(i mod 10);", "67"},
        {"for i := -9223372036854775807 downto -9223372036854775807 - 1 do Log := Log + IntToStr(i mod 10);",
         "-7-8"},
        {"for i := 3 to 1 do Log := 'up'; for i := 1 downto 3 do Log := 'down';", ""},
        {"for i := 5 downto 5 do Log := IntToStr(i);", "5"},
        {"for i := 1 to 5 do if i = 3 then Break; Log := IntToStr(i);", "3"},
        {"i := 0; repeat Inc(i); if i < 3 then Continue; Log := Log + IntToStr(i); until i >= 4;", "34"},
        {"Log := IntToStr(Find(4)) + ' ' + IntToStr(Find(5));", "22 0"},
        {"case 5 of 1: Log := 'a'; 2..4: Log := 'b'; end;", ""},
        {"case 'b' of 'a', 'b': Log := '1'; 'b': Log := '2'; else Log := '3'; end;", "1"},
        {"case 7 of 1..3: Log := 'a' else Log := 'x'; Log := Log + 'y' end;", "xy"},
        // The last object of a with is asked first.
        {"with Memo1, Memo2 do Text := 'x'; Log := Memo1.Text + '|' + Memo2.Text;", "|x"},
        {"try Log := 'a'; Log := Log + IntToStr(1 div 0); except end; Log := Log + 'b';", "ab"},
        {"try raise 'boom' except on E: Exception do Log := E.Message + ' ' + E.ClassName end;",
         "boom Exception"},
        {"try try raise EConvertError.Create('c') finally Log := 'f' end except on E: EConvertError do Log "
         ":= Log + "
         "E.Message end;",
         "fc"},
    };
    // Each case loads a fresh program, so Log and i start empty or zero. The memos are cleared by
    // hand because host objects are not part of the program.
    for (const Case& c : cases) {
        first->text.clear();
        second->text.clear();
        script.load(
            QStringLiteral("var Log: String; i: Integer;\n"
                           "function Find(N: Integer): Integer;\n"
                           "var a, b: Integer;\n"
                           "begin\n"
                           "  for a := 1 to 3 do for b := 1 to 3 do if a * b = N then Exit(a * 10 + b);\n"
                           "  Result := 0;\n"
                           "end;\n"
                           "begin\n") +
            QString::fromUtf8(c.expression) + QStringLiteral("\nend."));
        script.run();
        EXPECT_EQ(script.variable(QStringLiteral("Log")).toString(), QString::fromUtf8(c.expected))
            << c.expression;
    }
}

TEST_F(ScriptTest, ErrorsCarryLineAndColumn) {
    try {
        // Columns count from 1 on the line: two spaces, then "x := 1 +" fills columns 3 to 10, and
        // the ";" at column 11 is where an operand was expected.
        script.load(QStringLiteral("begin\n  x := 1 +;\nend."));
        FAIL();
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.kind(), ScriptError::Kind::Syntax);
        EXPECT_EQ(e.line(), 2);
        EXPECT_EQ(e.column(), 11);
    }
    script.load(QStringLiteral("var a: Integer;\nprocedure P;\nbegin\n  a := 10 div a;\nend;\nbegin end."));
    try {
        script.call(QStringLiteral("P"));
        FAIL();
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.line(), 4);
        EXPECT_TRUE(e.message().contains(QStringLiteral("Ділення на нуль"))) << e.message().toStdString();
    }
}

TEST_F(ScriptTest, NamesAreResolvedWhenTheTextCompiles) {
    struct Bad {
        const char* source;
        const char* message;
        int line;
        int column;
    };
    // Expressions: compile() refuses them, before anything runs.
    const Bad expressions[] = {
        {"Foo + 1", "Невідомий ідентифікатор «Foo»", 1, 1},
        {"1 + Bar(2)", "Невідома функція «Bar»", 1, 5},
        {"IntToStr(1, 2)", "Забагато параметрів у виклику «IntToStr»", 1, 1},
        {"2 * Copy('abc')", "Замало параметрів у виклику «Copy»", 1, 5},
        {"Pos", "Замало параметрів у виклику «Pos»", 1, 1},
        {"IIF(True, 1)", "IIF потребує трьох параметрів", 1, 1},
        {"Integer(1, 2)", "Приведення до типу Integer потребує одного параметра", 1, 1},
        {"Length(x)", "Невідомий ідентифікатор «x»", 1, 8},
    };
    for (const Bad& c : expressions) {
        try {
            script.compile(QString::fromUtf8(c.source));
            ADD_FAILURE() << "compiled: " << c.source;
        } catch (const ScriptError& e) {
            // detail() is the bare fault text, without the place that message() adds. The kind is
            // Syntax even for unknown names, since they are found while compiling.
            EXPECT_EQ(e.kind(), ScriptError::Kind::Syntax) << c.source;
            EXPECT_EQ(e.detail(), QString::fromUtf8(c.message)) << c.source;
            EXPECT_EQ(e.line(), c.line) << c.source;
            EXPECT_EQ(e.column(), c.column) << c.source;
        }
    }
    // Programs: load() refuses them, though the faulty routine is never called.
    const Bad programs[] = {
        {"procedure P;\nbegin\n  Undeclared := 1;\nend;\nbegin end.", "Невідома змінна «Undeclared»", 3, 3},
        {"procedure P;\nbegin\n  Q(1);\nend;\nbegin end.", "Невідома функція «Q»", 3, 3},
        {"procedure P(A, B: Integer);\nbegin end;\nbegin\n  P(1);\nend.", "Замало параметрів у виклику «P»",
         4, 3},
        {"function F: Integer;\nbegin Result := 1; end;\nbegin\n  F(1);\nend.",
         "Забагато параметрів у виклику «F»", 4, 3},
        {"var s: String;\nbegin\n  for i := 1 to 2 do s := s + 'x';\nend.", "Невідома змінна «i»", 3, 3},
        {"var a: Integer = b + 1;\nbegin end.", "Невідомий ідентифікатор «b»", 1, 18},
        {"procedure P;\nvar Local: Integer;\nbegin end;\nbegin\n  Local := 1;\nend.",
         "Невідома змінна «Local»", 5, 3},
        {"procedure P;\nbegin\n  try except on E: Exception do ; end;\n  E := nil;\nend;\nbegin end.",
         "Невідома змінна «E»", 4, 3},
        {"begin\n  IntToStr(1) := '1';\nend.", "Присвоїти можна лише змінній або властивості", 2, 3},
    };
    for (const Bad& c : programs) {
        try {
            script.load(QString::fromUtf8(c.source));
            ADD_FAILURE() << "loaded: " << c.source;
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.kind(), ScriptError::Kind::Syntax) << c.source;
            EXPECT_EQ(e.detail(), QString::fromUtf8(c.message)) << c.source;
            EXPECT_EQ(e.line(), c.line) << c.source;
            EXPECT_EQ(e.column(), c.column) << c.source;
        }
    }

    // What the text cannot settle is left to the run: names in a "with" body
    // (properties of the object), names the host's resolver answers, and an
    // object the host removed after the program loaded.
    auto memo = std::make_shared<Memo>();
    // This resolver answers a bare name, with an empty dataset, so Page resolves with no
    // angle-bracket syntax as well.
    script.addObject(QStringLiteral("Memo1"), memo);
    script.setFieldResolver([](const QString& dataset, const QString& field, Value& result) {
        if (!dataset.isEmpty() || field.compare(QLatin1String("Page"), Qt::CaseInsensitive) != 0)
            return false;
        result = Value(3);
        return true;
    });
    script.load(QStringLiteral(R"(
var Log: String;
function Twice(N: Integer; K: Integer = 2): Integer;
begin
  Twice := N * K; // the function's name stands for its result
end;
procedure Show;
begin
  with Memo1 do begin Text := IntToStr(Later(Page)); Visible := Twice(1) = 2; end;
  try
    raise EConvertError.Create('x');
  except
    on E: Exception do Log := E.Message;
  end;
end;
function Later(N: Integer): Integer; // declared after its first use
begin
  Result := N + 1;
end;
begin end.
)"));
    // Show sets Text to IntToStr(Later(3)) = "4" and Visible to Twice(1) = 2 with the default K,
    // which is True. EConvertError is caught by the Exception handler, so Log becomes "x".
    script.call(QStringLiteral("Show"));
    EXPECT_EQ(memo->text, QStringLiteral("4"));
    EXPECT_TRUE(memo->visible);
    EXPECT_EQ(script.variable(QStringLiteral("Log")).toString(), QStringLiteral("x"));
    EXPECT_EQ(text(QStringLiteral("Page * 2")), QStringLiteral("6"));
    script.removeObject(QStringLiteral("Memo1"));
    try {
        script.call(QStringLiteral("Show"));
        ADD_FAILURE() << "no error";
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.kind(), ScriptError::Kind::Runtime);
        EXPECT_EQ(e.detail(), QStringLiteral("Невідомий ідентифікатор «Memo1»"));
        EXPECT_EQ(e.line(), 9);
    }
}

TEST_F(ScriptTest, AFailedLoadKeepsThePreviousProgram) {
    const QString working = QStringLiteral(R"(
var Count: Integer = 5;
function Next: Integer;
begin
  Count := Count + 1;
  Result := Count;
end;
begin Next; end.
)");
    // load evaluates global initializers (Count = 5) but does not run the main block; Next is
    // first called by run.
    script.load(working);
    script.setVariable(QStringLiteral("Host"), Value(QStringLiteral("h")));
    // The first global is computed, a routine changes a host variable, then the
    // second global fails: none of it may stay.
    const char* failing[] = {
        "var Fresh: Integer = 1;\nvar Broken: Integer = Touch div 0;\n"
        "function Touch: Integer; begin Host := 'changed'; Count := 99; Result := 1; end;\nbegin end.",
        "var Fresh: Integer = 1;\nbegin\n  Fresh := Missing;\nend.", // fails to compile
    };
    for (const char* source : failing) {
        EXPECT_THROW(script.load(QString::fromUtf8(source)), ScriptError) << source;
        // The source text, globals, routines and host variables all still reflect the working
        // program.
        EXPECT_EQ(script.source(), working);
        EXPECT_FALSE(script.hasVariable(QStringLiteral("Fresh")));
        EXPECT_FALSE(script.hasRoutine(QStringLiteral("Touch")));
        EXPECT_EQ(script.variable(QStringLiteral("Host")).toString(), QStringLiteral("h"));
        EXPECT_EQ(script.variable(QStringLiteral("Count")).toInt(), 5);
    }
    // run calls Next once (Count 6), and the explicit call gives 7. In "Next + Count", Next runs
    // first and makes Count 8, so the sum is 8 + 8 = 16: operands are evaluated left to right.
    script.run();
    EXPECT_EQ(script.call(QStringLiteral("Next")).toInt(), 7);
    EXPECT_EQ(text(QStringLiteral("Next + Count")), QStringLiteral("16"));
}

TEST_F(ScriptTest, TryFinallyAndExit) {
    // Traces: Guarded(0) logs b, e, f, a. Exit in Guarded(1) still runs finally but skips "a". In
    // Guarded(2) finally runs before the outer handler adds "!". In Loop every pass, including the
    // Continue and the Break pass, adds ".", giving "1..3..". Exit in the main block skips the
    // last assignment.
    script.load(QStringLiteral(R"(
var Log: String;

procedure Guarded(Mode: Integer);
begin
  try
    Log := Log + 'b';
    if Mode = 1 then Exit;
    if Mode = 2 then Log := Log + IntToStr(1 div 0);
    Log := Log + 'e';
  finally
    Log := Log + 'f';
  end;
  Log := Log + 'a';
end;

function Early(N: Integer): Integer;
begin
  Result := N * 10;
  if N > 0 then Exit;
  Result := -1;
end;

function Kept(N: Integer): String;
begin
  Result := 'kept';
  if N = 1 then Exit('value');
  try
    if N = 2 then Exit;
  finally
    Result := Result + '+f';
  end;
  Result := 'end';
end;

procedure Loop;
var I: Integer;
begin
  for I := 1 to 4 do
    try
      if I = 2 then Continue;
      if I = 4 then Break;
      Log := Log + IntToStr(I);
    finally
      Log := Log + '.';
    end;
end;

begin
  Guarded(0); Log := Log + '|';
  Guarded(1); Log := Log + '|';
  try
    Guarded(2);
  except
    Log := Log + '!' + ExceptionMessage;
  end;
  Log := Log + '|';
  Loop;
  Exit;
  Log := 'not reached';
end.
)"));
    script.run();
    EXPECT_EQ(script.variable(QStringLiteral("Log")).toString(),
              QStringLiteral("befa|bf|bf!Ділення на нуль|1..3.."));
    // Exit keeps whatever Result holds, so Early(3) returns 30. Exit('value') sets the result and
    // leaves. In Kept(2) the finally part runs after Exit and can still append "+f" to Result.
    const Case cases[] = {
        {"Early(3)", "30"},    {"Early(0)", "-1"}, {"Kept(1)", "value"},
        {"Kept(2)", "kept+f"}, {"Kept(0)", "end"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text(QString::fromUtf8(c.expression)), QString::fromUtf8(c.expected)) << c.expression;

    // The finally part runs before the error leaves the script for the host.
    script.setVariable(QStringLiteral("Log"), Value(QString()));
    // The finally part appends "f" before the division error leaves call, so Log reads "bf" when
    // the host sees the exception.
    EXPECT_THROW(script.call(QStringLiteral("Guarded"), {Value(2)}), ScriptError);
    EXPECT_EQ(script.variable(QStringLiteral("Log")).toString(), QStringLiteral("bf"));
}

TEST_F(ScriptTest, SetsOfNamedConstants) {
    // The frame sides as the report engine registers them.
    script.addConstant(QStringLiteral("ftLeft"), Value(1));
    script.addConstant(QStringLiteral("ftRight"), Value(2));
    script.addConstant(QStringLiteral("ftTop"), Value(4));
    script.addConstant(QStringLiteral("ftBottom"), Value(8));
    script.load(QStringLiteral(R"(
const Vertical = [ftLeft, ftRight];
var Typ: Variant;
function Sides(S: Variant): String;
begin
  Result := '';
  if ftLeft in S then Result := Result + 'L';
  if ftRight in S then Result := Result + 'R';
  if ftTop in S then Result := Result + 'T';
  if ftBottom in S then Result := Result + 'B';
end;
begin
  Typ := [ftLeft, ftTop];
end.
)"));
    // Typ, a Variant, holds the set assigned in the main block. Sides tests membership in a fixed
    // order, so its result ignores the order of the set and any duplicates ("TB" from [ftBottom,
    // ftTop, ftBottom]).
    script.run();
    const Case cases[] = {
        {"ftTop in [ftLeft, ftTop]", "True"},
        {"ftBottom in [ftLeft, ftTop]", "False"},
        {"2 in [ftLeft..ftTop]", "True"},
        {"Sides(Typ)", "LT"},
        {"Sides(Vertical)", "LR"},
        {"Sides([ftBottom, ftTop, ftBottom])", "TB"},
        {"Sides([])", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text(QString::fromUtf8(c.expression)), QString::fromUtf8(c.expected)) << c.expression;
}

TEST_F(ScriptTest, DatesAreFloatsThatPrintAsDates) {
    // 40242 is 05.03.2010.
    const Case cases[] = {
        {"TDateTime(40242)", "05.03.2010"},
        {"TDate(40242.75) > 40242", "True"},
        {"EncodeDate(2010, 3, 5) = 40242", "True"},
        {"Trunc(EncodeDate(2010, 3, 5) + 0.75)", "40242"},
        {"EncodeDate(2010, 3, 5) + 1", "06.03.2010"},
        {"EncodeDate(2010, 3, 6) - EncodeDate(2010, 3, 5)", "1"},
        {"EncodeDate(2010, 3, 6) - 1 = EncodeDate(2010, 3, 5)", "True"},
        {"FloatToStr(EncodeDate(2010, 3, 5) + 0.5)", "40242,5"},
        {"'Дата: ' + EncodeDate(2010, 3, 5)", "Дата: 05.03.2010"},
        {"VarToStr(TDateTime(40242.5))", "05.03.2010 12:00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text(QString::fromUtf8(c.expression)), QString::fromUtf8(c.expected)) << c.expression;
    // Uninitialized TDateTime and TTime globals start as the number 0.0. Adding 40242 to it gives
    // 05.03.2010 through DateToStr.
    script.load(QStringLiteral("var D: TDateTime; T: TTime; begin end."));
    EXPECT_TRUE(script.variable(QStringLiteral("D")).isNumber());
    EXPECT_EQ(script.variable(QStringLiteral("D")).toFloat(), 0.0);
    EXPECT_EQ(text(QStringLiteral("DateToStr(D + 40242)")), QStringLiteral("05.03.2010"));
}

TEST_F(ScriptTest, SafetyBoundsStopRunawayScripts) {
    // Every runaway source must end with Kind::Limit: endless loops, unbounded recursion, a string
    // doubling each pass, an oversized SetLength, and array items that are allocated again and
    // again and so count against the step bound.
    script.limits().maxSteps = 100000;
    const char* runaway[] = {
        "begin while True do ; end.",
        "var x: Integer; begin repeat try x := x + 1; except end; until False; end.", // except cannot catch
                                                                                      // the bound
        "procedure R; begin R; end; begin R; end.",
        "function F(n: Integer): Integer; begin Result := F(n + 1) + 1; end; begin F(0); end.",
        "var s: String; begin s := 'ab'; while True do s := s + s; end.",
        "var a: array of Integer; begin SetLength(a, 2000000000); end.",
        // Items of arrays are work too: made again and again they meet the step bound.
        "procedure P; var a: array[0..99999] of Integer; begin end; var i: Integer; begin for i := 1 to "
        "1000000 do "
        "P; end.",
        "var a: array of array of Integer; i: Integer; begin SetLength(a, 100); for i := 0 to 99 do "
        "SetLength(a[i], "
        "5000000); end.",
    };
    for (const char* source : runaway) {
        try {
            script.load(QString::fromUtf8(source));
            script.run();
            ADD_FAILURE() << "no error for " << source;
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.kind(), ScriptError::Kind::Limit) << source << ": " << e.message().toStdString();
        }
    }
    // Checks the opening of the step-bound message that a host would show.
    try {
        script.load(QStringLiteral("begin while True do ; end."));
        script.run();
    } catch (const ScriptError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Сценарій звіту виконується надто довго")));
    }
    // A static array type of a billion items is refused as it is read.
    try {
        // Three nested 1000-item dimensions make 1000^3 items. load refuses the type as a Syntax
        // error before any memory is reserved.
        script.load(QStringLiteral(
            "var a: array[1..1000] of array[1..1000] of array[1..1000] of Integer; begin end."));
        ADD_FAILURE() << "no error for a billion items";
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.kind(), ScriptError::Kind::Syntax);
    }
    // Deep nesting is refused by the parser, not by the stack.
    EXPECT_THROW(script.evaluate(QString(100000, QLatin1Char('(')) + QStringLiteral("1")), ScriptError);
    // "1+1+...+1" with 50000 additions groups as ((1+1)+1)..., a tree 50000 levels deep. evaluate
    // must throw ScriptError for it too.
    QString chain = QStringLiteral("1");
    for (int i = 0; i < 50000; ++i)
        chain += QStringLiteral("+1");
    EXPECT_THROW(script.evaluate(chain), ScriptError);
}

} // namespace
