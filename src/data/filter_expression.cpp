/*
 * Evaluates the dataset filter language in three stages. tokenize() cuts the text into tokens.
 * Parser builds a Node tree by recursive descent, with Or binding loosest, then And, then Not,
 * then a bracket or a single comparison. matches() walks that tree and asks the caller's lookup
 * for each field value. compareValues() gives the ordering that Compare nodes use, and other code
 * can call it too.
 */
#include "data/filter_expression.h"

#include "core/variant_value.h"

#include <QDate>
#include <QDateTime>

#include <stdexcept>
#include <vector>

namespace velta::data {

namespace {

enum class Op { Eq, Ne, Lt, Gt, Le, Ge };

// Booleans take part in comparisons as the numbers 0 and 1.
bool isNumeric(const QVariant& v) {
    // IsNumber is widened with Bool, so True and False take the numeric path as 1 and 0.
    return core::IsNumber(v) || v.typeId() == QMetaType::Bool;
}

bool isDate(const QVariant& v) {
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}

// A QDateTime is used as it is and a QDate becomes midnight of that day. A text is tried against
// each format in turn and the first valid parse wins. Because fromString must match the whole
// text, a text with a time fails the three date-only formats and is read by one of the last two.
// When nothing fits, ok is set to false and an invalid value is returned.
QDateTime toDateTime(const QVariant& v, bool& ok) {
    ok = true;
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    const QString text = v.toString().trimmed();
    for (const char* format :
         {"dd.MM.yyyy", "d.M.yyyy", "yyyy-MM-dd", "dd.MM.yyyy hh:mm:ss", "yyyy-MM-dd hh:mm:ss"}) {
        const QDateTime dt = QDateTime::fromString(text, QString::fromLatin1(format));
        if (dt.isValid())
            return dt;
    }
    ok = false;
    return {};
}

// Numbers and booleans convert directly. A text is trimmed and its comma turned into a point, so "
// 2,5 " gives 2.5, while "abc" leaves ok false.
double toNumber(const QVariant& v, bool& ok) {
    if (isNumeric(v)) {
        ok = true;
        return v.toDouble();
    }
    QString text = v.toString().trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return text.toDouble(&ok);
}

// Needs only operator< on T, which both QDateTime and double provide.
template <typename T> int order(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

// The kinds are tried in a fixed order: date if either side is a date, else number if either side
// is numeric, else text. For example, the number 12 against the text '12' takes the numeric path
// and gives 0, while 12 against 'abc' gives 2. A date against a text that fits none of the formats
// also gives 2.
int compareValues(const QVariant& a, const QVariant& b, bool caseInsensitive) {
    if (a.isNull() || b.isNull() || !a.isValid() || !b.isValid())
        return 2;
    if (isDate(a) || isDate(b)) {
        bool okA = false;
        bool okB = false;
        const QDateTime da = toDateTime(a, okA);
        const QDateTime db = toDateTime(b, okB);
        if (!okA || !okB)
            return 2;
        return order(da, db);
    }
    if (isNumeric(a) || isNumeric(b)) {
        bool okA = false;
        bool okB = false;
        const double na = toNumber(a, okA);
        const double nb = toNumber(b, okB);
        if (!okA || !okB)
            return 2;
        return order(na, nb);
    }
    // QString::compare returns any sign-carrying int, so it is squeezed to -1, 0 or 1 to match the
    // other paths.
    const int c = QString::compare(a.toString(), b.toString(),
                                   caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

struct FilterExpression::Node {
    // And and Or hold every operand of a chain, so that a long list of
    // alternatives is a loop, not a tree as deep as the list is long. Not
    // holds its operand as the only child.
    enum Kind { And, Or, Not, Compare } kind = Compare;
    std::vector<std::unique_ptr<Node>> children;
    QString field;
    Op op = Op::Eq;
    QVariant constant; // a null QVariant stands for Null

    // Recurses only into brackets and Not, whose depth the parser bounds.
    bool eval(const FieldLookup& lookup) const {
        switch (kind) {
        case And:
            for (const auto& c : children)
                if (!c->eval(lookup))
                    return false;
            return true;
        case Or:
            for (const auto& c : children)
                if (c->eval(lookup))
                    return true;
            return false;
        case Not:
            return !children.front()->eval(lookup);
        case Compare:
            break;
        }
        // A field missing from the record is an error rather than a false match, so a misspelled
        // name is noticed.
        QVariant value;
        if (!lookup(field, value))
            throw std::runtime_error(QStringLiteral("Поле \"%1\" не знайдено").arg(field).toStdString());
        // An empty string counts as empty too, so "Name = Null" holds for a blank text field.
        const bool empty = value.isNull() || !value.isValid() ||
                           (value.typeId() == QMetaType::QString && value.toString().isEmpty());
        // Against Null only = and <> have meaning; <, >, <= and >= are false whatever the value.
        if (constant.isNull()) {
            if (op == Op::Eq)
                return empty;
            if (op == Op::Ne)
                return !empty;
            return false;
        }
        const int c = compareValues(value, constant, true);
        // Unorderable values fail every operator, <> included. So "Area <> 5" is false when Area
        // is empty or holds a text that is not a number.
        if (c == 2)
            return false;
        switch (op) {
        case Op::Eq:
            return c == 0;
        case Op::Ne:
            return c != 0;
        case Op::Lt:
            return c < 0;
        case Op::Gt:
            return c > 0;
        case Op::Le:
            return c <= 0;
        case Op::Ge:
            return c >= 0;
        }
        return false;
    }
};

namespace {

// pos is the token's index in the source; error messages show it one-based.
struct Token {
    enum Kind { Ident, Number, Text, Oper, LParen, RParen, End } kind = End;
    QString text;
    int pos = 0;
};

// The text is quoted in the message; a long one (a generated list of
// alternatives can run to hundreds of kilobytes) is cut, the position says
// where the fault is.
QString quoted(const QString& source) {
    // Only the first 200 characters are quoted, followed by an ellipsis.
    constexpr int shown = 200;
    return source.size() <= shown ? source : source.left(shown) + QStringLiteral("…");
}

[[noreturn]] void fail(const QString& source, int pos, const QString& what) {
    // One arg() call for all three, so a '%1' in the user's text stays text.
    throw std::runtime_error(QStringLiteral("Помилка у виразі фільтра \"%1\" (позиція %2): %3")
                                 .arg(quoted(source), QString::number(pos + 1), what)
                                 .toStdString());
}

// An End token at position n always closes the list. peek() therefore stops at it, and every rule
// that takes one token too many fails on it before m_pos can run past the vector.
std::vector<Token> tokenize(const QString& s) {
    std::vector<Token> out;
    int i = 0;
    const int n = int(s.size());
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Token t;
        t.pos = i;
        if (c == QLatin1Char('(') || c == QLatin1Char(')')) {
            t.kind = c == QLatin1Char('(') ? Token::LParen : Token::RParen;
            ++i;
        } else if (c == QLatin1Char('\'')) {
            t.kind = Token::Text;
            ++i;
            bool closed = false;
            while (i < n) {
                if (s[i] == QLatin1Char('\'')) {
                    if (i + 1 < n && s[i + 1] == QLatin1Char('\'')) {
                        t.text += QLatin1Char('\'');
                        i += 2;
                        continue;
                    }
                    closed = true;
                    ++i;
                    break;
                }
                t.text += s[i++];
            }
            if (!closed)
                fail(s, t.pos, QStringLiteral("текст без закриваючої лапки"));
        } else if (c == QLatin1Char('"')) {
            t.kind = Token::Ident;
            ++i;
            while (i < n && s[i] != QLatin1Char('"'))
                t.text += s[i++];
            if (i >= n)
                fail(s, t.pos, QStringLiteral("ім'я поля без закриваючої лапки"));
            ++i;
        } else if (c.isDigit() ||
                   ((c == QLatin1Char('-') || c == QLatin1Char('+')) && i + 1 < n && s[i + 1].isDigit())) {
            t.kind = Token::Number;
            t.text += c;
            ++i;
            while (i < n && (s[i].isDigit() || s[i] == QLatin1Char('.') || s[i] == QLatin1Char(',')))
                t.text += s[i++];
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            t.kind = Token::Ident;
            while (i < n && (s[i].isLetterOrNumber() || s[i] == QLatin1Char('_') || s[i] == QLatin1Char('.')))
                t.text += s[i++];
        } else if (c == QLatin1Char('=') || c == QLatin1Char('<') || c == QLatin1Char('>')) {
            t.kind = Token::Oper;
            t.text += c;
            ++i;
            if (i < n && c != QLatin1Char('=') &&
                (s[i] == QLatin1Char('=') || (c == QLatin1Char('<') && s[i] == QLatin1Char('>'))))
                t.text += s[i++];
        } else {
            fail(s, i, QStringLiteral("незрозумілий знак '%1'").arg(c));
        }
        out.push_back(t);
    }
    Token end;
    end.pos = n;
    out.push_back(end);
    return out;
}

bool isKeyword(const Token& t, const char* word) {
    return t.kind == Token::Ident && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

class Parser {
public:
    // The whole text is tokenized up front, so a lexical error is thrown before any parsing
    // starts.
    Parser(const QString& source) : m_source(source), m_tokens(tokenize(source)) {}

    // After the top-level Or, anything left over other than End is an error, for instance an
    // unmatched ")".
    std::unique_ptr<FilterExpression::Node> parseAll() {
        auto node = parseOr();
        if (peek().kind != Token::End)
            fail(m_source, peek().pos, QStringLiteral("зайвий текст \"%1\"").arg(peek().text));
        return node;
    }

private:
    using NodePtr = std::unique_ptr<FilterExpression::Node>;
    const Token& peek() const { return m_tokens[m_pos]; }
    const Token& take() { return m_tokens[m_pos++]; }

    // A single operand is returned as it is, so "a = 1" yields a bare Compare node and never an
    // And or Or with one child.
    NodePtr chain(FilterExpression::Node::Kind kind, std::vector<NodePtr> operands) {
        if (operands.size() == 1)
            return std::move(operands.front());
        auto node = std::make_unique<FilterExpression::Node>();
        node->kind = kind;
        node->children = std::move(operands);
        return node;
    }

    // Brackets and Not nest by recursion; beyond this depth the text is
    // refused instead of running the stack out.
    void enter(const Token& at) {
        // Callers decrement m_depth after the nested part is parsed. On failure the exception
        // abandons the parser, so the counter needs no restoring.
        if (++m_depth > FilterExpression::maxDepth)
            fail(m_source, at.pos,
                 QStringLiteral("вкладеність дужок і Not глибша за %1 рівнів")
                     .arg(FilterExpression::maxDepth));
    }

    // Because And is parsed inside each Or operand, "a = 1 Or b = 2 And c = 3" becomes Or[a,
    // And[b, c]].
    NodePtr parseOr() {
        std::vector<NodePtr> operands;
        operands.push_back(parseAnd());
        while (isKeyword(peek(), "or")) {
            take();
            operands.push_back(parseAnd());
        }
        return chain(FilterExpression::Node::Or, std::move(operands));
    }
    NodePtr parseAnd() {
        std::vector<NodePtr> operands;
        operands.push_back(parseNot());
        while (isKeyword(peek(), "and")) {
            take();
            operands.push_back(parseNot());
        }
        return chain(FilterExpression::Node::And, std::move(operands));
    }
    // Not applies to the next Not or primary only, so "Not a = 1 And b = 2" negates just the first
    // comparison. Each stacked Not counts toward maxDepth.
    NodePtr parseNot() {
        if (isKeyword(peek(), "not")) {
            enter(take());
            auto node = std::make_unique<FilterExpression::Node>();
            node->kind = FilterExpression::Node::Not;
            node->children.push_back(parseNot());
            --m_depth;
            return node;
        }
        return parsePrimary();
    }
    NodePtr parsePrimary() {
        if (peek().kind == Token::LParen) {
            enter(take());
            auto node = parseOr();
            if (peek().kind != Token::RParen)
                fail(m_source, peek().pos, QStringLiteral("очікується \")\""));
            take();
            --m_depth;
            return node;
        }
        // A field name must be an identifier other than And, Or or Null; the keywords True and
        // False are not excluded here.
        const Token field = take();
        if (field.kind != Token::Ident || isKeyword(field, "and") || isKeyword(field, "or") ||
            isKeyword(field, "null"))
            fail(m_source, field.pos, QStringLiteral("очікується ім'я поля"));
        const Token oper = take();
        if (oper.kind != Token::Oper)
            fail(m_source, oper.pos, QStringLiteral("очікується знак порівняння"));
        auto node = std::make_unique<FilterExpression::Node>();
        node->field = field.text;
        const QString& o = oper.text;
        // The fallback Ge covers ">=", the only text left among the six the tokenizer can produce.
        node->op = o == QLatin1String("=")    ? Op::Eq
                   : o == QLatin1String("<>") ? Op::Ne
                   : o == QLatin1String("<")  ? Op::Lt
                   : o == QLatin1String(">")  ? Op::Gt
                   : o == QLatin1String("<=") ? Op::Le
                                              : Op::Ge;
        const Token value = take();
        if (value.kind == Token::Text) {
            node->constant = value.text;
        } else if (value.kind == Token::Number) {
            // The comma is turned into a point before conversion, so 2500,5 is stored as the
            // double 2500.5.
            QString text = value.text;
            text.replace(QLatin1Char(','), QLatin1Char('.'));
            bool ok = false;
            const double d = text.toDouble(&ok);
            if (!ok)
                fail(m_source, value.pos, QStringLiteral("неправильне число \"%1\"").arg(value.text));
            node->constant = d;
        } else if (isKeyword(value, "null")) {
            // The null QVariant marks a Null constant, which eval() checks before any comparison.
            node->constant = QVariant();
        } else if (isKeyword(value, "true") || isKeyword(value, "false")) {
            // Stored as a bool, which isNumeric() treats as 1 or 0 when compared with a numeric
            // field.
            node->constant = isKeyword(value, "true");
        } else {
            fail(m_source, value.pos, QStringLiteral("очікується значення"));
        }
        return node;
    }

    QString m_source;
    std::vector<Token> m_tokens;
    size_t m_pos = 0;
    int m_depth = 0;
};

} // namespace

FilterExpression::FilterExpression() = default;
FilterExpression::~FilterExpression() = default;
FilterExpression::FilterExpression(FilterExpression&&) noexcept = default;
FilterExpression& FilterExpression::operator=(FilterExpression&&) noexcept = default;

// A blank text leaves m_root empty, so isEmpty() is true and matches() accepts every record
// without parsing.
FilterExpression FilterExpression::parse(const QString& text) {
    FilterExpression result;
    if (text.trimmed().isEmpty())
        return result;
    Parser parser(text);
    result.m_root = parser.parseAll();
    return result;
}

bool FilterExpression::matches(const FieldLookup& lookup) const {
    // With no root, every record matches and the lookup is never called.
    return !m_root || m_root->eval(lookup);
}

} // namespace velta::data
