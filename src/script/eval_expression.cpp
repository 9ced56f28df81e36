// Evaluating expressions: names (looked up in "with" objects, the frame,
// the globals, constants, host objects, routines, host functions and last
// the host's resolver), calls, members, indices, field references and sets;
// and assignment to the expressions that name a place.

#include "script/interpreter.h"
#include "script/operators.h"

namespace velta::script {

using ast::Expr;
using ast::ExprKind;
using ast::Op;
using namespace runtime;

namespace {

// Only names, members and indices name a place; writeBack uses this to skip var arguments given as
// literals or calls.
bool isLValue(const Expr& e) {
    return e.kind == ExprKind::Name || e.kind == ExprKind::Member || e.kind == ExprKind::Index;
}

} // namespace

// Every evaluation passes through Nesting, which checks the depth against m_limits.maxNesting. An
// error leaving here gets e.pos only if it has no offset yet, so the innermost failing
// expression's position is kept.
Value Script::eval(const Expr& e) {
    Nesting nesting(m_nesting, m_limits.maxNesting, e.pos);
    try {
        switch (e.kind) {
        case ExprKind::Literal:
            return e.literal;
        case ExprKind::Name:
            return evalName(e);
        case ExprKind::FieldRef:
            return evalField(e);
        case ExprKind::Unary:
            return unaryOp(e.op, eval(e.operand()));
        case ExprKind::Binary: {
            if (e.op == Op::And || e.op == Op::Or) {
                // Boolean and/or stop as soon as the answer is known, so that
                // "(n <> 0) and (x / n > 1)" is safe.
                const Value left = eval(e.left());
                // A non-boolean left side gets no short cut; both sides are evaluated and passed
                // to binaryOp.
                if (left.isBoolean()) {
                    if (e.op == Op::And && !left.toBool())
                        return Value(false);
                    if (e.op == Op::Or && left.toBool())
                        return Value(true);
                }
                return binaryOp(e.op, left, eval(e.right()), m_limits);
            }
            // The left side is evaluated before the right, so calls in an expression run in source
            // order.
            const Value left = eval(e.left());
            return binaryOp(e.op, left, eval(e.right()), m_limits);
        }
        case ExprKind::CallName:
        case ExprKind::CallMember:
            return evalCall(e);
        case ExprKind::Member:
            return evalMember(e);
        case ExprKind::Index:
            return evalIndex(e);
        case ExprKind::Set:
            return evalSet(e);
        case ExprKind::Range:
            // evalSet expands ranges itself, so a Range that reaches this point stands outside a
            // set.
            throw ScriptError(QStringLiteral("Діапазон можливий лише у множині"));
        }
    } catch (ScriptError& err) {
        err.setOffsetIfUnknown(e.pos);
        throw;
    }
    return Value();
}

// The lookup order is names bound in the current frame, newest first, then the current routine's
// slots, then globals. Only the current frame is searched, so a routine cannot see its caller's
// locals.
Value* Script::findSlot(const QString& name) {
    Frame& f = *m_frames.back();
    for (auto it = f.bound.rbegin(); it != f.bound.rend(); ++it)
        if (it->first == name)
            return &it->second;
    if (f.routine) {
        auto it = f.routine->slotOf.constFind(name);
        if (it != f.routine->slotOf.constEnd())
            return &f.values[*it];
    }
    auto v = m_variables.find(name);
    if (v != m_variables.end())
        return &v->value;
    return nullptr;
}

// A constant is stored as an expression and evaluated on every read; routine constants come before
// program constants, and program constants before host constants.
Value Script::readConstant(const QString& name, bool& found) {
    found = true;
    Frame& f = *m_frames.back();
    if (f.routine) {
        for (const auto& [cname, expr] : f.routine->constants)
            if (cname == name)
                return eval(*expr);
    }
    auto p = m_programConstants.constFind(name);
    if (p != m_programConstants.constEnd()) {
        // The entry is copied out of the table before it is evaluated, so the evaluation does not
        // run through an iterator into the table.
        const auto keep = *p;
        return eval(*keep);
    }
    auto c = m_constants.constFind(name);
    if (c != m_constants.constEnd())
        return *c;
    found = false;
    return Value();
}

// A bare name is tried in this order: properties and then argument-less methods of the with
// objects, innermost first; variables; constants; host objects; script routines and host
// functions, called with no arguments; and last the resolver, given an empty table name. The with
// objects and the resolver receive e.text, while the script's own tables are searched by e.name.
Value Script::evalName(const Expr& e) {
    Frame& f = *m_frames.back();
    for (auto it = f.with.rbegin(); it != f.with.rend(); ++it) {
        Value v;
        const auto keep = *it;
        if (keep->getProperty(e.text, v))
            return v;
        std::vector<Value> none;
        if (keep->callMethod(e.text, none, v))
            return v;
    }
    if (Value* slot = findSlot(e.name))
        return *slot;
    bool found = false;
    Value c = readConstant(e.name, found);
    if (found)
        return c;
    auto o = m_objects.constFind(e.name);
    if (o != m_objects.constEnd())
        return Value(*o);
    // Writing a routine's name without parentheses calls it, so a parameterless function can be
    // read as a plain name.
    if (const auto r = m_routines.value(e.name)) {
        std::vector<Value> none;
        return callRoutine(*r, none, e.pos);
    }
    auto fn = m_functions.constFind(e.name);
    if (fn != m_functions.constEnd()) {
        std::vector<Value> none;
        // Copied out of the table before the call, for the same reason given in evalCall.
        const HostFunction function = *fn;
        return callHost(function, none, e.pos);
    }
    if (m_resolver) {
        Value v;
        if (m_resolver(QString(), e.text, v))
            return v;
    }
    throw ScriptError(QStringLiteral("Невідомий ідентифікатор «%1»").arg(e.text), e.pos);
}

// The resolver tries first, with the table name and the text. With no table name, the text falls
// back to a global variable looked up in lower case; otherwise the field is unknown.
Value Script::evalField(const Expr& e) {
    if (m_resolver) {
        Value v;
        if (m_resolver(e.name, e.text, v))
            return v;
    }
    if (e.name.isEmpty()) {
        auto v = m_variables.constFind(e.text.toLower());
        if (v != m_variables.constEnd())
            return v->value;
        throw ScriptError(QStringLiteral("Невідома змінна «%1»").arg(e.text), e.pos);
    }
    throw ScriptError(QStringLiteral("Невідоме поле «%1.\"%2\"»").arg(e.name, e.text), e.pos);
}

// A set becomes an array of its members with ranges expanded, so [1, 3..5] gives 1, 3, 4, 5. A
// range with hi < lo adds nothing, and duplicates are kept.
Value Script::evalSet(const Expr& e) {
    std::vector<Value> items;
    for (const auto& child : e.children) {
        if (child->kind == ExprKind::Range) {
            const qint64 lo = eval(child->low()).toInt();
            const qint64 hi = eval(child->high()).toInt();
            // hi - lo must stay below 65536: 1..65536 passes with 65536 members, while 0..65536 is
            // refused.
            if (hi >= lo && hi - lo >= 65536)
                throw ScriptError(QStringLiteral("Діапазон множини надто великий"), child->pos);
            for (qint64 i = lo; i <= hi; ++i)
                items.emplace_back(i);
        } else {
            items.push_back(eval(*child));
        }
    }
    return Value::array(std::move(items));
}

// Evaluates children from index first, left to right; in member calls and indices child 0 is the
// object, so callers pass 1.
void Script::evalArgs(const Expr& call, size_t first, std::vector<Value>& args) {
    args.reserve(call.children.size() - first);
    for (size_t i = first; i < call.children.size(); ++i)
        args.push_back(eval(*call.children[i]));
}

// After a call, argument i goes back to child first + i when parameter i is var and that child
// names a place. The loop stops at the shortest of parameters, arguments and children.
void Script::writeBack(const Expr& call, size_t first, const std::vector<Value>& args,
                       const std::vector<bool>& isVar) {
    for (size_t i = 0; i < isVar.size() && first + i < call.children.size() && i < args.size(); ++i) {
        if (isVar[i] && isLValue(*call.children[first + i]))
            assign(*call.children[first + i], args[i]);
    }
}

Value Script::evalCall(const Expr& e) {
    if (e.kind == ExprKind::CallMember) {
        const Expr& target = e.object();
        // Name.Create, where the name is neither a variable nor a host object, is tried as an
        // exception class. A variable or object of that name takes the ordinary method path
        // instead.
        if (target.kind == ExprKind::Name && e.name == QLatin1String("create") && !findSlot(target.name) &&
            !m_objects.contains(target.name)) {
            // Exception.Create('text') and the like, for raise.
            auto cls = exceptionClasses().constFind(target.name);
            if (cls != exceptionClasses().constEnd()) {
                std::vector<Value> args;
                evalArgs(e, 1, args);
                // The first argument becomes the message; further arguments are evaluated but not
                // used.
                return Value(std::make_shared<ExceptionObject>(
                    cls->first, args.empty() ? QString() : args[0].toString()));
            }
        }
        // The object is evaluated before its arguments.
        const Value base = eval(target);
        std::vector<Value> args;
        evalArgs(e, 1, args);
        if (base.isObject()) {
            Value result;
            const auto object = base.object();
            if (object->callMethod(e.text, args, result))
                return result;
            throw ScriptError(QStringLiteral("Об'єкт %1 не має методу «%2»").arg(object->className(), e.text),
                              e.pos);
        }
        throw ScriptError(QStringLiteral("Метод «%1» можливий лише в об'єкта").arg(e.text), e.pos);
    }

    const auto routine = m_routines.value(e.name);
    // A script routine named iif hides this built-in.
    if (!routine && e.name == QLatin1String("iif")) {
        // Only the branch chosen is evaluated, as templates expect of IIF.
        if (e.children.size() != 3)
            throw ScriptError(QStringLiteral("IIF потребує трьох параметрів"), e.pos);
        return eval(*e.children[0]).toBool() ? eval(*e.children[1]) : eval(*e.children[2]);
    }
    std::vector<Value> args;
    evalArgs(e, 0, args);

    Frame& f = *m_frames.back();
    // A with object's method of the same name takes the call ahead of routines and host functions.
    for (auto it = f.with.rbegin(); it != f.with.rend(); ++it) {
        Value result;
        const auto keep = *it;
        if (keep->callMethod(e.text, args, result))
            return result;
    }
    if (routine) {
        // Var parameters are copied back from args as callRoutine left them.
        Value result = callRoutine(*routine, args, e.pos);
        std::vector<bool> isVar;
        for (const auto& p : routine->params)
            isVar.push_back(p.isVar);
        writeBack(e, 0, args, isVar);
        return result;
    }
    auto fn = m_functions.constFind(e.name);
    if (fn != m_functions.constEnd()) {
        const HostFunction function = *fn; // the handler may register functions
        Value result = callHost(function, args, e.pos);
        std::vector<bool> isVar;
        for (const auto& p : function.declaration.parameters)
            isVar.push_back(p.isVar);
        writeBack(e, 0, args, isVar);
        return result;
    }
    // A type name used as a call, such as Integer(x), casts its single argument.
    auto type = m_types.constFind(e.name);
    if (type != m_types.constEnd()) {
        if (args.size() != 1)
            throw ScriptError(
                QStringLiteral("Приведення до типу %1 потребує одного параметра").arg(type->name), e.pos);
        return typecast(*type, args[0], e.pos);
    }
    throw ScriptError(QStringLiteral("Невідома функція «%1»").arg(e.text), e.pos);
}

// A member is a property or, failing that, a method called with no arguments.
Value Script::evalMember(const Expr& e) {
    const Value base = eval(e.object());
    if (!base.isObject())
        throw ScriptError(QStringLiteral("Властивість «%1» можлива лише в об'єкта").arg(e.text), e.pos);
    const auto object = base.object();
    Value v;
    if (object->getProperty(e.text, v))
        return v;
    std::vector<Value> none;
    if (object->callMethod(e.text, none, v))
        return v;
    throw ScriptError(QStringLiteral("Об'єкт %1 не має властивості «%2»").arg(object->className(), e.text),
                      e.pos);
}

namespace {
// Arrays are indexed from their own low bound: with low 1 and three items, index 1 is item 0 and
// index 4 is out of range. Strings are indexed from 1, and each index yields a one-character
// string.
Value indexValue(const Value& base, const Value& index, int pos) {
    if (base.isArray()) {
        const auto& a = *base.arrayPtr();
        const qint64 i = index.toInt() - a.low;
        if (i < 0 || i >= static_cast<qint64>(a.items.size()))
            throw ScriptError(QStringLiteral("Індекс %1 за межами масиву").arg(index.toInt()), pos);
        return a.items[static_cast<size_t>(i)];
    }
    if (base.isString()) {
        const QString s = base.toString();
        const qint64 i = index.toInt();
        if (i < 1 || i > s.size())
            throw ScriptError(QStringLiteral("Індекс %1 за межами рядка").arg(i), pos);
        return Value(QString(s.at(static_cast<int>(i - 1))));
    }
    throw ScriptError(QStringLiteral("Значення %1 не має індексів").arg(base.kindName()), pos);
}
} // namespace

// Several indices, as in a[i, j], are applied one after another like a[i][j]; an object receives
// them all at once through getIndexed.
Value Script::evalIndex(const Expr& e) {
    Value base = eval(e.object());
    std::vector<Value> indices;
    evalArgs(e, 1, indices);
    if (base.isObject()) {
        Value v;
        const auto object = base.object();
        if (object->getIndexed(indices, v))
            return v;
        throw ScriptError(QStringLiteral("Об'єкт %1 не має індексів").arg(object->className()), e.pos);
    }
    for (const Value& index : indices)
        base = indexValue(base, index, e.pos);
    return base;
}

// The possible targets are a name (a with object's property first, then a variable slot, so
// constants and routines cannot be assigned), a member property, or an indexed place.
void Script::assign(const Expr& target, const Value& value) {
    switch (target.kind) {
    case ExprKind::Name: {
        Frame& f = *m_frames.back();
        for (auto it = f.with.rbegin(); it != f.with.rend(); ++it) {
            const auto keep = *it;
            if (keep->setProperty(target.text, value))
                return;
        }
        if (Value* slot = findSlot(target.name)) {
            *slot = value;
            return;
        }
        throw ScriptError(QStringLiteral("Невідома змінна «%1»").arg(target.text), target.pos);
    }
    case ExprKind::Member: {
        const Value base = eval(target.object());
        if (!base.isObject())
            throw ScriptError(QStringLiteral("Властивість «%1» можлива лише в об'єкта").arg(target.text),
                              target.pos);
        const auto object = base.object();
        if (!object->setProperty(target.text, value))
            throw ScriptError(
                QStringLiteral("Об'єкт %1 не має властивості «%2»").arg(object->className(), target.text),
                target.pos);
        return;
    }
    case ExprKind::Index: {
        Value base = eval(target.object());
        std::vector<Value> indices;
        evalArgs(target, 1, indices);
        if (base.isObject()) {
            const auto object = base.object();
            if (!object->setIndexed(indices, value))
                throw ScriptError(QStringLiteral("Об'єкт %1 не має індексів").arg(object->className()),
                                  target.pos);
            return;
        }
        // Every index but the last selects the value that holds the place; only the last index
        // writes.
        for (size_t i = 0; i + 1 < indices.size(); ++i)
            base = indexValue(base, indices[i], target.pos);
        const Value& last = indices.back();
        // The array is changed only through arrayPtr(); base itself is not assigned back, unlike
        // the string case below.
        if (base.isArray()) {
            auto& a = *base.arrayPtr();
            const qint64 i = last.toInt() - a.low;
            if (i < 0 || i >= static_cast<qint64>(a.items.size()))
                throw ScriptError(QStringLiteral("Індекс %1 за межами масиву").arg(last.toInt()), target.pos);
            a.items[static_cast<size_t>(i)] = value;
            return;
        }
        // A string accepts one index only, and the changed copy is assigned back to the indexed
        // expression. s[2] := 'xy' on 'abc' gives 'axc', since only the first character is used,
        // and an empty value writes a space.
        if (base.isString() && indices.size() == 1) {
            QString s = base.toString();
            const qint64 i = last.toInt();
            if (i < 1 || i > s.size())
                throw ScriptError(QStringLiteral("Індекс %1 за межами рядка").arg(i), target.pos);
            const QString c = value.toString();
            s[static_cast<int>(i - 1)] = c.isEmpty() ? QChar(' ') : c.at(0);
            assign(target.object(), Value(s));
            return;
        }
        throw ScriptError(QStringLiteral("Значення %1 не має індексів").arg(base.kindName()), target.pos);
    }
    default:
        throw ScriptError(QStringLiteral("Присвоїти можна лише змінній або властивості"), target.pos);
    }
}

} // namespace velta::script
