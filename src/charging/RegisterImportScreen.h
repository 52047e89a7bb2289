#pragma once

#include "gui/Screen.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QStandardItemModel;

// Bringing an office's registers in (资料导入): buildings, rooms, or owners with
// their rooms and opening balances, from a .xlsx or .csv file whose headings are
// the registers' Chinese names. The file is checked first, the refused rows are
// listed with their reasons, and the good rows are stored as the operator
// chooses; the refused rows go to a workbook of their own.
class RegisterImportScreen : public Screen
{
    Q_OBJECT
public:
    explicit RegisterImportScreen(const ScreenContext& context, QWidget* parent = nullptr);

private:
    void importFile();

    QComboBox* m_kind;
    QDateEdit* m_day;
    QStandardItemModel* m_refused;
    QLabel* m_summary;
};
