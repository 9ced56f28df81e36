#pragma once
// The operators of the language over values, for the interpreter. Each
// throws ScriptError for operands it has no meaning for.

#include "script/expression.h"
#include "script/script.h"
#include "script/value.h"

namespace velta::script::runtime {

// Sign of a compared with b (-1, 0, 1); false when the values have no order.
bool compare(const Value& a, const Value& b, int& result);
// "=" of the language: Null equals only Null, objects and arrays by identity.
bool equal(const Value& a, const Value& b);
// Both operands already evaluated: the interpreter decides itself where and
// or stops early. Strings joined beyond the limits' length are refused.
Value binaryOp(ast::Op op, const Value& a, const Value& b, const Limits& limits);
Value unaryOp(ast::Op op, const Value& v);

} // namespace velta::script::runtime
