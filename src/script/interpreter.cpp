/*
 * Keeps the exception classes a script may raise and catch, and decides whether a handler catches
 * an error by climbing from the error's class through its parents.
 */
#include "script/interpreter.h"

namespace velta::script::runtime {

const QHash<QString, std::pair<QString, QString>>& exceptionClasses() {
    // Built once, on first call; keys are lower-cased so lookups ignore case, while each value
    // keeps the name as written and its parent, which is empty for the root.
    static const QHash<QString, std::pair<QString, QString>> classes = [] {
        QHash<QString, std::pair<QString, QString>> c;
        const char* const table[][2] = {
            {"Exception", ""},           {"EMathError", "Exception"},  {"EZeroDivide", "EMathError"},
            {"EOverflow", "EMathError"}, {"EInvalidOp", "EMathError"}, {"EIntError", "Exception"},
            {"EDivByZero", "EIntError"}, {"ERangeError", "EIntError"}, {"EConvertError", "Exception"},
        };
        for (const auto& row : table)
            c.insert(QString::fromLatin1(row[0]).toLower(),
                     {QString::fromLatin1(row[0]), QString::fromLatin1(row[1])});
        return c;
    }();
    return classes;
}

bool handles(const QString& handlerType, const QString& errorClass) {
    const auto& classes = exceptionClasses();
    QString c = errorClass.toLower();
    // For example, with handlerType "exception" and errorClass EDivByZero, the loop passes
    // einterror and then meets exception. An empty parent ends the walk with false, and the guard
    // caps it at 16 steps.
    for (int guard = 0; !c.isEmpty() && guard < 16; ++guard) {
        if (c == handlerType)
            return true;
        auto it = classes.constFind(c);
        if (it == classes.constEnd())
            return handlerType == QLatin1String("exception"); // a class of its own is still an Exception
        c = it->second.toLower();
    }
    return false;
}

} // namespace velta::script::runtime
