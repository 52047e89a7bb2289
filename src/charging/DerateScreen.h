#pragma once

#include "gui/Screen.h"

class OwnerPicker;
class QTableView;
class QueryListModel;

// Reductions (费用减免): the owners on the left, the chosen owner's bills with
// what was paid and taken off each, and the reductions made, the latest first.
// With the right to edit, an amount is taken off the bill chosen, with a reason;
// the operator who allowed it is kept with it.
class DerateScreen : public Screen
{
    Q_OBJECT
public:
    explicit DerateScreen(const ScreenContext& context, QWidget* parent = nullptr);

private:
    void showOwner(qlonglong ownerId);
    void reduce();

    OwnerPicker* m_owners;
    QueryListModel* m_bills;
    QTableView* m_billGrid;
    QueryListModel* m_reductions;
    qlonglong m_ownerId = 0;
};
