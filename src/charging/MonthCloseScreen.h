#pragma once

#include "gui/Screen.h"

class QDateEdit;
class QLabel;
class QTableView;
class QueryListModel;

// Month close (月结): the months closed, the latest first, with what they came
// to. Opened as "月结", the edit right closes the month chosen (its totals are
// shown before it is closed); opened as "反月结", the edit right opens the latest
// closed month again. Closing and opening are recorded in the operations log.
class MonthCloseScreen : public Screen
{
    Q_OBJECT
public:
    enum class Mode { Close, Reopen };
    explicit MonthCloseScreen(const ScreenContext& context, QWidget* parent = nullptr,
                              Mode mode = Mode::Close);

private:
    void showTotals();
    void closeMonth();
    void reopenMonth();

    QDateEdit* m_month;
    QLabel* m_totals;
    QueryListModel* m_months;
    QTableView* m_grid;
};

// The same screen as the function "反月结".
class MonthReopenScreen : public MonthCloseScreen
{
    Q_OBJECT
public:
    explicit MonthReopenScreen(const ScreenContext& context, QWidget* parent = nullptr)
        : MonthCloseScreen(context, parent, Mode::Reopen)
    {
    }
};
