// Running statements. Every statement and every turn of a loop is a step
// against the step bound, and every statement a level against the nesting
// bound, so that no script hangs or exhausts the stack. A statement that
// leaves its block early (exit, break, continue) says so by the Flow it
// returns; errors travel as ScriptError, which try/except and try/finally
// take.

#include "script/interpreter.h"
#include "script/operators.h"

#include <algorithm>
#include <variant>

namespace velta::script {

using ast::ExprKind;
using ast::Stmt;
using namespace runtime;

// Runs one kind of statement; the step and nesting counts and the error's
// place are kept by exec() around it.
struct Script::Runner {
    Script& m_script;
    int m_pos; // where the statement begins

    Flow operator()(const ast::Empty&) const { return Flow::Normal; }
    Flow operator()(const ast::Break&) const { return Flow::Break; }
    Flow operator()(const ast::Continue&) const { return Flow::Continue; }

    Flow operator()(const ast::Block& s) const { return m_script.execBlock(s.body); }

    Flow operator()(const ast::Assign& s) const {
        m_script.assign(*s.target, m_script.eval(*s.value));
        return Flow::Normal;
    }

    Flow operator()(const ast::Call& s) const {
        m_script.eval(*s.call);
        return Flow::Normal;
    }

    Flow operator()(const ast::If& s) const {
        if (m_script.eval(*s.condition).toBool())
            return m_script.exec(*s.then);
        if (s.otherwise)
            return m_script.exec(*s.otherwise);
        return Flow::Normal;
    }

    // A loop ends on break, passes exit on, and takes continue as the end of
    // one turn.
    Flow operator()(const ast::While& s) const {
        while (m_script.eval(*s.condition).toBool()) {
            m_script.step(m_pos);
            const Flow flow = m_script.exec(*s.body);
            if (flow == Flow::Break)
                break;
            if (flow == Flow::Exit)
                return flow;
        }
        return Flow::Normal;
    }

    Flow operator()(const ast::Repeat& s) const {
        for (;;) {
            m_script.step(m_pos);
            const Flow flow = m_script.execBlock(s.body);
            if (flow == Flow::Break)
                break;
            if (flow == Flow::Exit)
                return flow;
            if (m_script.eval(*s.until).toBool())
                break;
        }
        return Flow::Normal;
    }

    // The bounds are evaluated once. The variable is looked up again at
    // every turn, since what the body does (a host function adding a
    // variable, a handler binding its exception variable) may move the place
    // it is kept; and the loop stops on reaching the bound rather than
    // stepping past it, so that a bound at the end of the integer range does
    // not overflow.
    Flow operator()(const ast::For& s) const {
        const bool down = s.direction == ast::For::Direction::DownTo;
        const qint64 from = m_script.eval(*s.from).toInt();
        const qint64 to = m_script.eval(*s.to).toInt();
        if (!m_script.findSlot(s.variable))
            throw ScriptError(QStringLiteral("Невідома змінна «%1»").arg(s.variable), m_pos);
        if (down ? from < to : from > to)
            return Flow::Normal;
        for (qint64 i = from;; down ? --i : ++i) {
            m_script.step(m_pos);
            Value* slot = m_script.findSlot(s.variable);
            if (!slot)
                throw ScriptError(QStringLiteral("Невідома змінна «%1»").arg(s.variable), m_pos);
            *slot = Value(i);
            const Flow flow = m_script.exec(*s.body);
            if (flow == Flow::Break)
                break;
            if (flow == Flow::Exit)
                return flow;
            if (i == to)
                break;
        }
        return Flow::Normal;
    }

    // The first branch with a label that matches runs; labels are evaluated
    // in the order of the text, up to the match.
    Flow operator()(const ast::Case& s) const {
        const Value v = m_script.eval(*s.selector);
        for (const ast::CaseBranch& b : s.branches) {
            for (const auto& label : b.labels) {
                bool match = false;
                if (label->kind == ExprKind::Range) {
                    const Value lo = m_script.eval(label->low());
                    const Value hi = m_script.eval(label->high());
                    int c1 = 0;
                    int c2 = 0;
                    match = compare(v, lo, c1) && compare(v, hi, c2) && c1 >= 0 && c2 <= 0;
                } else {
                    match = equal(v, m_script.eval(*label));
                }
                if (match)
                    return m_script.exec(*b.body);
            }
        }
        if (s.otherwise)
            return m_script.exec(*s.otherwise);
        return Flow::Normal;
    }

    Flow operator()(const ast::With& s) const {
        Frame& f = *m_script.m_frames.back();
        struct Restore {
            std::vector<std::shared_ptr<ScriptObject>>& with;
            size_t size;
            ~Restore() { with.resize(size); }
        } restore{f.with, f.with.size()};
        for (const auto& expr : s.objects) {
            const Value v = m_script.eval(*expr);
            if (!v.isObject())
                throw ScriptError(QStringLiteral("«with» потребує об'єкта"), expr->pos);
            f.with.push_back(v.object());
        }
        return m_script.exec(*s.body);
    }

    Flow operator()(const ast::TryExcept& s) const {
        QString message;
        QString className;
        try {
            return m_script.exec(*s.body);
        } catch (ScriptError& e) {
            // A safety bound ends the run whatever the script says.
            if (e.kind() == ScriptError::Kind::Limit)
                throw;
            message = e.detail();
            className = e.className();
            if (!s.handlers.empty()) {
                const bool handled = std::any_of(s.handlers.begin(), s.handlers.end(),
                                                 [&](const auto& h) { return handles(h.type, className); });
                if (!handled && !s.otherwise)
                    throw;
            }
        }
        m_script.m_lastException = message;
        m_script.m_lastExceptionClass = className;
        for (const ast::ExceptHandler& h : s.handlers) {
            if (!handles(h.type, className))
                continue;
            if (h.variable.isEmpty())
                return m_script.exec(*h.body);
            Frame& f = *m_script.m_frames.back();
            PushPop<std::pair<QString, Value>> bind(
                f.bound, {h.variable, Value(std::make_shared<ExceptionObject>(className, message))});
            return m_script.exec(*h.body);
        }
        return m_script.exec(*s.otherwise);
    }

    // The finally part runs whether the body ends, leaves early or fails; a
    // jump out of the finally part itself wins over the body's.
    Flow operator()(const ast::TryFinally& s) const {
        Flow flow = Flow::Normal;
        try {
            flow = m_script.exec(*s.body);
        } catch (ScriptError&) {
            m_script.exec(*s.finally);
            throw;
        }
        const Flow after = m_script.exec(*s.finally);
        return after != Flow::Normal ? after : flow;
    }

    Flow operator()(const ast::Exit& s) const {
        if (s.result) {
            Frame& f = *m_script.m_frames.back();
            const Value v = m_script.eval(*s.result);
            if (f.routine && f.routine->resultSlot >= 0)
                f.values[static_cast<size_t>(f.routine->resultSlot)] = v;
        }
        return Flow::Exit;
    }

    // "raise;" passes on the error being handled, "raise Exception.Create('...')"
    // raises a new one; any other value is taken as the message.
    Flow operator()(const ast::Raise& s) const {
        QString message = m_script.m_lastException;
        QString className = m_script.m_lastExceptionClass.isEmpty() ? QStringLiteral("Exception")
                                                                    : m_script.m_lastExceptionClass;
        if (s.exception) {
            const Value v = m_script.eval(*s.exception);
            const auto* raised =
                v.isObject() ? dynamic_cast<const ExceptionObject*>(v.object().get()) : nullptr;
            message = raised ? raised->message() : v.toString();
            className = raised ? raised->className() : QStringLiteral("Exception");
        }
        ScriptError error(message, m_pos, ScriptError::Kind::Raised);
        error.setClassName(className);
        throw error;
    }
};

Script::Flow Script::execBlock(const std::vector<std::unique_ptr<Stmt>>& stmts) {
    for (const auto& s : stmts) {
        const Flow flow = exec(*s);
        if (flow != Flow::Normal)
            return flow;
    }
    return Flow::Normal;
}

Script::Flow Script::exec(const Stmt& s) {
    Nesting nesting(m_nesting, m_limits.maxNesting, s.pos);
    step(s.pos);
    try {
        return std::visit(Runner{*this, s.pos}, s.node);
    } catch (ScriptError& err) {
        err.setOffsetIfUnknown(s.pos);
        throw;
    }
}

} // namespace velta::script
