/*
 * Carries out the report scripts' by-name data calls on the datasets the data module finds by
 * name. Each public call runs its work inside guarded, apart from SetValue's lookup and field
 * check. guarded arms the watchdog for the limit read at construction and disarms it on every
 * exit. When the watchdog fires, its callback cancels the module's running statements. Errors
 * leave guarded as ScriptError, while an unknown dataset or field gives a fixed answer instead of
 * an error.
 */
#include "documents/tdm4_script_access.h"

#include "core/settings.h"
#include "data/fb/error.h"
#include "data/statement_watchdog.h"
#include "data/tdm4.h"
#include "script/script_error.h"

#include <chrono>
#include <exception>

namespace velta::documents {

using data::Dataset;

// The watchdog's callback captures this, so the watchdog is owned here and destroyed together with
// the object.
Tdm4ScriptAccess::Tdm4ScriptAccess(data::TDM4& dm)
    : m_dm(dm), m_timeLimitSeconds(core::statementTimeLimit(dm.workingFolder())),
      m_watchdog(std::make_unique<data::StatementWatchdog>([this] { m_dm.cancelRunningStatements(); })) {}

Tdm4ScriptAccess::~Tdm4ScriptAccess() = default;

template <typename F> auto Tdm4ScriptAccess::guarded(F&& operation) -> decltype(operation()) {
    // Period's destructor disarms on every way out, by return or by throw; it is built before
    // arm(), so no path leaves the watchdog armed.
    struct Period {
        data::StatementWatchdog& watchdog;
        ~Period() { watchdog.disarm(); }
    } period{*m_watchdog};
    m_watchdog->arm(std::chrono::seconds(m_timeLimitSeconds));
    try {
        return operation();
    } catch (const script::ScriptError&) {
        throw;
    } catch (const data::fb::Error& e) {
        // A cancelled statement for which disarm() returns true gets the message naming the limit
        // and its ini key. Other database errors keep their own text, and a ScriptError passes
        // through without rewrapping.
        if (e.hasCode(data::fb::code::cancelled) && m_watchdog->disarm())
            throw script::ScriptError(
                QStringLiteral("Запит до бази даних перервано: він виконувався довше за %1 с. Межу часу "
                               "запиту задає ключ «%2» розділу «%3» у %4.")
                    .arg(QString::number(m_timeLimitSeconds), core::ini_keys::kStatementTimeLimit,
                         core::ini_keys::kSetup, core::ini_keys::kFileName));
        throw script::ScriptError(e.message());
    } catch (const std::exception& e) {
        throw script::ScriptError(QString::fromUtf8(e.what()));
    }
}

Dataset* Tdm4ScriptAccess::find(const QString& name) const {
    return m_dm.findByName(name);
}

bool Tdm4ScriptAccess::LocateData(const QString& name, const QString& field, const QVariant& value) {
    return guarded([&] {
        Dataset* d = find(name);
        return d && d->hasField(field) && d->locate(field, value, true);
    });
}

bool Tdm4ScriptAccess::FilterData(const QString& name, const QString& filter) {
    return guarded([&] {
        if (Dataset* d = find(name)) {
            d->setFilter(filter);
            // Filtering is turned on only for a filter with text that is not blank, so an empty or
            // whitespace-only filter clears it; the answer is false in every case.
            d->setFiltered(!filter.trimmed().isEmpty());
        }
        return false;
    });
}

bool Tdm4ScriptAccess::QuerySQL(const QString& text) {
    return guarded([&] { return m_dm.runQuerySQL(text); });
}

int Tdm4ScriptAccess::RecordCount(const QString& name) {
    return guarded([&] {
        Dataset* d = find(name);
        return d ? d->recordCount() : 0;
    });
}

// The moves answer False whatever happens, as the scripts were written against.
bool Tdm4ScriptAccess::move(const QString& name, void (Dataset::*step)()) {
    return guarded([&] {
        if (Dataset* d = find(name))
            (d->*step)();
        return false;
    });
}

bool Tdm4ScriptAccess::DataNext(const QString& name) {
    return move(name, &Dataset::next);
}

bool Tdm4ScriptAccess::DataPrior(const QString& name) {
    return move(name, &Dataset::prior);
}

bool Tdm4ScriptAccess::DataFirst(const QString& name) {
    return move(name, &Dataset::first);
}

bool Tdm4ScriptAccess::DataLast(const QString& name) {
    return move(name, &Dataset::last);
}

bool Tdm4ScriptAccess::DataEof(const QString& name) {
    return guarded([&] {
        Dataset* d = find(name);
        return d && d->eof();
    });
}

bool Tdm4ScriptAccess::DataBof(const QString& name) {
    return guarded([&] {
        Dataset* d = find(name);
        return d && d->bof();
    });
}

// An unknown dataset or field reads as False, the value the scripts test for.
QVariant Tdm4ScriptAccess::GetValue(const QString& name, const QString& field) {
    return guarded([&] {
        Dataset* d = find(name);
        return d && d->hasField(field) ? d->value(field) : QVariant(false);
    });
}

void Tdm4ScriptAccess::SetValue(const QString& name, const QString& field, const QVariant& value) {
    // An unknown dataset or field is ignored before any database work, outside the time limit.
    Dataset* d = find(name);
    if (!d || !d->hasField(field))
        return;
    try {
        // The edit, the set and the post run under one time limit; since guarded turns any
        // std::exception into a ScriptError, the catch below sees every failure from them.
        guarded([&] {
            d->edit();
            d->setValue(field, value);
            d->post();
        });
    } catch (const script::ScriptError&) {
        // A value the database refused must not stay behind in an open edit,
        // to be posted (and fail again) at the dataset's next move.
        if (d->state() == Dataset::State::Edit)
            d->cancel();
        throw;
    }
}

} // namespace velta::documents
