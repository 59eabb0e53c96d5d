#pragma once

#include <QSqlRecord>
#include <QSqlResult>
#include <QVector>

class KySqlCipherDriver;
struct sqlite3_stmt;

// One statement of a KySqlCipherDriver connection. Placeholders reach SQLCipher as "?": Qt rewrites named ones
// (":name") to positions before prepare() and maps bindValue(":name") onto them. Rows are read on demand; they are
// kept for seeking back, or only the current one for a forward-only query.
class KySqlCipherResult : public QSqlResult
{
public:
    explicit KySqlCipherResult(const KySqlCipherDriver *driver);
    ~KySqlCipherResult() override;

protected:
    bool reset(const QString &query) override;
    bool prepare(const QString &query) override;
    bool exec() override;

    bool fetch(int index) override;
    bool fetchFirst() override;
    bool fetchLast() override;
    QVariant data(int field) override;
    bool isNull(int field) override;
    int size() override;
    int numRowsAffected() override;
    QVariant lastInsertId() const override;
    QSqlRecord record() const override;
    void detachFromResultSet() override;

private:
    void finalize();
    void clearRows();
    // Executes the prepared statement with the bound values already in place.
    bool run();
    // Reads one more row into the cache; false at the end of the rows or on an error.
    bool readRow();
    QVariant columnValue(int column) const;
    void setStatementError(const QString &text, int code);

    sqlite3_stmt *m_statement = nullptr;
    QSqlRecord m_record;
    QVector<QVector<QVariant>> m_rows;
    // Index of m_rows.first() among all rows of the result (above 0 only for forward-only queries).
    int m_firstRow = 0;
    bool m_moreRows = false;
    int m_rowsAffected = -1;
    qint64 m_lastInsertId = 0;
};
