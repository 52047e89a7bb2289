#pragma once

#include "db/ListQuery.h"
#include "gui/Screen.h"

#include <functional>

class OwnerPicker;
class QTableView;
class QueryListModel;

// A screen that puts lines of their own on an owner's bills (reductions,
// adjustments): the owners on the left, the chosen owner's bills with what was
// billed, adjusted, paid and taken off each, and the lines made, the latest
// first. With the right to edit, the button asks for the line of the bill chosen
// and stores it through the store; the lists follow.
class BillLinesScreen : public Screen
{
    Q_OBJECT
public:
    struct Parts
    {
        const char* objectName;
        QString caption;
        QString linesTitle; // above the lines' grid
        const char* linesGrid;
        QList<ListColumn> lineColumns;
        std::function<ListQuery(qlonglong ownerId)> linesOf;
        const char* button;
        QString buttonText;
        QString chooseFirst; // no bill chosen
    };

    BillLinesScreen(const ScreenContext& context, QWidget* parent, Parts parts);

protected:
    // Asks for and stores the line of the bill chosen (its `row` in the bills'
    // list); whether it was stored.
    virtual bool putLine(qlonglong takeId, int row) = 0;
    QueryListModel* bills() const { return m_bills; }

private:
    void showOwner(qlonglong ownerId);
    void act();

    Parts m_parts;
    OwnerPicker* m_owners;
    QueryListModel* m_bills;
    QTableView* m_billGrid;
    QueryListModel* m_lines;
    qlonglong m_ownerId = 0;
};
