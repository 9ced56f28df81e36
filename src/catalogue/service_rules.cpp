/*
 * Carries out the collection, section and subsection editors and the list commands over TbService,
 * TbServiceLst and TbServiceLnk. Each save parses the typed texts into QVariants and returns the
 * first message on a failure. Only after that does it write the row, stamp Created and Edited,
 * post, and commit through the service connection. A subsection save also checks the three typed
 * keys against the database: the collection must exist, the row key must be unique, and the parent
 * must be in that collection and not at or below the row. Comments are stored with normalised line
 * ends, in Windows-1251 and through the note cipher.
 */
#include "catalogue/service_rules.h"

#include "catalogue/catalogue_change.h"
#include "catalogue/typed_values.h"
#include "core/cp1251.h"
#include "data/database.h"
#include "data/dataset.h"
#include "data/note_cipher.h"
#include "data/tdm4.h"
#include "ui/html_view.h"

#include <QDateTime>

namespace velta::catalogue {

namespace {

const QString kIdService = QStringLiteral("ID_Service");
const QString kIdServiceList = QStringLiteral("ID_ServiceList");
const QString kIdServiceLnk = QStringLiteral("ID_ServiceLnk");
const QString kName = QStringLiteral("Name");
const QString kCreated = QStringLiteral("Created");
const QString kEdited = QStringLiteral("Edited");

// A text cut to what its column holds (one byte a character in the stored code page), so that a
// long paste never fails at the post.
QVariant fitted(const data::Dataset& ds, const QString& field, const QString& text) {
    const int size = ds.fieldSize(field);
    const QString t = size > 0 ? text.left(size) : text;
    // An empty result, whether typed or cut, is stored as NULL rather than as an empty string.
    return t.isEmpty() ? QVariant() : QVariant(t);
}

// Puts a row the editor shows into edit state when nothing else did.
void editing(data::Dataset& ds) {
    if (ds.state() == data::Dataset::State::Browse)
        ds.edit();
}

// Created is set only for a new row that has none yet, and Edited on every save; both take the
// same instant.
void stamp(data::Dataset& ds) {
    const QDateTime now = QDateTime::currentDateTime();
    if (ds.state() == data::Dataset::State::Insert && ds.value(kCreated).isNull())
        ds.setValue(kCreated, now);
    ds.setValue(kEdited, now);
}

QString notANumber(const QString& caption, const QString& text) {
    // The quoted text is trimmed and cut to 40 characters, so a long paste cannot swell the
    // message.
    return QStringLiteral("Поле \"%1\": \"%2\" не є числом.").arg(caption, text.trimmed().left(40));
}

// A typed integer: empty gives NULL; anything but an integer gives the message.
std::optional<QString> readInteger(const QString& caption, const QString& text, QVariant& out) {
    if (text.trimmed().isEmpty()) {
        out = QVariant();
        return std::nullopt;
    }
    // When StrictInteger rejects the text, the message is returned and out is left unchanged.
    const std::optional<int> v = StrictInteger(text);
    if (!v)
        return notANumber(caption, text);
    out = *v;
    return std::nullopt;
}

// Works like readInteger but accepts fractional numbers through StrictNumber; blank gives NULL.
std::optional<QString> readNumber(const QString& caption, const QString& text, QVariant& out) {
    if (text.trimmed().isEmpty()) {
        out = QVariant();
        return std::nullopt;
    }
    const std::optional<double> v = StrictNumber(text);
    if (!v)
        return notANumber(caption, text);
    out = *v;
    return std::nullopt;
}

data::QueryResult query(data::TDM4& dm, const QString& sql, const QVariantMap& params) {
    return dm.service()->run(sql, params);
}

bool exists(data::TDM4& dm, const QString& sql, const QVariantMap& params) {
    return !query(dm, sql, params).rows.empty();
}

// Whether `candidate` is `row` itself or lies below it: the parents of the candidate are walked
// up to the top (a walk that goes round in circles stops, counting as below).
bool isSelfOrBelow(data::TDM4& dm, int row, int candidate) {
    QVariant at = candidate;
    // The walk begins at the candidate itself, so a candidate equal to row is true at once. A null
    // link means the top was reached.
    for (int steps = 0; steps < 1000 && !at.isNull(); ++steps) {
        if (at.toInt() == row)
            return true;
        const data::QueryResult r = query(
            dm, QStringLiteral(R"(Select "ID_ServiceLnk" From "ServiceList" Where "ID_ServiceList" = :id)"),
            {{QStringLiteral("id"), at}});
        // A link to a row that does not exist ends the walk as not below.
        if (r.rows.empty())
            return false;
        at = r.rows.front().front();
    }
    // Reached only when the loop ends. A null value means the top was reached, so the candidate is
    // not below. A non-null value means the 1000-step cap was hit, and that counts as below.
    return !at.isNull();
}

// True when any child ServiceList row, or any row of the four detail tables, refers to the key.
// "First 1 1" stops each query at the first match.
bool hasDependents(data::TDM4& dm, int key) {
    const QVariantMap id{{QStringLiteral("id"), key}};
    if (exists(dm, QStringLiteral(R"(Select First 1 1 From "ServiceList" Where "ID_ServiceLnk" = :id)"), id))
        return true;
    for (const char* table : {"ServiceCat", "ServiceParam", "ServiceTbl", "ServiceNote"}) {
        if (exists(dm,
                   QStringLiteral(R"(Select First 1 1 From "%1" Where "ID_ServiceList" = :id)")
                       .arg(QLatin1String(table)),
                   id))
            return true;
    }
    return false;
}

// The checks of the three typed-over keys of a subsection; the values to store on success.
std::optional<QString> readKeys(data::TDM4& dm, const SubsectionInput& in, QVariant& service, QVariant& key,
                                QVariant& parent) {
    // All three texts are parsed before any database check, so a non-number fails first.
    if (auto e = readInteger(QStringLiteral("Код збірника"), in.idService, service))
        return e;
    if (auto e = readInteger(QStringLiteral("Код запису"), in.idServiceList, key))
        return e;
    if (auto e = readInteger(QStringLiteral("Код пункту"), in.idServiceLnk, parent))
        return e;
    data::Dataset& lnk = dm.TbServiceLnk();
    // A blank collection key gets the same message as an unknown one.
    if (service.isNull() || !exists(dm, QStringLiteral(R"(Select 1 From "Service" Where "ID_Service" = :id)"),
                                    {{QStringLiteral("id"), service}}))
        return QStringLiteral("Збірника цін з кодом \"%1\" немає.").arg(in.idService.trimmed());
    if (key.isNull())
        return QStringLiteral("Поле \"Код запису\" не може бути порожнім.");

    const bool isNew = lnk.state() == data::Dataset::State::Insert;
    const QVariant oldKey = isNew ? QVariant() : lnk.value(kIdServiceList);
    // The key the row had when the editor opened (a new row's key is not stored yet).
    const int own = isNew ? lnk.value(kIdServiceList).toInt() : oldKey.toInt();
    // Uniqueness is checked for each new row, and for an edited row only when its key changes, so
    // a row that keeps its key is not compared with itself. Example: editing row 12 to key 15
    // fails if 15 exists, or if anything still refers to 12.
    if (key.toInt() != own || isNew) {
        if (exists(dm, QStringLiteral(R"(Select 1 From "ServiceList" Where "ID_ServiceList" = :id)"),
                   {{QStringLiteral("id"), key}}))
            return QStringLiteral("Код запису %1 вже має інший розділ.").arg(key.toInt());
        if (!isNew && hasDependents(dm, own))
            return QStringLiteral("Код запису не можна змінити: до розділу належать підрозділи, категорії, "
                                  "параметри, таблиця значень або примітки.");
    }
    // A null parent makes a top-level row and skips both checks. Otherwise the parent must be in
    // the typed collection, and it may not be the row or lie below it, because that would close a
    // cycle in the tree.
    if (!parent.isNull()) {
        if (!exists(
                dm,
                QStringLiteral(
                    R"(Select 1 From "ServiceList" Where "ID_ServiceList" = :id And "ID_Service" = :service)"),
                {{QStringLiteral("id"), parent}, {QStringLiteral("service"), service}}))
            return QStringLiteral("У збірнику цін %1 немає розділу з кодом %2.")
                .arg(service.toInt())
                .arg(parent.toInt());
        if (parent.toInt() == key.toInt() || (!isNew && isSelfOrBelow(dm, own, parent.toInt())))
            return QStringLiteral("Розділ не можна перенести під нього самого або під його підрозділ.");
    }
    return std::nullopt;
}

// Shared by the section and subsection saves. A blank number arrives as NULL, and the comment is
// stored through TextToNote.
void writeSectionFields(data::Dataset& ds, const SectionInput& in, const QVariant& number) {
    ds.setValue(QStringLiteral("Number"), number);
    ds.setValue(kName, fitted(ds, kName, in.name));
    ds.setValue(QStringLiteral("Small"), fitted(ds, QStringLiteral("Small"), in.small));
    ds.setValue(QStringLiteral("Note"), TextToNote(in.comment));
}

} // namespace

// Subsection leaves the switch, so the final return also covers any value outside the enum.
QString ListTitle(Level level) {
    switch (level) {
    case Level::Collection:
        return QStringLiteral("Список збірників цін");
    case Level::Section:
        return QStringLiteral("Список розділів збірника цін");
    case Level::Subsection:
        break;
    }
    return QStringLiteral("Список підрозділів збірника цін");
}

QString EditorCaption(Level level, bool isNew) {
    switch (level) {
    case Level::Collection:
        return isNew ? QStringLiteral("Створення нового збірника цін") : QStringLiteral("Зміна збірника цін");
    case Level::Section:
        return isNew ? QStringLiteral("Створення разділу в збірнику цін")
                     : QStringLiteral("Зміна розділу в збірнику цін");
    case Level::Subsection:
        break;
    }
    return isNew ? QStringLiteral("Создание раздела в сборнике цен")
                 : QStringLiteral("ИзменеЯние раздела в сборнике цен");
}

QString DeleteQuestion(Level level, const QString& name) {
    switch (level) {
    case Level::Collection:
        return QStringLiteral("Бажаєте видалити збірник цін - ") + name + QStringLiteral(" ?");
    case Level::Section:
        return QStringLiteral("Бажаєте видалити підрозділ збірника цін - ") + name + QStringLiteral(" ?");
    case Level::Subsection:
        break;
    }
    return QStringLiteral("Бажаєте видалити розділ збірника цін - ") + name + QStringLiteral(" ?");
}

QString CollectionRequiredMessage() {
    return QStringLiteral(
        "Перед збереженням необхідно заповнити поля \"Дата збірника\" та \"Найменування\" !");
}

QString NameRequiredMessage() {
    return QStringLiteral("Перед збереженням необхідно заповнити поле \"Найменування\" !");
}

// Any kind other than 1 or 2, including out-of-range values, gets the caption for kind 0.
QString AmountKindCaption(int kind) {
    switch (kind) {
    case 1:
        return QStringLiteral("відсоток до кошторису");
    case 2:
        return QStringLiteral("відсоток до розділу");
    default:
        return QStringLiteral("сума для розділу");
    }
}

QString NoteToText(const QVariant& stored) {
    return data::NoteText(stored);
}

// CR LF is first turned into LF, so that changing every LF into CR LF does not double the existing
// ones; then a CR LF is added after the last line. Example: "a\r\nb" becomes "a\r\nb\r\n". An
// empty text gives NULL.
QVariant TextToNote(const QString& text) {
    if (text.isEmpty())
        return {};
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    lines += QStringLiteral("\r\n");
    return data::encipherNote(core::toCp1251(lines), data::noteKey());
}

NotePreview PreviewOf(const QVariant& stored) {
    NotePreview p;
    p.text = NoteToText(stored);
    p.html = ui::looksLikeHtml(p.text);
    return p;
}

std::optional<QString> SaveCollection(data::TDM4& dm, const CollectionInput& input) {
    // An absent, invalid or 1899-12-30 date counts as no date, so the dereference of input.date
    // further down happens only on a set optional.
    const bool noDate = !input.date || !input.date->isValid() || *input.date == QDate(1899, 12, 30);
    if (noDate || input.name.trimmed().isEmpty())
        return CollectionRequiredMessage();
    data::Dataset& ds = dm.TbService();
    editing(ds);
    ds.setValue(QStringLiteral("Date"), *input.date);
    ds.setValue(kName, fitted(ds, kName, input.name));
    stamp(ds);
    ds.post();
    dm.commitService();
    return std::nullopt;
}

std::optional<QString> SaveSection(data::TDM4& dm, const SectionInput& input) {
    if (input.name.trimmed().isEmpty())
        return NameRequiredMessage();
    // A blank number is stored as NULL; a text that is not an integer refuses the save.
    QVariant number;
    if (auto e = readInteger(QStringLiteral("Номер"), input.number, number))
        return e;
    data::Dataset& ds = dm.TbServiceLst();
    editing(ds);
    writeSectionFields(ds, input, number);
    stamp(ds);
    ds.post();
    dm.commitService();
    return std::nullopt;
}

std::optional<QString> SaveSubsection(data::TDM4& dm, const SubsectionInput& input) {
    if (input.name.trimmed().isEmpty())
        return NameRequiredMessage();
    QVariant number, perField, perCameral, perField2, perCameral2, service, key, parent;
    if (auto e = readInteger(QStringLiteral("Номер"), input.number, number))
        return e;
    // The four percentage fields share one caption in the message, and the first bad one stops the
    // save.
    const std::pair<QString, QVariant*> shares[] = {{input.perField, &perField},
                                                    {input.perCameral, &perCameral},
                                                    {input.perField2, &perField2},
                                                    {input.perCameral2, &perCameral2}};
    for (const auto& [text, out] : shares) {
        if (auto e = readNumber(QStringLiteral("Відсоток робіт"), text, *out))
            return e;
    }
    data::Dataset& ds = dm.TbServiceLnk();
    // The row is put into edit before readKeys, which tells a new row from an edited one by this
    // state. A key failure leaves the row in edit state with nothing written.
    editing(ds);
    if (auto e = readKeys(dm, input, service, key, parent))
        return e;

    // The parent the list shows, read before the save; it is compared after the commit to decide
    // whether the list is read again.
    const QVariant shownParent = ds.param(QStringLiteral("idServiceList"));
    writeSectionFields(ds, input, number);
    ds.setValue(QStringLiteral("Table"), fitted(ds, QStringLiteral("Table"), input.table));
    // The kind is clamped to 0..2, so 5 is stored as 2 and -1 as 0.
    ds.setValue(QStringLiteral("ID_ServiceType"), std::clamp(input.kind, 0, 2));
    ds.setValue(QStringLiteral("Per_Field"), perField);
    ds.setValue(QStringLiteral("Per_Cameral"), perCameral);
    ds.setValue(QStringLiteral("Per_Field2"), perField2);
    ds.setValue(QStringLiteral("Per_Cameral2"), perCameral2);
    ds.setValue(kIdService, service);
    ds.setValue(kIdServiceList, key);
    ds.setValue(kIdServiceLnk, parent);
    stamp(ds);
    ds.post();
    dm.commitService();
    // A row moved to another parent is no child of the shown one any more.
    if (parent != shownParent)
        ds.refresh();
    return std::nullopt;
}

// A closed dataset has nothing to cancel; otherwise the pending insert or edit is dropped.
void CancelRow(data::Dataset& dataset) {
    if (dataset.isOpen())
        dataset.cancel();
}

void DeleteCurrentRow(data::TDM4& dm, data::Dataset& list) {
    // A closed or empty list returns at once. Otherwise the removal runs inside RunCatalogueChange
    // with the list as its one dataset.
    if (!list.isOpen() || list.isEmpty())
        return;
    RunCatalogueChange(dm, {&list}, [&list] {
        list.checkBrowseMode();
        list.remove();
    });
}

void SaveCatalogue(data::TDM4& dm) {
    // Only the open datasets are refreshed, in the listed order, and the single commit comes after
    // all of them.
    for (data::Dataset* d : {&dm.TbService(), &dm.TbServiceLst(), &dm.TbServiceLnk(), &dm.TbSrvCat(),
                             &dm.TbSrvParam(), &dm.TbSrvTable(), &dm.TbSrvNote(), &dm.TbTypeParameter()}) {
        if (d->isOpen())
            d->refresh();
    }
    dm.commitService();
}

void OpenChildren(data::TDM4& dm, const QVariant& parent, const QVariant& current) {
    data::Dataset& lnk = dm.TbServiceLnk();
    // The parameter is set between the close and the open, so the reopened query uses it. A null
    // parent is passed as 0.
    lnk.close();
    lnk.setParam(QStringLiteral("idServiceList"), parent.isNull() ? QVariant(0) : parent);
    lnk.open();
    // When current is not found, the locate moves nothing and the dataset stays where the open
    // left it.
    if (!current.isNull())
        lnk.locate(kIdServiceList, current);
}

} // namespace velta::catalogue
