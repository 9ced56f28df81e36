// Name resolution before a program or an expression runs. A name that means
// nothing, a routine called with the wrong number of arguments, an
// assignment to something that is no variable: these are faults of the text
// itself, so they are found when it compiles, with their place, and not only
// when (or if) the faulty line is reached. Report expressions rely on it:
// Evaluate gives the compiler's message as the value of a text that does
// not compile.
//
// The lookups follow the interpreter's (Script::evalName, evalCall, assign),
// which still check every name as it runs: the host may remove an object
// after a program loaded, and a "with" body is not checked here at all,
// since any name in it may be a property or method of the object, which
// only the running object can answer.

#include "script/ast.h"
#include "script/script.h"

#include <QSet>

#include <variant>

namespace velta::script {

using ast::Expr;
using ast::ExprKind;
using ast::Stmt;

class Script::Checker {
public:
    // globals: the variables of a program being loaded, not yet declared in the script.
    Checker(const Script& script, const RoutineTable& routines, const ConstantTable& constants,
            const std::vector<ast::VarDecl>* globals)
        : m_script(script), m_routines(routines), m_constants(constants) {
        if (globals)
            for (const ast::VarDecl& v : *globals)
                m_globals.insert(v.name);
    }

    void program(const ast::Program& p) {
        Scope global;
        for (const ast::VarDecl& v : p.globals)
            if (v.init)
                expr(*v.init, global);
        for (const auto& c : p.constants)
            expr(*c.second, global);
        for (const auto& r : p.routines)
            routine(*r);
        if (p.main)
            stmt(*p.main, global);
    }

    void expression(const Expr& e) {
        Scope global;
        expr(e, global);
    }

private:
    struct Scope {
        const ast::Routine* routine = nullptr;
        int with = 0;               // "with" bodies around the text being checked
        std::vector<QString> bound; // exception variables of the handlers around it
    };

    static ScriptError fault(const QString& message, int pos) {
        return ScriptError(message, pos, ScriptError::Kind::Syntax);
    }

    bool isVariable(const QString& name, const Scope& s) const {
        if (std::find(s.bound.begin(), s.bound.end(), name) != s.bound.end())
            return true;
        if (s.routine && s.routine->slotOf.contains(name))
            return true;
        return m_globals.contains(name) || m_script.m_variables.contains(name);
    }

    bool isConstant(const QString& name, const Scope& s) const {
        if (s.routine)
            for (const auto& c : s.routine->constants)
                if (c.first == name)
                    return true;
        return m_constants.contains(name) || m_script.m_constants.contains(name);
    }

    static void arity(const ast::Routine& r, size_t given, int pos) {
        if (given > r.params.size())
            throw fault(QStringLiteral("Забагато параметрів у виклику «%1»").arg(r.text), pos);
        for (size_t i = given; i < r.params.size(); ++i)
            if (!r.params[i].defaultValue)
                throw fault(QStringLiteral("Замало параметрів у виклику «%1»").arg(r.text), pos);
    }

    static void arity(const HostFunction& f, size_t given, int pos) {
        const FunctionDeclaration& d = f.declaration;
        if (static_cast<int>(given) < d.requiredCount())
            throw fault(QStringLiteral("Замало параметрів у виклику «%1»").arg(d.name), pos);
        if (given > d.parameters.size())
            throw fault(QStringLiteral("Забагато параметрів у виклику «%1»").arg(d.name), pos);
    }

    void routine(const ast::Routine& r) {
        Scope s;
        s.routine = &r;
        for (const ast::Param& p : r.params)
            if (p.defaultValue)
                expr(*p.defaultValue, s);
        for (const auto& c : r.constants)
            expr(*c.second, s);
        for (const ast::VarDecl& v : r.locals)
            if (v.init)
                expr(*v.init, s);
        stmt(*r.body, s);
    }

    void children(const Expr& e, size_t first, const Scope& s) {
        for (size_t i = first; i < e.children.size(); ++i)
            expr(*e.children[i], s);
    }

    void expr(const Expr& e, const Scope& s) {
        switch (e.kind) {
        case ExprKind::Literal:
        case ExprKind::FieldRef: // <name>: the report's data, asked for as it runs
            return;
        case ExprKind::Name:
            name(e, s);
            return;
        case ExprKind::CallName:
            call(e, s);
            return;
        case ExprKind::CallMember: {
            const Expr& target = e.object();
            const bool raised = target.kind == ExprKind::Name && e.name == QLatin1String("create") &&
                                isExceptionClass(target.name) && !isVariable(target.name, s) &&
                                !m_script.m_objects.contains(target.name);
            if (!raised)
                expr(target, s);
            children(e, 1, s);
            return;
        }
        case ExprKind::Unary:
        case ExprKind::Binary:
        case ExprKind::Member:
        case ExprKind::Index:
        case ExprKind::Set:
        case ExprKind::Range:
            children(e, 0, s);
            return;
        }
    }

    void name(const Expr& e, const Scope& s) {
        if (s.with > 0 || isVariable(e.name, s) || isConstant(e.name, s) ||
            m_script.m_objects.contains(e.name))
            return;
        if (const auto r = m_routines.value(e.name)) {
            arity(*r, 0, e.pos);
            return;
        }
        auto f = m_script.m_functions.constFind(e.name);
        if (f != m_script.m_functions.constEnd()) {
            arity(*f, 0, e.pos);
            return;
        }
        Value ignored;
        if (m_script.m_resolver && m_script.m_resolver(QString(), e.text, ignored))
            return;
        throw fault(QStringLiteral("Невідомий ідентифікатор «%1»").arg(e.text), e.pos);
    }

    void call(const Expr& e, const Scope& s) {
        children(e, 0, s);
        if (s.with > 0)
            return;
        const size_t given = e.children.size();
        const auto r = m_routines.value(e.name);
        if (r) {
            arity(*r, given, e.pos);
            return;
        }
        if (e.name == QLatin1String("iif")) {
            if (given != 3)
                throw fault(QStringLiteral("IIF потребує трьох параметрів"), e.pos);
            return;
        }
        auto f = m_script.m_functions.constFind(e.name);
        if (f != m_script.m_functions.constEnd()) {
            arity(*f, given, e.pos);
            return;
        }
        auto t = m_script.m_types.constFind(e.name);
        if (t != m_script.m_types.constEnd()) {
            if (given != 1)
                throw fault(QStringLiteral("Приведення до типу %1 потребує одного параметра").arg(t->name),
                            e.pos);
            return;
        }
        throw fault(QStringLiteral("Невідома функція «%1»").arg(e.text), e.pos);
    }

    void target(const Expr& e, const Scope& s) {
        switch (e.kind) {
        case ExprKind::Name:
            if (s.with == 0 && !isVariable(e.name, s))
                throw fault(QStringLiteral("Невідома змінна «%1»").arg(e.text), e.pos);
            return;
        case ExprKind::Member:
        case ExprKind::Index:
            children(e, 0, s);
            return;
        default:
            throw fault(QStringLiteral("Присвоїти можна лише змінній або властивості"), e.pos);
        }
    }

    void stmts(const ast::StmtList& list, const Scope& s) {
        for (const auto& st : list)
            stmt(*st, s);
    }

    void optional(const ast::StmtPtr& st, const Scope& s) {
        if (st)
            stmt(*st, s);
    }

    void optional(const ast::ExprPtr& e, const Scope& s) {
        if (e)
            expr(*e, s);
    }

    // The parts of each statement are checked in the order of the text, so
    // that the first fault in it is the one reported.
    void stmt(const Stmt& st, const Scope& s) {
        std::visit([&](const auto& node) { check(node, st.pos, s); }, st.node);
    }

    void check(const ast::Empty&, int, const Scope&) {}
    void check(const ast::Break&, int, const Scope&) {}
    void check(const ast::Continue&, int, const Scope&) {}
    void check(const ast::Block& b, int, const Scope& s) { stmts(b.body, s); }
    void check(const ast::Call& c, int, const Scope& s) { expr(*c.call, s); }
    void check(const ast::Exit& e, int, const Scope& s) { optional(e.result, s); }
    void check(const ast::Raise& r, int, const Scope& s) { optional(r.exception, s); }

    void check(const ast::Assign& a, int, const Scope& s) {
        target(*a.target, s);
        expr(*a.value, s);
    }

    void check(const ast::If& i, int, const Scope& s) {
        expr(*i.condition, s);
        stmt(*i.then, s);
        optional(i.otherwise, s);
    }

    void check(const ast::While& w, int, const Scope& s) {
        expr(*w.condition, s);
        stmt(*w.body, s);
    }

    void check(const ast::Repeat& r, int, const Scope& s) {
        stmts(r.body, s);
        expr(*r.until, s);
    }

    void check(const ast::For& f, int pos, const Scope& s) {
        // The loop variable is looked up as a variable even in a "with" body.
        if (!isVariable(f.variable, s))
            throw fault(QStringLiteral("Невідома змінна «%1»").arg(f.variable), pos);
        expr(*f.from, s);
        expr(*f.to, s);
        stmt(*f.body, s);
    }

    void check(const ast::Case& c, int, const Scope& s) {
        expr(*c.selector, s);
        for (const ast::CaseBranch& b : c.branches) {
            for (const auto& label : b.labels)
                expr(*label, s);
            stmt(*b.body, s);
        }
        optional(c.otherwise, s);
    }

    void check(const ast::With& w, int, const Scope& s) {
        for (const auto& e : w.objects)
            expr(*e, s);
        Scope inner = s;
        ++inner.with;
        stmt(*w.body, inner);
    }

    void check(const ast::TryExcept& t, int, const Scope& s) {
        stmt(*t.body, s);
        for (const ast::ExceptHandler& h : t.handlers) {
            Scope inner = s;
            if (!h.variable.isEmpty())
                inner.bound.push_back(h.variable);
            stmt(*h.body, inner);
        }
        optional(t.otherwise, s);
    }

    void check(const ast::TryFinally& t, int, const Scope& s) {
        stmt(*t.body, s);
        stmt(*t.finally, s);
    }

    const Script& m_script;
    const RoutineTable& m_routines;
    const ConstantTable& m_constants;
    QSet<QString> m_globals;
};

void Script::checkProgram(const ast::Program& program, const RoutineTable& routines,
                          const ConstantTable& constants) const {
    Checker(*this, routines, constants, &program.globals).program(program);
}

void Script::checkExpression(const ast::Expr& expression) const {
    Checker(*this, m_routines, m_programConstants, nullptr).expression(expression);
}

} // namespace velta::script
