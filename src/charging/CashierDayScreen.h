#pragma once

#include "gui/Screen.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QStandardItemModel;
class QTableView;

// The cashier's day: for an operator and a day, the receipts issued, the voids
// and the reprints, and what came in by each way of payment; printed, exported,
// and closed. Closing needs the screen's edit right; once closed, the day's
// totals stand.
class CashierDayScreen : public Screen
{
    Q_OBJECT
public:
    explicit CashierDayScreen(const ScreenContext& context, QWidget* parent = nullptr);

private:
    void fillCashiers();
    void showDay();
    void closeDay();
    void printDay();
    void exportDay();
    QString cashier() const;

    QDateEdit* m_day;
    QComboBox* m_cashier;
    QLabel* m_state;
    QLabel* m_counts;
    QLabel* m_capital;
    QStandardItemModel* m_rows;
    QTableView* m_grid;
};
