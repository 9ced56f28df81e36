#pragma once
// The record rules of the data module's datasets: the key and the values a new row starts with
// (the next key of a catalogue table, the number after the last row, the owner's key, the date
// and number of a new estimate), the time stamps of a post, and the deletes that cascade from a
// row to its details.
//
// What a rule carries from the moment an insert is asked for to the moment the row is made (the
// number it will take, the text field it starts from) is kept by that rule alone, one state per
// dataset.

#include <QDateTime>
#include <QString>

#include <functional>

namespace velta::data {

class TDM4;

class RecordRules {
public:
    struct Options {
        // The clock of time stamps and new-row dates.
        std::function<QDateTime()> now;
        // The number of a new estimate from the previous estimate's number (empty when there is
        // none); without it the program's own numbering rule with today's date is used.
        std::function<QString(const QString&)> nextCostNumber;
    };

    // Installs every rule on the datasets of dm, which must outlive this object (the data module
    // owns both).
    RecordRules(TDM4& dm, Options options);
    RecordRules(const RecordRules&) = delete;
    RecordRules& operator=(const RecordRules&) = delete;

private:
    void installDefaults();
    void installCascades();
    QDateTime now() const;
    QString nextCostNumber();

    TDM4& m_dm;
    Options m_options;
};

} // namespace velta::data
