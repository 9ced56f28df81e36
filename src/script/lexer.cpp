/*
 * Turns script text into tokens, one per call to next(). It skips white space and comments, then
 * reads an identifier, a decimal or $hex number, a quoted string joined with # character codes, or
 * a symbol, trying two-character symbols before single ones. Each token and each syntax error
 * carries the offset where it starts. The parser can move the position with seek and go on reading
 * from there.
 */
#include "script/lexer.h"

#include <QStringList>

#include <cmath>

namespace velta::script {

// Tags the error as Kind::Syntax, apart from Raised and Limit errors.
ScriptError syntaxError(const QString& message, int pos) {
    return ScriptError(message, pos, ScriptError::Kind::Syntax);
}

namespace {

// QChar::isLetter accepts any Unicode letter, so identifiers are not limited to ASCII.
bool isIdentStart(QChar c) {
    return c.isLetter() || c == QLatin1Char('_');
}
bool isIdentPart(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

bool isHex(QChar c) {
    return c.isDigit() || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

} // namespace

Token Lexer::next() {
    skipSpace();
    Token t;
    t.pos = m_pos;
    // At the end of the text, this call and every later one give an End token.
    if (m_pos >= m_src.size()) {
        t.type = Tok::End;
        return t;
    }
    const QChar c = m_src.at(m_pos);
    if (isIdentStart(c)) {
        const int start = m_pos;
        while (m_pos < m_src.size() && isIdentPart(m_src.at(m_pos)))
            ++m_pos;
        t.type = Tok::Ident;
        t.text = m_src.mid(start, m_pos - start);
        t.lower = t.text.toLower();
        return t;
    }
    if (c.isDigit())
        return number(t);
    // For example, "$1F" gives 31. A value beyond 64 bits makes toULongLong fail.
    if (c == QLatin1Char('$')) {
        ++m_pos;
        const int start = m_pos;
        while (m_pos < m_src.size() && isHex(m_src.at(m_pos)))
            ++m_pos;
        if (m_pos == start)
            throw syntaxError(QStringLiteral("Очікується шістнадцяткове число"), t.pos);
        bool ok = false;
        const quint64 v = m_src.mid(start, m_pos - start).toULongLong(&ok, 16);
        if (!ok)
            throw syntaxError(QStringLiteral("Число надто велике"), t.pos);
        t.type = Tok::Integer;
        t.i = static_cast<qint64>(v);
        return t;
    }
    // '#' also begins a string, so #13 on its own is a one-character string.
    if (c == QLatin1Char('\'') || c == QLatin1Char('#'))
        return string(t);
    // Symbols, the two-character ones first.
    static const char* two[] = {":=", "<>", "<=", ">=", ".."};
    for (const char* s : two) {
        if (m_src.mid(m_pos, 2) == QLatin1String(s)) {
            m_pos += 2;
            t.type = Tok::Symbol;
            t.text = QLatin1String(s);
            return t;
        }
    }
    if (QStringLiteral("+-*/=<>()[],;:.^@").contains(c)) {
        ++m_pos;
        t.type = Tok::Symbol;
        t.text = c;
        return t;
    }
    throw syntaxError(QStringLiteral("Недопустимий символ «%1»").arg(c), t.pos);
}

void Lexer::skipSpace() {
    while (m_pos < m_src.size()) {
        const QChar c = m_src.at(m_pos);
        if (c.isSpace()) {
            ++m_pos;
        } else if (c == QLatin1Char('/') && m_pos + 1 < m_src.size() &&
                   m_src.at(m_pos + 1) == QLatin1Char('/')) {
            // A // comment runs up to the newline, which is then skipped as space. At the end of
            // the text it simply ends.
            while (m_pos < m_src.size() && m_src.at(m_pos) != QLatin1Char('\n'))
                ++m_pos;
        } else if (c == QLatin1Char('{')) {
            // Brace comments do not nest: the first "}" ends one. So "{ a { b } c }" leaves "c }"
            // to be read as text.
            const int end = m_src.indexOf(QLatin1Char('}'), m_pos + 1);
            if (end < 0)
                throw syntaxError(QStringLiteral("Незакритий коментар"), m_pos);
            m_pos = end + 1;
        } else if (c == QLatin1Char('(') && m_pos + 1 < m_src.size() &&
                   m_src.at(m_pos + 1) == QLatin1Char('*')) {
            const int end = m_src.indexOf(QLatin1String("*)"), m_pos + 2);
            if (end < 0)
                throw syntaxError(QStringLiteral("Незакритий коментар"), m_pos);
            m_pos = end + 2;
        } else {
            break;
        }
    }
}

Token Lexer::number(Token& t) {
    const int start = m_pos;
    while (m_pos < m_src.size() && m_src.at(m_pos).isDigit())
        ++m_pos;
    bool isFloat = false;
    // A dot starts a fraction only when a digit follows. So "1..5" reads as the integer 1 and then
    // "..", and in "1." the dot is left as a symbol.
    if (m_pos + 1 < m_src.size() && m_src.at(m_pos) == QLatin1Char('.') && m_src.at(m_pos + 1).isDigit()) {
        isFloat = true;
        ++m_pos;
        while (m_pos < m_src.size() && m_src.at(m_pos).isDigit())
            ++m_pos;
    }
    // An exponent counts only when digits follow the optional sign. In "2e" the "e" is left to
    // begin an identifier.
    if (m_pos < m_src.size() &&
        (m_src.at(m_pos) == QLatin1Char('e') || m_src.at(m_pos) == QLatin1Char('E'))) {
        int p = m_pos + 1;
        if (p < m_src.size() && (m_src.at(p) == QLatin1Char('+') || m_src.at(p) == QLatin1Char('-')))
            ++p;
        if (p < m_src.size() && m_src.at(p).isDigit()) {
            isFloat = true;
            m_pos = p;
            while (m_pos < m_src.size() && m_src.at(m_pos).isDigit())
                ++m_pos;
        }
    }
    const QString text = m_src.mid(start, m_pos - start);
    bool ok = false;
    // An integer that does not fit qint64 falls back to a double. For example,
    // "9223372036854775808" becomes a Float token.
    if (!isFloat) {
        t.i = text.toLongLong(&ok);
        if (ok) {
            t.type = Tok::Integer;
            return t;
        }
    }
    t.f = text.toDouble(&ok);
    // Text that does not parse or gives an infinite value, such as an exponent too large for a
    // double, is rejected here. The message quotes at most 40 characters.
    if (!ok || !std::isfinite(t.f))
        throw syntaxError(QStringLiteral("Неправильне число «%1»").arg(text.left(40)), t.pos);
    t.type = Tok::Float;
    return t;
}

// 'it''s' #13#10 'next' make one string.
Token Lexer::string(Token& t) {
    QString s;
    // Quoted parts and # codes are joined until some other character comes. So 'a'#9'b' gives a, a
    // tab, then b as one string.
    while (m_pos < m_src.size()) {
        const QChar c = m_src.at(m_pos);
        if (c == QLatin1Char('\'')) {
            ++m_pos;
            for (;;) {
                if (m_pos >= m_src.size())
                    throw syntaxError(QStringLiteral("Незакритий рядок"), t.pos);
                const QChar d = m_src.at(m_pos++);
                if (d == QLatin1Char('\'')) {
                    // Inside a quoted part, two quotes in a row stand for one quote and the part
                    // goes on.
                    if (m_pos < m_src.size() && m_src.at(m_pos) == QLatin1Char('\'')) {
                        s += d;
                        ++m_pos;
                        continue;
                    }
                    break;
                }
                s += d;
            }
        } else if (c == QLatin1Char('#')) {
            const int at = m_pos++;
            int base = 10;
            if (m_pos < m_src.size() && m_src.at(m_pos) == QLatin1Char('$')) {
                base = 16;
                ++m_pos;
            }
            const int start = m_pos;
            while (m_pos < m_src.size() && (base == 16 ? isHex(m_src.at(m_pos)) : m_src.at(m_pos).isDigit()))
                ++m_pos;
            bool ok = false;
            // A "#" with no digits after it leaves empty text, which toUInt rejects. A code above
            // 0xFFFF does not fit one 16-bit QChar and is rejected too. #$0D is the same as #13.
            const uint code = m_src.mid(start, m_pos - start).toUInt(&ok, base);
            if (!ok || code > 0xFFFF)
                throw syntaxError(QStringLiteral("Неправильний код символу"), at);
            s += QChar(static_cast<char16_t>(code));
        } else {
            break;
        }
    }
    t.type = Tok::String;
    t.s = s;
    return t;
}

// Expects the lower-cased form, as in Token::lower, since the list is compared exactly.
bool isReserved(const QString& w) {
    static const QStringList words = {
        QStringLiteral("and"),     QStringLiteral("array"),    QStringLiteral("begin"),
        QStringLiteral("case"),    QStringLiteral("const"),    QStringLiteral("div"),
        QStringLiteral("do"),      QStringLiteral("downto"),   QStringLiteral("else"),
        QStringLiteral("end"),     QStringLiteral("except"),   QStringLiteral("finally"),
        QStringLiteral("for"),     QStringLiteral("function"), QStringLiteral("if"),
        QStringLiteral("in"),      QStringLiteral("mod"),      QStringLiteral("not"),
        QStringLiteral("of"),      QStringLiteral("or"),       QStringLiteral("procedure"),
        QStringLiteral("program"), QStringLiteral("repeat"),   QStringLiteral("shl"),
        QStringLiteral("shr"),     QStringLiteral("then"),     QStringLiteral("to"),
        QStringLiteral("try"),     QStringLiteral("until"),    QStringLiteral("uses"),
        QStringLiteral("var"),     QStringLiteral("while"),    QStringLiteral("with"),
        QStringLiteral("xor"),     QStringLiteral("raise"),    QStringLiteral("type"),
    };
    return words.contains(w);
}

} // namespace velta::script
