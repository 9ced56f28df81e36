/*
 * Fills a database with a priced catalogue and supplies matching calculation settings for the
 * calculation benches. buildCatalogue first writes one unit and the nine parameter kinds that the
 * sections refer to. Then, for each collection, it writes a collection row and its index
 * coefficient, the priced sections with their parameters, price rows and notes, and last the
 * general-provisions section with its sum parameter and formula note. All keys come from counters
 * that run across collections. settings() returns a CalcSettings value that does not depend on the
 * database.
 */
#pragma once
// The priced catalogue the calculation benches run on: collections of priced
// sections (every section with 5 parameters, 3 notes and a 20-row price
// table) and one general-provisions section per collection with a sum
// parameter, so a calculation runs its second pass, and an index
// coefficient per collection; and the settings of an estimator who has VAT,
// expertise, the index and the general provisions on.

#include "calc/calc_context.h"
#include "data/database.h"

#include <QString>

namespace velta::bench {

using velta::data::Database;

// Parameter kinds: QA, category, traverse from, traverse to, QB (the price
// lookup), a logical, a count and an amount (the notes' parameters), the
// estimate sum (the general provisions).
enum Kind { kArea = 1, kCategory, kFrom, kTo, kQb, kBuilt, kCount, kExtra, kSum };

// Section keys run 1, 2, ... collection by collection: the priced ones
// numbered 1..sections, then the general provisions (number 90).
inline void buildCatalogue(Database& db, int collections, int sections, int rows = 20) {
    // Unit 1 is the only unit, and kArea is the only kind that refers to it, so it goes in before
    // the kinds.
    db.run(R"(INSERT INTO "TypeUnit" VALUES (1, 'га'))", {});
    const struct {
        int id;
        const char* name;
        int format;
        int unit;
    } kinds[] = {{kArea, "Площа, га", 9, 1},
                 {kCategory, "Категорія складності", 4, 0},
                 {kFrom, "Довжина ходу від", 0, 0},
                 {kTo, "Довжина ходу до", 0, 0},
                 {kQb, "Кількість планшетів", 1, 0},
                 {kBuilt, "Забудована територія", 2, 0},
                 {kCount, "Кількість суміжників", 1, 0},
                 {kExtra, "Додаткові витрати", 0, 0},
                 {kSum, "Сума кошторису", 19, 0}};
    // A unit of 0 in the table is written as NULL rather than as a key, so only kArea carries a
    // unit reference.
    for (const auto& k : kinds)
        db.run(R"(INSERT INTO "TypeParameter" VALUES (:ID, :N, :F, :U))",
               {{"ID", k.id},
                {"N", QString::fromUtf8(k.name)},
                {"F", k.format},
                {"U", k.unit ? QVariant(k.unit) : QVariant()}});

    // The counters never reset between collections, so each key is unique across the whole
    // catalogue. With 60 sections per collection, collection 1 takes section keys 1..61 (61 being
    // its general provisions) and parameter keys 1..301 (5 × 60 + 1). Collection 2 starts at
    // section 62.
    int sectionKey = 0, paramKey = 0, rowKey = 0, noteKey = 0;
    // The statement texts are built once and reused for every insert, with the named values bound
    // on each call.
    const QString insertSection = QStringLiteral(
        R"(INSERT INTO "ServiceList" ("ID_ServiceList", "ID_Service", "ID_ServiceType", "Number",
            "Table", "Name") VALUES (:ID, :S, :T, :N, :TB, :NM))");
    const QString insertParam =
        QStringLiteral(R"(INSERT INTO "ServiceParam" ("ID_ServiceParam", "ID_ServiceList", "ID_TypeParameter",
            "ID_TypeValue", "Number", "Name", "Default") VALUES (:ID, :L, :K, :C, :N, :NM, :D))");
    const QString insertRow = QStringLiteral(
        R"(INSERT INTO "ServiceTbl" ("ID_ServiceTbl", "ID_ServiceList", "Number", "ID_Category",
            "Parameter1", "Parameter2", "A", "B", "DaysA", "DaysB") VALUES (:ID, :L, :N, :C, :P1, :P2, :A, :B,
            :DA, :DB))");
    // ID_TypeKof and CountParameters are fixed at 0 in the text itself, so no note sets them.
    const QString insertNote = QStringLiteral(
        R"(INSERT INTO "ServiceNote" ("ID_ServiceNote", "ID_ServiceList", "ID_TypeParameter", "ID_TypeCalc",
            "ID_TypeValue", "Number", "ValueFrom", "Kof", "Formula", "NameParameter", "Default", "ID_TypeKof",
            "CountParameters") VALUES (:ID, :L, :K, :TC, :TV, :N, :VF, :KOF, :F, :NP, :D, 0, 0))");
    for (int c = 1; c <= collections; ++c) {
        db.run(R"(INSERT INTO "Service" ("ID_Service", "Name", "Date") VALUES (:ID, :N, '2024-01-01'))",
               {{"ID", c}, {"N", QStringLiteral("Збірник %1").arg(c)}});
        // The collection key c also keys its index-coefficient row, so each collection has exactly
        // one coefficient, 1.1.
        db.run(
            R"(INSERT INTO "ServiceKof" ("ID_ServiceKof", "ID_Service", "Date", "Name", "Description", "Kof",
               "fPassive") VALUES (:ID, :S, '2024-01-01', 'Індекс 2024', 'Лист Мінрегіону', 1.1, 'F'))",
            {{"ID", c}, {"S", c}});
        // Each section gets, in order, its section row, five parameters, its price rows and three
        // notes. Price row r goes to category r/10+1 with range r%10..r%10+1, so r = 15 is
        // category 2, range 5..6, A = 115, B = 55. A rows value of 15 or less leaves that row out.
        for (int s = 1; s <= sections; ++s) {
            const int list = ++sectionKey;
            db.run(insertSection, {{"ID", list},
                                   {"S", c},
                                   {"T", 0},
                                   {"N", s},
                                   {"TB", QStringLiteral("т. %1").arg(s)},
                                   {"NM", QStringLiteral("Розділ %1.%2").arg(c).arg(s)}});
            const struct {
                int kind, column;
                double def;
            } params[] = {{kArea, 4, 12}, {kCategory, 0, 2}, {kFrom, 9, 5.5}, {kTo, 1, 5.5}, {kQb, 5, 3}};
            // n numbers the parameters 1..5 within each section, while each one's column goes into
            // ID_TypeValue.
            int n = 0;
            for (const auto& p : params)
                db.run(insertParam, {{"ID", ++paramKey},
                                     {"L", list},
                                     {"K", p.kind},
                                     {"C", p.column},
                                     {"N", ++n},
                                     {"NM", QStringLiteral("Параметр %1").arg(p.kind)},
                                     {"D", p.def}});
            // Two categories of ten ranges each; the parameters pick the
            // sixth range of the second category.
            for (int r = 0; r < rows; ++r)
                db.run(insertRow, {{"ID", ++rowKey},
                                   {"L", list},
                                   {"N", r + 1},
                                   {"C", r / 10 + 1},
                                   {"P1", r % 10},
                                   {"P2", r % 10 + 1},
                                   {"A", 100.0 + r},
                                   {"B", 40.0 + r},
                                   {"DA", 80},
                                   {"DB", 60}});
            // kCount's note has a NULL ValueFrom and a formula; for n = 3 that formula gives
            // 1+0.1*2 = 1.2.
            const struct {
                int kind, typeCalc, typeValue;
                QVariant from;
                double kof;
                const char* formula;
                double def;
            } notes[] = {{kBuilt, 1, 0, 1, 1.2, "", 1},
                         {kCount, 0, 0, QVariant(), 0, "1+0.1*(n-1)", 3},
                         {kExtra, 3, 2, 0, 150, "", 1}};
            // n restarts so that the notes of each section number 1..3.
            n = 0;
            for (const auto& t : notes)
                db.run(insertNote, {{"ID", ++noteKey},
                                    {"L", list},
                                    {"K", t.kind},
                                    {"TC", t.typeCalc},
                                    {"TV", t.typeValue},
                                    {"N", ++n},
                                    {"VF", t.from},
                                    {"KOF", t.kof},
                                    {"F", QString::fromLatin1(t.formula)},
                                    {"NP", QStringLiteral("Параметр %1").arg(t.kind)},
                                    {"D", t.def}});
        }
        // The general-provisions section is keyed right after its collection's priced sections and
        // stored with type 1 and number 90, apart from the priced sections' type 0 and numbers
        // 1..sections.
        const int general = ++sectionKey;
        db.run(
            insertSection,
            {{"ID", general}, {"S", c}, {"T", 1}, {"N", 90}, {"NM", QStringLiteral("Загальні положення")}});
        db.run(insertParam, {{"ID", ++paramKey},
                             {"L", general},
                             {"K", kSum},
                             {"C", 4},
                             {"N", 1},
                             {"NM", QStringLiteral("Сума кошторису")},
                             {"D", 0}});
        // For n = 50000 this note's formula n*0.01 gives 500.
        db.run(insertNote, {{"ID", ++noteKey},
                            {"L", general},
                            {"K", kSum},
                            {"TC", 0},
                            {"TV", 0},
                            {"N", 1},
                            {"KOF", 1},
                            {"F", QStringLiteral("n*0.01")},
                            {"NP", QStringLiteral("Сума кошторису")},
                            {"D", 0}});
    }
    // Everything above is committed once, after the last collection.
    db.commit();
}

// Fields not set here keep the defaults CalcSettings gives them.
inline velta::calc::CalcSettings settings() {
    velta::calc::CalcSettings s;
    s.vat = true;
    s.vatPercent = 20;
    s.expertise = true;
    s.expertisePercent = 3;
    s.expertiseMinSum = 20;
    s.index = true;
    s.autoAppend = true;
    return s;
}

} // namespace velta::bench
