#pragma once
// The syntax tree of an expression, shared by the parser and the
// interpreter. Names are kept lower-cased (the language ignores case) beside
// the text as written, for messages and for the host's objects, which are
// asked by the name as written.

#include "script/value.h"

#include <QString>

#include <memory>
#include <vector>

namespace velta::script::ast {

enum class Op {
    None,
    Add,
    Sub,
    Mul,
    Div,    // "/": always a float
    IntDiv, // div
    Mod,
    And,
    Or,
    Xor,
    Shl,
    Shr,
    Eq,
    Ne,
    Lt,
    Gt,
    Le,
    Ge,
    In,
    Neg,
    Not,
    Plus,
};

// What the children of an expression are depends on its kind: operands,
// then arguments or indices, in the order of the text.
enum class ExprKind {
    Literal,
    Name,       // name
    FieldRef,   // <Dataset."Field"> (name = dataset, text = field) or <Variable> (text only)
    Unary,      // op operand
    Binary,     // left op right
    CallName,   // name(arguments...)
    CallMember, // object.name(arguments...)
    Member,     // object.name
    Index,      // value[indices...]
    Set,        // [items...]
    Range,      // low..high, only inside sets and case labels
};

struct Expr {
    ExprKind kind = ExprKind::Literal;
    Op op = Op::None;
    int pos = 0;
    int depth = 1; // of the tree below, bounded by the parser
    Value literal;
    QString name; // lower-cased
    QString text; // as written
    std::vector<std::unique_ptr<Expr>> children;

    // The children by their roles, for the kinds that have them.
    const Expr& operand() const { return *children[0]; } // Unary
    const Expr& left() const { return *children[0]; }    // Binary
    const Expr& right() const { return *children[1]; }   // Binary
    const Expr& object() const { return *children[0]; }  // Member, CallMember, the value Index indexes
    const Expr& low() const { return *children[0]; }     // Range
    const Expr& high() const { return *children[1]; }    // Range
};
using ExprPtr = std::unique_ptr<Expr>;

} // namespace velta::script::ast
