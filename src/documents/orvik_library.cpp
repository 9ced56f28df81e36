/*
 * Registers the report function library on a script and serves its calls. registerOrvikLibrary
 * adds Pascal type names, four constants and each declaration in kDeclarations, all bound to one
 * handler that forwards the called name and arguments to dispatch. dispatch picks the
 * implementation by upper-case name and sends data functions to the ScriptDataAccess captured at
 * registration. Evaluate runs its text in whatever script setMainReportScript last installed, not
 * in the calling script. valueFromVariant and variantFromValue convert values on their way to and
 * from the data access.
 */
#include "documents/orvik_library.h"

#include "core/text_functions.h"
#include "core/variant_value.h"

#include <QDate>
#include <QDateTime>

namespace velta::documents {
namespace {

using script::Script;
using script::ScriptError;
using script::TypeKind;
using script::Value;

// Not owned. setMainReportScript sets and clears it, and evaluateInMainReport and mainReportScript
// read it; while it is null, Evaluate answers Null.
script::Script* g_mainReportScript = nullptr;

// Each entry is the declaration text handed to Script::addFunction, and the array order is the
// registration order. dispatch needs a branch for every declared name, or calls to it yield Null;
// it reads arguments by the parameter positions written here.
const char* const kDeclarations[] = {
    "Function DateWrite( e: Extended): String //Возвращает дату прописью",
    "Function SumWrite( Summ: Extended; ShowCent: Boolean): String //Возвращает сумму прописью",
    "Function LocateData( DataBaseName, FieldName, SeekedText: String): Boolean //Выполняет поиск строки в "
    "базе данных",
    "Function TxtToInt( Text: String): Integer //Преобразует текст в целое число",
    "Function TxtToFloat( Text: String; DefaultValue: Extended): Extended //Преобразует текст в число с "
    "плавающей "
    "запятой",
    "Function FilterData( DataBaseName, FilterText: String): Boolean //Фильтр базы данных",
    "Function QuerySQL( Text: String): Boolean //Выполнение SQL запроса для рабочих баз данных в "
    "DM4.QuerySQL",
    "Function RecordCount( DataBaseName: String): Integer //Возвращает количество записей в базе данных",
    "Function DataNext( DataBaseName: String): Boolean //Перемещение на следующую запись",
    "Function DataPrior( DataBaseName: String): Boolean //Перемещение на предшествующую запись",
    "Function DataEof( DataBaseName: String): Boolean //Признак перехода за последнюю запись",
    "Function DataBof( DataBaseName: String): Boolean //Признак перехода за первую запись",
    "Function DataFirst( DataBaseName: String): Boolean //Переход на первую запись",
    "Function DataLast( DataBaseName: String): Boolean //Переход на последнюю запись",
    "Function GetValue( DataBaseName, FieldName: String): Variant //Возвращает значение поля",
    "Procedure SetValue( DataBaseName, FieldName: String; Value: Variant) //Присваивает значение поля",
    "Function ShortFamily( Family: String): String //Возвращает инициалы и фамилию",
    "Function FamilyShort( Family: String): String //Возвращает фамилию и инициалы",
    "Function Evaluate( Name: String): Variant //Возвращает значение строки",
};

// Evaluate may reach itself through the main script ("Evaluate(S)" where S
// holds that very text); each level costs native stack, so the depth is
// bounded well before the stack is.
constexpr int kMaxEvaluateDepth = 32;
// thread_local, so each thread counts only its own nested Evaluate calls; only the Depth guard
// below changes it.
thread_local int g_evaluateDepth = 0;

// Returns Null when no main script is installed. A compile error of kind Syntax comes back as its
// message string, so a template shows the error text instead of stopping; any other compile error
// and every runtime error propagate to the caller.
Value evaluateInMainReport(const QString& expression) {
    Script* main = g_mainReportScript;
    if (!main)
        return Value();
    // The check comes before the increment, so with kMaxEvaluateDepth 32 the 33rd nested call
    // throws a Limit error and the counter never goes above 32.
    if (g_evaluateDepth >= kMaxEvaluateDepth)
        throw ScriptError(QStringLiteral("Надто глибока рекурсія у сценарії звіту"), -1,
                          ScriptError::Kind::Limit);
    // The guard restores the counter on every exit path: the normal return, the Syntax message
    // return, the rethrow and any exception from evaluate.
    struct Depth {
        Depth() { ++g_evaluateDepth; }
        ~Depth() { --g_evaluateDepth; }
    } depth;
    script::CompiledExpression compiled;
    try {
        compiled = main->compile(expression);
    } catch (const ScriptError& e) {
        // A text that does not compile (bad syntax, a name the main report
        // does not know, a call with the wrong number of arguments) gives the
        // compiler's message, with its place, as its value.
        if (e.kind() != ScriptError::Kind::Syntax)
            throw;
        return Value(e.message());
    }
    // A fault while it runs (division by zero, a data error) is the caller's
    // fault like any other.
    return main->evaluate(compiled);
}

// a holds the call's arguments, read by their declared positions (a[2] is the third parameter).
// With no data access, each data function answers as for an unknown dataset: false for the Boolean
// ones, 0 for RecordCount, false for GetValue and nothing for SetValue.
Value dispatch(ScriptDataAccess* data, const QString& name, std::vector<Value>& a) {
    // Converts argument i to text only when a branch asks for it, as for dataset, field and
    // search-text names.
    auto text = [&](size_t i) { return a[i].toString(); };
    if (name == QLatin1String("DATEWRITE"))
        return Value(core::DateWrite(a[0].toFloat()));
    if (name == QLatin1String("SUMWRITE"))
        return Value(core::SumWrite(a[0].toFloat(), a[1].toBool()));
    if (name == QLatin1String("LOCATEDATA"))
        return Value(data && data->LocateData(text(0), text(1), variantFromValue(a[2])));
    if (name == QLatin1String("TXTTOINT"))
        return Value(core::TxtToInt(text(0)));
    if (name == QLatin1String("TXTTOFLOAT"))
        return Value(core::TxtToFloat(text(0), a[1].toFloat()));
    if (name == QLatin1String("FILTERDATA"))
        return Value(data && data->FilterData(text(0), text(1)));
    if (name == QLatin1String("QUERYSQL"))
        return Value(data && data->QuerySQL(text(0)));
    if (name == QLatin1String("RECORDCOUNT"))
        return Value(data ? data->RecordCount(text(0)) : 0);
    if (name == QLatin1String("DATANEXT"))
        return Value(data && data->DataNext(text(0)));
    if (name == QLatin1String("DATAPRIOR"))
        return Value(data && data->DataPrior(text(0)));
    if (name == QLatin1String("DATAEOF"))
        return Value(data && data->DataEof(text(0)));
    if (name == QLatin1String("DATABOF"))
        return Value(data && data->DataBof(text(0)));
    if (name == QLatin1String("DATAFIRST"))
        return Value(data && data->DataFirst(text(0)));
    if (name == QLatin1String("DATALAST"))
        return Value(data && data->DataLast(text(0)));
    // Without a data access GetValue yields false, not Null; with one, the field's QVariant is
    // converted by valueFromVariant.
    if (name == QLatin1String("GETVALUE"))
        return data ? valueFromVariant(data->GetValue(text(0), text(1))) : Value(false);
    // SetValue is a procedure: it always returns Null, and passes the value as a typed QVariant.
    if (name == QLatin1String("SETVALUE")) {
        if (data)
            data->SetValue(text(0), text(1), variantFromValue(a[2]));
        return Value();
    }
    if (name == QLatin1String("SHORTFAMILY"))
        return Value(core::ShortFamily(text(0)));
    if (name == QLatin1String("FAMILYSHORT"))
        return Value(core::FamilyShort(text(0)));
    // The text is compiled in the main report script, not in the script that made the call; the
    // handler's Script& argument is not passed on to dispatch.
    if (name == QLatin1String("EVALUATE"))
        return evaluateInMainReport(text(0));
    // Any name without a branch yields Null.
    return Value();
}

} // namespace

QString orvikCategory() {
    return QStringLiteral("ORVIK функции");
}

// data is captured by value in the handler, so it must stay valid as long as script can call these
// functions; a null data access is allowed and handled in dispatch.
void registerOrvikLibrary(Script& script, ScriptDataAccess* data) {
    // Maps each Pascal type name to a script TypeKind; several names share one kind, so Byte,
    // Word, Longint and Cardinal all become Integer and TDate, TTime and TDateTime all become
    // Date.
    const std::pair<const char*, TypeKind> types[] = {
        {"Byte", TypeKind::Integer},
        {"Word", TypeKind::Integer},
        {"Integer", TypeKind::Integer},
        {"Longint", TypeKind::Integer},
        {"Cardinal", TypeKind::Integer},
        {"TColor", TypeKind::Integer},
        {"Boolean", TypeKind::Boolean},
        {"Real", TypeKind::Float},
        {"Single", TypeKind::Float},
        {"Double", TypeKind::Float},
        {"Extended", TypeKind::Float},
        {"Currency", TypeKind::Float},
        {"TDate", TypeKind::Date},
        {"TTime", TypeKind::Date},
        {"TDateTime", TypeKind::Date},
        {"Char", TypeKind::Char},
        {"String", TypeKind::String},
        {"Variant", TypeKind::Variant},
        {"Pointer", TypeKind::Variant},
        {"Array", TypeKind::Array},
        {"Constructor", TypeKind::Constructor},
    };
    for (const auto& [name, kind] : types)
        script.addType(QLatin1String(name), kind);
    script.addConstant(QStringLiteral("True"), Value(true), QStringLiteral("Boolean"));
    script.addConstant(QStringLiteral("False"), Value(false), QStringLiteral("Boolean"));
    // nil is the integer 0, distinct from Null, which is the empty Value.
    script.addConstant(QStringLiteral("nil"), Value(0), QStringLiteral("Variant"));
    script.addConstant(QStringLiteral("Null"), Value(), QStringLiteral("Variant"));
    // One handler serves all functions; the name it receives tells dispatch which one was called.
    const script::FunctionHandler handler = [data](Script&, const QString& name, std::vector<Value>& args) {
        return dispatch(data, name, args);
    };
    for (const char* declaration : kDeclarations)
        script.addFunction(QString::fromUtf8(declaration), orvikCategory(), handler);
}

void setMainReportScript(Script* script) {
    g_mainReportScript = script;
}

Script* mainReportScript() {
    return g_mainReportScript;
}

// Invalid and null variants become Null. The whole-number test comes before the general number
// test, so an integral value becomes an Integer and only other numbers a Float; booleans, dates
// and date-times follow, and any other type is taken as its string form.
Value valueFromVariant(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return Value();
    if (core::IsWholeNumber(v))
        return Value(v.toLongLong());
    if (core::IsNumber(v))
        return Value(v.toDouble());
    switch (v.typeId()) {
    case QMetaType::Bool:
        return Value(v.toBool());
    case QMetaType::QDate:
        // Dates become day counts through script::daysFromDate, the same representation
        // Value::date holds for date-times.
        return Value::date(script::daysFromDate(v.toDate()));
    case QMetaType::QDateTime:
        return Value::date(script::daysFromDateTime(v.toDateTime()));
    default:
        return Value(v.toString());
    }
}

// Maps each scalar value kind back to a QVariant; any other kind becomes an invalid QVariant, as
// Null does.
QVariant variantFromValue(const Value& v) {
    switch (v.kind()) {
    case script::ValueKind::Null:
        return QVariant();
    case script::ValueKind::Boolean:
        return QVariant(v.toBool());
    case script::ValueKind::Integer:
        return QVariant(v.toInt());
    case script::ValueKind::Float:
        return QVariant(v.toFloat());
    case script::ValueKind::Date: {
        // A date whose time of day is exactly midnight goes back as a QDate, any other as a
        // QDateTime, so a pure date read by valueFromVariant returns as a date.
        const QDateTime dt = script::dateTimeFromDays(v.toFloat());
        return dt.time().msecsSinceStartOfDay() == 0 ? QVariant(dt.date()) : QVariant(dt);
    }
    case script::ValueKind::String:
        return QVariant(v.toString());
    default:
        return QVariant();
    }
}

} // namespace velta::documents
