/*
 * Text helpers for estimates. They spell an amount in Ukrainian words with hryvnias and kopiykas,
 * write dates with genitive month names, shorten full names to initials, convert Roman numerals
 * from 1 to 20, read numbers leniently, round to text, split lists, and write registry strings.
 * The number readers share two helpers. numberChars keeps only the digits, the first decimal mark
 * and a leading minus. readNumberChars converts that text with strtod and returns the default when
 * nothing remains or the value is not finite. SumWrite splits an amount into three-digit groups
 * that groupWords spells, and noun picks the word form from the deciding value each group yields.
 */
#include "core/text_functions.h"

#include "core/number_format.h"
#include "core/number_text.h"
#include "core/rounding.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace velta::core {
namespace {

// Indexed by the hundreds digit. Entry 0 is empty, so a group below 100 adds nothing here, and
// every word ends with a blank so the pieces join directly.
const std::array<QString, 10> kHundreds = {QString(),
                                           QStringLiteral("сто "),
                                           QStringLiteral("двісті "),
                                           QStringLiteral("триста "),
                                           QStringLiteral("чотириста "),
                                           QStringLiteral("п`ятсот "),
                                           QStringLiteral("шістсот "),
                                           QStringLiteral("сімсот "),
                                           QStringLiteral("вісімсот "),
                                           QStringLiteral("дев`ятсот ")};

// Only entries 2 to 9 are used; groupWords takes 10 to 19 from kUnits.
const std::array<QString, 10> kTens = {QString(),
                                       QString(),
                                       QStringLiteral("двадцять "),
                                       QStringLiteral("тридцять "),
                                       QStringLiteral("сорок "),
                                       QStringLiteral("п`ятдесят "),
                                       QStringLiteral("шістдесят "),
                                       QStringLiteral("сімдесят "),
                                       QStringLiteral("вісімдесят "),
                                       QStringLiteral("дев`яносто ")};

// This covers 0 to 19, so teens need no tens word. Entry 0 is empty, for numbers such as 20 or 300
// that end in zero.
const std::array<QString, 20> kUnits = {QString(),
                                        QStringLiteral("один "),
                                        QStringLiteral("два "),
                                        QStringLiteral("три "),
                                        QStringLiteral("чотири "),
                                        QStringLiteral("п`ять "),
                                        QStringLiteral("шість "),
                                        QStringLiteral("сім "),
                                        QStringLiteral("вісім "),
                                        QStringLiteral("дев`ять "),
                                        QStringLiteral("десять "),
                                        QStringLiteral("одинадцять "),
                                        QStringLiteral("дванадцять "),
                                        QStringLiteral("тринадцять "),
                                        QStringLiteral("чотирнадцять "),
                                        QStringLiteral("п`ятнадцять "),
                                        QStringLiteral("шістнадцять "),
                                        QStringLiteral("сімнадцять "),
                                        QStringLiteral("вісімнадцять "),
                                        QStringLiteral("дев`ятнадцять ")};

// These are the three forms a counted noun takes: one for 1, few for 2 to 4, and many for
// everything else.
struct Nouns {
    QString one, few, many;
};
const Nouns kCurrency{QStringLiteral("гривня "), QStringLiteral("гривні "), QStringLiteral("гривень ")};
const Nouns kThousand{QStringLiteral("тисяча "), QStringLiteral("тисячі "), QStringLiteral("тисяч ")};
const Nouns kMillion{QStringLiteral("мільйон "), QStringLiteral("мільйони "), QStringLiteral("мільйонів ")};
const Nouns kBillion{QStringLiteral("мільярд "), QStringLiteral("мільярди "), QStringLiteral("мільярдів ")};

const std::array<QString, 12> kMonths = {
    QStringLiteral("січня"),  QStringLiteral("лютого"),    QStringLiteral("березня"),
    QStringLiteral("квітня"), QStringLiteral("травня"),    QStringLiteral("червня"),
    QStringLiteral("липня"),  QStringLiteral("серпня"),    QStringLiteral("вересня"),
    QStringLiteral("жовтня"), QStringLiteral("листопада"), QStringLiteral("грудня")};

const std::array<const char*, 20> kRoman = {"I",    "II",  "III",  "IV",    "V",   "VI",   "VII",
                                            "VIII", "IX",  "X",    "XI",    "XII", "XIII", "XIV",
                                            "XV",   "XVI", "XVII", "XVIII", "XIX", "XX"};

// u is the value groupWords leaves: the last digit, or the whole remainder from 10 to 19. So 21
// gives u 1 and takes "one", while 12 keeps u 12 and takes "many".
QString noun(int u, const Nouns& nouns) {
    if (u == 1)
        return nouns.one;
    if (u >= 2 && u <= 4)
        return nouns.few;
    return nouns.many;
}

// Words of a group of three digits (1..999) and its deciding value u.
QString groupWords(int group, bool feminine, int& u) {
    // Groups are 1 to 999, so the index is 0 to 9.
    QString out = kHundreds[group / 100];
    const int n = group % 100;
    u = n;
    // From 20 the tens word is added and u becomes the last digit; below 20 u stays the whole
    // remainder. For example, 115 gives "сто " and then u 15, "п`ятнадцять ".
    if (n >= 20) {
        out += kTens[n / 10];
        u = n % 10;
    }
    // The feminine forms of one and two are used for thousands and hryvnias.
    if (feminine && u == 1)
        out += QStringLiteral("одна ");
    else if (feminine && u == 2)
        out += QStringLiteral("дві ");
    else
        out += kUnits[u];
    return out;
}

QString capitalised(QString text) {
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

// The name comes back unchanged when its second character is a dot or when it has no blank.
// Otherwise the first word is the surname and up to two initials come from the rest. For example,
// "Surname Given Middle" becomes "G. M. Surname" or "Surname G. M.".
QString initialsProcedure(const QString& name, bool initialsFirst) {
    if (name.indexOf(u'.') == 1)
        return name;
    const qsizetype blank = name.indexOf(u' ');
    if (blank < 0)
        return name;
    const QString surname = name.left(blank);
    QString rest = name.mid(blank + 1).trimmed();
    QStringList initials;
    // The given name may end at a blank or at a dot, so "Surname P.I." also gives two initials,
    // "P." and "I.".
    if (const qsizetype b = rest.indexOf(u' '); b >= 0) {
        initials.append(rest.left(1) + u'.');
        rest = rest.mid(b + 1).trimmed();
    } else if (const qsizetype dot = rest.indexOf(u'.'); dot >= 0) {
        initials.append(rest.left(1) + u'.');
        rest = rest.mid(dot + 1).trimmed();
    }
    if (!rest.isEmpty())
        initials.append(rest.left(1) + u'.');
    const QString joined = initials.join(u' ');
    QString result;
    if (joined.isEmpty())
        result = surname;
    else
        result = initialsFirst ? joined + u' ' + surname : surname + u' ' + joined;
    // A leading dot is removed, and then only the first ".." in the result is collapsed to a
    // single dot.
    if (result.startsWith(u'.'))
        result.remove(0, 1);
    const qsizetype dd = result.indexOf(QStringLiteral(".."));
    if (dd >= 0)
        result.remove(dd, 1);
    return result;
}

// The text TxtToFloat reads: digits, the first decimal mark as a full stop,
// a minus in the first place.
QByteArray numberChars(const QString& trimmed, bool& hasMark) {
    // Every other character is skipped, blanks and thousands separators included. So "1 234,5"
    // gives "1234.5", and in "12.3.4" the marks after the first are dropped, giving "12.34". A
    // minus counts only at index 0, so "5-3" reads as 53.
    QByteArray out;
    hasMark = false;
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const char16_t c = trimmed[i].unicode();
        if (c >= u'0' && c <= u'9')
            out.append(char(c));
        else if ((c == u',' || c == u'.') && !hasMark) {
            hasMark = true;
            out.append('.');
        } else if (c == u'-' && i == 0)
            out.append('-');
    }
    return out;
}

// An empty text gives the default, while a text with no digit gives zero.
double readNumberChars(const QByteArray& chars, double defaultValue) {
    if (chars.isEmpty())
        return defaultValue;
    bool digit = false;
    for (char c : chars)
        digit = digit || (c >= '0' && c <= '9');
    if (!digit)
        return 0.0; // "-", "." and "-." read as zero
    const double value = std::strtod(chars.constData(), nullptr);
    // Only a run of some three hundred digits overflows; such a text is no
    // number anybody typed, and infinity would spread through every sum.
    return std::isfinite(value) ? value : defaultValue;
}

// Saturates at the int range, and NaN becomes 0.
int clampToInt(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(value);
}

} // namespace

// For example, 1521.05 with cents gives "Одна тисяча п`ятсот двадцять одна гривня 05 копійок ".
// The thousands group 1 is feminine "одна" with "тисяча", and 521 ends in u 1, giving "одна" and
// "гривня". The result keeps its trailing blank.
QString SumWrite(double amount, bool showCent) {
    // NaN and the infinities are written as zero hryvnias.
    if (!std::isfinite(amount))
        amount = 0.0;
    QString text;
    if (amount < 0) {
        text = QStringLiteral("мінус ");
        amount = -amount;
    }
    // Words reach hundreds of billions, far beyond any estimate; a larger
    // amount keeps only its last twelve digits, as no document can carry it.
    const double whole = std::trunc(amount);
    const auto n = static_cast<qint64>(std::fmod(whole, 1e12));
    int u = 0;
    const int billions = int(n / 1000000000);
    if (billions > 0) {
        text += groupWords(billions, false, u);
        text += noun(u, kBillion);
    }
    const int millions = int((n / 1000000) % 1000);
    if (millions > 0) {
        text += groupWords(millions, false, u);
        text += noun(u, kMillion);
    }
    const int thousands = int((n / 1000) % 1000);
    if (thousands > 0) {
        text += groupWords(thousands, true, u);
        text += noun(u, kThousand);
    }
    // "нуль" is written only for a whole part of zero. A round amount such as 1000 has rest 0 and
    // gets just "гривень" after the thousands words.
    if (whole == 0.0)
        text += QStringLiteral("нуль ");
    const int rest = int(n % 1000);
    if (rest > 0) {
        text += groupWords(rest, true, u);
        text += noun(u, kCurrency);
    } else {
        text += kCurrency.many;
    }
    if (showCent) {
        // The cents come from the fractional part times 100, rounded half to even, and are shown
        // as two digits with a leading zero.
        const int k = int(RoundHalfEven((amount - whole) * 100.0));
        const QString digits = k < 10 ? u'0' + QString::number(k) : QString::number(k);
        // For cents from 10 to 19, test stays k, so they take "копійок". From 20 the second digit
        // decides: 21 gives "копійка" and 23 gives "копійки".
        const int test = k >= 20 ? digits[1].digitValue() : k;
        text += digits + u' ';
        if (test == 1)
            text += QStringLiteral("копійка ");
        else if (test >= 2 && test <= 4)
            text += QStringLiteral("копійки ");
        else
            text += QStringLiteral("копійок ");
    }
    return capitalised(text);
}

// The number is a day count from 1899-12-30, with any fraction truncated toward zero. For example,
// 1 gives "31 грудня 1899 року", while 0 is the epoch day itself and gives empty text.
QString DateWrite(double date) {
    if (!std::isfinite(date) || std::fabs(date) > 3e6) // beyond the years QDate and scripts share
        return {};
    return DateWrite(QDate(1899, 12, 30).addDays(static_cast<qint64>(std::trunc(date))));
}

QString DateWrite(const QDate& date) {
    // The epoch day stands for no date, so it gives empty text just like an invalid date.
    if (!date.isValid() || date == QDate(1899, 12, 30))
        return {};
    return QString::number(date.day()) + u' ' + kMonths[date.month() - 1] + u' ' +
           QString::number(date.year()) + QStringLiteral(" року");
}

QString ShortFamily(const QString& fullName) {
    return initialsProcedure(fullName, true);
}

QString FamilyShort(const QString& fullName) {
    return initialsProcedure(fullName, false);
}

// Only 1 to 20, the range of the table, have a numeral; anything else gives empty text.
QString IntToRoman(int value) {
    if (value < 1 || value > 20)
        return {};
    return QString::fromLatin1(kRoman[value - 1]);
}

// Only the first word is read, and Cyrillic look-alike capitals are accepted. For example, "ХІІ
// розділ" becomes "XII" and gives 12; lower case or any other text gives 0.
int RomanToInt(const QString& text) {
    QString t = text.trimmed();
    const qsizetype blank = t.indexOf(u' ');
    if (blank >= 0)
        t.truncate(blank);
    t.replace(QChar(0x0406), u'I'); // Cyrillic capital І
    t.replace(QChar(0x0425), u'X'); // Cyrillic capital Х
    for (int i = 0; i < 20; ++i) {
        if (t == QLatin1String(kRoman[i]))
            return i + 1;
    }
    return 0;
}

// Units and other letters are ignored, so "12,5 га" gives 12.5. A text without any kept character,
// such as "abc", gives defaultValue.
double TxtToFloat(const QString& text, double defaultValue) {
    bool hasMark = false;
    return readNumberChars(numberChars(text.trimmed(), hasMark), defaultValue);
}

// The value is rounded half to even and then clamped: "2,5" gives 2 and "3.5" gives 4. Blank text,
// "-" or text without digits gives 0.
int TxtToInt(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0;
    bool hasMark = false;
    const QByteArray chars = numberChars(trimmed, hasMark);
    if (chars == "-")
        return 0;
    return clampToInt(RoundHalfEven(readNumberChars(chars, 0.0)));
}

// Reads what follows the first colon, so "Розділ: 7" gives 7; without a colon the whole text is
// read.
int TxtAfterColonToInt(const QString& text) {
    const qsizetype colon = text.indexOf(u':');
    return TxtToInt(colon < 0 ? text : text.mid(colon + 1));
}

double RoundDigits(double value, int decimals) {
    return RoundDecimalHalfEven(value, decimals);
}

// Pads with zeros to the requested decimals using the current decimal separator. A text without
// the mark gains it first, so with a comma "3" becomes "3,00". Exponent texts get no padding, and
// at most 43 zeros are added.
QString RoundDigitsText(double value, int decimals) {
    QString text = GeneralText(RoundDigits(value, decimals)).trimmed();
    if (decimals > 0 && std::isfinite(value)) {
        const QChar sep = NumberFormat::current().decimalSeparator;
        qsizetype at = text.indexOf(sep);
        if (at < 0 && !text.contains(u'E')) {
            text += sep;
            at = text.size() - 1;
        }
        if (at >= 0) {
            const qsizetype have = text.size() - at - 1;
            const qsizetype missing = std::min<qsizetype>(decimals - have, 43);
            if (missing > 0)
                text += QString(missing, u'0');
        }
    }
    return text;
}

// A value QVariant cannot convert to a double is read as text through TxtToFloat with default 0.
// asText chooses a padded string over a double.
QVariant RoundDigits(const QVariant& value, int decimals, bool asText) {
    bool ok = false;
    double v = value.toDouble(&ok);
    if (!ok)
        v = TxtToFloat(value.toString(), 0.0);
    if (asText)
        return RoundDigitsText(v, decimals);
    return RoundDigits(v, decimals);
}

// The general text is used when the fractional part's text is shorter than the pattern, or when
// the value is not finite. Otherwise the value goes through FormatFloat with the pattern.
QString FormatFloatShort(const QString& pattern, double value) {
    if (!std::isfinite(value))
        return GeneralText(value);
    const QString fraction = GeneralText(value - std::trunc(value));
    if (fraction.size() < pattern.size())
        return GeneralText(value);
    return FormatFloat(pattern, value);
}

// Doubles every apostrophe, as SQL string literals require.
QString EscapeApostrophes(const QString& text) {
    QString out = text;
    out.replace(u'\'', QStringLiteral("''"));
    return out;
}

// Splits at the first separator and trims both parts. Without a separator, the text comes back
// untrimmed with an empty second part.
std::pair<QString, QString> SplitPair(const QString& text, QChar separator) {
    const qsizetype at = text.indexOf(separator);
    if (at < 0)
        return {text, QString()};
    return {text.left(at).trimmed(), text.mid(at + 1).trimmed()};
}

// Blank text gives an empty list, not one empty item. Empty items inside are kept: "a;;b" gives
// "a", "" and "b".
QStringList SplitList(const QString& text, QChar separator) {
    QStringList out;
    QString rest = text.trimmed();
    if (rest.isEmpty())
        return out;
    qsizetype at;
    while ((at = rest.indexOf(separator)) >= 0) {
        out.append(rest.left(at).trimmed());
        rest = rest.mid(at + 1).trimmed();
    }
    out.append(rest);
    return out;
}

// Removes one trailing backslash, or a trailing slash unless the text is "/" alone. For example,
// "C:\" becomes "C:".
QString TrimPathDelimiter(const QString& text) {
    QString out = text.trimmed();
    if (out.endsWith(u'\\') || (out.endsWith(u'/') && out.size() > 1))
        out.chop(1);
    return out;
}

bool WriteRegString(RegistryRoot root, const QString& keyPath, const QString& name, const QString& value) {
    return WriteRegString(Registry::system(), root, keyPath, name, value);
}

bool WriteRegString(Registry& registry, RegistryRoot root, const QString& keyPath, const QString& name,
                    const QString& value) {
    return registry.writeString(root, keyPath, name, value);
}

} // namespace velta::core
