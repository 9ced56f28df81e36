#pragma once
// The syntax tree of a statement: one small struct per kind of statement,
// with its parts named, held in a variant. Parts that the text may leave
// out are null pointers, as said beside each.

#include "script/expression.h"

#include <QString>

#include <memory>
#include <variant>
#include <vector>

namespace velta::script::ast {

struct Stmt;
using StmtPtr = std::unique_ptr<Stmt>;
using StmtList = std::vector<StmtPtr>;

struct Empty {};

// begin ... end
struct Block {
    StmtList body;
};

// target := value
struct Assign {
    ExprPtr target;
    ExprPtr value;
};

// A procedure or method called for its effect: Memo1.Clear; Inc(i).
struct Call {
    ExprPtr call;
};

struct If {
    ExprPtr condition;
    StmtPtr then;
    StmtPtr otherwise; // null without "else"
};

struct While {
    ExprPtr condition;
    StmtPtr body;
};

// repeat body until condition: the body runs at least once.
struct Repeat {
    StmtList body;
    ExprPtr until;
};

struct For {
    enum class Direction { To, DownTo };
    QString variable; // lower-cased
    ExprPtr from;
    ExprPtr to;
    Direction direction = Direction::To;
    StmtPtr body;
};

struct CaseBranch {
    std::vector<ExprPtr> labels; // values, or Range expressions
    StmtPtr body;
};

struct Case {
    ExprPtr selector;
    std::vector<CaseBranch> branches;
    StmtPtr otherwise; // a Block; null without "else"
};

// with A, B do body: names in the body are first asked of B, then of A.
struct With {
    std::vector<ExprPtr> objects;
    StmtPtr body;
};

// on E: EZeroDivide do ... of an except part.
struct ExceptHandler {
    QString variable; // lower-cased; empty when not named
    QString type;     // lower-cased
    QString typeText;
    StmtPtr body;
};

// try body except handlers [else otherwise] end, or try body except otherwise end.
struct TryExcept {
    StmtPtr body;
    std::vector<ExceptHandler> handlers;
    // A Block: the statements of a plain except part, or the "else" after
    // handlers; null when there are handlers and no "else", so an error none
    // of them takes goes on.
    StmtPtr otherwise;
};

struct TryFinally {
    StmtPtr body;
    StmtPtr finally; // a Block
};

// Exit, or Exit(value) which sets a function's result first.
struct Exit {
    ExprPtr result; // null without a value
};

struct Break {};
struct Continue {};

// raise passes on the error being handled; raise X raises X.
struct Raise {
    ExprPtr exception; // null for the bare "raise"
};

struct Stmt {
    int pos = 0;
    std::variant<Empty, Block, Assign, Call, If, While, Repeat, For, Case, With, TryExcept, TryFinally, Exit,
                 Break, Continue, Raise>
        node;
};

} // namespace velta::script::ast
