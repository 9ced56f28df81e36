/*
 * Prepares SQL with named parameters and runs it through the Firebird client, converting between
 * the engine's message buffers and Value. The constructor maps names to positions, prepares the
 * Windows-1251 text, and keeps the input and output metadata plus a shared column list. set() and
 * setAt() fill m_values. Each execute() or openCursor() builds a fresh input message from those
 * values. execute() decodes at most one output row into m_returned, while openCursor() gives a
 * ResultSet the cursor, its own reference to the output metadata and the column list, and next()
 * decodes each fetched row into m_row.
 */
#include "data/fb/statement.h"

#include "core/cp1251.h"
#include "data/fb/client.h"
#include "data/fb/connection.h"
#include "data/fb/named_parameters.h"
#include "data/fb/transaction.h"

#include <QTime>

#include <ibase.h>

#include <cstring>
#include <utility>

namespace velta::data::fb {

using namespace detail;

namespace {

// Size of the buffer each BLOB segment is read into and of each written segment: 70000 bytes are
// written as 32768, 32768 and 4464.
constexpr unsigned blobSegment = 32768;

// Maps an engine type to the wrapper's ColumnType. A negative scale marks a fixed-point column, so
// INTEGER with scale -2 (NUMERIC(9,2)) becomes Numeric. Only BLOB subtype 1 counts as text, and
// any unlisted type becomes Other.
ColumnType columnType(unsigned sqlType, int scale, int subType) {
    switch (sqlType) {
    case SQL_SHORT:
    case SQL_LONG:
        return scale < 0 ? ColumnType::Numeric : ColumnType::Integer;
    case SQL_INT64:
        return scale < 0 ? ColumnType::Numeric : ColumnType::BigInt;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return ColumnType::Double;
    case SQL_TYPE_DATE:
        return ColumnType::Date;
    case SQL_TYPE_TIME:
        return ColumnType::Time;
    case SQL_TIMESTAMP:
        return ColumnType::Timestamp;
    case SQL_TEXT:
    case SQL_VARYING:
        return ColumnType::Text;
    case SQL_BLOB:
        return subType == 1 ? ColumnType::TextBlob : ColumnType::Blob;
    case SQL_BOOLEAN:
        return ColumnType::Boolean;
    default:
        return ColumnType::Other;
    }
}

// Reads every column's names, type, offsets and character set from the metadata once, so decodeRow
// can walk a row buffer without asking the engine again. Null metadata (no output) gives no
// columns.
std::vector<Column> describe(Firebird::IMessageMetadata* meta) {
    std::vector<Column> columns;
    if (!meta)
        return columns;
    call([&](Firebird::ThrowStatusWrapper* st) {
        const unsigned n = meta->getCount(st);
        for (unsigned i = 0; i < n; ++i) {
            Column c;
            c.name = QString::fromUtf8(meta->getAlias(st, i));
            c.field = QString::fromUtf8(meta->getField(st, i));
            c.relation = QString::fromUtf8(meta->getRelation(st, i));
            c.sqlType = int(meta->getType(st, i));
            c.scale = meta->getScale(st, i);
            c.subType = meta->getSubType(st, i);
            c.size = int(meta->getLength(st, i));
            c.nullable = meta->isNullable(st, i);
            c.type = columnType(unsigned(c.sqlType), c.scale, c.subType);
            c.offset = meta->getOffset(st, i);
            c.nullOffset = meta->getNullOffset(st, i);
            c.charSet = meta->getCharSet(st, i);
            columns.push_back(std::move(c));
        }
    });
    return columns;
}

// Texts of character set NONE (0) and OCTETS (1) are the stored bytes: the
// program's Windows-1251. System tables come as UNICODE_FSS (3) or UTF8 (4).
Value decodeText(const char* data, unsigned length, unsigned charSet) {
    if (charSet == 1)
        return QByteArray(data, qsizetype(length));
    if (charSet == 3 || charSet == 4)
        return QString::fromUtf8(data, qsizetype(length));
    // Character sets other than 1, 3 and 4, including NONE, are taken as Windows-1251.
    return core::fromCp1251(data, qsizetype(length));
}

// Reads the BLOB with the given id whole, appending one segment at a time until the engine reports
// no more data. If a call throws before close(), the Handle releases the BLOB instead.
QByteArray readBlob(Firebird::ThrowStatusWrapper* st, Firebird::IAttachment* a, Firebird::ITransaction* t,
                    ISC_QUAD id) {
    QByteArray data;
    Handle<Firebird::IBlob> blob(a->openBlob(st, t, &id, 0, nullptr));
    char buffer[blobSegment];
    for (;;) {
        unsigned got = 0;
        const int rc = blob->getSegment(st, sizeof buffer, buffer, &got);
        if (rc == Firebird::IStatus::RESULT_NO_DATA)
            break;
        data.append(buffer, qsizetype(got));
    }
    blob->close(st);
    blob.forget(); // a closed BLOB is ended by the engine
    return data;
}

// Creates a BLOB in the transaction and writes the bytes in segments of at most blobSegment. An
// empty array writes no segment but still yields the id of an empty BLOB.
ISC_QUAD writeBlob(Firebird::ThrowStatusWrapper* st, Firebird::IAttachment* a, Firebird::ITransaction* t,
                   const QByteArray& data) {
    ISC_QUAD id{};
    Handle<Firebird::IBlob> blob(a->createBlob(st, t, &id, 0, nullptr));
    for (qsizetype pos = 0; pos < data.size(); pos += blobSegment) {
        const unsigned n = unsigned(std::min<qsizetype>(blobSegment, data.size() - pos));
        blob->putSegment(st, n, data.constData() + pos);
    }
    blob->close(st);
    blob.forget(); // a closed BLOB is ended by the engine
    return id;
}

QDate decodeDate(ISC_DATE d) {
    unsigned y = 0, m = 0, day = 0;
    util()->decodeDate(d, &y, &m, &day);
    return QDate(int(y), int(m), int(day));
}

QTime decodeTime(ISC_TIME t) {
    unsigned h = 0, m = 0, s = 0, fr = 0;
    util()->decodeTime(t, &h, &m, &s, &fr);
    // The engine counts fractions of a second in tenths of a millisecond, so 12345 becomes 1234
    // ms. encodeTime multiplies by 10 again, which drops sub-millisecond parts.
    return QTime(int(h), int(m), int(s), int(fr / 10));
}

ISC_DATE encodeDate(const QDate& d) {
    return util()->encodeDate(unsigned(d.year()), unsigned(d.month()), unsigned(d.day()));
}

ISC_TIME encodeTime(const QTime& t) {
    return util()->encodeTime(unsigned(t.hour()), unsigned(t.minute()), unsigned(t.second()),
                              unsigned(t.msec()) * 10);
}

// Turns a scaled integer into its decimal value by dividing by ten once per step of negative
// scale, so 12345 with scale -2 gives 123.45 as a double.
double scaled(qint64 v, int scale) {
    double d = double(v);
    for (int i = 0; i < -scale; ++i)
        d /= 10.0;
    return d;
}

// Reads one row of a message buffer into values; BLOBs are read whole here,
// so that a row stays valid after its transaction ends.
void decodeRow(Firebird::ThrowStatusWrapper* st, const std::vector<Column>& columns, const unsigned char* buf,
               Firebird::IAttachment* a, Firebird::ITransaction* t, std::vector<Value>& row) {
    // Every cell starts as an empty Value, which is what a NULL column keeps because the loop
    // skips it.
    row.assign(columns.size(), Value());
    for (unsigned i = 0; i < columns.size(); ++i) {
        const Column& c = columns[i];
        // A nonzero null indicator means SQL NULL.
        if (*reinterpret_cast<const short*>(buf + c.nullOffset))
            continue;
        const unsigned char* p = buf + c.offset;
        switch (unsigned(c.sqlType)) {
        case SQL_SHORT: {
            const qint16 v = *reinterpret_cast<const qint16*>(p);
            row[i] = c.scale < 0 ? Value(scaled(v, c.scale)) : Value(int(v));
            break;
        }
        case SQL_LONG: {
            const qint32 v = *reinterpret_cast<const qint32*>(p);
            row[i] = c.scale < 0 ? Value(scaled(v, c.scale)) : Value(int(v));
            break;
        }
        case SQL_INT64: {
            const qint64 v = *reinterpret_cast<const qint64*>(p);
            row[i] = c.scale < 0 ? Value(scaled(v, c.scale)) : Value(qlonglong(v));
            break;
        }
        case SQL_FLOAT:
            row[i] = double(*reinterpret_cast<const float*>(p));
            break;
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            row[i] = *reinterpret_cast<const double*>(p);
            break;
        case SQL_TYPE_DATE:
            row[i] = decodeDate(*reinterpret_cast<const ISC_DATE*>(p));
            break;
        case SQL_TYPE_TIME:
            row[i] = decodeTime(*reinterpret_cast<const ISC_TIME*>(p));
            break;
        case SQL_TIMESTAMP: {
            const auto* ts = reinterpret_cast<const ISC_TIMESTAMP*>(p);
            row[i] = QDateTime(decodeDate(ts->timestamp_date), decodeTime(ts->timestamp_time));
            break;
        }
        // CHAR columns fill their whole declared length, so trailing pad blanks stay in the text.
        case SQL_TEXT:
            row[i] = decodeText(reinterpret_cast<const char*>(p), unsigned(c.size), c.charSet);
            break;
        // VARCHAR data is a 16-bit length followed by that many bytes.
        case SQL_VARYING: {
            const auto len = *reinterpret_cast<const quint16*>(p);
            row[i] = decodeText(reinterpret_cast<const char*>(p + 2), len, c.charSet);
            break;
        }
        case SQL_BLOB: {
            const QByteArray data = readBlob(st, a, t, *reinterpret_cast<const ISC_QUAD*>(p));
            // Text BLOBs are decoded as Windows-1251 whatever their character set, and other BLOBs
            // stay raw bytes.
            row[i] = c.subType == 1 ? Value(core::fromCp1251(data)) : Value(data);
            break;
        }
        case SQL_BOOLEAN:
            row[i] = *p != 0;
            break;
        default:
            throw Error(QStringLiteral("Непідтримуваний тип стовпця «%1»: %2")
                            .arg(c.name, QString::number(c.sqlType)));
        }
    }
}

} // namespace

// ---------------------------------------------------------------- ResultSet

ResultSet::~ResultSet() {
    // Ending the cursor here means a ResultSet never outlives its cursor handle.
    close();
}

// m_transaction is a borrowed pointer and is copied. The handles and buffers move, so the source
// holds no cursor afterwards.
ResultSet::ResultSet(ResultSet&& other) noexcept
    : m_resultSet(std::move(other.m_resultSet)), m_metadata(std::move(other.m_metadata)),
      m_transaction(other.m_transaction), m_columns(std::move(other.m_columns)),
      m_buffer(std::move(other.m_buffer)), m_row(std::move(other.m_row)) {}

ResultSet& ResultSet::operator=(ResultSet&& other) noexcept {
    if (this != &other) {
        // The current cursor is ended before another one is taken over.
        close();
        m_resultSet = std::move(other.m_resultSet);
        m_metadata = std::move(other.m_metadata);
        m_transaction = other.m_transaction;
        m_columns = std::move(other.m_columns);
        m_buffer = std::move(other.m_buffer);
        m_row = std::move(other.m_row);
    }
    return *this;
}

void ResultSet::close() {
    if (m_resultSet) {
        // After a hard commit the engine refuses close(); letting go of the
        // handle is then the way to end the cursor.
        Firebird::CheckStatusWrapper status(master()->getStatus());
        m_resultSet->close(&status);
        // If close() failed, releasing the handle ends the cursor. If it succeeded, the engine has
        // ended the object, so it must not be released again.
        if (status.getState() & Firebird::IStatus::STATE_ERRORS)
            m_resultSet.reset();
        else
            m_resultSet.forget(); // the engine ended it
        status.dispose();
    }
    // Drops this result set's own reference to the output metadata, which was taken with share()
    // in openCursor().
    m_metadata.reset();
}

// Fetches the next row into m_buffer and decodes it into m_row. It returns false at the end of the
// data or once the cursor is closed.
bool ResultSet::next() {
    if (!m_resultSet)
        return false;
    const bool got = call([&](Firebird::ThrowStatusWrapper* st) {
        if (m_resultSet->fetchNext(st, m_buffer.data()) != Firebird::IStatus::RESULT_OK)
            return false;
        // BLOB columns are read here through the transaction's connection, so the transaction must
        // still be open while rows are fetched.
        decodeRow(st, *m_columns, m_buffer.data(), m_transaction->connection().handle(),
                  m_transaction->handle(), m_row);
        return true;
    });
    // At the end the row is emptied and the cursor closed, so later calls return false at once and
    // value() throws for every index.
    if (!got) {
        m_row.clear();
        close();
    }
    return got;
}

// Looks up a column by alias, ignoring case. The first match wins, and it returns -1 when nothing
// was described.
int ResultSet::indexOf(const QString& name) const {
    if (!m_columns)
        return -1;
    for (size_t i = 0; i < m_columns->size(); ++i) {
        if ((*m_columns)[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

// The bounds are those of the current row, so before the first next() or after the last one every
// index throws.
const Value& ResultSet::value(int index) const {
    if (index < 0 || size_t(index) >= m_row.size())
        throw Error(QStringLiteral("Немає стовпця з номером %1 у поточному рядку").arg(index));
    return m_row[size_t(index)];
}

const Value& ResultSet::value(const QString& name) const {
    const int i = indexOf(name);
    if (i < 0)
        throw Error(QStringLiteral("Немає стовпця «%1»").arg(name));
    return value(i);
}

// ---------------------------------------------------------------- Statement

struct Statement::Input {
    Handle<Firebird::IMessageMetadata> meta;
    std::vector<unsigned char> buffer;
};

Statement::Statement(Connection& connection, Transaction& transaction, const QString& sql)
    : m_connection(&connection), m_transaction(&transaction), m_sql(sql) {
    // mapNamedParameters gives one name per placeholder in order, so m_positions[i] is the name of
    // parameter i and m_values has one slot per placeholder.
    const MappedStatement mapped = mapNamedParameters(sql);
    m_positions = mapped.names;
    m_values.assign(size_t(m_positions.size()), Value());
    const QByteArray text = core::toCp1251(mapped.sql);
    Firebird::IAttachment* a = connection.handle();
    if (!a)
        throw Error(QStringLiteral("База даних не відкрита"));
    try {
        call([&](Firebird::ThrowStatusWrapper* st) {
            // SQL_DIALECT_V6 is dialect 3, matching the databases Connection::create makes.
            m_statement.reset(a->prepare(st, transaction.handle(), text.size(), text.constData(),
                                         SQL_DIALECT_V6, Firebird::IStatement::PREPARE_PREFETCH_METADATA));
            m_type = m_statement->getType(st);
            m_inputMetadata.reset(m_statement->getInputMetadata(st));
            m_outputMetadata.reset(m_statement->getOutputMetadata(st));
            // A placeholder the mapping did not see would shift every later value onto the wrong
            // parameter, so a count mismatch fails the prepare.
            if (m_inputMetadata->getCount(st) != unsigned(m_positions.size()))
                throw Error(
                    QStringLiteral("Кількість параметрів не збігається з розміченими в тексті запиту"));
        });
        // Shared and const, so every ResultSet opened from this statement keeps the same column
        // list even after the statement is gone.
        m_columns = std::make_shared<const std::vector<Column>>(describe(m_outputMetadata.get()));
    } catch (const Error& e) {
        // A failed prepare must not leave a prepared statement or its metadata behind.
        freeHandles();
        // The statement text helps whoever reads the message find the query.
        throw Error(e.message() + QStringLiteral("\n") + sql, e.codes());
    }
}

Statement::~Statement() {
    freeHandles();
}

// Releases the metadata first, then frees the statement. On success free() has already ended the
// object, so the handle only forgets it. On failure it is released instead. Nothing here throws,
// which makes it callable from the destructor and from the constructor's catch.
void Statement::freeHandles() noexcept {
    m_inputMetadata.reset();
    m_outputMetadata.reset();
    if (m_statement) {
        Firebird::CheckStatusWrapper status(master()->getStatus());
        m_statement->free(&status);
        if (status.getState() & Firebird::IStatus::STATE_ERRORS)
            m_statement.reset();
        else
            m_statement.forget(); // the engine ended it
        status.dispose();
    }
}

// Both pointers are copied, so the moved-to statement still needs the same connection and
// transaction to outlive it.
Statement::Statement(Statement&& other) noexcept
    : m_connection(other.m_connection), m_transaction(other.m_transaction), m_sql(std::move(other.m_sql)),
      m_positions(std::move(other.m_positions)), m_values(std::move(other.m_values)),
      m_returned(std::move(other.m_returned)), m_statement(std::move(other.m_statement)),
      m_inputMetadata(std::move(other.m_inputMetadata)), m_outputMetadata(std::move(other.m_outputMetadata)),
      m_columns(std::move(other.m_columns)), m_type(other.m_type) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        freeHandles();
        m_connection = other.m_connection;
        m_transaction = other.m_transaction;
        m_sql = std::move(other.m_sql);
        m_positions = std::move(other.m_positions);
        m_values = std::move(other.m_values);
        m_returned = std::move(other.m_returned);
        m_statement = std::move(other.m_statement);
        m_inputMetadata = std::move(other.m_inputMetadata);
        m_outputMetadata = std::move(other.m_outputMetadata);
        m_columns = std::move(other.m_columns);
        m_type = other.m_type;
    }
    return *this;
}

// Names in order of first appearance, ignoring unnamed positions and, case-insensitively, repeats:
// placeholders :A, :b, :a give A, b.
QStringList Statement::parameterNames() const {
    QStringList names;
    for (const QString& n : m_positions) {
        if (n.isEmpty())
            continue;
        bool seen = false;
        for (const QString& s : names)
            seen = seen || s.compare(n, Qt::CaseInsensitive) == 0;
        if (!seen)
            names.push_back(n);
    }
    return names;
}

bool Statement::hasParameter(const QString& name) const {
    for (const QString& n : m_positions) {
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// A name used more than once in the text gets the value at every position, so one set() of id
// fills both uses of :id.
void Statement::set(const QString& name, const Value& value) {
    bool found = false;
    for (qsizetype i = 0; i < m_positions.size(); ++i) {
        if (m_positions[i].compare(name, Qt::CaseInsensitive) == 0) {
            m_values[size_t(i)] = value;
            found = true;
        }
    }
    if (!found)
        throw Error(QStringLiteral("Запит не має параметра «%1»").arg(name));
}

// Positions are zero-based and count every placeholder, named or not, in text order.
void Statement::setAt(int position, const Value& value) {
    if (position < 0 || position >= int(m_values.size()))
        throw Error(QStringLiteral("Запит не має параметра з номером %1").arg(position));
    m_values[size_t(position)] = value;
}

void Statement::clearParameters() {
    for (Value& v : m_values)
        v = Value();
}

bool Statement::isSelect() const {
    return m_type == isc_info_sql_stmt_select || m_type == isc_info_sql_stmt_select_for_upd;
}

// Leaves input empty when the statement has no parameters, and execute() and openCursor() then
// pass no input message.
void Statement::buildInput(Input& input) {
    if (m_values.empty())
        return;
    Firebird::IAttachment* a = m_connection->handle();
    Firebird::ITransaction* t = m_transaction->handle();
    // The builder starts as a copy of the declared input layout. Each position with a value is
    // retyped below to the value's own type.
    call([&](Firebird::ThrowStatusWrapper* st) {
        // The message describes the values as they are; the engine converts
        // each to the parameter's own type.
        const Handle<Firebird::IMetadataBuilder> builder(m_inputMetadata->getBuilder(st));
        std::vector<QByteArray> texts(m_values.size());
        for (unsigned i = 0; i < m_values.size(); ++i) {
            const Value& v = m_values[i];
            const unsigned declared = m_inputMetadata->getType(st, i);
            if (fb::isNull(v)) {
                // A NULL whose type the engine could not infer (SQL_NULL, as in ? IS NULL) still
                // needs a concrete type in the message, so it becomes a one-byte VARCHAR. Other
                // NULLs keep their declared type.
                if (declared == SQL_NULL) {
                    builder->setType(st, i, SQL_VARYING);
                    builder->setLength(st, i, 1);
                    builder->setCharSet(st, i, 0);
                }
                continue;
            }
            // A BLOB parameter keeps its declared type, and the second loop fills it with the id
            // of a newly written BLOB.
            if (declared == SQL_BLOB)
                continue; // written as a BLOB id below
            switch (v.typeId()) {
            // All integer kinds, including bool, travel as BIGINT with scale 0, so true is sent as
            // 1.
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::Long:
            case QMetaType::ULong:
                builder->setType(st, i, SQL_INT64);
                builder->setScale(st, i, 0);
                builder->setLength(st, i, sizeof(qint64));
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                builder->setType(st, i, SQL_DOUBLE);
                builder->setScale(st, i, 0);
                builder->setLength(st, i, sizeof(double));
                break;
            case QMetaType::QDate:
                builder->setType(st, i, SQL_TYPE_DATE);
                builder->setLength(st, i, sizeof(ISC_DATE));
                break;
            case QMetaType::QTime:
                builder->setType(st, i, SQL_TYPE_TIME);
                builder->setLength(st, i, sizeof(ISC_TIME));
                break;
            case QMetaType::QDateTime:
                builder->setType(st, i, SQL_TIMESTAMP);
                builder->setLength(st, i, sizeof(ISC_TIMESTAMP));
                break;
            default:
                // Any other value is sent as text in character set NONE. A QByteArray goes as raw
                // bytes, and anything else is converted to Windows-1251.
                texts[i] =
                    v.typeId() == QMetaType::QByteArray ? v.toByteArray() : core::toCp1251(v.toString());
                builder->setType(st, i, SQL_VARYING);
                builder->setCharSet(st, i, 0);
                // The declared length is at least 1, so an empty string is still a valid VARCHAR.
                // The length written into the buffer is then 0.
                builder->setLength(st, i, unsigned(std::max<qsizetype>(1, texts[i].size())));
                break;
            }
        }
        input.meta.reset(builder->getMetadata(st));

        // Offsets can only be read from the finished metadata, so the buffer is filled in a second
        // pass over the same positions.
        input.buffer.assign(input.meta->getMessageLength(st), 0);
        unsigned char* buf = input.buffer.data();
        for (unsigned i = 0; i < m_values.size(); ++i) {
            const Value& v = m_values[i];
            auto* null = reinterpret_cast<short*>(buf + input.meta->getNullOffset(st, i));
            unsigned char* p = buf + input.meta->getOffset(st, i);
            if (fb::isNull(v)) {
                *null = -1;
                continue;
            }
            *null = 0;
            switch (input.meta->getType(st, i)) {
            case SQL_INT64: {
                const qint64 x = v.toLongLong();
                std::memcpy(p, &x, sizeof x);
                break;
            }
            case SQL_DOUBLE: {
                const double x = v.toDouble();
                std::memcpy(p, &x, sizeof x);
                break;
            }
            case SQL_TYPE_DATE: {
                const ISC_DATE x = encodeDate(v.toDate());
                std::memcpy(p, &x, sizeof x);
                break;
            }
            case SQL_TYPE_TIME: {
                const ISC_TIME x = encodeTime(v.toTime());
                std::memcpy(p, &x, sizeof x);
                break;
            }
            case SQL_TIMESTAMP: {
                const QDateTime dt = v.toDateTime();
                ISC_TIMESTAMP x{encodeDate(dt.date()), encodeTime(dt.time())};
                std::memcpy(p, &x, sizeof x);
                break;
            }
            case SQL_VARYING: {
                const quint16 len = quint16(texts[i].size());
                std::memcpy(p, &len, sizeof len);
                std::memcpy(p + 2, texts[i].constData(), size_t(len));
                break;
            }
            case SQL_BLOB: {
                const QByteArray data =
                    v.typeId() == QMetaType::QByteArray ? v.toByteArray() : core::toCp1251(v.toString());
                // The BLOB is written in the statement's own transaction before the statement
                // runs, and only its id goes into the message.
                const ISC_QUAD id = writeBlob(st, a, t, data);
                std::memcpy(p, &id, sizeof id);
                break;
            }
            default:
                throw Error(
                    QStringLiteral("Значення параметра %1 не можна передати до бази даних").arg(i + 1));
            }
        }
    });
}

// Builds the input from the values as they stand now, so changing parameters between calls reruns
// the same prepared statement with new data.
void Statement::execute() {
    if (!m_statement)
        throw Error(QStringLiteral("Запит не підготовлений"));
    Input input;
    buildInput(input);
    m_returned.clear();
    Firebird::ITransaction* t = m_transaction->handle();
    call([&](Firebird::ThrowStatusWrapper* st) {
        // Only statements with output columns, such as one returning values, get an output buffer.
        // Their single row is decoded into m_returned, which is otherwise left empty.
        const bool hasOutput = m_outputMetadata && m_outputMetadata->getCount(st) > 0;
        std::vector<unsigned char> out(hasOutput ? m_outputMetadata->getMessageLength(st) : 0);
        m_statement->execute(st, t, input.meta.get(), input.meta ? input.buffer.data() : nullptr,
                             hasOutput ? m_outputMetadata.get() : nullptr, hasOutput ? out.data() : nullptr);
        if (hasOutput)
            decodeRow(st, *m_columns, out.data(), m_connection->handle(), t, m_returned);
    });
}

QString Statement::plan() const {
    if (!m_statement)
        throw Error(QStringLiteral("Запит не підготовлений"));
    return call([&](Firebird::ThrowStatusWrapper* st) {
        // false asks for the short plan text, not the detailed one.
        const char* text = m_statement->getPlan(st, false);
        return text ? QString::fromLatin1(text).trimmed() : QString();
    });
}

// Counts come from the engine for the last execution, and an unprepared statement reports 0.
qint64 Statement::rowsAffected() const {
    if (!m_statement)
        return 0;
    return call(
        [&](Firebird::ThrowStatusWrapper* st) { return qint64(m_statement->getAffectedRecords(st)); });
}

// Opens a cursor with the current parameter values. The returned ResultSet holds its own reference
// to the output metadata and the shared column list. It borrows the transaction pointer, so that
// transaction must outlive it.
ResultSet Statement::openCursor() {
    if (!m_statement)
        throw Error(QStringLiteral("Запит не підготовлений"));
    Input input;
    buildInput(input);
    Firebird::ITransaction* t = m_transaction->handle();
    ResultSet rs;
    call([&](Firebird::ThrowStatusWrapper* st) {
        rs.m_resultSet.reset(m_statement->openCursor(
            st, t, input.meta.get(), input.meta ? input.buffer.data() : nullptr, m_outputMetadata.get(), 0));
        rs.m_metadata = m_outputMetadata.share();
        // The fetch buffer is laid out by the prepared output metadata, whose offsets describe()
        // already copied into m_columns.
        rs.m_buffer.assign(m_outputMetadata->getMessageLength(st), 0);
    });
    rs.m_transaction = m_transaction;
    rs.m_columns = m_columns;
    return rs;
}

} // namespace velta::data::fb
