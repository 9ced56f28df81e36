#pragma once
// The tokens of the script language: identifiers, numbers (decimal, $hex,
// with fraction and exponent), strings ('it''s' #13#10 joined into one),
// and symbols. Comments ({...}, (*...*), //...) and white space are skipped.
// Used by the parser only.

#include "script/script_error.h"

#include <QString>

namespace velta::script {

// A fault of the text itself, found while it is read.
ScriptError syntaxError(const QString& message, int pos);

enum class Tok { End, Ident, Integer, Float, String, Symbol };

struct Token {
    Tok type = Tok::End;
    int pos = 0;
    QString text;  // symbol text or identifier as written
    QString lower; // identifier lower-cased
    qint64 i = 0;
    double f = 0;
    QString s;
};

class Lexer {
public:
    explicit Lexer(const QString& source) : m_src(source) {}

    const QString& source() const { return m_src; }
    int position() const { return m_pos; }
    // The parser reads a field reference <...> as raw text and goes on
    // after it; it also looks one token ahead and comes back.
    void seek(int pos) { m_pos = pos; }

    // The token at the current position; throws a syntax error for a
    // character no token starts with, an unclosed string or comment, and a
    // number that does not fit.
    Token next();

private:
    void skipSpace();
    Token number(Token& t);
    Token string(Token& t);

    QString m_src;
    int m_pos = 0;
};

// Whether a lower-cased identifier is a word of the language that no name may take.
bool isReserved(const QString& word);

} // namespace velta::script
