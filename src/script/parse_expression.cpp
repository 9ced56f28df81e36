// Reading expressions: operators by their precedence (relations lowest,
// then adding, then multiplying, then unary), literals, sets, field
// references <Dataset."Field">, names with their calls, members and indices.

#include "script/parser.h"

#include <algorithm>

namespace velta::script::ast {

// A Binary node is one deeper than its deeper operand; passing kMaxExprDepth is a syntax error
// reported at the operator.
ExprPtr Parser::binary(Op op, ExprPtr l, ExprPtr r, int pos) {
    auto e = std::make_unique<Expr>();
    e->kind = ExprKind::Binary;
    e->op = op;
    e->pos = pos;
    e->depth = std::max(l->depth, r->depth) + 1;
    if (e->depth > kMaxExprDepth)
        throw syntaxError(QStringLiteral("Вираз надто складний"), pos);
    e->children.push_back(std::move(l));
    e->children.push_back(std::move(r));
    return e;
}

// The lowest precedence level: the six comparison symbols and the word "in"; Op::None means the
// current token does not continue the relation.
Op Parser::relationalOp() const {
    if (m_tok.type == Tok::Symbol) {
        if (m_tok.text == QLatin1String("="))
            return Op::Eq;
        if (m_tok.text == QLatin1String("<>"))
            return Op::Ne;
        if (m_tok.text == QLatin1String("<"))
            return Op::Lt;
        if (m_tok.text == QLatin1String(">"))
            return Op::Gt;
        if (m_tok.text == QLatin1String("<="))
            return Op::Le;
        if (m_tok.text == QLatin1String(">="))
            return Op::Ge;
    }
    if (isWord("in"))
        return Op::In;
    return Op::None;
}

// "or" and "xor" bind like "+" and "-", so a = 1 or b = 2 reads as (a = (1 or b)) = 2, and each
// comparison needs its own parentheses.
Op Parser::addingOp() const {
    if (isSymbol("+"))
        return Op::Add;
    if (isSymbol("-"))
        return Op::Sub;
    if (isWord("or"))
        return Op::Or;
    if (isWord("xor"))
        return Op::Xor;
    return Op::None;
}

// "and" and the shifts bind like "*", tighter than "or" and than any comparison.
Op Parser::multiplyingOp() const {
    if (isSymbol("*"))
        return Op::Mul;
    if (isSymbol("/"))
        return Op::Div;
    if (isWord("div"))
        return Op::IntDiv;
    if (isWord("mod"))
        return Op::Mod;
    if (isWord("and"))
        return Op::And;
    if (isWord("shl"))
        return Op::Shl;
    if (isWord("shr"))
        return Op::Shr;
    return Op::None;
}

ExprPtr Parser::expression() {
    Nest nest(*this);
    ExprPtr left = simpleExpression();
    // The loop builds left-associated nodes, so a < b < c parses as (a < b) < c; the operator's
    // position is read before advance moves past it.
    for (Op op = relationalOp(); op != Op::None; op = relationalOp()) {
        const int pos = m_tok.pos;
        advance();
        left = binary(op, std::move(left), simpleExpression(), pos);
    }
    return left;
}

ExprPtr Parser::simpleExpression() {
    ExprPtr left = term();
    for (Op op = addingOp(); op != Op::None; op = addingOp()) {
        const int pos = m_tok.pos;
        advance();
        // Same left association one level up: a - b + c is (a - b) + c.
        left = binary(op, std::move(left), term(), pos);
    }
    return left;
}

ExprPtr Parser::term() {
    ExprPtr left = factor();
    for (Op op = multiplyingOp(); op != Op::None; op = multiplyingOp()) {
        const int pos = m_tok.pos;
        advance();
        left = binary(op, std::move(left), factor(), pos);
    }
    return left;
}

ExprPtr Parser::unary(Op op, int pos) {
    Nest nest(*this);
    auto e = std::make_unique<Expr>();
    e->kind = ExprKind::Unary;
    e->op = op;
    e->pos = pos;
    // The operand is a factor, not a whole expression, so -a * b is (-a) * b and not x = y is (not
    // x) = y.
    ExprPtr operand = factor();
    e->depth = operand->depth + 1;
    if (e->depth > kMaxExprDepth)
        throw syntaxError(QStringLiteral("Вираз надто складний"), pos);
    e->children.push_back(std::move(operand));
    return e;
}

ExprPtr Parser::factor() {
    const int pos = m_tok.pos;
    if (acceptWord("not"))
        return unary(Op::Not, pos);
    if (acceptSymbol("-"))
        return unary(Op::Neg, pos);
    if (acceptSymbol("+"))
        return unary(Op::Plus, pos);
    // Stores the literal and consumes its token, so the caller resumes at the token after it.
    auto lit = [&](Value v) {
        auto e = std::make_unique<Expr>();
        e->kind = ExprKind::Literal;
        e->pos = pos;
        e->literal = std::move(v);
        advance();
        return e;
    };
    switch (m_tok.type) {
    case Tok::Integer:
        return lit(Value(m_tok.i));
    case Tok::Float:
        return lit(Value(m_tok.f));
    case Tok::String:
        return lit(Value(m_tok.s));
    case Tok::End:
        throw syntaxError(QStringLiteral("Очікується вираз"), pos);
    default:
        break;
    }
    // A parenthesized expression may carry members and indices, as in (a).b[1].
    if (acceptSymbol("(")) {
        Nest nest(*this);
        ExprPtr e = expression();
        expectSymbol(")");
        return postfix(std::move(e));
    }
    // A set literal takes no postfix, so [1, 2][0] is not read as an index.
    if (isSymbol("["))
        return setLiteral();
    // "<" can only open a field reference here, since an operand never starts with a comparison.
    if (isSymbol("<"))
        return postfix(fieldReference());
    // Reserved words cannot be names and fall through to the error below.
    if (m_tok.type == Tok::Ident && !isReserved(m_tok.lower))
        return designator();
    throw syntaxError(QStringLiteral("Очікується вираз"), pos);
}

ExprPtr Parser::setLiteral() {
    Nest nest(*this);
    auto e = std::make_unique<Expr>();
    e->kind = ExprKind::Set;
    e->pos = m_tok.pos;
    expectSymbol("[");
    // An empty set [] is allowed; [1..5, 7] yields two children, a Range and a literal.
    if (!isSymbol("]")) {
        do {
            ExprPtr item = expression();
            e->children.push_back(isSymbol("..") ? rangeFrom(std::move(item)) : std::move(item));
        } while (acceptSymbol(","));
    }
    expectSymbol("]");
    return e;
}

// low..high, of a set or a case label; the current token is the "..".
ExprPtr Parser::rangeFrom(ExprPtr low) {
    auto range = std::make_unique<Expr>();
    range->kind = ExprKind::Range;
    range->pos = m_tok.pos;
    // advance consumes the ".."; the high bound is then read as a full expression.
    advance();
    range->children.push_back(std::move(low));
    range->children.push_back(expression());
    return range;
}

// <Dataset."Field"> or <Variable>: read as raw text up to the closing
// angle bracket, outside double quotes.
ExprPtr Parser::fieldReference() {
    const int start = m_tok.pos;
    const QString& src = m_lex.source();
    // The raw source is scanned from just after "<": a ">" or line break inside double quotes
    // belongs to the name, one outside ends the scan, and only a ">" is accepted as the end.
    int p = start + 1;
    bool quoted = false;
    while (p < src.size()) {
        const QChar c = src.at(p);
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char('>') && !quoted)
            break;
        else if (c == QLatin1Char('\n') && !quoted)
            break;
        ++p;
    }
    if (p >= src.size() || src.at(p) != QLatin1Char('>'))
        throw syntaxError(QStringLiteral("Очікується «>»"), start);
    const QString inner = src.mid(start + 1, p - start - 1).trimmed();
    if (inner.isEmpty())
        throw syntaxError(QStringLiteral("Очікується ім'я поля"), start);
    auto e = std::make_unique<Expr>();
    e->kind = ExprKind::FieldRef;
    e->pos = start;
    const int dot = inner.indexOf(QLatin1String(".\""));
    // For inner Orders."Total", 14 characters long, dot is 6, so name is Orders and text is the 5
    // characters from 8, Total. dot > 0 needs a non-empty dataset part and the size test leaves
    // room for both quotes; anything else, such as <Variable>, keeps all of inner as text with no
    // name.
    if (dot > 0 && inner.endsWith(QLatin1Char('"')) && inner.size() >= dot + 3) {
        e->name = inner.left(dot).trimmed();
        e->text = inner.mid(dot + 2, inner.size() - dot - 3);
    } else {
        e->text = inner;
    }
    // The lexer resumes after the ">", and advance loads the token that follows, since the current
    // token is still the "<".
    m_lex.seek(p + 1);
    advance();
    return e;
}

ExprPtr Parser::designator() {
    Token name = expectIdent();
    auto e = std::make_unique<Expr>();
    e->pos = name.pos;
    // name holds the lowercased spelling for lookup, text the spelling as written.
    e->name = name.lower;
    e->text = name.text;
    if (acceptSymbol("(")) {
        e->kind = ExprKind::CallName;
        arguments(*e);
    } else {
        // An identifier without parentheses stays a Name even when it names a routine.
        e->kind = ExprKind::Name;
    }
    return postfix(std::move(e));
}

void Parser::arguments(Expr& call) {
    Nest nest(*this);
    if (!isSymbol(")")) {
        do {
            ExprPtr arg = expression();
            // A call is one deeper than its deepest argument; the limit is checked only once the
            // ")" is read.
            call.depth = std::max(call.depth, arg->depth + 1);
            call.children.push_back(std::move(arg));
        } while (acceptSymbol(","));
    }
    expectSymbol(")");
    if (call.depth > kMaxExprDepth)
        throw syntaxError(QStringLiteral("Вираз надто складний"), call.pos);
}

ExprPtr Parser::postfix(ExprPtr e) {
    for (;;) {
        const int pos = m_tok.pos;
        // Each member step wraps the expression so far as its first child: a.b(c) yields a
        // CallMember b whose children are a and c.
        if (acceptSymbol(".")) {
            Token member = expectMemberName();
            auto m = std::make_unique<Expr>();
            m->pos = member.pos;
            m->name = member.lower;
            m->text = member.text;
            m->depth = e->depth + 1;
            m->children.push_back(std::move(e));
            if (acceptSymbol("(")) {
                m->kind = ExprKind::CallMember;
                arguments(*m);
            } else {
                m->kind = ExprKind::Member;
            }
            e = std::move(m);
        } else if (acceptSymbol("[")) {
            Nest nest(*this);
            auto ix = std::make_unique<Expr>();
            ix->kind = ExprKind::Index;
            ix->pos = pos;
            ix->depth = e->depth + 1;
            ix->children.push_back(std::move(e));
            // Several indices, as in a[i, j], go into one Index node: the base first, then i and
            // j.
            do {
                ix->children.push_back(expression());
            } while (acceptSymbol(","));
            expectSymbol("]");
            e = std::move(ix);
        } else if (acceptSymbol("^")) {
            // Pointer dereference has no meaning here; objects are references already.
        } else {
            break;
        }
        // Depth is checked after every postfix step, so a long chain of members fails at the step
        // that passes the limit.
        if (e->depth > kMaxExprDepth)
            throw syntaxError(QStringLiteral("Вираз надто складний"), pos);
    }
    return e;
}

} // namespace velta::script::ast
