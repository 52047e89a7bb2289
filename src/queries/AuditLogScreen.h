#pragma once

#include "queries/PeriodQueryScreen.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

// The operations log (操作日志): the entries of a period, narrowed to an
// operator, an owner (by name) or a kind of data; what changed in each, and the
// chosen entry's change line by line. Printed and exported as listed. Read only:
// nothing can change the log.
class AuditLogScreen : public PeriodQueryScreen
{
    Q_OBJECT
public:
    explicit AuditLogScreen(const ScreenContext& context, QWidget* parent = nullptr);

protected:
    std::optional<ListQuery> result(qlonglong ownerId, const std::optional<Period>& period) const override;
    void resultShown() override;
    void print() override;
    void exportResult() override;

private:
    void showEntry();

    QComboBox* m_operator;
    QComboBox* m_table;
    QLineEdit* m_owner;
    QPlainTextEdit* m_detail;
};
