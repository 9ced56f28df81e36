#include "search_options.h"

#include <array>

namespace velta::cli {

namespace {

// The option of each criterion, in the rows' order; a date or area criterion has its two ends too.
struct SearchOption {
    const char* name;
    const char* value; // what the usage line calls the value
    bool range;
};
constexpr std::array<SearchOption, calc::kCostSearchFieldCount> kOptions = {{
    {"--number", "ТЕКСТ", false},
    {"--customer", "ТЕКСТ", false},
    {"--address", "ТЕКСТ", false},
    {"--customer-address", "ТЕКСТ", false},
    {"--work", "ТЕКСТ", false},
    {"--date", "ДАТА", true},
    {"--area", "М2", true},
    {"--ownership", "ТЕКСТ", false},
    {"--purpose", "ТЕКСТ", false},
    {"--terms", "ТЕКСТ", false},
    {"--finish", "ДАТА", true},
    {"--payment", "ДАТА", true},
}};

// The last value of `name` in args, all of its occurrences taken out; null when it is not there.
QString take(QStringList& args, const QString& name) {
    QString value;
    for (qsizetype i = args.indexOf(name); i >= 0; i = args.indexOf(name)) {
        if (i + 1 >= args.size())
            throw calc::CostSearchError(QStringLiteral("%1: не вказано значення").arg(name));
        value = args.at(i + 1);
        if (value.isNull())
            value = QStringLiteral("");
        args.remove(i, 2);
    }
    return value;
}

} // namespace

calc::CostSearchCriteria takeSearchOptions(QStringList& args) {
    calc::CostSearchCriteria criteria;
    for (std::size_t row = 0; row < kOptions.size(); ++row) {
        const SearchOption& o = kOptions[row];
        const QString name = QLatin1String(o.name);
        QString text = take(args, name);
        if (o.range) {
            const QString fromName = name + QStringLiteral("-from");
            const QString toName = name + QStringLiteral("-to");
            const QString from = take(args, fromName);
            const QString to = take(args, toName);
            if (!from.isNull() || !to.isNull()) {
                if (!text.isNull())
                    throw calc::CostSearchError(
                        QStringLiteral("%1 не поєднується з %2 і %3").arg(name, fromName, toName));
                // One end of a range is one value: a "-" in it would start the other end.
                for (const auto& [option, end] : {std::pair{fromName, from}, std::pair{toName, to}}) {
                    if (end.contains(u'-'))
                        throw calc::CostSearchError(
                            QStringLiteral("%1: «%2» не є межею проміжку").arg(option, end));
                }
                text = from.trimmed() + QLatin1Char('-') + to.trimmed();
            }
        }
        criteria.texts[row] = text;
    }
    return criteria;
}

QString searchOptionsUsage() {
    QStringList parts;
    for (const SearchOption& o : kOptions) {
        parts << QStringLiteral("[%1 %2]").arg(QLatin1String(o.name), QString::fromUtf8(o.value));
        if (o.range)
            parts << QStringLiteral("[%1-from %2] [%1-to %2]")
                         .arg(QLatin1String(o.name), QString::fromUtf8(o.value));
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace velta::cli
