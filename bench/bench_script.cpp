// Formula evaluation speed: a typical catalogue formula, once compiled and
// cached, and with parsing every time (as the calculation does after
// substituting parameter values into the formula text). And the statements
// of a report script: loops, branches, calls and exception handling, as an
// event handler runs them for every band printed.

#include "script/evaluate.h"
#include "script/script.h"
#include "script/standard_library.h"

#include <benchmark/benchmark.h>

namespace {

void BM_CachedFormula(benchmark::State& state) {
    velta::script::Script script;
    velta::script::registerStandardLibrary(script);
    script.setVariable(QStringLiteral("n"), velta::script::Value(37));
    const auto formula = script.compile(QStringLiteral("Int(n/10)*0.05+1"));
    for (auto _ : state)
        benchmark::DoNotOptimize(script.evaluate(formula));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CachedFormula);

void BM_EvaluateWithParsing(benchmark::State& state) {
    const QString formula = QStringLiteral("Int(37/10)*0.05+1");
    for (auto _ : state)
        benchmark::DoNotOptimize(velta::script::Evaluate(formula));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EvaluateWithParsing);

void BM_EvaluateIndexCoefficient(benchmark::State& state) {
    const QString formula = QStringLiteral("1+0.2*0.5");
    for (auto _ : state)
        benchmark::DoNotOptimize(velta::script::Evaluate(formula));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EvaluateIndexCoefficient);

// A handler of the kind templates bind to band events: each kind of
// statement runs many times per call, so the figure follows the cost of
// walking statements rather than that of one expression.
void BM_ScriptStatements(benchmark::State& state) {
    velta::script::Script script;
    velta::script::registerStandardLibrary(script);
    script.load(QStringLiteral(R"(
var Total: Integer;
function Weight(k: Integer): Integer;
begin
  case k mod 4 of
    0: Result := 1;
    1, 2: Result := k div 2;
  else
    Result := -1;
  end;
end;
procedure OnBeforePrint(Sender: Variant);
var i, j: Integer; s: String;
begin
  Total := 0;
  for i := 1 to 200 do
  begin
    if i mod 3 = 0 then Total := Total + Weight(i) else Total := Total - 1;
    j := 0;
    while j < 3 do j := j + 1;
    repeat j := j - 1 until j = 0;
  end;
  for i := 10 downto 1 do
    try
      if i = 5 then raise Exception.Create('five');
      s := IntToStr(i);
    except
      on E: Exception do s := E.Message;
    end;
end;
)"));
    for (auto _ : state)
        benchmark::DoNotOptimize(script.call(QStringLiteral("OnBeforePrint"), {velta::script::Value(0)}));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScriptStatements);

} // namespace

BENCHMARK_MAIN();
