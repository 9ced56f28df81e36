#pragma once
// The syntax tree of a whole script: declarations of variables, constants
// and routines around the expressions (expression.h) and statements
// (statement.h) they hold; and the parser's two entry points.

#include "script/expression.h"
#include "script/statement.h"

#include <QHash>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace velta::script::ast {

struct TypeSpec {
    QString name; // lower-cased; empty for an array
    bool isArray = false;
    bool isStatic = false;
    qint64 low = 0;
    qint64 high = -1;
    std::shared_ptr<TypeSpec> element;
};

struct VarDecl {
    QString name; // lower-cased
    QString text;
    TypeSpec type;
    ExprPtr init;
    int pos = 0;
};

struct Param {
    QString name; // lower-cased
    QString text;
    QString type; // lower-cased, may be empty
    bool isVar = false;
    ExprPtr defaultValue;
};

struct Routine {
    QString name; // lower-cased
    QString text;
    int pos = 0;
    std::vector<Param> params;
    QString resultType; // empty for a procedure
    bool isFunction = false;
    std::vector<VarDecl> locals;
    std::vector<std::pair<QString, ExprPtr>> constants;
    StmtPtr body;
    // Slots of a call frame: parameters, then Result (functions), then locals.
    QHash<QString, int> slotOf;
    int resultSlot = -1;
    int slotCount = 0;
};

struct Program {
    std::vector<VarDecl> globals;
    std::vector<std::pair<QString, ExprPtr>> constants;
    std::vector<std::shared_ptr<Routine>> routines;
    StmtPtr main; // may be null
};

// Parses a whole script: [program X;] [uses ...;] declarations [begin ... end.]
std::shared_ptr<Program> parseProgram(const QString& source);
// Parses one expression (a formula, a report expression).
ExprPtr parseExpression(const QString& source);

} // namespace velta::script::ast
