#pragma once
// What the interpreter's parts share inside the library: the call frame, the
// guards that keep the safety bounds, and the exception classes a script can
// raise and catch. The interpreter itself is the Script class: expressions
// are evaluated in eval_expression.cpp, statements run in exec_statement.cpp.

#include "script/ast.h"
#include "script/script.h"

#include <QHash>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace velta::script {

struct Script::Frame {
    const ast::Routine* routine = nullptr;
    std::vector<Value> values;
    std::vector<std::shared_ptr<ScriptObject>> with;
    // The exception variables of the handlers running now (on E: ... do).
    std::vector<std::pair<QString, Value>> bound;
};

namespace runtime {

inline const QString kTooLong = QStringLiteral("Сценарій звіту виконується надто довго");
inline const QString kTooDeep = QStringLiteral("Надто глибока рекурсія у сценарії звіту");

inline ScriptError limitError(const QString& message, int pos = -1) {
    return ScriptError(message, pos, ScriptError::Kind::Limit);
}

// One level of nested evaluation while it lives; past the bound, the
// Limit error.
struct Nesting {
    Nesting(int& counter, int limit, int pos) : m_counter(counter) {
        if (++m_counter > limit) {
            --m_counter;
            throw limitError(kTooDeep, pos);
        }
    }
    ~Nesting() { --m_counter; }
    int& m_counter;
};

// An item on a stack (frames, exception variables) for the guard's scope.
template <typename T> struct PushPop {
    PushPop(std::vector<T>& v, T item) : m_v(v) { m_v.push_back(std::move(item)); }
    ~PushPop() { m_v.pop_back(); }
    std::vector<T>& m_v;
};

// An entry into the script from the host (a run, a call, an expression).
// The outermost one starts the counts of steps, calls and nesting afresh;
// one from inside a host function the script called counts on, so the
// bounds hold for the whole run.
struct Entry {
    Entry(int& runDepth, qint64& steps, int& calls, int& nesting) : m_runDepth(runDepth) {
        if (m_runDepth++ == 0) {
            steps = 0;
            calls = 0;
            nesting = 0;
        }
    }
    ~Entry() { --m_runDepth; }
    int& m_runDepth;
};

// The exception an except handler names (on E: Exception do ... E.Message),
// and what Exception.Create('...') makes for a raise.
class ExceptionObject : public ScriptObject {
public:
    ExceptionObject(QString className, QString message)
        : m_className(std::move(className)), m_message(std::move(message)) {}
    QString className() const override { return m_className; }
    const QString& message() const { return m_message; }
    bool getProperty(const QString& name, Value& result) override {
        if (name.compare(QLatin1String("Message"), Qt::CaseInsensitive) == 0) {
            result = Value(m_message);
            return true;
        }
        if (name.compare(QLatin1String("ClassName"), Qt::CaseInsensitive) == 0) {
            result = Value(m_className);
            return true;
        }
        return false;
    }
    bool setProperty(const QString& name, const Value& value) override {
        if (name.compare(QLatin1String("Message"), Qt::CaseInsensitive) != 0)
            return false;
        m_message = value.toString();
        return true;
    }

private:
    QString m_className;
    QString m_message;
};

// The exception classes a script may name, each with its parent; lower-cased
// name -> (name as written, parent).
const QHash<QString, std::pair<QString, QString>>& exceptionClasses();

// Whether an error of class errorClass is caught by a handler of
// handlerType (lower-cased): by its own class or by one of its parents.
bool handles(const QString& handlerType, const QString& errorClass);

} // namespace runtime
} // namespace velta::script
