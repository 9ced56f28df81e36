// Reading a whole script: the program heading, declarations of variables,
// constants, types and routines, and the parser's entry points. Statements
// and expressions are read in parse_statement.cpp and parse_expression.cpp.

#include "script/parser.h"

#include <algorithm>

namespace velta::script::ast {

std::shared_ptr<Program> Parser::program() {
    auto prog = std::make_shared<Program>();
    if (isWord("program")) {
        advance();
        expectIdent();
        expectSymbol(";");
    }
    if (isWord("uses")) {
        advance();
        for (;;) {
            if (m_tok.type == Tok::String)
                advance();
            else
                expectIdent();
            if (!acceptSymbol(","))
                break;
        }
        expectSymbol(";");
    }
    declarations(prog->globals, prog->constants, prog->routines);
    if (isWord("begin")) {
        prog->main = block();
        if (!acceptSymbol("."))
            acceptSymbol(";");
    }
    if (m_tok.type != Tok::End)
        throw syntaxError(QStringLiteral("Очікується кінець сценарію"), m_tok.pos);
    return prog;
}

ExprPtr Parser::wholeExpression() {
    if (m_tok.type == Tok::End)
        throw syntaxError(QStringLiteral("Порожній вираз"), m_tok.pos);
    ExprPtr e = expression();
    if (m_tok.type != Tok::End)
        throw syntaxError(QStringLiteral("Зайвий текст після виразу"), m_tok.pos);
    return e;
}

bool Parser::acceptSymbol(const char* s) {
    if (!isSymbol(s))
        return false;
    advance();
    return true;
}

bool Parser::acceptWord(const char* w) {
    if (!isWord(w))
        return false;
    advance();
    return true;
}

void Parser::expectSymbol(const char* s) {
    if (!acceptSymbol(s))
        throw syntaxError(QStringLiteral("Очікується «%1»").arg(QLatin1String(s)), m_tok.pos);
}

void Parser::expectWord(const char* w) {
    if (!acceptWord(w))
        throw syntaxError(QStringLiteral("Очікується «%1»").arg(QLatin1String(w)), m_tok.pos);
}

Token Parser::expectIdent() {
    if (m_tok.type != Tok::Ident || isReserved(m_tok.lower))
        throw syntaxError(QStringLiteral("Очікується ідентифікатор"), m_tok.pos);
    Token t = m_tok;
    advance();
    return t;
}

// After a dot any word is a member name, reserved or not.
Token Parser::expectMemberName() {
    if (m_tok.type != Tok::Ident)
        throw syntaxError(QStringLiteral("Очікується ім'я властивості"), m_tok.pos);
    Token t = m_tok;
    advance();
    return t;
}

// Loops over var, const, procedure and function sections in any mix and order. It returns at the
// first token that starts none of them, such as "begin". A var or const section goes on while the
// next token is a non-reserved identifier, so "var a: Integer; b: Integer;" is one section and the
// word "begin" ends it.
void Parser::declarations(std::vector<VarDecl>& vars, Constants& consts, Routines& routines) {
    for (;;) {
        if (acceptWord("var")) {
            do {
                varGroup(vars);
            } while (m_tok.type == Tok::Ident && !isReserved(m_tok.lower));
        } else if (acceptWord("const")) {
            do {
                Token name = expectIdent();
                // A const's type annotation is read for its syntax and then dropped. Only the
                // lower-cased name and the value expression are kept.
                if (acceptSymbol(":"))
                    typeSpec();
                expectSymbol("=");
                consts.emplace_back(name.lower, expression());
                expectSymbol(";");
            } while (m_tok.type == Tok::Ident && !isReserved(m_tok.lower));
        } else if (isWord("procedure") || isWord("function")) {
            // The same routine table is handed down, so a routine declared inside this one is
            // appended before the enclosing routine is.
            routines.push_back(routine(routines));
        } else {
            return;
        }
    }
}

// Reads one "a, b, c: T = init;" group. Every name gets the same TypeSpec and the position of its
// own token. An initializer is moved into the last name only, so in "a, b: Integer = 5;" b starts
// at 5 and a gets its type's initial value.
void Parser::varGroup(std::vector<VarDecl>& vars) {
    std::vector<Token> names;
    names.push_back(expectIdent());
    while (acceptSymbol(","))
        names.push_back(expectIdent());
    TypeSpec type;
    if (acceptSymbol(":"))
        type = typeSpec();
    ExprPtr init;
    if (acceptSymbol("="))
        init = expression();
    expectSymbol(";");
    for (size_t i = 0; i < names.size(); ++i) {
        VarDecl d;
        d.name = names[i].lower;
        d.text = names[i].text;
        d.type = type;
        d.pos = names[i].pos;
        if (init && i + 1 == names.size())
            d.init = std::move(init);
        vars.push_back(std::move(d));
    }
}

// The items a static array declaration makes, nested arrays included.
qint64 Parser::staticItems(const TypeSpec& t) {
    if (!t.isArray || !t.isStatic)
        return 1;
    // Multiplies the element counts down through nested static arrays. For example, array[1..10]
    // of array[0..99] gives 10 * 100 = 1000. A type that is not a static array counts as 1.
    const qint64 inner = t.element ? staticItems(*t.element) : 1;
    const qint64 count = t.high - t.low + 1;
    // Before multiplying, inner is compared with kMaxStaticItems / count. A product past the bound
    // is then reported as kMaxStaticItems + 1 without ever being computed, so it cannot overflow
    // qint64.
    return inner > kMaxStaticItems / std::max<qint64>(count, 1) ? kMaxStaticItems + 1 : count * inner;
}

TypeSpec Parser::typeSpec() {
    // Each call counts one nesting level. Text such as "array of array of ..." nested deeply
    // enough fails with a syntax error before the parser's stack grows without bound.
    Nest nest(*this);
    TypeSpec t;
    if (acceptWord("array")) {
        t.isArray = true;
        if (acceptSymbol("[")) {
            t.isStatic = true;
            t.low = constInt();
            expectSymbol("..");
            t.high = constInt();
            // Both bounds are constant integers, and the span is checked against kMaxStaticItems.
            // So [1..1000000] (span 999999) passes, while [0..1000000] (1000001 items) fails.
            if (t.high < t.low || t.high - t.low >= kMaxStaticItems)
                throw syntaxError(QStringLiteral("Неправильні межі масиву"), m_tok.pos);
            // array[a..b, c..d] of T is an array of arrays.
            if (acceptSymbol(",")) {
                TypeSpec inner;
                inner.isArray = true;
                inner.isStatic = true;
                inner.low = constInt();
                expectSymbol("..");
                inner.high = constInt();
                // The second dimension is checked alone and then multiplied by the first. For
                // example, [1..1000, 1..1001] is 1001000 items and is rejected.
                if (inner.high < inner.low || inner.high - inner.low >= kMaxStaticItems ||
                    (inner.high - inner.low + 1) * (t.high - t.low + 1) > kMaxStaticItems)
                    throw syntaxError(QStringLiteral("Неправильні межі масиву"), m_tok.pos);
                expectSymbol("]");
                expectWord("of");
                // The type after "of" becomes the inner array's element, and the outer array holds
                // the inner one. So array[a..b, c..d] of T gets the same shape as array[a..b] of
                // array[c..d] of T.
                inner.element = std::make_shared<TypeSpec>(typeSpec());
                t.element = std::make_shared<TypeSpec>(inner);
                return t;
            }
            expectSymbol("]");
        }
        expectWord("of");
        // "array of const" gets an element type named "variant", which initialValue looks up like
        // any other type name.
        if (acceptWord("const")) {
            t.element = std::make_shared<TypeSpec>();
            t.element->name = QStringLiteral("variant");
        } else {
            // The position is taken before the element type is read, so a size error points at
            // where the element type begins.
            const int pos = m_tok.pos;
            t.element = std::make_shared<TypeSpec>(typeSpec());
            // array[..] of array[..] of ... is bounded as a whole, as array[.., ..] is.
            if (t.isStatic && staticItems(t) > kMaxStaticItems)
                throw syntaxError(QStringLiteral("Неправильні межі масиву"), pos);
        }
        return t;
    }
    Token name = expectIdent();
    t.name = name.lower;
    while (acceptSymbol(".")) // Unit.Type
        t.name = expectMemberName().lower;
    if (acceptSymbol("[")) { // String[20]
        // A length suffix such as String[20] is read and discarded, leaving the plain type name.
        constInt();
        expectSymbol("]");
    }
    return t;
}

qint64 Parser::constInt() {
    // Reads an optionally negated integer literal whose magnitude is capped at 1000000000. That
    // cap keeps the spans and the two-dimension product checked in typeSpec well inside qint64.
    bool negative = acceptSymbol("-");
    if (m_tok.type != Tok::Integer)
        throw syntaxError(QStringLiteral("Очікується ціле число"), m_tok.pos);
    const qint64 v = m_tok.i;
    advance();
    if (v > 1000000000)
        throw syntaxError(QStringLiteral("Число надто велике"), m_tok.pos);
    return negative ? -v : v;
}

std::shared_ptr<Routine> Parser::routine(Routines& routines) {
    Nest nest(*this);
    auto r = std::make_shared<Routine>();
    // isFunction is taken from the keyword before advance() moves past it.
    r->isFunction = isWord("function");
    advance();
    Token name = expectIdent();
    r->name = name.lower;
    r->text = name.text;
    r->pos = name.pos;
    if (acceptSymbol("(")) {
        if (!isSymbol(")")) {
            do {
                // A "var" or "out" parameter is marked isVar, and callRoutine copies its final
                // value back into the caller's argument. A "const" parameter or one with no
                // keyword is not marked.
                bool isVar = false;
                if (acceptWord("var"))
                    isVar = true;
                else if (acceptWord("const"))
                    isVar = false;
                else if (isWord("out")) {
                    advance();
                    isVar = true;
                }
                std::vector<Token> names;
                names.push_back(expectIdent());
                while (acceptSymbol(","))
                    names.push_back(expectIdent());
                QString type;
                if (acceptSymbol(":")) {
                    const TypeSpec t = typeSpec();
                    // Only a type name string is kept for a parameter. Every array type is
                    // recorded as "array", and its bounds are not kept.
                    type = t.isArray ? QStringLiteral("array") : t.name;
                }
                ExprPtr def;
                if (acceptSymbol("="))
                    def = expression();
                for (size_t i = 0; i < names.size(); ++i) {
                    Param p;
                    p.name = names[i].lower;
                    p.text = names[i].text;
                    p.type = type;
                    p.isVar = isVar;
                    if (def && i + 1 == names.size())
                        p.defaultValue = std::move(def);
                    r->params.push_back(std::move(p));
                }
            } while (acceptSymbol(";"));
        }
        expectSymbol(")");
    }
    if (r->isFunction) {
        expectSymbol(":");
        const TypeSpec t = typeSpec();
        r->resultType = t.isArray ? QStringLiteral("array") : t.name;
    }
    expectSymbol(";");
    // Nested routines are kept with the others: scripts do not rely on
    // their scoping and the names stay unique within a template.
    declarations(r->locals, r->constants, routines);
    r->body = block();
    expectSymbol(";");

    // Slots are numbered parameters first, then the result, then locals. For function F(a, b):
    // Integer with a local x: a=0, b=1, both "result" and "f" map to 2, x=3, and slotCount=4.
    // callRoutine relies on parameter i being slot i.
    int slot = 0;
    for (const Param& p : r->params) {
        if (r->slotOf.contains(p.name))
            throw syntaxError(QStringLiteral("Повторне оголошення «%1»").arg(p.text), name.pos);
        r->slotOf.insert(p.name, slot++);
    }
    if (r->isFunction) {
        r->resultSlot = slot++;
        r->slotOf.insert(QStringLiteral("result"), r->resultSlot);
        // The routine's own name becomes another name for the result slot, unless a parameter
        // already uses that name.
        if (!r->slotOf.contains(r->name))
            r->slotOf.insert(r->name, r->resultSlot);
    }
    for (const VarDecl& v : r->locals) {
        // A local may not repeat a parameter or an earlier local. The one allowed clash is a name
        // already mapped to the result slot; that local then takes the name over with a slot of
        // its own.
        if (r->slotOf.contains(v.name) && r->slotOf.value(v.name) != r->resultSlot)
            throw syntaxError(QStringLiteral("Повторне оголошення «%1»").arg(v.text), v.pos);
        r->slotOf.insert(v.name, slot++);
    }
    r->slotCount = slot;
    return r;
}

std::shared_ptr<Program> parseProgram(const QString& source) {
    // Each call builds a fresh Parser over the source, so no parser state carries from one parse
    // to the next.
    return Parser(source).program();
}

ExprPtr parseExpression(const QString& source) {
    return Parser(source).wholeExpression();
}

} // namespace velta::script::ast
