// Reading statements: blocks, assignments and calls, the structured
// statements (if, while, repeat, for, case, with, try) and the jumps (exit,
// break, continue, raise).

#include "script/parser.h"

namespace velta::script::ast {
namespace {

// Wraps any statement node kind in a Stmt carrying its source position.
template <typename Node> StmtPtr make(int pos, Node node) {
    auto s = std::make_unique<Stmt>();
    s->pos = pos;
    s->node = std::move(node);
    return s;
}

} // namespace

StmtPtr Parser::block() {
    Nest nest(*this);
    const int pos = m_tok.pos;
    expectWord("begin");
    // The inner list stops at "end" without consuming it; expectWord takes it here.
    Block b = blockUntil("end");
    expectWord("end");
    return make(pos, std::move(b));
}

// Statements separated by ";" up to one of the words that close them, which
// is left for the caller.
void Parser::statementList(StmtList& out, const char* terminator, const char* other) {
    for (;;) {
        // A ";" right before the terminator is allowed, so "a; b; end" and "a; b end" both parse;
        // a statement followed by neither ";" nor a terminator is an error at that token.
        if (isWord(terminator) || (other && isWord(other)))
            return;
        out.push_back(statement());
        if (!acceptSymbol(";")) {
            if (isWord(terminator) || (other && isWord(other)))
                return;
            throw syntaxError(QStringLiteral("Очікується «;»"), m_tok.pos);
        }
    }
}

Block Parser::blockUntil(const char* terminator, const char* other) {
    Block b;
    statementList(b.body, terminator, other);
    return b;
}

StmtPtr Parser::statement() {
    Nest nest(*this);
    const int pos = m_tok.pos;
    // A ";" or closing word where a statement is expected yields an Empty statement, as the
    // then-branch of "if x then else y".
    if (isSymbol(";") || isWord("end") || isWord("until") || isWord("else") || isWord("except") ||
        isWord("finally"))
        return make(pos, Empty{});
    if (isWord("begin"))
        return block();
    if (acceptWord("if")) {
        If s;
        s.condition = expression();
        expectWord("then");
        s.then = statement();
        // An "else" goes to the innermost "if", since the nested statement() sees it first.
        if (acceptWord("else"))
            s.otherwise = statement();
        return make(pos, std::move(s));
    }
    if (acceptWord("while")) {
        While s;
        s.condition = expression();
        expectWord("do");
        s.body = statement();
        return make(pos, std::move(s));
    }
    if (acceptWord("repeat")) {
        Repeat s;
        // A repeat body is a statement list, needing no begin.
        statementList(s.body, "until");
        expectWord("until");
        s.until = expression();
        return make(pos, std::move(s));
    }
    if (acceptWord("for")) {
        For s;
        s.variable = expectIdent().lower;
        expectSymbol(":=");
        s.from = expression();
        // The direction is set only for "downto"; with "to" the For keeps its default.
        if (acceptWord("downto"))
            s.direction = For::Direction::DownTo;
        else
            expectWord("to");
        s.to = expression();
        expectWord("do");
        s.body = statement();
        return make(pos, std::move(s));
    }
    if (acceptWord("case")) {
        Case s;
        s.selector = expression();
        expectWord("of");
        // Branches are separated by ";", and a ";" before "else" or "end" is allowed because the
        // loop tests those words first; a branch without a following ";" ends the list.
        while (!isWord("else") && !isWord("end")) {
            CaseBranch b;
            do {
                ExprPtr label = expression();
                b.labels.push_back(isSymbol("..") ? rangeFrom(std::move(label)) : std::move(label));
            } while (acceptSymbol(","));
            expectSymbol(":");
            b.body = statement();
            s.branches.push_back(std::move(b));
            if (!acceptSymbol(";"))
                break;
        }
        if (acceptWord("else")) {
            const int at = m_tok.pos;
            // The else part is a statement list up to "end", not a single statement.
            s.otherwise = make(at, blockUntil("end"));
        }
        expectWord("end");
        return make(pos, std::move(s));
    }
    if (acceptWord("with")) {
        With s;
        do {
            s.objects.push_back(expression());
        } while (acceptSymbol(","));
        expectWord("do");
        s.body = statement();
        return make(pos, std::move(s));
    }
    if (acceptWord("try")) {
        StmtPtr body = make(pos, blockUntil("except", "finally"));
        // Taken before "except" or "finally" is consumed, so that part is stamped with its own
        // position.
        int after = m_tok.pos; // where the except or finally part begins
        if (acceptWord("except")) {
            TryExcept s;
            s.body = std::move(body);
            if (startsHandler()) {
                exceptHandlers(s.handlers);
                if (!acceptWord("else")) {
                    expectWord("end");
                    return make(pos, std::move(s));
                }
                after = m_tok.pos;
            }
            // With no handlers, the whole except part up to "end" becomes otherwise; with handlers
            // it holds only the statements after "else".
            s.otherwise = make(after, blockUntil("end"));
            expectWord("end");
            return make(pos, std::move(s));
        }
        expectWord("finally");
        TryFinally s;
        s.body = std::move(body);
        s.finally = make(after, blockUntil("end"));
        expectWord("end");
        return make(pos, std::move(s));
    }
    if (acceptWord("raise")) {
        Raise s;
        // With nothing before ";", "end", "else", "until" or the end of input, exception stays
        // empty.
        if (!isSymbol(";") && !isWord("end") && !isWord("else") && !isWord("until") && m_tok.type != Tok::End)
            s.exception = expression();
        return make(pos, std::move(s));
    }
    // "exit", "break" and "continue" pass the reserved-word check, so they are recognized here
    // rather than among the keywords above.
    if (m_tok.type == Tok::Ident && !isReserved(m_tok.lower)) {
        if (acceptWord("exit")) {
            Exit s;
            if (acceptSymbol("(")) { // Exit(value)
                if (!isSymbol(")"))
                    s.result = expression();
                expectSymbol(")");
            }
            return make(pos, std::move(s));
        }
        if (acceptWord("break"))
            return make(pos, Break{});
        if (acceptWord("continue"))
            return make(pos, Continue{});
        ExprPtr target = designator();
        if (acceptSymbol(":=")) {
            Assign s;
            s.target = std::move(target);
            s.value = expression();
            return make(pos, std::move(s));
        }
        // Without ":=" the whole designator is a call statement, so a bare Foo becomes a Call of a
        // Name.
        return make(pos, Call{std::move(target)});
    }
    throw syntaxError(QStringLiteral("Очікується оператор"), m_tok.pos);
}

// "on" opens an exception handler only when "on X do" or "on X: T do"
// follows; otherwise it is an identifier like any other.
bool Parser::startsHandler() {
    // Looks one token past "on" and always restores the token and lexer position; "on := 5" is not
    // a handler because no identifier follows, and a ScriptError raised while looking ahead also
    // means false.
    if (!isWord("on"))
        return false;
    const Token saved = m_tok;
    const int resume = m_lex.position();
    bool handler = false;
    try {
        advance();
        if (m_tok.type == Tok::Ident && !isReserved(m_tok.lower)) {
            advance();
            handler = isSymbol(":") || isWord("do");
        }
    } catch (const ScriptError&) {
    }
    m_lex.seek(resume);
    m_tok = saved;
    return handler;
}

// on [E:] Type do statement; ... up to "else" or "end".
void Parser::exceptHandlers(std::vector<ExceptHandler>& handlers) {
    // "on E: EMath do" sets the variable e and the type emath; the loop ends at a missing ";" or
    // when the token after a ";" is not "on".
    while (isWord("on")) {
        advance();
        ExceptHandler h;
        Token type = expectIdent();
        if (acceptSymbol(":")) {
            h.variable = type.lower;
            type = expectIdent();
        }
        h.type = type.lower;
        h.typeText = type.text;
        expectWord("do");
        h.body = statement();
        handlers.push_back(std::move(h));
        if (!acceptSymbol(";"))
            break;
    }
}

} // namespace velta::script::ast
