/*
 * Reads a catalogue database, and optionally the templates of the estimates database, and collects
 * two results: a text report of counts, and a list of problems such as dangling keys, circles of
 * parent sections, price rows shadowed by earlier rows, parameters whose price column no row
 * fills, and note formulas that do not compile. CheckCatalogue opens a transaction, runs
 * CatalogueCheck's steps, and rolls the transaction back, so nothing is written. The steps must
 * run in order, because each later step tests its keys against what the earlier steps stored: the
 * units and parameter kinds come first, then the collections and sections, then the details, notes
 * and index coefficients. The template check comes last because it needs the catalogue sections.
 * findings flushes the report stream before returning.
 */
#include "calc/catalogue_check.h"

#include "calc/calculation.h"
#include "calc/parameter_roles.h"

#include "data/fb/connection.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

#include <QMap>
#include <QSet>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

namespace velta::calc {

namespace {

using velta::data::fb::Connection;
using velta::data::fb::ResultSet;
using velta::data::fb::Statement;
using velta::data::fb::Transaction;

// Prepares the query in the given transaction and calls fn once for each row the cursor yields;
// the statement and the cursor live only for this call.
void eachRow(Connection& connection, Transaction& transaction, const QString& sql,
             const std::function<void(const ResultSet&)>& fn) {
    Statement statement(connection, transaction, sql);
    ResultSet rows = statement.openCursor();
    while (rows.next())
        fn(rows);
}

// 0 for NULL, as the calculation reads empty integer columns.
int intOr0(const ResultSet& r, int i) {
    return r.isNull(i) ? 0 : r.integer(i);
}

// One ServiceList row: its collection, its parent section (0 or less for a top-level section), its
// type (type 1 is counted as general provisions) and its name.
struct Section {
    int service = 0;
    int parent = 0;
    int type = 0;
    QString name;
};

// A price row as the lookup tests it: its category (empty is 0) and its three pairs of bounds.
struct PriceRange {
    // Number is the row's place in its section and is used only in messages.
    int number = 0;
    int category = 0;
    std::array<std::optional<double>, 6> bounds{}; // Parameter1..Parameter6
};

// A section parameter's key and its Number for messages. role holds ID_TypeValue, which RoleOf
// turns into a price-table column.
struct SectionParameter {
    int key = 0;
    int number = 0;
    int role = 0;
};

// What one pair of bounds of a row admits: a range (both bounds), one exact value on either side
// (one bound), or nothing to tell rows apart (neither).
struct Side {
    enum Kind { None, Lower, Upper, Range } kind = None;
    // When only one bound is set, low and high both hold that bound.
    double low = 0, high = 0;
};

// Pair 0 reads Parameter1/2, pair 1 reads Parameter3/4 and pair 2 reads Parameter5/6. For example,
// bounds 2 and empty give Lower 2..2.
Side sideOf(const PriceRange& row, int pair) {
    const std::optional<double>& l = row.bounds[size_t(2 * pair)];
    const std::optional<double>& h = row.bounds[size_t(2 * pair + 1)];
    if (l && h)
        return {Side::Range, *l, *h};
    if (l)
        return {Side::Lower, *l, *l};
    if (h)
        return {Side::Upper, *h, *h};
    return {};
}

// Whether a value that the earlier row's pair admits is also admitted by the later row's, so that
// the first match of the lookup may never reach the later row there. Ranges that only touch at a
// bound (0..1 and 1..3) are the usual way to write steps and do not count; the same range twice
// does.
bool collide(const Side& a, const Side& b) {
    // A range is never compared with a single bound, and a lower bound is never compared with an
    // upper one.
    if (a.kind != b.kind)
        return false;
    switch (a.kind) {
    case Side::None:
        // Two rows that both leave the pair empty both admit any value there, so the pair cannot
        // tell them apart.
        return true;
    case Side::Lower:
    case Side::Upper:
        return a.low == b.low;
    case Side::Range:
        // For example, 0..2 against 1..3: max 1 < min 2, so they overlap. 0..1 against 1..3: 1 < 1
        // fails and the ranges differ, so they do not collide.
        return std::max(a.low, b.low) < std::min(a.high, b.high) || (a.low == b.low && a.high == b.high);
    }
    return false;
}

// Keeps the keys of the tables read so far, so that later tables can be checked against them.
// Problems go to m_problems, and counts go to m_report through m_out.
class CatalogueCheck {
public:
    // m_out writes into m_report, so the text becomes complete only after findings flushes the
    // stream.
    CatalogueCheck(Connection& catalogue, Transaction& transaction)
        : m_db(catalogue), m_tr(transaction), m_out(&m_report) {}

    // The order matters: readSections uses nothing before it, but checkDetails and checkNotes test
    // kinds against m_kindFormat and sections against m_sections, and checkIndexCoefficients tests
    // collections against m_services.
    void run() {
        readReferenceLists();
        readSections();
        checkDetails();
        checkNotes();
        checkIndexCoefficients();
    }
    // Must run after run(), because template sections are checked against m_sections.
    void checkTemplates(Connection& estimates, Transaction& transaction);
    // Flushes the buffered stream into m_report before copying the report and the problem list.
    CatalogueFindings findings() {
        m_out.flush();
        return {m_report, m_problems};
    }

private:
    void problem(const QString& text) { m_problems << text; }
    void readReferenceLists();
    void readSections();
    void reportCycles();
    int level(int key) const;
    void checkRanges(int section, const std::vector<PriceRange>& rows);
    void checkRoles(const std::map<int, std::vector<SectionParameter>>& parameters,
                    const std::map<int, std::vector<PriceRange>>& rows);
    void checkDetails();
    void checkNotes();
    void checkIndexCoefficients();

    Connection& m_db;
    Transaction& m_tr;
    QString m_report;
    QTextStream m_out;
    QStringList m_problems;
    QSet<int> m_units;
    std::map<int, int> m_kindFormat; // kind -> format
    // Collection key to name, kept in key order by the QMap, which is the order of the
    // per-collection report.
    QMap<int, QString> m_services;
    // ServiceList key to its row; a repeated key keeps the last row read.
    std::map<int, Section> m_sections;
};

// Units are read first, because each parameter kind's unit is tested against m_units. A NULL unit
// is not a problem; only a named unit that is missing counts.
void CatalogueCheck::readReferenceLists() {
    eachRow(m_db, m_tr, QStringLiteral(R"(Select "ID_TypeUnit" From "TypeUnit")"),
            [&](const ResultSet& r) { m_units.insert(r.integer(0)); });
    std::map<int, int> byFormat;
    eachRow(
        m_db, m_tr,
        QStringLiteral(R"(Select "ID_TypeParameter", "ID_TypeValue", "ID_TypeUnit" From "TypeParameter")"),
        [&](const ResultSet& r) {
            const int kind = r.integer(0);
            m_kindFormat[kind] = intOr0(r, 1);
            // A NULL format is counted under 0, the same way the calculation reads an empty
            // integer.
            ++byFormat[intOr0(r, 1)];
            if (!r.isNull(2) && !m_units.contains(r.integer(2)))
                problem(QStringLiteral("вид параметру %1 посилається на відсутню одиницю виміру %2")
                            .arg(kind)
                            .arg(r.integer(2)));
        });
    m_out << "Одиниць виміру: " << m_units.size() << "\nВидів параметрів: " << m_kindFormat.size()
          << " (за форматом:";
    // The counts are printed as format=count in ascending format order.
    for (const auto& [format, count] : byFormat)
        m_out << ' ' << format << '=' << count;
    m_out << ")\n";
}

// Collections are read before sections, so that each section's collection can be checked against
// them.
void CatalogueCheck::readSections() {
    eachRow(m_db, m_tr, QStringLiteral(R"(Select "ID_Service", "Name" From "Service" Order By "Date")"),
            [&](const ResultSet& r) { m_services.insert(r.integer(0), r.string(1)); });
    eachRow(
        m_db, m_tr,
        QStringLiteral(
            R"(Select "ID_ServiceList", "ID_Service", "ID_ServiceLnk", "ID_ServiceType", "Name" From "ServiceList")"),
        [&](const ResultSet& r) {
            m_sections[r.integer(0)] = {intOr0(r, 1), intOr0(r, 2), intOr0(r, 3), r.string(4)};
        });
    for (const auto& [key, s] : m_sections) {
        if (!m_services.contains(s.service))
            problem(QStringLiteral("розділ %1 належить відсутньому збірнику %2").arg(key).arg(s.service));
        // A parent of 0 or less marks a top-level section. A named parent must exist and must
        // belong to the same collection.
        if (s.parent > 0) {
            const auto parent = m_sections.find(s.parent);
            if (parent == m_sections.end())
                problem(QStringLiteral("підрозділ %1 має відсутній батьківський розділ %2")
                            .arg(key)
                            .arg(s.parent));
            else if (parent->second.service != s.service)
                problem(QStringLiteral("підрозділ %1 і його батьківський розділ %2 належать різним збірникам")
                            .arg(key)
                            .arg(s.parent));
        }
    }
    // level stops at a repeated key, so a section caught in a circle still gets a finite level for
    // the counts below.
    reportCycles();
    m_out << "Збірників: " << m_services.size() << '\n';
    // For each collection, the sections are counted by depth and by type 1; the sections are
    // scanned once per collection.
    for (auto it = m_services.cbegin(); it != m_services.cend(); ++it) {
        std::map<int, int> byLevel;
        int general = 0;
        for (const auto& [key, s] : m_sections) {
            if (s.service != it.key())
                continue;
            ++byLevel[level(key)];
            if (s.type == 1)
                ++general;
        }
        m_out << "  " << it.key() << ' ' << it.value() << "\n    розділів за рівнем:";
        for (const auto& [l, count] : byLevel)
            m_out << ' ' << l << '=' << count;
        m_out << "; загальних положень (тип 1): " << general << '\n';
        // A collection with no type-1 section gets a note in the report, not an entry in the
        // problem list.
        if (general == 0)
            m_out << "    (немає розділу загальних положень: збірник не отримає рядків індексації)\n";
    }
}

// A subsection moved under one of its own children hangs in a circle of parents: it and the rows
// below it are reached from no collection any more. Each circle is told once, from its smallest key.
void CatalogueCheck::reportCycles() {
    // told holds every section already named in a circle. Keys are visited in ascending order, so
    // each circle is reported once, starting from its smallest member.
    std::set<int> told;
    for (const auto& [key, s] : m_sections) {
        if (told.count(key))
            continue;
        // path records the walk in order for the message, and seen detects the first repeat.
        std::vector<int> path{key};
        std::set<int> seen{key};
        // Walks up the parents from key and stops at a top-level section, a missing parent, or a
        // repeat.
        for (auto it = m_sections.find(s.parent); s.parent > 0 && it != m_sections.end();) {
            const int at = it->first;
            if (!seen.insert(at).second) {
                // The walk from `key` ran into a circle at `at`; is `key` itself on it?
                if (at != key)
                    break;
                // For example, with 5 under 7 and 7 under 5, the walk from 5 gives path 5, 7 and
                // then returns to 5, so the chain reads 5 → 7 → 5 and told gets both keys.
                QStringList chain;
                for (int k : path)
                    chain << QString::number(k);
                chain << QString::number(key);
                told.insert(path.begin(), path.end());
                problem(QStringLiteral("розділ %1 перенесено під його власний підрозділ: коло батьківських "
                                       "розділів %2")
                            .arg(QString::number(key), chain.join(QStringLiteral(" → "))));
                break;
            }
            path.push_back(at);
            // Reaching a top-level section ends the walk without finding a circle.
            if (it->second.parent <= 0)
                break;
            it = m_sections.find(it->second.parent);
        }
    }
}

// A top-level section is level 1 and its child is level 2. A missing parent ends the count at the
// last section found.
int CatalogueCheck::level(int key) const {
    int depth = 1;
    std::set<int> seen{key};
    for (auto it = m_sections.find(key); it != m_sections.end() && it->second.parent > 0;) {
        const int parent = it->second.parent;
        if (!seen.insert(parent).second)
            break; // a cycle is reported as the level reached
        it = m_sections.find(parent);
        if (it == m_sections.end())
            break;
        ++depth;
    }
    return depth;
}

// The three queries fill, per section, the category numbers, the parameters and the price ranges.
// checkRanges and checkRoles then work on these maps.
void CatalogueCheck::checkDetails() {
    std::map<int, std::set<int>> categories; // section -> category numbers
    eachRow(m_db, m_tr,
            QStringLiteral(R"(Select "ID_ServiceCat", "ID_ServiceList", "Number" From "ServiceCat")"),
            [&](const ResultSet& r) {
                if (!m_sections.count(intOr0(r, 1)))
                    problem(QStringLiteral("категорія %1 відсутнього розділу %2")
                                .arg(r.integer(0))
                                .arg(intOr0(r, 1)));
                // Categories are recorded even for a missing section, so that its price rows are
                // still compared with them.
                categories[intOr0(r, 1)].insert(intOr0(r, 2));
            });
    int params = 0;
    std::map<int, std::vector<SectionParameter>> parameters; // section -> its parameters
    eachRow(
        m_db, m_tr,
        QStringLiteral(
            R"(Select "ID_ServiceParam", "ID_ServiceList", "ID_TypeParameter", "Number", "ID_TypeValue"
               From "ServiceParam" Order By "ID_ServiceList", "Number")"),
        [&](const ResultSet& r) {
            ++params;
            // The query's order keeps each section's parameters in Number order, so checkRoles
            // reports them in that order.
            parameters[intOr0(r, 1)].push_back({r.integer(0), intOr0(r, 3), intOr0(r, 4)});
            if (!m_sections.count(intOr0(r, 1)))
                problem(
                    QStringLiteral("параметр %1 відсутнього розділу %2").arg(r.integer(0)).arg(intOr0(r, 1)));
            if (!m_kindFormat.count(intOr0(r, 2)))
                problem(
                    QStringLiteral("параметр %1 має відсутній вид %2").arg(r.integer(0)).arg(intOr0(r, 2)));
        });
    int rows = 0;
    std::map<int, std::set<int>> usedCategories;
    std::set<int> priced;
    std::map<int, std::vector<PriceRange>> ranges; // section -> rows in lookup order
    // Ordering by Number and then by key makes each section's vector follow the order in which
    // checkRanges treats earlier rows as taken first.
    eachRow(m_db, m_tr,
            QStringLiteral(R"(Select "ID_ServiceTbl", "ID_ServiceList", "ID_Category", "Number", "Parameter1",
                "Parameter2", "Parameter3", "Parameter4", "Parameter5", "Parameter6" From "ServiceTbl"
                Order By "ID_ServiceList", "Number", "ID_ServiceTbl")"),
            [&](const ResultSet& r) {
                ++rows;
                const int section = intOr0(r, 1);
                const int category = intOr0(r, 2);
                priced.insert(section);
                if (!m_sections.count(section))
                    problem(
                        QStringLiteral("рядок цін %1 відсутнього розділу %2").arg(r.integer(0)).arg(section));
                usedCategories[section].insert(category);
                // A NULL category reads as 0, meaning the row has no category, so only a named
                // category must exist in the section.
                if (category != 0 && !categories[section].count(category))
                    problem(QStringLiteral("рядок цін %1 називає категорію %2, якої немає в розділі %3")
                                .arg(r.integer(0))
                                .arg(category)
                                .arg(section));
                PriceRange range{intOr0(r, 3), category, {}};
                // A NULL bound stays empty, so sideOf can tell a missing bound from a bound of 0.
                for (int i = 0; i < 6; ++i)
                    if (!r.isNull(4 + i))
                        range.bounds[size_t(i)] = r.number(4 + i);
                ranges[section].push_back(range);
            });
    for (const auto& [section, list] : ranges)
        checkRanges(section, list);
    checkRoles(parameters, ranges);
    // Categories of a section without rows may serve its subsections' parameter
    // editor; only a priced section's unused category is a leftover.
    for (const auto& [section, numbers] : categories) {
        if (!priced.count(section))
            continue;
        for (int n : numbers) {
            if (!usedCategories[section].count(n))
                problem(QStringLiteral("категорію %1 розділу %2 не використовує жоден рядок цін")
                            .arg(n)
                            .arg(section));
        }
    }
    // Type 0 sections are the priced kind. One with no price rows is only listed in the report and
    // is not counted as a problem.
    int pricedSubsections = 0;
    for (const auto& [key, s] : m_sections) {
        if (s.type == 0 && priced.count(key))
            ++pricedSubsections;
        else if (s.type == 0)
            m_out << "  (розділ " << key << " типу 0 не має рядків цін)\n";
    }
    m_out << "Розділів з цінами (тип 0 з рядками цін): " << pricedSubsections << "\nРядків цін: " << rows
          << "\nПараметрів розділів: " << params << '\n';
}

// The lookup takes the first row that passes; a later row of the same category whose every pair
// of bounds admits what an earlier row's admits is reached for none of those values. Each such row
// is told once, with the first row that shadows it.
void CatalogueCheck::checkRanges(int section, const std::vector<PriceRange>& rows) {
    // Each later row is compared with every earlier row of the same category and is shadowed only
    // when all three pairs collide. For example, rows 0..10 and 5..20 on pair 0, with pairs 1 and
    // 2 empty in both, collide on every pair, so the second row is reported against the first.
    for (size_t later = 1; later < rows.size(); ++later) {
        for (size_t earlier = 0; earlier < later; ++earlier) {
            const PriceRange& a = rows[earlier];
            const PriceRange& b = rows[later];
            if (a.category != b.category)
                continue;
            bool overlap = true;
            for (int pair = 0; pair < 3 && overlap; ++pair)
                overlap = collide(sideOf(a, pair), sideOf(b, pair));
            if (!overlap)
                continue;
            problem(
                QStringLiteral("рядок цін № %1 розділу %2 перекриває діапазон рядка № %3 тієї ж категорії %4")
                    .arg(b.number)
                    .arg(section)
                    .arg(a.number)
                    .arg(a.category));
            break;
        }
    }
}

// A parameter bound to a column of the price table that no row of its section fills selects
// nothing: the lookup compares its value with empty bounds only.
void CatalogueCheck::checkRoles(const std::map<int, std::vector<SectionParameter>>& parameters,
                                const std::map<int, std::vector<PriceRange>>& rows) {
    // Only sections that have both parameters and price rows are checked.
    for (const auto& [section, list] : parameters) {
        const auto table = rows.find(section);
        if (table == rows.end())
            continue; // a section without price rows prices by its notes
        for (const SectionParameter& p : list) {
            const std::optional<ParameterRole> role = RoleOf(p.role);
            // A kind that RoleOf does not know, or whose role has no price-table column, does not
            // select rows and is skipped.
            if (!role || role->column.isEmpty())
                continue;
            bool used = false;
            for (const PriceRange& row : table->second) {
                // Role 0 is the category column and counts as used when some row names a category.
                // Any other role counts as used when some row fills the bound its role names.
                if (p.role == 0)
                    used = used || row.category != 0;
                else
                    used = used || row.bounds[size_t(role->bound)].has_value();
            }
            if (!used)
                problem(
                    QStringLiteral("параметр № %1 розділу %2 має роль «%3», але жоден рядок цін розділу не "
                                   "заповнює її стовпець")
                        .arg(p.number)
                        .arg(section)
                        .arg(role->caption));
        }
    }
}

// Notes are counted by effect (ID_TypeCalc) and by comparison (ID_TypeValue…), and their
// references and formulas are checked.
void CatalogueCheck::checkNotes() {
    std::map<int, int> byEffect;
    std::map<int, int> byComparison;
    std::map<int, std::set<int>> numbers;           // section -> note numbers
    std::vector<std::tuple<int, int, int>> remarks; // note, section, ID_Number
    int count = 0;
    eachRow(m_db, m_tr,
            QStringLiteral(
                R"(Select "ID_ServiceNote", "ID_ServiceList", "Number", "ID_TypeCalc", "CountParameters",
                "ID_TypeParameter", "ID_TypeValue", "ID_TypeParameter2", "ID_TypeValue2",
                "ID_TypeParameter3", "ID_TypeValue3", "ID_TypeParameter4", "ID_TypeValue4", "ID_Number",
                "Formula" From "ServiceNote")"),
            [&](const ResultSet& r) {
                ++count;
                const int key = r.integer(0);
                const int section = intOr0(r, 1);
                if (!m_sections.count(section))
                    problem(QStringLiteral("примітка %1 відсутнього розділу %2").arg(key).arg(section));
                numbers[section].insert(intOr0(r, 2));
                ++byEffect[intOr0(r, 3)];
                // CountParameters is clamped to 0..3, so a note tests one to four parameters. For
                // example, a count of 2 reads kinds from columns 5, 7 and 9 and comparisons from
                // columns 6, 8 and 10.
                const int used = std::clamp(intOr0(r, 4), 0, 3) + 1;
                for (int i = 0; i < used; ++i) {
                    const int kind = intOr0(r, 5 + 2 * i);
                    if (!m_kindFormat.count(kind))
                        problem(QStringLiteral("примітка %1 перевіряє параметр %2 відсутнього виду %3")
                                    .arg(key)
                                    .arg(i + 1)
                                    .arg(kind));
                    ++byComparison[intOr0(r, 6 + 2 * i)];
                }
                // Effect 4 names another note of the same section by ID_Number. Targets are
                // checked only after all notes are read, because the query has no order and a
                // target may come later.
                if (intOr0(r, 3) == 4)
                    remarks.emplace_back(key, section, intOr0(r, 13));
                // The raw CountParameters value is passed as the number of further parameters the
                // formula may name; the message shows the note's Number and its section.
                if (const std::optional<QString> error = NoteFormulaError(r.string(14), intOr0(r, 4)))
                    problem(QStringLiteral("формула примітки № %1 розділу %2 не компілюється: %3")
                                .arg(QString::number(intOr0(r, 2)), QString::number(section), *error));
            });
    for (const auto& [key, section, target] : remarks) {
        if (!numbers[section].count(target))
            problem(
                QStringLiteral("примітка до примітки %1 змінює примітку номер %2, якої немає в розділі %3")
                    .arg(key)
                    .arg(target)
                    .arg(section));
    }
    m_out << "Приміток: " << count << " (за дією:";
    for (const auto& [effect, n] : byEffect)
        m_out << ' ' << effect << '=' << n;
    m_out << "; умов за порівнянням:";
    for (const auto& [comparison, n] : byComparison)
        m_out << ' ' << comparison << '=' << n;
    m_out << ")\n";
}

void CatalogueCheck::checkIndexCoefficients() {
    int active = 0;
    int passive = 0;
    eachRow(m_db, m_tr,
            QStringLiteral(R"(Select "ID_ServiceKof", "ID_Service", "fPassive" From "ServiceKof")"),
            [&](const ResultSet& r) {
                // Index coefficients hang on collections, so they are checked against m_services
                // rather than against sections.
                if (!m_services.contains(intOr0(r, 1)))
                    problem(QStringLiteral("коефіцієнт індексації %1 відсутнього збірника %2")
                                .arg(r.integer(0))
                                .arg(intOr0(r, 1)));
                (r.string(2) == QLatin1String("T") ? passive : active)++;
            });
    m_out << "Коефіцієнтів індексації: " << active << " діючих, " << passive << " пасивних\n";
}

// Reads the template keys first, then checks each template section against those keys and against
// m_sections. The collection a template section names must be the one its catalogue section
// belongs to.
void CatalogueCheck::checkTemplates(Connection& estimates, Transaction& transaction) {
    QSet<int> templates;
    eachRow(estimates, transaction, QStringLiteral(R"(Select "ID_ListService" From "ListService")"),
            [&](const ResultSet& r) { templates.insert(r.integer(0)); });
    int sections = 0;
    eachRow(
        estimates, transaction,
        QStringLiteral(
            R"(Select "ID_ListServiceLnk", "ID_ListService", "ID_Service", "ID_ServiceList" From "ListServiceLnk")"),
        [&](const ResultSet& r) {
            ++sections;
            const int key = r.integer(0);
            if (!templates.contains(intOr0(r, 1)))
                problem(
                    QStringLiteral("розділ шаблону %1 відсутнього шаблону %2").arg(key).arg(intOr0(r, 1)));
            const auto row = m_sections.find(intOr0(r, 3));
            if (row == m_sections.end())
                problem(QStringLiteral("розділ шаблону %1 посилається на відсутній розділ збірника %2")
                            .arg(key)
                            .arg(intOr0(r, 3)));
            else if (row->second.service != intOr0(r, 2))
                problem(QStringLiteral(
                            "розділ шаблону %1 називає збірник %2, а його розділ %3 належить збірнику %4")
                            .arg(key)
                            .arg(intOr0(r, 2))
                            .arg(intOr0(r, 3))
                            .arg(row->second.service));
        });
    m_out << "Шаблонів: " << templates.size() << " з " << sections << " розділами\n";
}

} // namespace

// The estimates transaction is started after the catalogue steps and rolled back before the
// catalogue transaction, so both databases are only read.
CatalogueFindings CheckCatalogue(Connection& catalogue, Connection* estimates) {
    Transaction transaction(catalogue);
    transaction.start();
    CatalogueCheck check(catalogue, transaction);
    check.run();
    if (estimates) {
        Transaction vt(*estimates);
        vt.start();
        check.checkTemplates(*estimates, vt);
        vt.rollback();
    }
    transaction.rollback();
    return check.findings();
}

// Attaches the catalogue, and attaches the estimates database only when its path is not empty;
// without it, the template check is skipped.
CatalogueFindings CheckCatalogue(const QString& cataloguePath, const QString& estimatesPath) {
    Connection db = Connection::attach(cataloguePath);
    if (estimatesPath.isEmpty())
        return CheckCatalogue(db, nullptr);
    Connection velta = Connection::attach(estimatesPath);
    return CheckCatalogue(db, &velta);
}

} // namespace velta::calc
