/*
 * Opens, creates and ends Firebird attachments through the engine's object API, with call turning
 * the engine's status into Error exceptions. Local paths are encoded for the file system and
 * server addresses as UTF-8; connections use character set NONE and dialect 3, and SQL given to
 * execute is converted to CP1251. attach and create share one parameter-block builder and rewrite
 * a lock-folder access failure on a local file into a message that says what to do. Moving a
 * Connection moves the attachment, and move assignment detaches the target first. Generator values
 * are read with a one-row select from RDB$DATABASE.
 */
#include "data/fb/connection.h"

#include "core/cp1251.h"
#include "data/fb/client.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

#include <QDir>
#include <QFile>

#include <ibase.h>

#include <utility>

namespace velta::data::fb {

using namespace detail;

namespace {

// A leading '/' or '.' means a local path even when a colon follows; otherwise any colon marks a
// server address, as in "srv:/db/a.fdb".
bool isServerAddress(const QString& database) {
    if (database.startsWith(u'/') || database.startsWith(u'.'))
        return false;
    return database.contains(u':');
}

QByteArray encodeAddress(const QString& database) {
    // A local file name goes to the file system as such; on a server the
    // path is the server's, passed on in the same encoding.
    return isServerAddress(database) ? database.toUtf8() : QFile::encodeName(database);
}

QString lockFolder() {
    // Used only for the message; FIREBIRD_LOCK, when set, names the folder shown instead of
    // /tmp/firebird.
    const QByteArray env = qgetenv("FIREBIRD_LOCK");
    return env.isEmpty() ? QStringLiteral("/tmp/firebird") : QString::fromLocal8Bit(env);
}

// The embedded engine keeps its lock files in a shared folder; when the user
// cannot write there, the engine only says "operating system directive
// access failed", which tells nobody what to do.
Error explainOpenError(const Error& e, const QString& database) {
    // Only local opens failing with the system-request code are rewritten, and the engine's
    // message and codes are kept in the new Error.
    if (!isServerAddress(database) && e.hasCode(code::sysRequest)) {
        const QString text =
            QStringLiteral("Немає доступу до папки блокувань Firebird «%1». Дозвольте цьому користувачу "
                           "запис до неї або вкажіть іншу папку, спільну для всіх користувачів цих баз "
                           "даних, у змінній середовища FIREBIRD_LOCK.\n%2")
                .arg(lockFolder(), e.message());
        return Error(text, e.codes());
    }
    return e;
}

Handle<Firebird::IXpbBuilder> makeDpb(Firebird::ThrowStatusWrapper* st, const QString& user,
                                      const QString& password) {
    Handle<Firebird::IXpbBuilder> dpb(util()->getXpbBuilder(st, Firebird::IXpbBuilder::DPB, nullptr, 0));
    dpb->insertString(st, isc_dpb_user_name, user.toUtf8().constData());
    dpb->insertString(st, isc_dpb_password, password.toUtf8().constData());
    // With NONE the engine passes text bytes through untranslated; this layer does its own CP1251
    // conversion.
    dpb->insertString(st, isc_dpb_lc_ctype, "NONE");
    dpb->insertInt(st, isc_dpb_sql_dialect, 3);
    return dpb;
}

} // namespace

Connection::~Connection() {
    detach();
}

Connection::Connection(Connection&& other) noexcept
    : m_attachment(std::move(other.m_attachment)), m_database(std::move(other.m_database)) {}

// Detaches the current attachment before taking the other's.
Connection& Connection::operator=(Connection&& other) noexcept {
    if (this != &other) {
        detach();
        m_attachment = std::move(other.m_attachment);
        m_database = std::move(other.m_database);
    }
    return *this;
}

// An engine error is rethrown, with the lock-folder explanation where it applies.
Connection Connection::attach(const QString& database, const QString& user, const QString& password) {
    Connection c;
    c.m_database = database;
    try {
        c.m_attachment.reset(call([&](Firebird::ThrowStatusWrapper* st) {
            const Handle<Firebird::IXpbBuilder> dpb = makeDpb(st, user, password);
            const QByteArray name = encodeAddress(database);
            return provider()->attachDatabase(st, name.constData(), dpb->getBufferLength(st),
                                              dpb->getBuffer(st));
        }));
    } catch (const Error& e) {
        throw explainOpenError(e, database);
    }
    return c;
}

// The page size, the database's default character set NONE and forced writes are added on top of
// the attach parameters.
Connection Connection::create(const QString& database, const CreateOptions& options, const QString& user,
                              const QString& password) {
    Connection c;
    c.m_database = database;
    try {
        c.m_attachment.reset(call([&](Firebird::ThrowStatusWrapper* st) {
            const Handle<Firebird::IXpbBuilder> dpb = makeDpb(st, user, password);
            const QByteArray name = encodeAddress(database);
            dpb->insertInt(st, isc_dpb_page_size, options.pageSize);
            dpb->insertString(st, isc_dpb_set_db_charset, "NONE");
            dpb->insertInt(st, isc_dpb_force_write, options.forcedWrites ? 1 : 0);
            return provider()->createDatabase(st, name.constData(), dpb->getBufferLength(st),
                                              dpb->getBuffer(st));
        }));
    } catch (const Error& e) {
        throw explainOpenError(e, database);
    }
    return c;
}

// With no server, folder and file are joined by QDir. With one, the result is server:folder/file,
// a '/' being added only when the folder lacks a trailing slash or backslash: ("srv", "/data",
// "a.fdb") gives "srv:/data/a.fdb".
QString Connection::address(const QString& server, const QString& folder, const QString& fileName) {
    if (server.trimmed().isEmpty())
        return QDir(folder).filePath(fileName);
    QString path = folder;
    if (!path.isEmpty() && !path.endsWith(u'/') && !path.endsWith(u'\\'))
        path += u'/';
    return server.trimmed() + u':' + path + fileName;
}

// Uses a checking status instead of throwing, since it runs from the destructor and from move
// assignment.
void Connection::detach() {
    if (!m_attachment)
        return;
    Firebird::CheckStatusWrapper status(master()->getStatus());
    m_attachment->detach(&status);
    if (status.getState() & Firebird::IStatus::STATE_ERRORS)
        m_attachment.reset(); // a broken link: let go of the handle anyway
    else
        m_attachment.forget(); // the engine ended it
    // The status taken from the master is disposed on both paths.
    status.dispose();
}

void Connection::dropDatabase() {
    if (!m_attachment)
        throw Error(QStringLiteral("База даних не відкрита"));
    call([&](Firebird::ThrowStatusWrapper* st) { m_attachment->dropDatabase(st); });
    // As after a clean detach, the handle is forgotten rather than released.
    m_attachment.forget();
}

void Connection::execute(Transaction& transaction, const QString& sql) {
    if (!m_attachment)
        throw Error(QStringLiteral("База даних не відкрита"));
    // SQL goes to the server as CP1251 bytes, which the NONE character set passes on unchanged.
    const QByteArray text = core::toCp1251(sql);
    call([&](Firebird::ThrowStatusWrapper* st) {
        Firebird::ITransaction* t = transaction.handle();
        m_attachment->execute(st, t, text.size(), text.constData(), SQL_DIALECT_V6, nullptr, nullptr, nullptr,
                              nullptr);
    });
}

// Cancellation has to be enabled on the attachment before cancelRunning can interrupt a running
// statement.
void Connection::enableCancel() {
    if (!m_attachment)
        throw Error(QStringLiteral("База даних не відкрита"));
    call([&](Firebird::ThrowStatusWrapper* st) { m_attachment->cancelOperation(st, fb_cancel_enable); });
}

// Errors land in a local status and are discarded, so this never throws.
void Connection::cancelRunning() noexcept {
    if (!m_attachment)
        return;
    Firebird::CheckStatusWrapper status(master()->getStatus());
    m_attachment->cancelOperation(&status, fb_cancel_raise);
    status.dispose();
}

namespace {
QString quoteIdentifier(const QString& name) {
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}
} // namespace

// Gen_Id with step 1 advances the generator and returns the new value, outside transaction
// control; with step 0 it reads the current value unchanged.
qint64 Connection::nextValue(Transaction& transaction, const QString& generator) {
    Statement st(*this, transaction,
                 QStringLiteral("Select Gen_Id(%1, 1) From RDB$DATABASE").arg(quoteIdentifier(generator)));
    st.execute();
    // The single returned row has one column, the generator value.
    return st.returned().at(0).toLongLong();
}

qint64 Connection::currentValue(Transaction& transaction, const QString& generator) {
    Statement st(*this, transaction,
                 QStringLiteral("Select Gen_Id(%1, 0) From RDB$DATABASE").arg(quoteIdentifier(generator)));
    st.execute();
    return st.returned().at(0).toLongLong();
}

} // namespace velta::data::fb
