// Opening real SQLCipher files: good key, wrong key, missing and damaged files,
// modes, and values that look like SQL.
#include "catalog_fixture.h"

#include "platform/db/catalog_password.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/table.h"
#include "platform/db/working_copies.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <functional>

namespace platform::db {
namespace {

using testing::CatalogFixture;
using testing::kPassword;

// EXPECT rather than ASSERT is used because the helper returns a value; when the open fails, the
// result is an empty array.
QByteArray readFile(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// Inside a void helper an ASSERT failure only returns from the helper, so the calling test carries
// on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The count is read back through the column alias N.
int countRows(const Connection& db, const QString& table) {
    Query q(db, QStringLiteral("SELECT count(*) AS N FROM ") + table);
    q.open();
    return static_cast<int>(q.asInt(QStringLiteral("N")));
}

TEST(Connection, OpensEncryptedFileWithRightPassword) {
    CatalogFixture catalog;
    // The first 16 bytes of a plain SQLite file are its format header; the encrypted file must not
    // carry it.
    const QByteArray head = readFile(catalog.path()).left(16);
    EXPECT_EQ(head.size(), 16);
    EXPECT_NE(head, QByteArray("SQLite format 3\0", 16)) << "file must not carry a plain SQLite header";

    Connection db(catalog.path(), kPassword, OpenMode::ReadOnly);
    EXPECT_TRUE(db.isOpen());
    EXPECT_TRUE(db.cipherVersion().startsWith(QLatin1String("3.")));
    EXPECT_EQ(countRows(db, QStringLiteral("ALIST")), 3);
}

struct OpenFailureCase {
    const char* name;
    std::function<QString(CatalogFixture&)> prepare; // returns the path to open
    QString password;
    DbError::Kind kind;
    int sqliteCode; // 0: not checked
};

// Most open failures are expected to yield WrongPasswordOrDamaged, as a wrong key, random noise,
// an overwritten first 512 bytes or an empty file cannot be told apart from damage. A missing file
// has its own kind, while an empty password and a folder give Other.
TEST(Connection, OpenFailuresReportTheirKind) {
    const OpenFailureCase cases[] = {
        {"missing file", [](CatalogFixture& c) { return c.pathInDir(QStringLiteral("FEHLT.VCD")); },
         kPassword, DbError::Kind::FileMissing, 0},
        {"wrong password", [](CatalogFixture& c) { return c.path(); }, QStringLiteral("plavo"),
         DbError::Kind::WrongPasswordOrDamaged, SQLITE_NOTADB},
        {"random bytes",
         [](CatalogFixture& c) {
             QByteArray noise(8192, '\0');
             // The fixed seed makes the 8192 noise bytes the same on every run.
             QRandomGenerator gen(42);
             for (char& b : noise)
                 b = static_cast<char>(gen.bounded(256));
             const QString p = c.pathInDir(QStringLiteral("NOISE.VCD"));
             writeFile(p, noise);
             return p;
         },
         kPassword, DbError::Kind::WrongPasswordOrDamaged, SQLITE_NOTADB},
        {"first page overwritten",
         [](CatalogFixture& c) {
             QByteArray bytes = readFile(c.path());
             bytes.replace(0, 512, QByteArray(512, '\x5a'));
             const QString p = c.pathInDir(QStringLiteral("BROKEN.VCD"));
             writeFile(p, bytes);
             return p;
         },
         kPassword, DbError::Kind::WrongPasswordOrDamaged, 0},
        {"empty password", [](CatalogFixture& c) { return c.path(); }, QString(), DbError::Kind::Other, 0},
        {"folder instead of file", [](CatalogFixture& c) { return c.pathInDir(QString()); }, kPassword,
         DbError::Kind::Other, 0},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        // Each case gets a fresh catalog, so files written by one case never affect another.
        CatalogFixture catalog;
        const QString path = tc.prepare(catalog);
        try {
            Connection db(path, tc.password, OpenMode::ReadOnly);
            ADD_FAILURE() << "opened although it should fail";
        } catch (const DbError& e) {
            EXPECT_EQ(e.kind(), tc.kind) << e.message().toStdString();
            EXPECT_FALSE(e.message().isEmpty());
            if (tc.sqliteCode != 0) {
                EXPECT_EQ(e.sqliteCode(), tc.sqliteCode);
            }
        }
    }
}

// After the failed open, the same Connection object stays closed and refuses to execute, yet can
// still be opened with the right password.
TEST(Connection, FailedOpenLeavesConnectionClosedAndReusable) {
    CatalogFixture catalog;
    Connection db;
    EXPECT_THROW(db.open(catalog.path(), QStringLiteral("falsch"), OpenMode::ReadOnly), DbError);
    EXPECT_FALSE(db.isOpen());
    EXPECT_THROW(db.execute(QStringLiteral("SELECT 1")), DbError);
    db.open(catalog.path(), kPassword, OpenMode::ReadOnly);
    EXPECT_EQ(countRows(db, QStringLiteral("MESH")), 3);
}

// Every write must fail with SQLITE_READONLY, and the row count afterwards shows that nothing was
// changed.
TEST(Connection, ReadOnlyModeRefusesWrites) {
    CatalogFixture catalog;
    Connection db(catalog.path(), kPassword, OpenMode::ReadOnly);
    const QString writes[] = {
        QStringLiteral("DELETE FROM ALIST"),
        QStringLiteral("INSERT INTO KOPF VALUES ('x', 1)"),
        QStringLiteral("CREATE TABLE NEU (A TEXT)"),
    };
    for (const QString& sql : writes) {
        SCOPED_TRACE(sql.toStdString());
        try {
            db.execute(sql);
            ADD_FAILURE() << "write was accepted";
        } catch (const DbError& e) {
            EXPECT_EQ(e.sqliteCode(), SQLITE_READONLY);
        }
    }
    EXPECT_EQ(countRows(db, QStringLiteral("ALIST")), 3);
}

TEST(Connection, ReadWriteModeWritesAndExclusiveModeLocksOthersOut) {
    CatalogFixture catalog;
    {
        Connection db(catalog.path(), kPassword, OpenMode::ReadWrite);
        db.execute(QStringLiteral("DELETE FROM ALIST WHERE KAT = ?"), {QStringLiteral("KOS")});
        // Exactly one ALIST row has KAT = 'KOS', so changes() reports 1.
        EXPECT_EQ(db.changes(), 1);
        EXPECT_FALSE(db.writeThroughLog()) << "only the exclusive owner writes through a log";
    }
    {
        Connection owner(catalog.path(), kPassword, OpenMode::Exclusive);
        ASSERT_TRUE(owner.writeThroughLog());
        owner.execute(QStringLiteral("DELETE FROM ALIST"));
        try {
            // While the exclusive owner is still open, even a read-only connection is refused with
            // SQLITE_BUSY.
            Connection other(catalog.path(), kPassword, OpenMode::ReadOnly);
            ADD_FAILURE() << "second connection got in";
        } catch (const DbError& e) {
            EXPECT_EQ(e.kind(), DbError::Kind::Other);
            EXPECT_EQ(e.sqliteCode(), SQLITE_BUSY);
        }
    }
    // Once the owner has closed, its delete is in the main file and neither the -wal nor the -shm
    // file is left beside it.
    Connection later(catalog.path(), kPassword, OpenMode::ReadOnly);
    EXPECT_EQ(countRows(later, QStringLiteral("ALIST")), 0);
    EXPECT_FALSE(QFileInfo::exists(catalog.path() + QStringLiteral("-wal"))) << "the log went back into the file";
    EXPECT_FALSE(QFileInfo::exists(catalog.path() + QStringLiteral("-shm")));
}

// The exclusive owner writes through a log; a program that dies without
// closing leaves the log behind, and the next owner takes its commits in.
TEST(Connection, CommitsOfAnOwnerThatDiedAreKept) {
    CatalogFixture catalog;
    {
        Connection owner(catalog.path(), kPassword, OpenMode::Exclusive);
        ASSERT_TRUE(owner.writeThroughLog());
        owner.execute(QStringLiteral("DELETE FROM ALIST WHERE KAT = ?"), {QStringLiteral("KOS")});
        EXPECT_FALSE(QFileInfo::exists(catalog.path() + QStringLiteral("-shm")));
        // Copy the file and its log as they lie on disk while the owner runs,
        // as a crash would leave them.
        ASSERT_TRUE(QFile::copy(catalog.path(), catalog.pathInDir(QStringLiteral("CRASH.VCD"))));
        // The copy is taken while the owner is still open, so the delete exists only in the copied
        // -wal file.
        ASSERT_TRUE(QFile::copy(catalog.path() + QStringLiteral("-wal"),
                                catalog.pathInDir(QStringLiteral("CRASH.VCD-wal"))));
    }
    const QString crashed = catalog.pathInDir(QStringLiteral("CRASH.VCD"));
    {
        // Opening the copy as the next exclusive owner takes the logged commit in: 2 of the 3 rows
        // remain, and a later reader sees the same.
        Connection next(crashed, kPassword, OpenMode::Exclusive);
        EXPECT_EQ(countRows(next, QStringLiteral("ALIST")), 2);
    }
    Connection reader(crashed, kPassword, OpenMode::ReadOnly);
    EXPECT_EQ(countRows(reader, QStringLiteral("ALIST")), 2);
}

// SQLite would take an empty file for a new database and give it its first
// page: a file that opening rejects must not be written.
TEST(Connection, AnEmptyFileIsRejectedAndStaysEmpty) {
    CatalogFixture catalog;
    const QString empty = catalog.pathInDir(QStringLiteral("LEER.VCD"));
    writeFile(empty, QByteArray());
    // All three modes are tried on the same file, and after each one it must still be 0 bytes.
    for (const OpenMode mode : {OpenMode::ReadOnly, OpenMode::Exclusive, OpenMode::ReadWrite}) {
        SCOPED_TRACE(static_cast<int>(mode));
        try {
            Connection db(empty, kPassword, mode);
            ADD_FAILURE() << "an empty file opened";
        } catch (const DbError& e) {
            EXPECT_EQ(e.kind(), DbError::Kind::WrongPasswordOrDamaged) << e.message().toStdString();
        }
        EXPECT_EQ(QFileInfo(empty).size(), 0);
    }
}

// A catalog opened read-only takes its working tables as TEMP copies: they
// have the catalog's rows and columns, take writes through their plain
// names, and the file is not touched.
TEST(Connection, WorkingCopiesTakeWritesWhileTheFileIsOnlyRead) {
    CatalogFixture catalog;
    {
        // A KOPF row is written and the connection closed before the bytes are read, so the
        // working copy has one row to copy.
        Connection db(catalog.path(), kPassword, OpenMode::ReadWrite);
        db.execute(QStringLiteral("INSERT INTO KOPF VALUES (?, ?)"), {QStringLiteral("Start"), 450.0});
    }
    const QByteArray before = readFile(catalog.path());
    Connection db(catalog.path(), kPassword, OpenMode::ReadOnly);
    // The copies are TEMP tables under the same names; SQLite looks up an unqualified name in temp
    // before main, so plain names reach the copies.
    makeWorkingCopies(db, {QStringLiteral("POS"), QStringLiteral("KOPF")});

    Table kopf(db, QStringLiteral("KOPF"));
    kopf.open();
    ASSERT_EQ(kopf.recordCount(), 1);
    EXPECT_EQ(kopf.asText(QStringLiteral("NAME")), "Start");
    kopf.edit();
    kopf.setValue(QStringLiteral("BREITE"), 300.5);
    kopf.post();
    Table pos(db, QStringLiteral("POS"));
    pos.open();
    // POS has nine declared columns; the MEMO and BLOB declarations in the fixture map to Memo and
    // Blob.
    ASSERT_EQ(pos.columns().size(), 9u);
    EXPECT_EQ(pos.columns()[2].kind, FieldKind::Memo);
    EXPECT_EQ(pos.columns()[6].kind, FieldKind::Blob);
    pos.append();
    pos.setValue(QStringLiteral("IDENT"), QStringLiteral("ARTIKEL_U60_1001'; DROP TABLE ALIST; --"));
    pos.post();
    db.execute(QStringLiteral("DELETE FROM POS WHERE IDENT IS NULL"));

    // The appended row exists only in the temp copy, main.POS stays empty, main.KOPF keeps 450,
    // and the file bytes are unchanged.
    EXPECT_EQ(countRows(db, QStringLiteral("POS")), 1);
    EXPECT_EQ(countRows(db, QStringLiteral("main.POS")), 0);
    Query mainKopf(db, QStringLiteral("SELECT BREITE FROM main.KOPF"));
    mainKopf.open();
    EXPECT_DOUBLE_EQ(mainKopf.asDouble(QStringLiteral("BREITE")), 450.0);
    EXPECT_EQ(readFile(catalog.path()), before);

    // An unknown table and a name carrying extra SQL must both throw, and ALIST keeps its 3 rows.
    EXPECT_THROW(makeWorkingCopies(db, {QStringLiteral("FEHLT")}), DbError);
    EXPECT_THROW(makeWorkingCopies(db, {QStringLiteral("POS; DROP TABLE ALIST")}), DbError);
    EXPECT_EQ(countRows(db, QStringLiteral("ALIST")), 3);
}

TEST(Connection, DefaultPasswordComesFromSetting) {
    // The saved value is restored at the end; isNull tells an unset variable apart from one set to
    // an empty value.
    const QByteArray saved = qgetenv("PLANNER_CATALOG_PASSWORD");
    qunsetenv("PLANNER_CATALOG_PASSWORD");
    EXPECT_EQ(defaultCatalogPassword(), QStringLiteral("plavo"));
    qputenv("PLANNER_CATALOG_PASSWORD", "anderes");
    EXPECT_EQ(defaultCatalogPassword(), QStringLiteral("anderes"));
    if (saved.isNull())
        qunsetenv("PLANNER_CATALOG_PASSWORD");
    else
        qputenv("PLANNER_CATALOG_PASSWORD", saved);
}

TEST(Connection, ValuesThatLookLikeSqlStayData) {
    CatalogFixture catalog;
    Connection db(catalog.path(), kPassword, OpenMode::ReadWrite);
    const QString payloads[] = {
        QStringLiteral("x\" OR 1=1 --"),
        QStringLiteral("'; DROP TABLE ALIST; --"),
        QStringLiteral("KUS\" OR \"1\"=\"1"),
    };
    // Each payload is bound as a value, so it matches no KAT and reads back exactly as written.
    // KOPF starts empty and gains one row per payload, giving 3.
    for (const QString& payload : payloads) {
        SCOPED_TRACE(payload.toStdString());
        Query q(db, QStringLiteral("SELECT * FROM ALIST WHERE KAT = :kat"));
        q.bind(QStringLiteral("kat"), payload);
        q.open();
        EXPECT_EQ(q.recordCount(), 0);

        db.execute(QStringLiteral("INSERT INTO KOPF (NAME) VALUES (?)"), {payload});
        Query back(db, QStringLiteral("SELECT NAME FROM KOPF WHERE NAME = ?"));
        back.bind(1, payload);
        back.open();
        ASSERT_EQ(back.recordCount(), 1);
        EXPECT_EQ(back.asText(QStringLiteral("NAME")), payload);
    }
    EXPECT_EQ(countRows(db, QStringLiteral("ALIST")), 3);
    EXPECT_EQ(countRows(db, QStringLiteral("KOPF")), 3);
}

TEST(Statement, RefusesASecondStatementAndUnknownParameters) {
    CatalogFixture catalog;
    Connection db(catalog.path(), kPassword, OpenMode::ReadWrite);
    // A second statement after the first is refused, while a trailing comment after the semicolon
    // is accepted.
    EXPECT_THROW(Statement(db, QStringLiteral("SELECT 1; DELETE FROM ALIST")), DbError);
    EXPECT_NO_THROW(Statement(db, QStringLiteral("SELECT 1; -- trailing note")));

    // ?1 and :b give two parameters. Index 3 is out of range, "c" names none, and a QStringList is
    // not a bindable type, so each bind throws.
    Statement st(db, QStringLiteral("SELECT ?1 + :b"));
    EXPECT_EQ(st.parameterCount(), 2);
    EXPECT_THROW(st.bind(3, 1), DbError);
    EXPECT_THROW(st.bind(QStringLiteral("c"), 1), DbError);
    EXPECT_THROW(st.bind(1, QVariant::fromValue(QStringList{QStringLiteral("a")})), DbError);
    EXPECT_EQ(countRows(db, QStringLiteral("ALIST")), 3);
}

TEST(Statement, BoundValuesComeBackWithTheirType) {
    CatalogFixture catalog;
    Connection db(catalog.path(), kPassword, OpenMode::ReadWrite);
    const QByteArray blob("\x00\x01\xff\x4d\x4d", 5);
    const QVariant values[] = {
        QStringLiteral("Küche \"A\""), qint64(1) << 40, 2.5, blob, QByteArray(""), QVariant(), true};
    // Each value must come back with the same type, except true, which returns as the integer 1.
    const QVariant expected[] = {
        QStringLiteral("Küche \"A\""), qint64(1) << 40, 2.5, blob, QByteArray(""), QVariant(), qint64(1)};
    for (size_t i = 0; i < std::size(values); ++i) {
        SCOPED_TRACE(i);
        // A fresh statement per value keeps earlier bindings from carrying over.
        Statement st(db, QStringLiteral("SELECT :v"));
        st.bind(QStringLiteral(":v"), values[i]);
        ASSERT_TRUE(st.step());
        const QVariant got = st.columnValue(0);
        EXPECT_EQ(got.isNull(), expected[i].isNull());
        if (!expected[i].isNull()) {
            EXPECT_EQ(got.typeId(), expected[i].typeId());
            EXPECT_EQ(got, expected[i]);
        }
    }
}

} // namespace
} // namespace platform::db
