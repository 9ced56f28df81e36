#pragma once
// The recursive-descent parser of the script language, inside the library
// only: the rest of the program reaches it through parseProgram and
// parseExpression (ast.h). Declarations are read in parser.cpp, statements
// in parse_statement.cpp, expressions in parse_expression.cpp.
//
// Nesting is bounded so that no text, however deep, can exhaust the stack of
// the parser or of the interpreter walking the tree afterwards.

#include "script/ast.h"
#include "script/lexer.h"

#include <memory>
#include <utility>
#include <vector>

namespace velta::script::ast {

class Parser {
public:
    static constexpr int kMaxNesting = 200;            // parentheses, blocks, nested statements
    static constexpr int kMaxExprDepth = 1000;         // operator chains such as 1+1+1+...
    static constexpr qint64 kMaxStaticItems = 1000000; // items of one static array type

    explicit Parser(const QString& source) : m_lex(source) { advance(); }

    std::shared_ptr<Program> program();
    ExprPtr wholeExpression();

private:
    using Constants = std::vector<std::pair<QString, ExprPtr>>;
    using Routines = std::vector<std::shared_ptr<Routine>>;

    // Counts one level of nesting while it lives; throws past the bound.
    struct Nest {
        explicit Nest(Parser& p) : m_p(p) {
            if (++m_p.m_nesting > kMaxNesting)
                throw syntaxError(QStringLiteral("Надто глибоке вкладення у сценарії"), m_p.m_tok.pos);
        }
        ~Nest() { --m_p.m_nesting; }
        Parser& m_p;
    };

    // ---- tokens ----
    void advance() { m_tok = m_lex.next(); }
    bool isWord(const char* w) const { return m_tok.type == Tok::Ident && m_tok.lower == QLatin1String(w); }
    bool isSymbol(const char* s) const { return m_tok.type == Tok::Symbol && m_tok.text == QLatin1String(s); }
    bool acceptSymbol(const char* s);
    bool acceptWord(const char* w);
    void expectSymbol(const char* s);
    void expectWord(const char* w);
    Token expectIdent();
    Token expectMemberName();

    // ---- declarations (parser.cpp) ----
    void declarations(std::vector<VarDecl>& vars, Constants& consts, Routines& routines);
    void varGroup(std::vector<VarDecl>& vars);
    static qint64 staticItems(const TypeSpec& t);
    TypeSpec typeSpec();
    qint64 constInt();
    std::shared_ptr<Routine> routine(Routines& routines);

    // ---- statements (parse_statement.cpp) ----
    StmtPtr block();
    void statementList(StmtList& out, const char* terminator, const char* other = nullptr);
    StmtPtr statement();
    Block blockUntil(const char* terminator, const char* other = nullptr);
    bool startsHandler();
    void exceptHandlers(std::vector<ExceptHandler>& handlers);

    // ---- expressions (parse_expression.cpp) ----
    static ExprPtr binary(Op op, ExprPtr l, ExprPtr r, int pos);
    Op relationalOp() const;
    Op addingOp() const;
    Op multiplyingOp() const;
    ExprPtr expression();
    ExprPtr simpleExpression();
    ExprPtr term();
    ExprPtr unary(Op op, int pos);
    ExprPtr factor();
    ExprPtr setLiteral();
    ExprPtr rangeFrom(ExprPtr low);
    ExprPtr fieldReference();
    ExprPtr designator();
    void arguments(Expr& call);
    ExprPtr postfix(ExprPtr e);

    Lexer m_lex;
    Token m_tok;
    int m_nesting = 0;
};

} // namespace velta::script::ast
