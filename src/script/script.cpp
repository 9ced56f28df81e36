// The Script class's face to the host: what the host registers, loading and
// running a program, calling its routines, compiling and evaluating
// expressions, and the calls of routines and host functions themselves.

#include "script/script.h"

#include "script/interpreter.h"

#include <algorithm>

namespace velta::script {

using ast::Expr;
using namespace runtime;

bool Script::isExceptionClass(const QString& name) {
    return exceptionClasses().contains(name);
}

// ---- registration ----

Script::Script() {
    // These built-in type names need no registration by the host. Since addType keys them in lower
    // case, scripts may write integer or INTEGER. Several names share one kind; for example, Byte
    // and Int64 are both TypeKind::Integer and carry no range of their own.
    const std::pair<const char*, TypeKind> basic[] = {
        {"Byte", TypeKind::Integer},    {"Word", TypeKind::Integer},        {"Integer", TypeKind::Integer},
        {"Longint", TypeKind::Integer}, {"Cardinal", TypeKind::Integer},    {"TColor", TypeKind::Integer},
        {"Int64", TypeKind::Integer},   {"Boolean", TypeKind::Boolean},     {"Real", TypeKind::Float},
        {"Single", TypeKind::Float},    {"Double", TypeKind::Float},        {"Extended", TypeKind::Float},
        {"Currency", TypeKind::Float},  {"TDate", TypeKind::Date},          {"TTime", TypeKind::Date},
        {"TDateTime", TypeKind::Date},  {"Char", TypeKind::Char},           {"String", TypeKind::String},
        {"Variant", TypeKind::Variant}, {"Pointer", TypeKind::Variant},     {"Array", TypeKind::Array},
        {"TObject", TypeKind::Class},   {"TfrxComponent", TypeKind::Class},
    };
    for (const auto& [name, kind] : basic)
        addType(QLatin1String(name), kind);
    addConstant(QStringLiteral("True"), Value(true), QStringLiteral("Boolean"));
    addConstant(QStringLiteral("False"), Value(false), QStringLiteral("Boolean"));
    addConstant(QStringLiteral("nil"), Value(0), QStringLiteral("Variant"));
    addConstant(QStringLiteral("Null"), Value(), QStringLiteral("Variant"));
}

Script::~Script() = default;

void Script::addType(const QString& name, TypeKind kind) {
    // The key is lower-cased while TypeInfo keeps the spelling as given. So a registration in any
    // casing replaces an earlier one of the same name.
    m_types.insert(name.toLower(), TypeInfo{name, kind});
}

bool Script::hasType(const QString& name) const {
    return m_types.contains(name.toLower());
}

void Script::addConstant(const QString& name, const Value& value, const QString& typeName) {
    // The type name is accepted but not stored; a constant is only its value.
    Q_UNUSED(typeName);
    m_constants.insert(name.toLower(), value);
}

void Script::addVariable(const QString& name, const QString& typeName, const Value& value) {
    // insert replaces any existing entry, so a repeated call changes both the value and the type.
    m_variables.insert(name.toLower(), Variable{value, typeName});
}

void Script::setVariable(const QString& name, const Value& value) {
    // An existing variable keeps its declared type and only its value changes. Only a name not yet
    // known gets the type "String".
    auto it = m_variables.find(name.toLower());
    if (it != m_variables.end())
        it->value = value;
    else
        m_variables.insert(name.toLower(), Variable{value, QStringLiteral("String")});
}

bool Script::hasVariable(const QString& name) const {
    return m_variables.contains(name.toLower());
}

Value Script::variable(const QString& name) const {
    // value() on a missing key gives a default Variable, so an unknown name reads as an empty
    // Value, and in variableType as an empty type name.
    return m_variables.value(name.toLower()).value;
}

QString Script::variableType(const QString& name) const {
    return m_variables.value(name.toLower()).type;
}

void Script::addObject(const QString& name, std::shared_ptr<ScriptObject> object) {
    m_objects.insert(name.toLower(), std::move(object));
}

void Script::removeObject(const QString& name) {
    m_objects.remove(name.toLower());
}

void Script::addFunction(const QString& declaration, const QString& category, FunctionHandler handler,
                         const QString& description) {
    HostFunction f;
    // The declaration text is parsed first, so a bad declaration throws before anything is stored.
    // The order list gains a key only on its first registration, so a re-registered name keeps its
    // place in functionNames while its entry is replaced.
    f.declaration = FunctionDeclaration::parse(declaration);
    f.upperName = f.declaration.name.toUpper();
    f.category = category;
    f.description = description;
    f.handler = std::move(handler);
    const QString key = f.declaration.name.toLower();
    if (!m_functions.contains(key))
        m_functionOrder.append(key);
    m_functions.insert(key, std::move(f));
}

const HostFunction* Script::function(const QString& name) const {
    auto it = m_functions.constFind(name.toLower());
    // The returned pointer points into m_functions, so a later addFunction that changes the hash
    // may invalidate it.
    return it == m_functions.constEnd() ? nullptr : &*it;
}

QStringList Script::functionNames(const QString& category) const {
    QStringList names;
    for (const QString& key : m_functionOrder) {
        const HostFunction& f = m_functions[key];
        if (f.category == category)
            names.append(f.declaration.name);
    }
    return names;
}

// ---- programs ----

void Script::load(const QString& source) {
    // The new program is compiled and checked aside; the script changes only
    // once it is known to be sound.
    std::shared_ptr<ast::Program> program;
    // The parse, the duplicate check and the name check write only these locals. A failure at this
    // stage therefore leaves every member as it was.
    RoutineTable routines;
    ConstantTable constants;
    try {
        program = ast::parseProgram(source);
        for (const auto& r : program->routines) {
            // All routines, nested ones included, share one table keyed by lower-cased name. So
            // two routines of the same name anywhere in the program are an error.
            if (routines.contains(r->name))
                throw ScriptError(QStringLiteral("Повторне оголошення «%1»").arg(r->text), r->pos,
                                  ScriptError::Kind::Syntax);
            routines.insert(r->name, r);
        }
        for (const auto& [name, expr] : program->constants)
            constants.insert(name, std::shared_ptr<const Expr>(program, expr.get()));
        checkProgram(*program, routines, constants);
    } catch (ScriptError& e) {
        e.locate(source);
        throw;
    }

    // The globals' initial values may call the program's own routines and
    // read its constants, so the program is put in place to compute them. If
    // one of them fails, the previous program and every variable (a routine
    // called from an initial value may have set any of them) come back.
    struct Saved {
        QString source;
        std::shared_ptr<ast::Program> program;
        RoutineTable routines;
        ConstantTable constants;
        QHash<QString, Variable> variables;
    } saved{m_source, m_program, m_routines, m_programConstants, m_variables};
    const auto restore = [&] {
        m_source = std::move(saved.source);
        m_program = std::move(saved.program);
        m_routines = std::move(saved.routines);
        m_programConstants = std::move(saved.constants);
        m_variables = std::move(saved.variables);
        m_expressionCache.clear(); // what an initial value compiled belongs to the new program
    };
    m_source = source;
    m_program = program;
    m_routines = std::move(routines);
    m_programConstants = std::move(constants);
    // Cached expressions were compiled against the previous program's names, so they are dropped.
    m_expressionCache.clear();
    try {
        Entry entry(m_runDepth, m_steps, m_callDepth, m_nesting);
        Frame global;
        PushPop<Frame*> frame(m_frames, &global);
        // Globals are computed in declaration order, and each is inserted before the next is
        // evaluated, so a later initial value can read an earlier global.
        for (const ast::VarDecl& v : program->globals) {
            // An array-typed global is recorded with the type name "Array", whatever its element
            // type. Others keep the lower-cased name from their TypeSpec.
            const QString typeName = v.type.isArray ? QStringLiteral("Array") : v.type.name;
            // Without an initializer the value comes from initialValue. So var n: Integer starts
            // at 0, and a static array is built item by item against the step bound.
            Value value = v.init ? eval(*v.init) : initialValue(v.type);
            m_variables.insert(v.name, Variable{std::move(value), typeName});
        }
    } catch (ScriptError& e) {
        restore();
        e.locate(source);
        throw;
    } catch (...) {
        // Any other exception restores the previous state too before it propagates; only
        // ScriptError gets a location first.
        restore();
        throw;
    }
}

void Script::run() {
    // A program without a main block is not an error; run then does nothing.
    if (!m_program || !m_program->main)
        return;
    Entry entry(m_runDepth, m_steps, m_callDepth, m_nesting);
    Frame global;
    PushPop<Frame*> frame(m_frames, &global);
    const auto program = m_program; // a handler may load another program while this one runs
    try {
        exec(*program->main);
    } catch (ScriptError& e) {
        e.locate(m_source);
        throw;
    }
}

bool Script::hasRoutine(const QString& name) const {
    return m_routines.contains(name.toLower());
}

Value Script::call(const QString& name, std::vector<Value>& args) {
    // Lookup is by lower-cased name, and value() yields a null pointer for an unknown name, which
    // is reported without a position. The local shared_ptr keeps the routine alive for the whole
    // call.
    const auto r = m_routines.value(name.toLower());
    if (!r)
        throw ScriptError(QStringLiteral("Невідома процедура «%1»").arg(name));
    Entry entry(m_runDepth, m_steps, m_callDepth, m_nesting);
    return callRoutine(*r, args, r->pos);
}

Value Script::call(const QString& name, std::initializer_list<Value> args) {
    // The list is copied into a vector because callRoutine writes var parameters back into args.
    // With this overload, those written-back values are not returned to the caller.
    std::vector<Value> v(args);
    return call(name, v);
}

// ---- expressions ----

CompiledExpression Script::compile(const QString& expression) const {
    CompiledExpression c;
    // The source text is kept with the tree so evaluate can locate errors in it. Names are checked
    // against what the script knows at this moment, not at evaluation time.
    c.m_source = expression;
    try {
        c.m_expr = std::shared_ptr<const Expr>(ast::parseExpression(expression));
        checkExpression(*c.m_expr);
    } catch (ScriptError& e) {
        e.locate(expression);
        throw;
    }
    return c;
}

Value Script::evaluate(const CompiledExpression& expression) {
    if (!expression.m_expr)
        throw ScriptError(QStringLiteral("Порожній вираз"));
    return run(*expression.m_expr, expression.m_source);
}

Value Script::evaluate(const QString& expression) {
    // The cache is keyed by exact text, so "a+b" and "a + b" compile separately. Past 2000 entries
    // the cache is emptied all at once, while expr keeps the tree in use alive.
    auto it = m_expressionCache.constFind(expression);
    std::shared_ptr<const Expr> expr;
    if (it != m_expressionCache.constEnd()) {
        expr = *it;
    } else {
        expr = compile(expression).m_expr;
        if (m_expressionCache.size() > 2000)
            m_expressionCache.clear();
        m_expressionCache.insert(expression, expr);
    }
    return run(*expr, expression);
}

Value Script::run(const Expr& e, const QString& source) {
    // Each evaluation gets a fresh, empty global frame, and its errors are located in its own text
    // rather than in the program's source.
    Entry entry(m_runDepth, m_steps, m_callDepth, m_nesting);
    Frame global;
    PushPop<Frame*> frame(m_frames, &global);
    try {
        return eval(e);
    } catch (ScriptError& err) {
        err.locate(source);
        throw;
    }
}

void Script::step(int pos) {
    // Every step adds one to m_steps. With the default maxSteps of 10000000, the 10000001st step
    // throws.
    if (++m_steps > m_limits.maxSteps)
        throw limitError(kTooLong, pos);
}

void Script::chargeSteps(qint64 count) {
    if (count <= 0)
        return;
    // The comparison is written as count > maxSteps - m_steps so that even a huge count cannot
    // overflow qint64. On failure m_steps is pinned at the limit, so the next step() also throws.
    if (count > m_limits.maxSteps - m_steps) {
        m_steps = m_limits.maxSteps;
        throw limitError(kTooLong);
    }
    m_steps += count;
}

// ---- calls ----

Value Script::typecast(const TypeInfo& type, const Value& v, int pos) {
    Q_UNUSED(pos);
    // Integer, Float, Date, Boolean and String conversions go through Value. Variant, Array,
    // Constructor and Class return the value unchanged.
    switch (type.kind) {
    case TypeKind::Integer:
        return Value(v.toInt());
    case TypeKind::Float:
        return Value(v.toFloat());
    case TypeKind::Date:
        return Value::date(v.toFloat());
    case TypeKind::Boolean:
        return Value(v.toBool());
    case TypeKind::String:
        return Value(v.toString());
    case TypeKind::Char:
        // An integer becomes the character with that UTF-16 code; for example, 65 gives "A". Any
        // other value gives its first character, or an empty string when its text is empty.
        if (v.isInteger()) {
            const qint64 code = v.toInt();
            if (code < 0 || code > 0xFFFF)
                throw ScriptError(QStringLiteral("Код символу %1 неможливий").arg(code));
            return Value(QString(QChar(static_cast<char16_t>(code))));
        }
        return Value(v.toString().left(1));
    default:
        return v;
    }
}

Value Script::initialValue(const ast::TypeSpec& type) {
    if (type.isArray) {
        auto a = std::make_shared<ValueArray>();
        // The element type's initial value is kept as defaultItem and is also computed again for
        // each static item below.
        if (type.element)
            a->defaultItem = std::make_shared<Value>(initialValue(*type.element));
        if (type.isStatic) {
            // A local array is made again at every call: its items are work
            // like statements, so a loop over such calls meets the step bound.
            chargeSteps(type.high - type.low + 1);
            // low is stored so that indexes start at the declared lower bound. constInt caps each
            // bound at 1000000000 in magnitude, so the cast to int keeps the value.
            a->low = static_cast<int>(type.low);
            for (qint64 i = type.low; i <= type.high; ++i)
                a->items.push_back(type.element ? initialValue(*type.element) : Value());
        }
        return Value(a);
    }
    // The parser stores type names lower-cased, which matches the m_types keys. An unknown type
    // name gives an empty Value, not an error.
    auto t = m_types.constFind(type.name);
    if (t == m_types.constEnd())
        return Value();
    switch (t->kind) {
    case TypeKind::Integer:
        return Value(qint64(0));
    case TypeKind::Float:
        return Value(0.0);
    case TypeKind::Date:
        return Value::date(0.0);
    case TypeKind::Boolean:
        return Value(false);
    case TypeKind::Char:
    case TypeKind::String:
        return Value(QString());
    case TypeKind::Array:
        return Value::array({});
    default:
        return Value();
    }
}

Value Script::callRoutine(const ast::Routine& r, std::vector<Value>& args, int pos) {
    // The depth is checked before Depth increments it, so with maxCallDepth 256 at most 256
    // routine calls nest. Depth's destructor decrements the count on every exit, including a
    // throw.
    if (m_callDepth >= m_limits.maxCallDepth)
        throw limitError(kTooDeep, pos);
    struct Depth {
        explicit Depth(int& d) : m_d(d) { ++m_d; }
        ~Depth() { --m_d; }
        int& m_d;
    } depth(m_callDepth);
    // Too many arguments fail before a frame is built. Too few is decided per parameter below,
    // since trailing parameters may have default values.
    if (args.size() > r.params.size())
        throw ScriptError(QStringLiteral("Забагато параметрів у виклику «%1»").arg(r.text), pos);

    Frame frame;
    frame.routine = &r;
    // The frame is sized to slotCount, so every slot the parser numbered exists and parameter i
    // sits in slot i.
    frame.values.resize(static_cast<size_t>(r.slotCount));
    try {
        // Default values, locals' initializers and the body are all evaluated with this frame on
        // top of m_frames.
        PushPop<Frame*> push(m_frames, &frame);
        for (size_t i = 0; i < r.params.size(); ++i) {
            if (i < args.size())
                frame.values[i] = args[i];
            else if (r.params[i].defaultValue)
                frame.values[i] = eval(*r.params[i].defaultValue);
            else
                throw ScriptError(QStringLiteral("Замало параметрів у виклику «%1»").arg(r.text), pos);
        }
        if (r.resultSlot >= 0) {
            ast::TypeSpec t;
            // Only the result's type name is recorded. A function returning an array therefore has
            // the name "array", which is registered as TypeKind::Array and starts as an empty
            // array.
            t.name = r.resultType;
            frame.values[static_cast<size_t>(r.resultSlot)] = initialValue(t);
        }
        // Locals are initialised in declaration order after the parameters and the result are set,
        // so an initializer can read them.
        for (const ast::VarDecl& v : r.locals) {
            const int slot = r.slotOf.value(v.name);
            frame.values[static_cast<size_t>(slot)] = v.init ? eval(*v.init) : initialValue(v.type);
        }
        exec(*r.body);
    } catch (ScriptError& e) {
        e.locate(m_source);
        throw;
    }
    // Write-back happens only when the body finished without throwing. It covers only var or out
    // parameters the caller actually passed; a parameter filled from its default has no argument
    // to write to.
    for (size_t i = 0; i < r.params.size() && i < args.size(); ++i)
        if (r.params[i].isVar)
            args[i] = frame.values[i];
    // A procedure has no result slot here and returns an empty Value.
    return r.resultSlot >= 0 ? frame.values[static_cast<size_t>(r.resultSlot)] : Value();
}

Value Script::callHost(const HostFunction& f, std::vector<Value>& args, int pos) {
    const FunctionDeclaration& d = f.declaration;
    // Arguments are counted against the declaration: fewer than requiredCount, or more than it
    // declares, both fail. Missing optional arguments are then filled from the declared defaults,
    // so the handler sees one value per parameter.
    if (static_cast<int>(args.size()) < d.requiredCount())
        throw ScriptError(QStringLiteral("Замало параметрів у виклику «%1»").arg(d.name), pos);
    if (args.size() > d.parameters.size())
        throw ScriptError(QStringLiteral("Забагато параметрів у виклику «%1»").arg(d.name), pos);
    for (size_t i = args.size(); i < d.parameters.size(); ++i)
        args.push_back(d.parameters[i].defaultValue);
    Value result = f.handler(*this, f.upperName, args);
    // The handler's result is dropped for a procedure, so a host procedure yields an empty Value.
    return d.isFunction ? result : Value();
}

} // namespace velta::script
